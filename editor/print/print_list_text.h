#pragma once
// The system print list as plain text for the list viewer TXVIEW (the conversion itself is
// common/print_list_text's): the "@" tokens resolved from the print system's substitution file in
// the program folder, the list and text files read and written here.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/entry.h"

namespace editor::print {

// Replaces every token of `marker` in the list file by its text from OLISUBST.TXT in the
// program folder, through "####.OLI" in the working folder; false (after the three-line
// message) when a file cannot be opened, the list then stays as it was.
bool substitute_oli_tokens(char marker, const std::filesystem::path& list_file);

// Converts the list into the text file; false when the text file cannot be written or the list
// cannot be read.
bool convert_oli_to_ascii(const std::filesystem::path& list_file, const std::filesystem::path& text_file);

// Writes the viewer's job file into TEMP and starts EXEC's TXVIEW for the file and waits;
// the viewer's result, 0 when TEMP or EXEC is not set or the job file cannot be written.
int start_list_viewer(const std::string& file_name);

}  // namespace editor::print
