// An observer that throws must not take the SDK's notification thread down: the process lives
// on, the other observers and the later notifications still arrive, and unregistering the
// thrower returns.
#include "ChangeRecorder.h"
#include "SdkTest.h"

#include <functional>
#include <stdexcept>

using namespace LyrApi;

namespace {

// Records each call like ChangeRecorder, then throws.
class ThrowingObserver : public ChangeRecorder
{
public:
    // The flag picks what Throw raises: true throws a std::runtime_error, false throws an int. The
    // test runs both, so an exception type outside the std::exception hierarchy is covered too.
    explicit ThrowingObserver(bool standardException)
        : m_StandardException(standardException)
    {
    }

    void FeatureChanged(const FeaturePtr& feature) override
    {
        // The call is recorded before the throw, so the recorder's count still rises although the
        // call ends in an exception. The thrower's WaitForCount checks below depend on this.
        ChangeRecorder::FeatureChanged(feature);
        Throw();
    }

    void CameraListChanged(CameraPtr camera, UpdateTriggerType reason) override
    {
        // The camera pointer is moved into the base call; Throw does not use it afterwards.
        ChangeRecorder::CameraListChanged(std::move(camera), reason);
        Throw();
    }

private:
    void Throw()
    {
        if (m_StandardException)
            throw std::runtime_error("observer failed");
        throw 42;
    }

    // Const, so one observer throws the same kind of exception for its whole life.
    const bool m_StandardException;
};

} // namespace

class ThrowingObserverTest : public SdkTest
{
};

TEST_F(ThrowingObserverTest, NotificationsGoOnAndUnregisterReturns)
{
    const CameraPtr camera = Open(kMono);
    const FeaturePtr gain = Feature(*camera, "Gain");
    using Observer = std::shared_ptr<ChangeRecorder>;
    // Bundles registration, unregistration and a change for one kind of observer. The same loop
    // then runs against camera-list observers and feature observers.
    struct Case
    {
        const char* name;
        std::function<LyrErrorType(const Observer&)> registerObserver;
        std::function<LyrErrorType(const Observer&)> unregisterObserver;
        // Each step must really change something. The held flag goes true, false, true for steps
        // 0, 1, 2. The gain goes 1.0, 2.0, 3.0.
        std::function<LyrErrorType(int step)> change;
    };
    const Case cases[] = {
        {"camera list", [](const Observer& o) { return System().RegisterCameraListObserver(o); },
         [](const Observer& o) { return System().UnregisterCameraListObserver(o); },
         [](int step) { return Simulation::SetHeldByAnotherApplication(kCsi, step % 2 == 0); }},
        {"feature", [&](const Observer& o) { return gain->RegisterObserver(o); },
         [&](const Observer& o) { return gain->UnregisterObserver(o); },
         [&](int step) { return gain->SetValue(1.0 + step); }},
    };
    for (const Case& c : cases)
    {
        for (const bool standardException : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (standardException ? ", std::exception" : ", int"));
            auto thrower = std::make_shared<ThrowingObserver>(standardException);
            auto witness = std::make_shared<ChangeRecorder>();
            // Registered after the thrower, so it is called after it for the same change.
            ASSERT_EQ(c.registerObserver(thrower), LyrErrorSuccess);
            ASSERT_EQ(c.registerObserver(witness), LyrErrorSuccess);
            for (int step = 0; step < 3; ++step)
            {
                ASSERT_EQ(c.change(step), LyrErrorSuccess);
                // The witness is called after the thrower for the same change. Reaching step + 1
                // calls proves the earlier exception did not stop delivery.
                ASSERT_TRUE(witness->WaitForCount(static_cast<size_t>(step) + 1)) << step;
                ASSERT_TRUE(thrower->WaitForCount(static_cast<size_t>(step) + 1)) << step;
            }
            // EXPECT rather than ASSERT, so the witness is still unregistered when unregistering
            // the thrower fails.
            EXPECT_EQ(c.unregisterObserver(thrower), LyrErrorSuccess);
            EXPECT_EQ(c.unregisterObserver(witness), LyrErrorSuccess);
        }
    }
}
