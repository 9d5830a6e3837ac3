#pragma once
// The installed desktop and program as the patch finds them.
//
// Below the desktop folder, EXEC/PROG.ID names the desktop version, and each program has its
// folder EXEC/<HOME> with a PROG.ID of three texts: an identification, "<HOME>:version/
// subversion-build" and the size sum of the folder when it was last installed or patched.
// All names are found without regard to case.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "patch/versions.h"

namespace patch {

// The files and folders of an installation below the desktop folder.
std::filesystem::path desktop_id_file(const std::filesystem::path& kvx_folder);
std::filesystem::path desktop_version_file(const std::filesystem::path& kvx_folder);
std::filesystem::path program_folder(const std::filesystem::path& kvx_folder, std::string_view home);

// True when a HOME names one folder (no separator, not "." or ".."), so that the program
// folder lies below EXEC.
bool is_plain_folder_name(std::string_view name);

// The sum of the sizes of the regular files of a program folder, without its subfolders,
// hidden files (names beginning with ".") and PROG.ID; nullopt when it cannot be listed.
std::optional<std::int64_t> size_sum(const std::filesystem::path& program_folder);

// The desktop version from EXEC/PROG.ID: exactly one text "major.minor".
std::optional<std::int32_t> read_kvx_version(const std::filesystem::path& kvx_folder);

struct InstalledProgram {
    std::string identification;  // text 1, kept as it is
    std::string ident;           // text 2
    ProgramVersion version;
    std::int32_t kvx = 0;  // the desktop version
};

// The installed program, when its PROG.ID is sound and the folder's size sum still equals
// the stored one; nullopt for a corrupt installation.
std::optional<InstalledProgram> check_installed_program(const std::filesystem::path& kvx_folder, std::string_view home);

}  // namespace patch
