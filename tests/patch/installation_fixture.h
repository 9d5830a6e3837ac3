#pragma once
// A small desktop installation with one program, TIKO, for the tests of the patch installer,
// and a snapshot of a folder tree that tells whether anything in it changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "patch/installation.h"
#include "patch/prog_id.h"
#include "tests/support/scratch_dir.h"

namespace patchtest {

namespace fs = std::filesystem;

inline void write_id(const fs::path& file, const std::vector<std::string>& texts) {
    ASSERT_TRUE(patch::write_id_file(file, texts)) << file;
}

inline std::vector<std::string> read_id(const fs::path& file) {
    const auto texts = patch::read_id_file(file);
    EXPECT_TRUE(texts.has_value()) << file;
    return texts.value_or(std::vector<std::string>{});
}

// kvx/EXEC/PROG.ID "4.1", kvx/DATA/VERSION and kvx/EXEC/TIKO with TIKO.EXE, TIKO.HLP,
// VERSION and a PROG.ID "TIKO:3/2-5a" whose size sum fits the folder.
struct Installation {
    fs::path kvx;

    explicit Installation(fs::path folder, const std::string& kvx_version = "4.1",
                          const std::string& ident = "TIKO:3/2-5a")
        : kvx(std::move(folder)) {
        fs::create_directories(kvx / "EXEC" / "TIKO");
        fs::create_directories(kvx / "DATA");
        write_id(kvx / "EXEC" / "PROG.ID", {kvx_version});
        testsupport::write_text(kvx / "DATA" / "VERSION", "KVX - Version: " + kvx_version + "\n");
        testsupport::write_text(program() / "TIKO.EXE", "old program");
        testsupport::write_text(program() / "TIKO.HLP", "old help text");
        testsupport::write_text(program() / "VERSION", "installiert am Mo 2.3.2026 ( 9.05 Uhr)\n");
        stamp(ident);
    }

    fs::path program() const { return kvx / "EXEC" / "TIKO"; }

    // Rewrites the program's PROG.ID with the folder's present size sum.
    void stamp(const std::string& ident) const {
        const auto sum = patch::size_sum(program());
        ASSERT_TRUE(sum.has_value());
        write_id(program() / "PROG.ID", {"vemo Tragwerk 3.2", ident, std::to_string(*sum)});
    }
};

struct EntryState {
    bool folder = false;
    std::string bytes;
    fs::perms perms = fs::perms::none;
    bool operator==(const EntryState&) const = default;
};

// Every entry below a folder with its content and permissions, by relative path.
inline std::map<std::string, EntryState> snapshot(const fs::path& root) {
    std::map<std::string, EntryState> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        EntryState state;
        state.folder = entry.is_directory() && !entry.is_symlink();
        state.perms = fs::symlink_status(entry.path()).permissions();
        if (entry.is_symlink())
            state.bytes = "-> " + fs::read_symlink(entry.path()).string();
        else if (!state.folder)
            state.bytes = testsupport::read_text(entry.path());
        entries[fs::relative(entry.path(), root).string()] = state;
    }
    return entries;
}

// Lets a test clean up a read-only file as any user.
inline void make_writable(const fs::path& file) {
    std::error_code ec;
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
}

inline void make_read_only(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

}  // namespace patchtest
