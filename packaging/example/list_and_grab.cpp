// Lists the cameras LyrApi finds and grabs one frame from the first camera that streams.
#include <LyrApi/LyrApi.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <string>

using namespace LyrApi;

// Hands out the first complete frame through a promise and gives every other frame back to the
// camera. m_Done keeps set_value from being called a second time, which would throw
// std::future_error.
class OneFrame : public IFrameObserver
{
public:
    explicit OneFrame(CameraPtr camera) : IFrameObserver(std::move(camera)) {}
    // A promise gives out its future only once, so main calls next() a single time, before capture
    // starts.
    std::future<FramePtr> next() { return m_Frame.get_future(); }

    void FrameReceived(const FramePtr frame) override
    {
        LyrFrameStatusType status = LyrFrameStatusIncomplete;
        // The status starts as incomplete, so a frame whose status cannot be read goes back to the
        // camera like an incomplete one. After the first frame, complete frames go back too.
        if (frame->GetReceiveStatus(status) == LyrErrorSuccess && status == LyrFrameStatusComplete && !m_Done)
        {
            m_Done = true;
            m_Frame.set_value(frame);
            return;
        }
        (void)m_pCamera->QueueFrame(frame); // an incomplete frame goes back for the next one
    }

private:
    std::promise<FramePtr> m_Frame;
    bool m_Done = false;
};

int main()
{
    LyrSystem& system = LyrSystem::GetInstance();
    if (system.Startup() != LyrErrorSuccess)
    {
        std::fprintf(stderr, "the camera SDK did not start\n");
        return 1;
    }
    CameraPtrVector cameras;
    if (system.GetCameras(cameras) != LyrErrorSuccess)
    {
        std::fprintf(stderr, "no camera list\n");
        return 1;
    }
    // result stays 1 until a frame's width and height are read. After that, the remaining cameras
    // are still listed but not opened.
    int result = 1;
    for (const CameraPtr& camera : cameras)
    {
        std::string id, model;
        if (camera->GetID(id) != LyrErrorSuccess || camera->GetModel(model) != LyrErrorSuccess)
        {
            continue;
        }
        std::printf("%s  %s\n", id.c_str(), model.c_str());
        StreamPtrVector streams;
        if (result == 0 || camera->Open(LyrAccessModeFull) != LyrErrorSuccess)
        {
            continue;
        }
        FeaturePtr payload, start, stop;
        int64_t payloadSize = 0;
        if (camera->GetStreams(streams) == LyrErrorSuccess && !streams.empty()
            && camera->GetFeatureByName("PayloadSize", payload) == LyrErrorSuccess
            && payload->GetValue(payloadSize) == LyrErrorSuccess
            && camera->GetFeatureByName("AcquisitionStart", start) == LyrErrorSuccess
            && camera->GetFeatureByName("AcquisitionStop", stop) == LyrErrorSuccess)
        {
            // One observer serves all three buffers, and the future is taken before capture
            // starts, so even the earliest frame fulfils it.
            auto observer = std::make_shared<OneFrame>(camera);
            std::future<FramePtr> grabbed = observer->next();
            // Three buffers of PayloadSize bytes each. A buffer that cannot be registered or
            // announced is left out, and the stream runs with fewer.
            for (int i = 0; i < 3; ++i)
            {
                auto frame = std::make_shared<Frame>(payloadSize);
                if (frame->RegisterObserver(observer) == LyrErrorSuccess && camera->AnnounceFrame(frame) == LyrErrorSuccess)
                {
                    (void)camera->QueueFrame(frame);
                }
            }
            // The short-circuit keeps the wait from starting if capture or AcquisitionStart fails.
            // On a 5-second timeout result stays 1, and the teardown below still runs.
            if (camera->StartCapture() == LyrErrorSuccess && start->RunCommand() == LyrErrorSuccess
                && grabbed.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
            {
                uint32_t width = 0, height = 0;
                const FramePtr frame = grabbed.get();
                if (frame->GetWidth(width) == LyrErrorSuccess && frame->GetHeight(height) == LyrErrorSuccess)
                {
                    std::printf("grabbed a %u x %u frame from %s\n", width, height, id.c_str());
                    result = 0;
                }
            }
            (void)stop->RunCommand();
            (void)camera->EndCapture();
            (void)camera->FlushQueue();
            (void)camera->RevokeAllFrames();
        }
        (void)camera->Close();
    }
    (void)system.Shutdown();
    return result;
}
