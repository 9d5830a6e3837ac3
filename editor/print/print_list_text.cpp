/*
 * Turns a system print list into plain text and shows it in the list viewer TXVIEW.
 * substitute_oli_tokens reads the substitution file from the program folder and then the list, and
 * resolves the marker's tokens through common::substitute_print_list_tokens. It writes the result
 * to the scratch file "####.OLI" and renames that over the list. convert_oli_to_ascii reads the
 * list once and gives common::print_list_plain_text a callback that runs this substitution in
 * place and reads the list again. start_list_viewer writes a job file into TEMP and spawns TXVIEW
 * from the EXEC folder, with a title that names the current component.
 */
#include "editor/print/print_list_text.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "common/entry.h"
#include "editor/files/entry.h"
#include "platform/kvx/entry.h"

namespace editor::print {

using namespace files;

namespace {

// A relative name, so the scratch list is resolved in the working folder; each substitution writes
// it and then renames it onto the list.
constexpr const char* kScratchList = "####.OLI";

// The whole file is read in binary mode, so the text comes back byte for byte; a file that cannot
// be opened gives nullopt.
std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream in(common::resolve_for_reading(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path substitution_file() {
    const char* folder = platform::kvx::CurOb_Programpath_();
    // Without a program path, the substitution file is looked for in the current folder.
    return std::filesystem::path(common::native_path(folder ? folder : ".")) / "OLISUBST.TXT";
}

}  // namespace

bool substitute_oli_tokens(char marker, const std::filesystem::path& list_file) {
    const std::filesystem::path subst = substitution_file();
    const std::optional<std::string> substitutions = read_file(subst);
    if (!substitutions) {
        show_file_message({"Kann OLI-Ersatztextdatei", subst.string(), "nicht öffnen"});
        return false;
    }
    const std::optional<std::string> list = read_file(list_file);
    if (!list) {
        show_file_message({"Kann OLI-Datei", list_file.string(), "nicht öffnen"});
        return false;
    }
    const std::string text = common::substitute_print_list_tokens(*list, marker, *substitutions, std::cout);
    if (!write_file_safely(kScratchList, text)) {
        show_file_message({"Kann temporäre", "OLI-Zwischendatei ####.OLI", "nicht öffnen"});
        return false;
    }
    std::error_code ec;
    const std::filesystem::path target = common::resolve_for_writing(list_file);
    // The rename replaces the list file. A failed rename returns false without any message.
    std::filesystem::rename(common::resolve_for_reading(kScratchList), target, ec);
    return !ec;
}

bool convert_oli_to_ascii(const std::filesystem::path& list_file, const std::filesystem::path& text_file) {
    const std::optional<std::string> list = read_file(list_file);
    if (!list) {
        // An unreadable list still leaves an empty text file behind.
        write_file_safely(text_file, "");
        return false;
    }
    // A list that cannot be read again after its substitution ends the text where it stands.
    const auto substitute = [&](char marker) -> std::optional<std::string> {
        if (!substitute_oli_tokens(marker, list_file)) return std::nullopt;
        // A substituted list that cannot be read again gives an empty string rather than a
        // failure.
        return read_file(list_file).value_or(std::string());
    };
    return write_file_safely(text_file, common::print_list_plain_text(*list, substitute));
}

int start_list_viewer(const std::string& file_name) {
    const char* temp = std::getenv("TEMP");
    if (!temp) return 0;
    const std::filesystem::path job = std::filesystem::path(common::native_path(temp)) / "#EDIT.JOB";
    // The job text is the file name, a line of fixed numbers, and then nine " 1" entries.
    std::string text = file_name + "\n 30 78 9 22\n";
    for (int i = 0; i < 9; ++i) text += " 1";
    if (!write_file_safely(job, text)) return 0;
    const char* exec = std::getenv("EXEC");
    if (!exec) return 0;
    const std::string viewer =
        common::resolve_for_reading(std::filesystem::path(common::native_path(exec)) / "TXVIEW").string();
    const char* basic_name = platform::kvx::CurOb_Basicname_();
    std::string title = common::cp850("Systemdruckliste im ASCII-Format - Bauteil: ") + (basic_name ? basic_name : "");
    // Blanks in the title become '~' before it is passed to the viewer as one argument.
    std::replace(title.begin(), title.end(), ' ', '~');
    const char* const arguments[] = {viewer.c_str(), title.c_str(), nullptr};
    return platform::kvx::KVXSpawnv_(0, viewer.c_str(), arguments);
}

}  // namespace editor::print
