/*
 * Turns a system print list into plain text. The list's lines are scanned for directive lines, and
 * each #CONTENTS, #SHOWTABLE or #SHOWTEXT block is copied through a Converter with its control
 * sequences removed and its titles and headings underlined; all other lines are passed over. A
 * #CONVERT directive first rewrites the list file itself, replacing each marker token with its
 * text from OLISUBST.TXT. The conversion then starts again on the rewritten lines and keeps the
 * text gathered so far. start_list_viewer hands a finished text file to TXVIEW through a job file
 * in the TEMP folder.
 */
#include "editor/core/print_list_text.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "common/codepage.h"
#include "common/file_names.h"
#include "editor/core/component_files.h"
#include "platform/kvx/desktop.h"

namespace editor::core {

namespace {

// The brackets that enclose a replacement text in the substitution file; they may nest.
constexpr char kNameOpen = '\xAE', kNameClose = '\xAF';
// Line characters for the underline of a contents entry, of a table's title lines and of its
// heading lines.
constexpr char kContentsUnderline = '\xDF', kTitleUnderline = '\xCD', kHeadingUnderline = '\xC4';
// The substituted list is written here in full before it is renamed over the list file.
constexpr const char* kScratchList = "####.OLI";

// Read in binary so line ends stay as stored; nullopt when the file cannot be opened.
std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream in(common::resolve_for_reading(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whole lines with their line ends (the last one may lack it): a long line is one line, so
// its continuation is never taken for a directive.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        out.push_back(text.substr(at, next - at));
        at = next;
    }
    return out;
}

bool begins(std::string_view line, std::string_view word) { return line.starts_with(word); }

// The plain-text writer over the list's lines.
class Converter {
public:
    explicit Converter(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    // Takes new lines and starts again at their first line; the text written so far is kept.
    void restart(std::vector<std::string> lines) {
        lines_ = std::move(lines);
        at_ = 0;
    }
    bool more() const { return at_ < lines_.size(); }
    // The next line; empty past the end.
    std::string next() { return more() ? lines_[at_++] : std::string(); }
    std::string& text() { return text_; }

    // A contents entry is three blank lines, the next line cleaned, then its underline. The entry
    // keeps its line end, so the underline begins on the following line: for example, "Loads\n" (6
    // bytes) gets a blank and four underline characters.
    void contents() {
        std::string entry = next();
        strip_control_sequences(entry);
        text_ += "\n\n\n" + entry;
        underline(kContentsUnderline, entry.size());
        text_ += "\n";
    }

    // A table block starts with a line of three counts whose sum is the number of title lines. The
    // next line gives the two heading counts, the row count and, as its fifth number, the tab-stop
    // count.
    void table() {
        int t[3] = {};
        // Numbers missing from the line stay zero, so a blank count line adds no title lines.
        std::sscanf(next().c_str(), "%d %d %d", &t[0], &t[1], &t[2]);
        text_ += "\n\n";
        const std::size_t titles = copy_lines(t[0] + t[1] + t[2]);
        if (titles > 0) {
            underline(kTitleUnderline, titles);
            text_ += "\n\n";
        }
        int h1 = 0, h2 = 0, rows = 0, flag = 0, tabs = 0;
        std::sscanf(next().c_str(), "%d %d %d %d %d", &h1, &h2, &rows, &flag, &tabs);
        // The tab-stop line is consumed without being written.
        if (tabs > 0) next();  // the tab stops
        const std::size_t headings = copy_lines(h1 + h2);
        if (headings > 0) {
            underline(kHeadingUnderline, headings);
            text_ += "\n";
        }
        // A negative row count copies rows up to #END_OF_TEXT or the end of the lines.
        for (int copied = 0; (rows < 0 || copied < rows) && more(); ++copied) {
            std::string row = next();
            // The #END_OF_TEXT line ends the rows early and is not written.
            if (begins(row, "#END_OF_TEXT")) break;
            strip_control_sequences(row);
            text_ += row;
        }
    }

    // Copies cleaned lines up to #END_OF_TEXT (not written) or the end of the lines.
    void text_block() {
        while (more()) {
            std::string line = next();
            if (begins(line, "#END_OF_TEXT")) break;
            strip_control_sequences(line);
            text_ += line;
        }
    }

private:
    // Copies n lines without control sequences; the longest length (line end included).
    std::size_t copy_lines(int n) {
        // Lengths are taken after cleaning, so control sequences do not widen the underline.
        std::size_t longest = 0;
        for (int i = 0; i < n && more(); ++i) {
            std::string line = next();
            strip_control_sequences(line);
            longest = std::max(longest, line.size());
            text_ += line;
        }
        return longest;
    }
    // One blank and the line character (length - 2) times.
    void underline(char c, std::size_t length) {
        // The length counts the line end, so the blank plus length - 2 characters match the
        // visible text; a length of 2 or less gives the blank alone.
        text_ += ' ';
        if (length > 2) text_.append(length - 2, c);
    }

    std::vector<std::string> lines_;
    std::size_t at_ = 0;
    std::string text_;
};

// Looked for in the desktop's program folder, or in the current folder when the desktop names
// none.
std::filesystem::path substitution_file() {
    const char* folder = platform::kvx::CurOb_Programpath_();
    return std::filesystem::path(common::native_path(folder ? folder : ".")) / "OLISUBST.TXT";
}

// A token runs from the character after the marker to a blank or the line end.
std::string substituted(const std::string& list, char marker, const std::string& substitutions) {
    std::string out;
    out.reserve(list.size());
    std::size_t i = 0;
    while (i < list.size()) {
        const char c = list[i++];
        if (c != marker) {
            out += c;
            continue;
        }
        // A marker followed directly by a blank, a line end or the list's end gives an empty
        // token.
        std::size_t end = i;
        while (end < list.size() && list[end] != ' ' && list[end] != '\n') ++end;
        const std::string token = list.substr(i, end - i);
        std::string text;
        // A token that is not found is reported on standard output and left out of the result,
        // marker included.
        if (find_substitution(token, substitutions, &text))
            out += text;
        else
            std::cout << token << " in SubFile nicht gefunden\n";
        // The blank or line end that ended the token is not written.
        i = end < list.size() ? end + 1 : end;
    }
    return out;
}

// The "#CONVERT" line and its marker line are not part of the substituted list.
std::string without_convert_blocks(const std::string& list) {
    std::string out;
    const std::vector<std::string> lines = lines_of(list);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (begins(lines[k], "#CONVERT")) {
            // The marker line after the directive is skipped as well; a #CONVERT on the last line
            // has nothing further to skip.
            ++k;
            continue;
        }
        out += lines[k];
    }
    return out;
}

}  // namespace

// Every control byte is removed together with the command character after it, and a '{' command
// also removes its whole group. For example, a control byte, then "{b}Text\n", leaves "Text\n". A
// control byte at the very end of the line is dropped on its own.
void strip_control_sequences(std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != kControlByte) {
            out += line[i];
            continue;
        }
        if (i + 1 >= line.size()) break;
        const char command = line[++i];
        if (command != '{') continue;
        // The group goes up to its "}", or up to the line end when there is none.
        while (i + 1 < line.size() && line[i + 1] != '}' && line[i + 1] != '\n') ++i;
        // The closing '}' is consumed, but a line end that stopped the group is kept.
        if (i + 1 < line.size() && line[i + 1] == '}') ++i;
    }
    line = out;
}

