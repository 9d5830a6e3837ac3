/*
 * Writes the version stamps a patch leaves behind: the text files and PROG.ID of the desktop or of
 * one program folder. Each file is passed to the transaction's before_writing before it is opened.
 * The string helpers build the German update line, the build suffix and the program
 * identification. They work from a build kept as number × 100 + letter code.
 */
#include "patch/stamps.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <vector>

#include "common/entry.h"
#include "patch/prog_id.h"

namespace patch {

namespace fs = std::filesystem;

namespace {

// Writes (or, with append, extends) a text file of the installation after noting it.
bool write_text(InstallTransaction& transaction, const fs::path& file, const std::string& text, bool append) {
    // Both checks come before the stream opens, so no file is truncated or extended before the
    // transaction has noted it.
    if (!platform::win32::may_write(file) || !transaction.before_writing(file)) return false;
    // With append, an existing VERSION keeps its lines; otherwise the file is emptied first.
    std::ofstream out(file, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!out) return false;
    out << text;
    out.close();
    return !out.fail();
}

bool write_id(InstallTransaction& transaction, const fs::path& file, const std::vector<std::string>& texts) {
    const fs::path target = common::resolve_for_writing(file);
    // The transaction is told the resolved name, the same path that write_id_file is then given.
    if (!transaction.before_writing(target)) return false;
    return write_id_file(target, texts);
}

// The build's number and letter code as the options keep them (number × 100 + code).
std::int32_t build_number(std::int32_t build) { return build / 100; }
// For build 502 the number is 5 and the letter code 2.
std::int32_t build_letter(std::int32_t build) { return build % 100; }

}  // namespace

std::string update_line(const platform::win32::LocalTime& time) {
    // Weekday 0 is Sunday; the index is the weekday modulo 7.
    static constexpr std::array<const char*, 7> kWeekdays = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    char line[96];
    std::snprintf(line, sizeof line, "aktualisiert am %s %d.%d.%d (%2d.%02d Uhr)", kWeekdays.at(time.weekday % 7),
                  time.day, time.month, time.year, time.hour, time.minute);
    return line;
}

std::string build_suffix(std::int32_t build) {
    const std::int32_t letter = build_letter(build);
    // Adding 96 turns a letter code back into its character, so build 1203 shows " nach <12c>".
    const char shown = letter == 0 ? ' ' : static_cast<char>(letter + 96);
    return " nach <" + std::to_string(build_number(build)) + shown + ">";
}

std::string program_ident(const std::string& home, std::int32_t version, std::int32_t subversion, std::int32_t build) {
    return home + ":" + std::to_string(version) + "/" + std::to_string(subversion) + "-" +
           std::to_string(build_number(build)) + static_cast<char>(build_letter(build) + 96);
}

bool write_desktop_stamps(InstallTransaction& transaction, const fs::path& kvx_folder, std::int32_t new_version,
                          const platform::win32::LocalTime& time) {
    if (!write_id(transaction, desktop_id_file(kvx_folder), {format_desktop_version(new_version)})) return false;
    const std::string text = "KVX - Version: " + format_desktop_version(new_version) + "\n" + update_line(time) + "\n";
    return write_text(transaction, common::resolve_for_writing(desktop_version_file(kvx_folder)), text, false);
}

bool write_program_stamps(InstallTransaction& transaction, const fs::path& kvx_folder, const ProgramStamp& stamp,
                          const platform::win32::LocalTime& time) {
    const fs::path folder = program_folder(kvx_folder, stamp.home);
    std::string line = update_line(time);
    // Without a VNEW build only the update line is appended.
    line += stamp.new_build > 0 ? build_suffix(stamp.new_build) + "\n" : "\n";
    if (!write_text(transaction, common::resolve_for_writing(folder / "VERSION"), line, true)) return false;

    const auto sum = size_sum(folder);
    // size_sum runs after the VERSION line has been appended. A failed sum stops before PROG.ID is
    // touched.
    if (!sum) return false;
    const std::string ident =
        stamp.new_build > 0 ? program_ident(stamp.home, stamp.patch_version, stamp.patch_subversion, stamp.new_build)
                            : stamp.installed.ident;
    return write_id(transaction, folder / "PROG.ID", {stamp.installed.identification, ident, std::to_string(*sum)});
}

}  // namespace patch
