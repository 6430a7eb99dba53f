// Camera settings files loaded into an open simulated colour camera, whose features cover every
// type a settings file can hold (selectors, enumerations, raw look-up tables among them). Each
// input meets a camera fresh from being plugged in, so that what one input wrote cannot change
// what the next one does and a finding replays alone. The SDK reads settings only from a file,
// so each input goes to a file in a tmpfs directory.

#include <LyrApi/LyrApi.h>
#include <LyrApi/Simulation.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{

constexpr const char* kCamera = "DEV_02005E10A002";

struct Target
{
    std::string path;
};

std::string makeDirectory()
{
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/lyr-fuzz-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::abort();
    }
    return pattern;
}

Target& target()
{
    static Target* opened = [] {
        auto* made = new Target;
        LyrApi::LyrSystem& system = LyrApi::LyrSystem::GetInstance();
        if (LyrApi::Simulation::LoadDefaultScene() != LyrErrorSuccess || system.Startup() != LyrErrorSuccess)
        {
            std::abort();
        }
        made->path = makeDirectory() + "/settings.xml";
        std::atexit([] {
            std::remove(target().path.c_str());
            std::remove(target().path.substr(0, target().path.rfind('/')).c_str());
        });
        return made;
    }();
    return *opened;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Target& settings = target();
    FILE* file = std::fopen(settings.path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
    {
        std::abort();
    }
    // Unplugging drops the simulated device with every value written to it; plugging makes a new one.
    LyrApi::CameraPtr camera;
    if (LyrApi::Simulation::UnplugCamera(kCamera) != LyrErrorSuccess || LyrApi::Simulation::PlugCamera(kCamera) != LyrErrorSuccess ||
        LyrApi::LyrSystem::GetInstance().OpenCameraByID(kCamera, LyrApi::LyrAccessModeFull, camera) != LyrErrorSuccess)
    {
        std::abort();
    }
    camera->LoadSettings(settings.path.c_str());
    if (camera->Close() != LyrErrorSuccess)
    {
        std::abort();
    }
    return 0;
}
