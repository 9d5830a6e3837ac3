/*
 * Resolves paths part by part against what exists, ignoring ASCII case. find_existing_nocase walks
 * each part through find_in_dir; the reading and writing resolvers fall back to the given path, or
 * to the found parent folder. Error codes are swallowed, so a folder that cannot be listed simply
 * yields no match.
 */
#include "common/file_names.h"

#include <algorithm>
#include <system_error>

namespace common {

namespace fs = std::filesystem;

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The entry of `dir` named `name` ignoring case; the exact name first.
std::optional<fs::path> find_in_dir(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    const fs::path exact = dir / name;
    // symlink_status makes a symbolic link count as existing under its exact name even when its
    // target is missing.
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    // An empty dir lists the working folder, while results are built as dir / candidate, so
    // relative paths stay relative.
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec) return std::nullopt;
    std::optional<fs::path> found;
    for (const auto& entry : it) {
        const std::string candidate = entry.path().filename().string();
        if (equal_nocase(candidate, name)) {
            // Several variants: take the smallest name, so the choice does not depend on the
            // order in which the folder lists its entries.
            if (!found || candidate < found->filename().string()) found = dir / candidate;
        }
    }
    return found;
}

}  // namespace

std::string native_path(std::string_view configured) {
    std::string out(configured);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool equal_nocase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::optional<fs::path> find_existing_nocase(const fs::path& path) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) return path;
    fs::path current = path.has_root_path() ? path.root_path() : fs::path();
    for (const auto& part : path.relative_path()) {
        const std::string name = part.string();
        if (name.empty()) continue;
        // "." and ".." are appended as they stand and never looked up.
        if (name == "." || name == "..") {
            current /= part;
            continue;
        }
        auto next = find_in_dir(current, name);
        if (!next) return std::nullopt;
        current = *next;
    }
    return current;
}

fs::path resolve_for_reading(const fs::path& path) {
    auto found = find_existing_nocase(path);
    return found ? *found : path;
}

fs::path resolve_for_writing(const fs::path& path) {
    if (auto found = find_existing_nocase(path)) return *found;
    const fs::path parent = path.parent_path();
    // A bare file name with no existing case variant is created as given.
    if (parent.empty()) return path;
    auto dir = find_existing_nocase(parent);
    return (dir ? *dir : parent) / path.filename();
}

}  // namespace common
