/*
 * Checks the desktop layer's process start and graphics mode. KVXSpawnv_ runs an absolute path
 * directly with the given argument array and returns its exit code, or -1 when the path is
 * relative or cannot be started. Init_Grafik_Mode_ reads its failure reason and screen size from
 * environment variables.
 */
#include "platform/kvx/desktop.h"

#include <gtest/gtest.h>

namespace {

using platform::kvx::KVXSpawnv_;

TEST(DesktopSpawn, StartsOnlyAnAbsolutePathWithoutShellAndGivesItsExitCode) {
    const char* exit_three[] = {"/bin/sh", "-c", "exit 3", nullptr};
    EXPECT_EQ(KVXSpawnv_(0, "/bin/sh", exit_three), 3);
    // The arguments reach the program as they stand: no shell splits or expands them.
    const char* literal[] = {"/bin/sh", "-c", "test \"$0\" = 'a b;c'", "a b;c", nullptr};
    // The shell puts the first argument after the -c script into $0, so the test passes only if "a
    // b;c" arrives unsplit.
    EXPECT_EQ(KVXSpawnv_(0, "/bin/sh", literal), 0);
    const char* relative[] = {"sh", nullptr};
    EXPECT_EQ(KVXSpawnv_(0, "sh", relative), -1);
    EXPECT_EQ(KVXSpawnv_(0, "/no/such/program", relative), -1);
}

// Each variable is removed right after use, so later tests see the usual graphics setup.
TEST(DesktopGraphics, ModeFailsWhenTheEnvironmentNamesAReason) {
    setenv("PLANEFRAME_GRAPHICS_FAIL", "kein Server", 1);
    testing::internal::CaptureStderr();
    EXPECT_NE(platform::kvx::Init_Grafik_Mode_(), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("kein Server"), std::string::npos);
    unsetenv("PLANEFRAME_GRAPHICS_FAIL");
    setenv("PLANEFRAME_SCREEN_SIZE", "640x480", 1);
    EXPECT_EQ(platform::kvx::Init_Grafik_Mode_(), 0);
    unsetenv("PLANEFRAME_SCREEN_SIZE");
    // Ends the graphics mode that the second call opened.
    platform::kvx::Exit_Grafik_Mode_();
}

}  // namespace
