// Holds a camera with full access for AccessTest: opens the camera named on the command line,
// writes "held", and closes it when its standard input ends.
#include <LyrApi/LyrApi.h>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    LyrApi::LyrSystem& system = LyrApi::LyrSystem::GetInstance();
    if (system.Startup() != LyrErrorSuccess)
        return 3;
    LyrApi::CameraPtr camera;
    if (system.GetCameraByID(argv[1], camera) != LyrErrorSuccess || camera->Open(LyrApi::LyrAccessModeFull) != LyrErrorSuccess)
        return 4;
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    char byte = 0;
    while (read(STDIN_FILENO, &byte, 1) > 0)
    {
    }
    const int result = camera->Close() == LyrErrorSuccess ? 0 : 5;
    system.Shutdown();
    return result;
}
