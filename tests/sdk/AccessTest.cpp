#include "SdkTest.h"

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace LyrApi;

class AccessTest : public SdkTest
{
};

TEST_F(AccessTest, PermittedAccessDescribesEachCamera)
{
    struct Case
    {
        const char* id;
        int permitted;
    };
    for (const Case& c : {Case{kMono, LyrAccessModeFull | LyrAccessModeRead}, Case{kHeld, LyrAccessModeRead},
                          Case{kMisconfigured, LyrAccessModeNone}})
    {
        SCOPED_TRACE(c.id);
        LyrAccessModeType permitted = LyrAccessModeNone;
        ASSERT_EQ(Camera(c.id)->GetPermittedAccess(permitted), LyrErrorSuccess);
        EXPECT_EQ(permitted, c.permitted);
        for (const LyrAccessModeType mode : {LyrAccessModeFull, LyrAccessModeRead})
        {
            const CameraPtr camera = Camera(c.id);
            const LyrErrorType opened = camera->Open(mode);
            EXPECT_EQ(opened, (c.permitted & mode) != 0 ? LyrErrorSuccess : LyrErrorInvalidAccess) << mode;
            if (opened == LyrErrorSuccess)
            {
                EXPECT_EQ(camera->Close(), LyrErrorSuccess);
            }
        }
    }
    EXPECT_EQ(Camera(kHeld)->Open(LyrAccessModeFull), LyrErrorInvalidAccess);
    EXPECT_EQ(Camera(kCsi)->Open(static_cast<LyrAccessModeType>(3)), LyrErrorBadParameter);
}

TEST_F(AccessTest, AnotherApplicationTakesAndReleasesTheCamera)
{
    ASSERT_EQ(Simulation::SetHeldByAnotherApplication(kCsi, true), LyrErrorSuccess);
    EXPECT_EQ(Camera(kCsi)->Open(LyrAccessModeFull), LyrErrorInvalidAccess);
    ASSERT_EQ(Simulation::SetHeldByAnotherApplication(kCsi, false), LyrErrorSuccess);
    const CameraPtr camera = Open(kCsi);
    EXPECT_EQ(Simulation::SetHeldByAnotherApplication(kCsi, true), LyrErrorInvalidAccess) << "we hold it";
    EXPECT_EQ(camera->Open(LyrAccessModeFull), LyrErrorAlready);
}

// A second process holds the camera with full access; this one may only read it.
TEST_F(AccessTest, FullAccessIsExclusiveAcrossProcesses)
{
    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    char holder[] = LYR_LOCK_HOLDER;
    char id[] = "DEV_1800U240C0042";
    char* argv[] = {holder, id, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, holder, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);

    char answer[16] = {};
    const ssize_t got = read(fromChild[0], answer, sizeof answer - 1);
    ASSERT_GT(got, 0);
    ASSERT_EQ(std::string(answer, static_cast<size_t>(got)), "held\n");

    const CameraPtr camera = Camera(kUsb);
    LyrAccessModeType permitted = LyrAccessModeNone;
    ASSERT_EQ(camera->GetPermittedAccess(permitted), LyrErrorSuccess);
    EXPECT_EQ(permitted, LyrAccessModeRead);
    EXPECT_EQ(camera->Open(LyrAccessModeFull), LyrErrorInvalidAccess);
    EXPECT_EQ(camera->Open(LyrAccessModeRead), LyrErrorSuccess);
    EXPECT_EQ(camera->Close(), LyrErrorSuccess);

    // Closing the pipe lets the holder close the camera and end.
    close(toChild[1]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(fromChild[0]);
    EXPECT_EQ(camera->Open(LyrAccessModeFull), LyrErrorSuccess);
}