// Looks for a line that starts with the token directly followed by '='. A line holding only the
// token does not match, and neither does "AB1=" for the token "AB". The text runs from the first
// opening bracket after the '=' to its matching closing bracket; nested brackets are kept, the
// text may span lines, and without a closing bracket it runs to the end. Returns false when no
// line matches or no opening bracket follows.
bool find_substitution(std::string_view token, std::string_view substitutions, std::string* text) {
    std::size_t at = 0;
    while (at < substitutions.size()) {
        // A last line without a line end stops at the text's size.
        const std::size_t end = std::min(substitutions.find('\n', at), substitutions.size());
        const std::string_view line = substitutions.substr(at, end - at);
        if (line.size() > token.size() && line.starts_with(token) && line[token.size()] == '=') {
            std::size_t i = substitutions.find(kNameOpen, at + token.size() + 1);
            if (i == std::string_view::npos) return false;
            text->clear();
            int depth = 1;
            for (++i; i < substitutions.size(); ++i) {
                const char c = substitutions[i];
                depth += c == kNameOpen ? 1 : c == kNameClose ? -1 : 0;
                if (depth == 0) break;
                *text += c;
            }
            return true;
        }
        at = end + 1;
    }
    return false;
}

// The list file is replaced only after the whole substituted text was written to the scratch file.
// Each failed read or write shows its message and returns false with the list file unchanged. The
// result of a successful write is whether the rename succeeded.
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
    const std::string text = substituted(without_convert_blocks(*list), marker, *substitutions);
    if (!write_file_safely(kScratchList, text)) {
        show_file_message({"Kann temporäre", "OLI-Zwischendatei ####.OLI", "nicht öffnen"});
        return false;
    }
    std::error_code ec;
    const std::filesystem::path target = common::resolve_for_writing(list_file);
    std::filesystem::rename(common::resolve_for_reading(kScratchList), target, ec);
    return !ec;
}

