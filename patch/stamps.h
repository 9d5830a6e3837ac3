#pragma once
// The version stamps a patch leaves in the installation.
//
// A desktop patch rewrites EXEC/PROG.ID with the new version and creates DATA/VERSION anew; a
// program patch appends a line to its folder's VERSION and rewrites its PROG.ID with the new
// build and the folder's new size sum. Every file is noted in the transaction before it is
// written, so a failed stamp can be rolled back with the copy; the transaction refuses, as
// for the copy, every file outside the installation or behind a link.

#include <cstdint>
#include <filesystem>
#include <string>

#include "patch/install_transaction.h"
#include "patch/installation.h"
#include "patch/options.h"
#include "platform/win32/entry.h"

namespace patch {

// "aktualisiert am <weekday> <day>.<month>.<year> (<hour>.<minute> Uhr)", weekdays "So".."Sa".
std::string update_line(const platform::win32::LocalTime& time);

// " nach <5b>" for a build 502; a build without letter shows a blank for it.
std::string build_suffix(std::int32_t build);

// Text 2 of a patched program's PROG.ID: "<home>:<version>/<subversion>-<number><letter>",
// where a build without letter gets the grave accent.
std::string program_ident(const std::string& home, std::int32_t version, std::int32_t subversion, std::int32_t build);

bool write_desktop_stamps(InstallTransaction& transaction, const std::filesystem::path& kvx_folder,
                          std::int32_t new_version, const platform::win32::LocalTime& time);

struct ProgramStamp {
    std::string home;
    std::int32_t patch_version = 0;
    std::int32_t patch_subversion = 0;
    std::int32_t new_build = 0;  // VNEW; not given when <= 0
    InstalledProgram installed;
};

bool write_program_stamps(InstallTransaction& transaction, const std::filesystem::path& kvx_folder,
                          const ProgramStamp& stamp, const platform::win32::LocalTime& time);

}  // namespace patch
