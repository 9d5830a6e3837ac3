/*
 * Writes a file's new content through a temporary file beside it, then gives the temporary the
 * file's name with one rename. It also clears temporaries that a killed process left behind.
 * remove_replace_leftovers matches exactly the name that replace_file gives its temporary: the
 * file's name plus a dot and six characters.
 */
#include "calc/run/base/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

namespace calc::run::base {

bool replace_file(const std::filesystem::path& file, std::string_view bytes) {
    // mkstemp fills in the six X characters in place, which the writable data() of std::string
    // allows, and creates the file for its owner only; fchmod then sets 0644.
    std::string temporary = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    bool written = ::fchmod(fd, 0644) == 0;
    // write may take fewer bytes than asked, so the loop goes on from done; a result of 0 or -1
    // counts as a failure.
    for (std::size_t done = 0; written && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            written = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // On disk before it takes the name: after a crash of the machine the name holds the old
    // content or the whole new one.
    if (written && ::fsync(fd) != 0) written = false;
    if (::close(fd) != 0) written = false;
    // The temporary lies in the same folder, so rename replaces an existing file of that name in
    // one step.
    if (written && std::rename(temporary.c_str(), file.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

namespace {

constexpr std::size_t kTemporaryTail = 7;  // "." and the six characters mkstemp fills in

bool same_letters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool is_leftover_of(std::string_view candidate, std::string_view name) {
    // Example: for the name "data.bin", "DATA.BIN.a1B2c3" matches, but "data.bin.tmp" does not.
    if (candidate.size() != name.size() + kTemporaryTail || candidate[name.size()] != '.') return false;
    if (!same_letters(candidate.substr(0, name.size()), name)) return false;
    const std::string_view tail = candidate.substr(name.size() + 1);
    return std::all_of(tail.begin(), tail.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace

void remove_replace_leftovers(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::string name = file.filename().string();
    if (name.empty()) return;
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    // The loop stops at the first error. Matches are collected first and removed afterwards, so
    // the folder is not changed while it is being read.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (is_leftover_of(it->path().filename().string(), name) && it->is_regular_file(ec))
            found.push_back(it->path());
    }
    // A failed removal is ignored.
    for (const std::filesystem::path& leftover : found) std::filesystem::remove(leftover, ec);
}

}  // namespace calc::run::base
