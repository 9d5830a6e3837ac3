#pragma once
// Golden files: a test holds what the code wrote against a file below tests/fixtures. With
// PLANEFRAME_UPDATE_GOLDEN=1 in the environment every comparison (re)writes its golden file from
// what was written instead and then compares as usual; `git diff tests/fixtures` shows what changed.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// The one update switch: PLANEFRAME_UPDATE_GOLDEN set to anything but "" or "0".
bool updating_golden();

// The golden file `name`, a path relative to tests/fixtures (e.g. "extracts/with_groups/GOLDbem.xtr").
std::filesystem::path golden_file(const std::string& name);

// Byte for byte; a difference is reported at its first byte, with the line it lies in.
void expect_golden(const std::string& name, const std::vector<unsigned char>& written);
void expect_golden(const std::string& name, const std::string& written);

// The golden file holds the first `length` bytes of a longer written file (its header).
void expect_golden_head(const std::string& name, const std::vector<unsigned char>& written, std::size_t length);

// With a comparison of the test's own, called as compare(written, golden); for files whose
// numbers may differ in their last digit.
using GoldenCompare = std::function<void(const std::string& written, const std::string& golden)>;
void expect_golden(const std::string& name, const std::string& written, const GoldenCompare& compare);

}  // namespace testsupport