// An unreadable list gives an empty text file and false. Otherwise the result is whether the text
// file could be written.
bool convert_oli_to_ascii(const std::filesystem::path& list_file, const std::filesystem::path& text_file) {
    const std::optional<std::string> list = read_file(list_file);
    if (!list) {
        write_file_safely(text_file, "");
        return false;
    }
    Converter c(lines_of(*list));
    bool substituted_once = false;
    while (c.more()) {
        const std::string line = c.next();
        if (begins(line, "#CONVERT")) {
            // The marker is the first character of the following line; the appended blank makes an
            // empty line give a blank as marker.
            const char marker = c.next().append(" ")[0];
            // Tokens are resolved once: after a failed substitution the list goes on
            // unsubstituted instead of meeting its "#CONVERT" again.
            if (substituted_once || !substitute_oli_tokens(marker, list_file)) continue;
            substituted_once = true;
            // After substitution the conversion restarts at the first line of the rewritten file;
            // if that file cannot be read, the conversion ends with the text gathered so far.
            const std::optional<std::string> again = read_file(list_file);
            if (!again) break;
            c.restart(lines_of(*again));
        } else if (begins(line, "#CONTENTS")) {
            c.contents();
        } else if (begins(line, "#SHOWTABLE")) {
            c.table();
        } else if (begins(line, "#SHOWTEXT")) {
            c.text_block();
        }
    }
    return write_file_safely(text_file, c.text());
}

// Writes #EDIT.JOB into the TEMP folder, holding the text file's name, a line of four numbers and
// nine further values. It then starts TXVIEW from the EXEC folder with the component's name in the
// title. Returns 0 when TEMP or EXEC is unset or the job file cannot be written, otherwise
// whatever the spawn returns.
int start_list_viewer(const std::string& file_name) {
    const char* temp = std::getenv("TEMP");
    if (!temp) return 0;
    const std::filesystem::path job = std::filesystem::path(common::native_path(temp)) / "#EDIT.JOB";
    std::string text = file_name + "\n 30 78 9 22\n";
    for (int i = 0; i < 9; ++i) text += " 1";
    if (!write_file_safely(job, text)) return 0;
    const char* exec = std::getenv("EXEC");
    if (!exec) return 0;
    const std::string viewer =
        common::resolve_for_reading(std::filesystem::path(common::native_path(exec)) / "TXVIEW").string();
    const char* basic_name = platform::kvx::CurOb_Basicname_();
    std::string title = common::cp850("Systemdruckliste im ASCII-Format - Bauteil: ") + (basic_name ? basic_name : "");
    std::replace(title.begin(), title.end(), ' ', '~');
    const char* const arguments[] = {viewer.c_str(), title.c_str(), nullptr};
    return platform::kvx::KVXSpawnv_(0, viewer.c_str(), arguments);
}

}  // namespace editor::core
