#include "SdkTest.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace LyrApi;

namespace {

// The helper program lock_holder as a second process, talking through pipes.
class LockHolderProcess
{
public:
    explicit LockHolderProcess(std::vector<std::string> arguments)
    {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0)
            return;
        if (pipe(fromChild) != 0)
        {
            close(toChild[0]);
            close(toChild[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        arguments.insert(arguments.begin(), LYR_LOCK_HOLDER);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        m_Input = toChild[1];
        m_Output = fromChild[0];
    }

    ~LockHolderProcess()
    {
        Wait();
        if (m_Output >= 0)
            close(m_Output);
    }

    LockHolderProcess(const LockHolderProcess&) = delete;
    LockHolderProcess& operator=(const LockHolderProcess&) = delete;

    bool Started() const { return m_Pid > 0; }

    // What the process writes until it ends its output or the buffer is full.
    std::string Read()
    {
        char text[128] = {};
        const ssize_t got = read(m_Output, text, sizeof text - 1);
        return got > 0 ? std::string(text, static_cast<size_t>(got)) : std::string();
    }

    // Ends its standard input and waits for it; the exit code, or -1 when it did not exit.
    int Wait()
    {
        if (m_Input >= 0)
            close(m_Input);
        m_Input = -1;
        if (m_Pid > 0 && waitpid(m_Pid, &m_Status, 0) == m_Pid)
            m_Pid = 0;
        return WIFEXITED(m_Status) ? WEXITSTATUS(m_Status) : -1;
    }

private:
    pid_t m_Pid = -1;
    int m_Input = -1;
    int m_Output = -1;
    int m_Status = -1;
};

// Points XDG_RUNTIME_DIR elsewhere for its lifetime.
class RuntimeDirectory
{
public:
    explicit RuntimeDirectory(const std::string& path)
    {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            m_Old = old;
        setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
    }

    ~RuntimeDirectory() { setenv("XDG_RUNTIME_DIR", m_Old.c_str(), 1); }

    RuntimeDirectory(const RuntimeDirectory&) = delete;
    RuntimeDirectory& operator=(const RuntimeDirectory&) = delete;

private:
    std::string m_Old;
};

} // namespace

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
    LockHolderProcess holder({kUsb});
    ASSERT_TRUE(holder.Started());
    ASSERT_EQ(holder.Read(), "held\n");

    const CameraPtr camera = Camera(kUsb);
    LyrAccessModeType permitted = LyrAccessModeNone;
    ASSERT_EQ(camera->GetPermittedAccess(permitted), LyrErrorSuccess);
    EXPECT_EQ(permitted, LyrAccessModeRead);
    EXPECT_EQ(camera->Open(LyrAccessModeFull), LyrErrorInvalidAccess);
    EXPECT_EQ(camera->Open(LyrAccessModeRead), LyrErrorSuccess);
    EXPECT_EQ(camera->Close(), LyrErrorSuccess);

    // Ending its input lets the holder close the camera and end.
    EXPECT_EQ(holder.Wait(), 0);
    EXPECT_EQ(camera->GetPermittedAccess(permitted), LyrErrorSuccess);
    EXPECT_EQ(permitted, LyrAccessModeFull | LyrAccessModeRead);
    EXPECT_EQ(camera->Open(LyrAccessModeFull), LyrErrorSuccess);
}

// Asking whether another process holds a camera only looks: while this process asks again and
// again, a second process opens and closes the camera with full access, and none of its opens
// fails.
TEST_F(AccessTest, AskingForThePermittedAccessNeverBlocksAnotherProcess)
{
    const CameraPtr camera = Camera(kUsb);
    std::atomic<bool> done{false};
    std::thread asker([&] {
        LyrAccessModeType permitted = LyrAccessModeNone;
        while (!done.load())
            camera->GetPermittedAccess(permitted);
    });
    LockHolderProcess cycler({kUsb, "500"});
    EXPECT_TRUE(cycler.Started());
    const std::string report = cycler.Read();
    EXPECT_EQ(cycler.Wait(), 0) << report;
    done = true;
    asker.join();
}

// Without a usable lock folder full access could not be exclusive across processes, so a full
// open fails instead of silently granting it; read-only access needs no lock and still works.
TEST_F(AccessTest, FullOpenFailsWithoutAUsableLockFolder)
{
    namespace fs = std::filesystem;
    const fs::path base = fs::current_path() / "lock-folders";
    const std::string lockFile = std::string(kUsb) + ".lock";
    struct Case
    {
        const char* name;
        // Prepares the folders under "root" and gives the runtime directory to use.
        std::function<fs::path(const fs::path& root)> prepare;
        LyrErrorType fullOpen;
    };
    const Case cases[] = {
        {"usable", [](const fs::path& root) { fs::create_directories(root); return root; }, LyrErrorSuccess},
        {"runtime directory missing", [](const fs::path& root) { return root / "missing"; }, LyrErrorIO},
        {"lock folder is a file",
         [](const fs::path& root) {
             fs::create_directories(root);
             std::ofstream(root / "lyrapi") << "not a folder";
             return root;
         },
         LyrErrorIO},
        // Root writes anywhere, so for root the folder belongs to another user instead.
        {"lock folder not writable",
         [](const fs::path& root) {
             fs::create_directories(root / "lyrapi");
             chmod((root / "lyrapi").c_str(), 0500);
             if (geteuid() == 0)
             {
                 EXPECT_EQ(chown((root / "lyrapi").c_str(), 65534, 65534), 0);
             }
             return root;
         },
         LyrErrorIO},
        {"lock file is a symbolic link",
         [&](const fs::path& root) {
             fs::create_directories(root / "lyrapi");
             fs::create_symlink(root / "elsewhere", root / "lyrapi" / lockFile);
             return root;
         },
         LyrErrorIO},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(base);
        const RuntimeDirectory runtime(c.prepare(base / "runtime").string());
        const CameraPtr camera = Camera(kUsb);
        EXPECT_EQ(camera->Open(LyrAccessModeFull), c.fullOpen);
        if (c.fullOpen == LyrErrorSuccess)
        {
            EXPECT_TRUE(fs::exists(base / "runtime" / "lyrapi" / lockFile));
            EXPECT_EQ(camera->Close(), LyrErrorSuccess);
        }
        EXPECT_EQ(camera->Open(LyrAccessModeRead), LyrErrorSuccess);
        EXPECT_EQ(camera->Close(), LyrErrorSuccess);
    }
    fs::remove_all(base);
    EXPECT_EQ(Camera(kUsb)->Open(LyrAccessModeFull), LyrErrorSuccess) << "the usual folder serves again";
}
