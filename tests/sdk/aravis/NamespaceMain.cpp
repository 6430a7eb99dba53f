#include "LoopbackOnly.h"

#include <gtest/gtest.h>

#include <cstdio>

// The tests of this program send GigE Vision packets: they run only inside a private network
// namespace (see in-netns) and skip, with exit code 77, anywhere else.
int main(int argc, char** argv)
{
    if (!LoopbackOnly())
    {
        std::fprintf(stderr, "SKIPPED: these tests send GigE Vision packets and run only in a private network namespace "
                             "whose only interface is the loopback (run them through in-netns)\n");
        return 77;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
