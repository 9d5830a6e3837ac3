#include "common/environment_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

using common::EnvironmentFile;

constexpr const char* kVariable = "PLANEFRAME_ENVIRONMENT_FILE_TEST";

void write_line(EnvironmentFile& trace, const char* line) {
    if (std::FILE* f = trace.file()) {
        std::fprintf(f, "%s\n", line);
        std::fflush(f);
    }
}

// A file read when asked sees the value set before it was made, keeps it through later changes
// of the variable, and follows them once told; a file read at every use follows them at once.
TEST(EnvironmentFile, ReadWhenAskedSeesTheValueOfItsMakingUntilToldAgain) {
    testsupport::ScratchDir dir;
    const std::string first = (dir / "first.txt").string(), second = (dir / "second.txt").string();
    setenv(kVariable, first.c_str(), 1);
    EnvironmentFile asked(kVariable, EnvironmentFile::Reading::when_asked);
    EnvironmentFile every(kVariable);
    write_line(asked, "a1");
    write_line(every, "e1");
    setenv(kVariable, second.c_str(), 1);
    write_line(asked, "a2");
    write_line(every, "e2");
    asked.read_variable();
    write_line(asked, "a3");
    unsetenv(kVariable);
    write_line(asked, "a4");
    write_line(every, "e3");
    asked.read_variable();
    EXPECT_EQ(asked.file(), nullptr);
    EXPECT_EQ(every.file(), nullptr);
    EXPECT_EQ(testsupport::read_text(dir / "first.txt"), "a1\ne1\na2\n");
    EXPECT_EQ(testsupport::read_text(dir / "second.txt"), "e2\na3\na4\n");
}

// Unset when made: no file until the variable is read again.
TEST(EnvironmentFile, ReadWhenAskedUnsetAtItsMakingOpensNothingUntilTold) {
    testsupport::ScratchDir dir;
    unsetenv(kVariable);
    EnvironmentFile asked(kVariable, EnvironmentFile::Reading::when_asked);
    setenv(kVariable, (dir / "t.txt").c_str(), 1);
    EXPECT_EQ(asked.file(), nullptr);
    asked.read_variable();
    write_line(asked, "x");
    unsetenv(kVariable);
    EXPECT_EQ(testsupport::read_text(dir / "t.txt"), "x\n");
}

}  // namespace
