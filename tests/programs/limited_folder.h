#pragma once
// A scratch folder for runs under a full disk: with a size in kilobytes a tmpfs of that size is
// mounted on it where this machine lets the test mount one (`mounted` says whether it did).

#include <cstdlib>
#include <filesystem>
#include <string>

namespace programtest {

struct LimitedFolder {
    std::filesystem::path path;
    bool mounted = false;
    LimitedFolder(const std::filesystem::path& at, const std::string& kilobytes) : path(at) {
        std::filesystem::create_directory(path);
        if (kilobytes.empty()) return;
        const std::string mount = "mount -t tmpfs -o size=" + kilobytes + "k tmpfs '" + path.string() + "' 2>/dev/null";
        mounted = std::system(mount.c_str()) == 0;
    }
    ~LimitedFolder() {
        if (mounted) std::system(("umount '" + path.string() + "'").c_str());
    }
    LimitedFolder(const LimitedFolder&) = delete;
    LimitedFolder& operator=(const LimitedFolder&) = delete;
};

}  // namespace programtest
