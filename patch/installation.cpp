/*
 * Finds the desktop's and a program's files below the desktop folder and judges whether an
 * installed program is intact. check_installed_program reads the program's three-text PROG.ID,
 * checks that the second text begins with HOME and carries a parseable version after its colon,
 * reads the desktop version, and compares the stored size sum with one computed now from a listing
 * of the folder; any mismatch gives nullopt.
 */
#include "patch/installation.h"

#include <vector>

#include "common/entry.h"
#include "patch/prog_id.h"
#include "platform/win32/entry.h"

namespace patch {

namespace fs = std::filesystem;

fs::path desktop_id_file(const fs::path& kvx_folder) { return kvx_folder / "EXEC" / "PROG.ID"; }

fs::path desktop_version_file(const fs::path& kvx_folder) { return kvx_folder / "DATA" / "VERSION"; }

fs::path program_folder(const fs::path& kvx_folder, std::string_view home) {
    return common::resolve_for_reading(kvx_folder / "EXEC" / std::string(home));
}

// Both separator kinds are refused, so "a\b" fails just as "a/b" does.
bool is_plain_folder_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<std::int64_t> size_sum(const fs::path& folder) {
    const auto entries = platform::win32::list_folder(folder);
    if (!entries) return std::nullopt;
    std::int64_t sum = 0;
    for (const auto& entry : *entries) {
        // PROG.ID is left out because it stores the sum itself; writing a new sum into it must not
        // change the sum it states.
        if (entry.kind != platform::win32::EntryKind::file || entry.hidden) continue;
        if (common::equal_nocase(entry.name, "PROG.ID")) continue;
        sum += static_cast<std::int64_t>(entry.size);
    }
    return sum;
}

std::optional<std::int32_t> read_kvx_version(const fs::path& kvx_folder) {
    const auto texts = read_id_file(desktop_id_file(kvx_folder));
    if (!texts || texts->size() != 1) return std::nullopt;
    // Both numbers must be there: a lone major number is no version that can be compared.
    return parse_desktop_version((*texts)[0], true);
}

std::optional<InstalledProgram> check_installed_program(const fs::path& kvx_folder, std::string_view home) {
    if (!is_plain_folder_name(home)) return std::nullopt;
    const fs::path folder = program_folder(kvx_folder, home);
    const auto texts = read_id_file(folder / "PROG.ID");
    if (!texts || texts->size() != 3) return std::nullopt;
    // The identification must start with HOME without regard to case: HOME "abc" accepts
    // "ABC:2/1-7", whose version part "2/1-7" is parsed after the colon; the size check first
    // keeps substr from running past a shorter text.
    const std::string& ident = (*texts)[1];
    if (ident.size() < home.size() || !common::equal_nocase(std::string_view(ident).substr(0, home.size()), home))
        return std::nullopt;
    const std::size_t colon = ident.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto version = parse_program_version(std::string_view(ident).substr(colon + 1));
    if (!version) return std::nullopt;
    const auto kvx = read_kvx_version(kvx_folder);
    if (!kvx) return std::nullopt;

    std::string_view stored_text = (*texts)[2];
    const auto stored = scan_int64(stored_text);
    const auto now = size_sum(folder);
    // Only exact equality passes: any file added, removed or resized since the last install or
    // patch makes the installation count as corrupt.
    if (!stored || !now || *now != *stored) return std::nullopt;
    return InstalledProgram{(*texts)[0], ident, *version, *kvx};
}

}  // namespace patch
