/*
 * Shared fixture for the SDK tests. Each test gets the SDK started on the built-in simulated
 * scene, and it is shut down afterwards. Static helpers fetch a camera by ID, open it, look up a
 * feature by name, and poll for state. The helpers use EXPECT rather than ASSERT so they can
 * return a value, so a failed lookup is reported while the test goes on with the pointer it got.
 */
#pragma once

#include <LyrApi/LyrApi.h>
#include <LyrApi/Simulation.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// Every test starts the SDK on the built-in scene and shuts it down afterwards.
class SdkTest : public ::testing::Test
{
public:
    static constexpr const char* kMono = "DEV_02005E10A001";
    static constexpr const char* kColor = "DEV_02005E10A002";
    static constexpr const char* kHeld = "DEV_02005E10A003";
    static constexpr const char* kMisconfigured = "DEV_02005E10A004";
    static constexpr const char* kLegacy = "DEV_0A1B2C3D4E5F";
    static constexpr const char* kUsb = "DEV_1800U240C0042";
    static constexpr const char* kCsi = "DEV_1800C500M0007";
    static constexpr const char* kNoStream = "DEV_02005E10A005";

protected:
    void SetUp() override
    {
        // The scene is loaded before Startup so the system sees the default cameras. A failure
        // here stops the test before its body runs.
        ASSERT_EQ(LyrApi::Simulation::LoadDefaultScene(), LyrErrorSuccess);
        ASSERT_EQ(System().Startup(), LyrErrorSuccess);
    }

    // Runs after each test, so a failed Shutdown is reported against that test.
    void TearDown() override { EXPECT_EQ(System().Shutdown(), LyrErrorSuccess); }

    static LyrApi::LyrSystem& System() { return LyrApi::LyrSystem::GetInstance(); }

    static LyrApi::CameraPtr Camera(const char* id)
    {
        LyrApi::CameraPtr camera;
        EXPECT_EQ(System().GetCameraByID(id, camera), LyrErrorSuccess) << id;
        return camera;
    }

    static LyrApi::CameraPtr Open(const char* id, LyrApi::LyrAccessModeType mode = LyrApi::LyrAccessModeFull)
    {
        LyrApi::CameraPtr camera = Camera(id);
        EXPECT_EQ(camera->Open(mode), LyrErrorSuccess) << id;
        return camera;
    }

    static LyrApi::FeaturePtr Feature(LyrApi::FeatureContainer& container, const char* name)
    {
        LyrApi::FeaturePtr feature;
        EXPECT_EQ(container.GetFeatureByName(name, feature), LyrErrorSuccess) << name;
        return feature;
    }

    // Polls like QTRY_VERIFY: for state that the SDK changes on its own threads without telling.
    static bool Eventually(const std::function<bool()>& condition,
                           std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
    {
        // Checks about every 2 ms and returns false only after the deadline has passed with the
        // condition still false; the default wait is 5 seconds.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};
