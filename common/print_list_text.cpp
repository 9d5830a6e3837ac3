#include "common/print_list_text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace common {

namespace {

constexpr char kNameOpen = '\xAE', kNameClose = '\xAF';
constexpr char kContentsUnderline = '\xDF', kTitleUnderline = '\xCD', kHeadingUnderline = '\xC4';

// Whole lines with their line ends (the last one may lack it): a long line is one line, so
// its continuation is never taken for a directive.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        out.emplace_back(text.substr(at, next - at));
        at = next;
    }
    return out;
}

bool begins(std::string_view line, std::string_view word) { return line.starts_with(word); }

// The plain-text writer over the list's lines.
class Converter {
public:
    explicit Converter(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    void restart(std::vector<std::string> lines) {
        lines_ = std::move(lines);
        at_ = 0;
    }
    bool more() const { return at_ < lines_.size(); }
    // The next line; empty past the end.
    std::string next() { return more() ? lines_[at_++] : std::string(); }
    std::string& text() { return text_; }

    void contents() {
        std::string entry = next();
        strip_control_sequences(entry);
        text_ += "\n\n\n" + entry;
        underline(kContentsUnderline, entry.size());
        text_ += "\n";
    }

    void table() {
        int t[3] = {};
        std::sscanf(next().c_str(), "%d %d %d", &t[0], &t[1], &t[2]);
        text_ += "\n\n";
        const std::size_t titles = copy_lines(t[0] + t[1] + t[2]);
        if (titles > 0) {
            underline(kTitleUnderline, titles);
            text_ += "\n\n";
        }
        int h1 = 0, h2 = 0, rows = 0, flag = 0, tabs = 0;
        std::sscanf(next().c_str(), "%d %d %d %d %d", &h1, &h2, &rows, &flag, &tabs);
        if (tabs > 0) next();  // the tab stops
        const std::size_t headings = copy_lines(h1 + h2);
        if (headings > 0) {
            underline(kHeadingUnderline, headings);
            text_ += "\n";
        }
        for (int copied = 0; (rows < 0 || copied < rows) && more(); ++copied) {
            std::string row = next();
            if (begins(row, "#END_OF_TEXT")) break;
            strip_control_sequences(row);
            text_ += row;
        }
    }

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
        text_ += ' ';
        if (length > 2) text_.append(length - 2, c);
    }

    std::vector<std::string> lines_;
    std::size_t at_ = 0;
    std::string text_;
};

// A token runs from the character after the marker to a blank or the line end.
std::string substituted(std::string_view list, char marker, std::string_view substitutions, std::ostream& console) {
    std::string out;
    out.reserve(list.size());
    std::size_t i = 0;
    while (i < list.size()) {
        const char c = list[i++];
        if (c != marker) {
            out += c;
            continue;
        }
        std::size_t end = i;
        while (end < list.size() && list[end] != ' ' && list[end] != '\n') ++end;
        const std::string_view token = list.substr(i, end - i);
        std::string text;
        if (find_substitution(token, substitutions, &text))
            out += text;
        else
            console << token << " in SubFile nicht gefunden\n";
        // The blank or line end that ended the token is not written.
        i = end < list.size() ? end + 1 : end;
    }
    return out;
}

// The "#CONVERT" line and its marker line are not part of the substituted list.
std::string without_convert_blocks(std::string_view list) {
    std::string out;
    const std::vector<std::string> lines = lines_of(list);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (begins(lines[k], "#CONVERT")) {
            ++k;
            continue;
        }
        out += lines[k];
    }
    return out;
}

}  // namespace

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
        if (i + 1 < line.size() && line[i + 1] == '}') ++i;
    }
    line = out;
}

bool find_substitution(std::string_view token, std::string_view substitutions, std::string* text) {
    std::size_t at = 0;
    while (at < substitutions.size()) {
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

std::string substitute_print_list_tokens(std::string_view list, char marker, std::string_view substitutions,
                                         std::ostream& console) {
    return substituted(without_convert_blocks(list), marker, substitutions, console);
}

std::string print_list_plain_text(std::string_view list, const TokenSubstitution& substitute) {
    Converter c(lines_of(list));
    bool substituted_once = false;
    while (c.more()) {
        const std::string line = c.next();
        if (begins(line, "#CONVERT")) {
            const char marker = c.next().append(" ")[0];
            // Tokens are resolved once: after a failed substitution the list goes on
            // unsubstituted instead of meeting its "#CONVERT" again.
            if (substituted_once) continue;
            std::optional<std::string> again = substitute(marker);
            if (!again) continue;
            substituted_once = true;
            c.restart(lines_of(*again));
        } else if (begins(line, "#CONTENTS")) {
            c.contents();
        } else if (begins(line, "#SHOWTABLE")) {
            c.table();
        } else if (begins(line, "#SHOWTEXT")) {
            c.text_block();
        }
    }
    return std::move(c.text());
}

}  // namespace common
