#pragma once
// A small reader of print lists for the tests: it checks the block structure of a list and
// turns it into plain text, removing every in-line control sequence.

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct ListTable {
    std::vector<std::string> titles, headers, rows;  // plain text
    int tab_count = 0;
};

struct PlainList {
    std::vector<std::string> lines;  // every text line in order, plain
    std::vector<ListTable> tables;
    std::vector<std::string> contents;
    std::vector<int> flags;  // the flag words in order
    std::string error;       // empty when the list is well formed
};

// plain_line: a line without its control sequences (the control byte with its command
// character, a group up to its closing brace or the line end).
std::string plain_line(std::string_view line);

// read_print_list: the list's structure and plain text; `error` names the first fault.
PlainList read_print_list(const std::string& bytes);

}  // namespace testsupport
