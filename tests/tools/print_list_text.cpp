// Prints a print list of the system (the system print list <id>_SYS.OLI, the design checks'
// detail list <id>NWLB.OLI) as plain text in UTF-8: the conversion the editor's list viewer shows,
// the symbols of the print font (σ, τ, ≤, ⇒ ...) as they are meant.
//
//   print_list_text LIST [SUBSTITUTIONS]
//
// SUBSTITUTIONS names the print system's substitution file for the tokens of a "#CONVERT" block;
// without it the tokens stay as they stand. Exit code 0 when the text was printed, 1 when a file
// cannot be read, 2 for a wrong call.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "common/entry.h"

namespace {

std::optional<std::string> read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: print_list_text LIST [SUBSTITUTIONS]\n";
        return 2;
    }
    const std::optional<std::string> list = read_file(argv[1]);
    if (!list) {
        std::cerr << "print_list_text: " << argv[1] << " cannot be read\n";
        return 1;
    }
    std::optional<std::string> substitutions;
    if (argc == 3 && !(substitutions = read_file(argv[2]))) {
        std::cerr << "print_list_text: " << argv[2] << " cannot be read\n";
        return 1;
    }
    // Tokens without an entry are named on standard error, apart from the text.
    const auto substitute = [&](char marker) -> std::optional<std::string> {
        if (!substitutions) return std::nullopt;
        return common::substitute_print_list_tokens(*list, marker, *substitutions, std::cerr);
    };
    // The list's texts are in the print font, whose symbol bytes show as their symbols; the
    // underlines the conversion adds are code page 850 line characters that are no symbol.
    std::cout << common::symbol_font_utf8(common::print_list_plain_text(*list, substitute));
    return std::cout.good() ? 0 : 1;
}
