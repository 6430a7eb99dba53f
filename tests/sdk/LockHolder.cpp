// A second process for AccessTest, on the camera named on the command line:
//   lock_holder <camera ID>            opens it with full access, writes "held", and closes it
//                                      when its standard input ends;
//   lock_holder <camera ID> <cycles>   opens it with full access and closes it <cycles> times,
//                                      and exits with 0 only if every open succeeded.
#include <LyrApi/LyrApi.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

int Hold(const LyrApi::CameraPtr& camera)
{
    if (camera->Open(LyrApi::LyrAccessModeFull) != LyrErrorSuccess)
        return 4;
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    char byte = 0;
    while (read(STDIN_FILENO, &byte, 1) > 0)
    {
    }
    return camera->Close() == LyrErrorSuccess ? 0 : 5;
}

int Cycle(const LyrApi::CameraPtr& camera, long cycles)
{
    long failures = 0;
    for (long k = 0; k < cycles; ++k)
    {
        const LyrErrorType opened = camera->Open(LyrApi::LyrAccessModeFull);
        if (opened != LyrErrorSuccess)
            ++failures;
        if (opened == LyrErrorSuccess && camera->Close() != LyrErrorSuccess)
            return 5;
    }
    std::printf("%ld of %ld opens failed\n", failures, cycles);
    return failures == 0 ? 0 : 6;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
        return 2;
    LyrApi::LyrSystem& system = LyrApi::LyrSystem::GetInstance();
    if (system.Startup() != LyrErrorSuccess)
        return 3;
    LyrApi::CameraPtr camera;
    int result = 4;
    if (system.GetCameraByID(argv[1], camera) == LyrErrorSuccess)
        result = argc == 2 ? Hold(camera) : Cycle(camera, std::strtol(argv[2], nullptr, 10));
    system.Shutdown();
    return result;
}
