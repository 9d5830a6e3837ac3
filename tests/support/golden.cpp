/*
 * Compares text a test wrote with a golden file below the fixtures folder and reports any mismatch
 * as a gtest failure without stopping the test. Each public comparison resolves the name with
 * golden_file, lets prepare rewrite the file when the update switch is on and fail when it is
 * absent, then hands both texts to expect_same or to the caller's compare. expect_same stays
 * silent on equal texts; otherwise it reports both sizes, the byte and line of the first
 * difference, and that line from each side, escaped and cut to 120 characters.
 */
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "tests/support/scratch_dir.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// Writes the golden file when the switch is on; false (with a failure) when the file is missing.
bool prepare(const fs::path& file, std::string_view written) {
    if (updating_golden()) {
        fs::create_directories(file.parent_path());
        write_text(file, std::string(written));
    }
    // The existence check runs after the write, so in update mode a newly written file passes here
    // and the comparison that follows finds equal texts.
    if (!fs::exists(file)) {
        ADD_FAILURE() << "golden file " << file << " is missing (PLANEFRAME_UPDATE_GOLDEN=1 writes it)";
        return false;
    }
    return true;
}

// A line for a failure message: non-printing bytes as \xNN, at most 120 characters.
std::string shown(std::string_view line) {
    std::ostringstream out;
    // Only the first 120 bytes are shown, which can cut a UTF-8 character; every byte from 0x80 up
    // is escaped, so byte 0xCE shows as \xce.
    for (const char c : line.substr(0, 120)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out << c;
        } else {
            static const char* const hex = "0123456789abcdef";
            out << "\\x" << hex[byte >> 4] << hex[byte & 15];
        }
    }
    return out.str();
}

std::string_view line_at(std::string_view text, std::size_t offset) {
    // When no line end lies before the offset, rfind returns npos and adding 1 wraps to 0, the
    // start of the text; an offset that sits on a '\n' gives the line ending there.
    const std::size_t start = offset == 0 ? 0 : text.rfind('\n', offset - 1) + 1;
    const std::size_t end = std::min(text.find('\n', start), text.size());
    return text.substr(start, end - start);
}

void expect_same(const std::string& name, std::string_view written, std::string_view golden) {
    if (written == golden) return;
    // With both ranges given, mismatch stops at the shorter end, so when one text is a prefix of
    // the other the difference is placed at the shorter text's size.
    const auto w = std::mismatch(written.begin(), written.end(), golden.begin(), golden.end()).first;
    const std::size_t at = static_cast<std::size_t>(w - written.begin());
    const std::size_t line = static_cast<std::size_t>(std::count(written.begin(), w, '\n')) + 1;
    ADD_FAILURE() << name << ": " << written.size() << " bytes written, golden file " << golden.size()
                  << "; first difference at byte " << at << " (line " << line
                  << ")\n  written: " << shown(line_at(written, at)) << "\n  golden:  " << shown(line_at(golden, at));
}

}  // namespace

bool updating_golden() {
    const char* value = std::getenv("PLANEFRAME_UPDATE_GOLDEN");
    // Any other value, "false" or "no" included, turns updating on; only unset, empty and "0"
    // leave it off.
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

fs::path golden_file(const std::string& name) { return fixtures_dir() / name; }

void expect_golden(const std::string& name, const std::string& written) {
    const fs::path file = golden_file(name);
    if (!prepare(file, written)) return;
    expect_same(name, written, read_text(file));
}

void expect_golden(const std::string& name, const std::vector<unsigned char>& written) {
    expect_golden(name, std::string(written.begin(), written.end()));
}

void expect_golden_head(const std::string& name, const std::vector<unsigned char>& written, std::size_t length) {
    const std::string head(written.begin(),
                           written.begin() + static_cast<std::ptrdiff_t>(std::min(length, written.size())));
    // A written file shorter than the head is reported and not compared, and in update mode its
    // golden file is left as it was.
    if (head.size() < length) {
        ADD_FAILURE() << name << ": " << written.size() << " bytes written, fewer than the head of " << length;
        return;
    }
    const fs::path file = golden_file(name);
    if (!prepare(file, head)) return;
    const std::string golden = read_text(file);
    // A golden file of another size fails here before any byte is compared, so a changed head
    // length shows as a size and not as a difference.
    if (golden.size() != length) {
        ADD_FAILURE() << name << ": the golden head has " << golden.size() << " bytes, not " << length;
        return;
    }
    expect_same(name, head, golden);
}

void expect_golden(const std::string& name, const std::string& written, const GoldenCompare& compare) {
    const fs::path file = golden_file(name);
    if (!prepare(file, written)) return;
    // The caller's compare reports its own failures; nothing is reported here when the texts
    // differ.
    compare(written, read_text(file));
}

}  // namespace testsupport
