// Another application that takes control of a GigE Vision device and keeps it until it is
// asked to end (SIGTERM), when it gives control back: lyr_aravis_controller <device ID>.
#include <arv.h>

#include <signal.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &terminate, nullptr);
    GError* error = nullptr;
    ArvDevice* device = arv_open_device(argv[1], &error);
    if (device == nullptr || !ARV_IS_GV_DEVICE(device) || !arv_gv_device_is_controller(ARV_GV_DEVICE(device)))
        return 1;
    int signal = 0;
    sigwait(&terminate, &signal);
    g_object_unref(device);
    return 0;
}
