/*
 * Parses a print list line by line. Lines hands out the lines in order, and Reader::run treats '#'
 * lines as directives and any other non-empty line as plain text. Each directive consumes the
 * lines it owns: a table's counts, titles, headers and rows, a text block up to #END_OF_TEXT, one
 * flag word, or one contents entry. Every text line taken is also appended to `list.lines` in
 * reading order. The first fault is stored in `list.error` and ends the run, and later faults
 * never overwrite it.
 */
#include "tests/calc/checks/print_list_reader.h"

#include <sstream>

namespace testsupport {

namespace {

// Held as a char so it compares directly with the bytes of a line, whatever the signedness of
// char.
constexpr char kControl = static_cast<char>(0xCE);

class Lines {
public:
    // `getline` drops each '\n'. A trailing newline adds no empty line, but a leading one yields
    // an empty line, which `run` skips.
    explicit Lines(const std::string& bytes) {
        std::istringstream in(bytes);
        for (std::string line; std::getline(in, line);) lines_.push_back(line);
    }
    bool next(std::string& line) {
        if (at_ >= lines_.size()) return false;
        line = lines_[at_++];
        return true;
    }

private:
    std::vector<std::string> lines_;
    std::size_t at_ = 0;
};

bool starts_with(std::string_view line, std::string_view key) { return line.substr(0, key.size()) == key; }

// `ok` is true only when reading stopped at the end of the line. "1 0 x" and "1.5" therefore both
// fail. An empty line gives `ok` true with no values, and callers reject that by the count.
std::vector<int> integers(const std::string& line, bool& ok) {
    std::istringstream in(line);
    std::vector<int> values;
    for (int v; in >> v;) values.push_back(v);
    ok = in.eof();
    return values;
}

struct Reader {
    Lines lines;
    PlainList list;

    // Always returns false so callers can write `return fail(...)`.
    bool fail(const std::string& why) {
        if (list.error.empty()) list.error = why;
        return false;
    }

    // Running out of lines records which structure was open.
    bool take(std::string& line, const char* what) {
        return lines.next(line) || fail(std::string("list ends inside ") + what);
    }

    bool text_lines(int count, std::vector<std::string>& out, const char* what) {
        for (int i = 0; i < count; ++i) {
            std::string line;
            if (!take(line, what)) return false;
            out.push_back(plain_line(line));
            list.lines.push_back(out.back());
        }
        return true;
    }

    // The title line holds three counts, and their sum is the number of title lines. The head
    // holds 4 or 5 integers: head[0]+head[1] header lines, head[2] rows, and head[4], if present,
    // announces a tab line. head[3] is unused. For example, "0 0 2 -1 2" reads one tab line, no
    // headers and two rows.
    bool table() {
        ListTable t;
        std::string line;
        bool ok = false;
        if (!take(line, "a table")) return false;
        const std::vector<int> titles = integers(line, ok);
        if (!ok || titles.size() != 3) return fail("title counts: " + line);
        if (!text_lines(titles[0] + titles[1] + titles[2], t.titles, "the titles")) return false;
        if (!take(line, "a table")) return false;
        const std::vector<int> head = integers(line, ok);
        if (!ok || head.size() < 4 || head.size() > 5) return fail("table head: " + line);
        t.tab_count = head.size() == 5 ? head[4] : 0;
        // The tab line is consumed here but kept nowhere, so it is not part of `list.lines`.
        if (t.tab_count > 0 && !take(line, "a table")) return false;
        if (!text_lines(head[0] + head[1], t.headers, "the headers")) return false;
        const int rows = head[2];
        // A negative row count reads until an end directive at the start of a line. A fixed count
        // stops at that count, and an end directive following it is left to `run`, where it is a
        // fault.
        while (rows < 0 || static_cast<int>(t.rows.size()) < rows) {
            if (!take(line, "the rows")) return false;
            if (starts_with(line, "#END_OF_TEXT")) break;
            t.rows.push_back(plain_line(line));
            list.lines.push_back(t.rows.back());
        }
        list.tables.push_back(t);
        return true;
    }

    bool text_block() {
        std::string line;
        while (take(line, "a text")) {
            if (starts_with(line, "#END_OF_TEXT")) return true;
            list.lines.push_back(plain_line(line));
        }
        return false;
    }

    bool flags() {
        std::string line;
        bool ok = false;
        if (!take(line, "a flag directive")) return false;
        const std::vector<int> word = integers(line, ok);
        if (!ok || word.size() != 1) return fail("flag word: " + line);
        list.flags.push_back(word[0]);
        return true;
    }

    // `run` ignores the return value and relies on `list.error` instead.
    bool directive(const std::string& line) {
        std::string next;
        if (starts_with(line, "#SHOWTABLE")) return table();
        if (starts_with(line, "#SHOWTEXT")) return text_block();
        if (starts_with(line, "#SETFLAGS")) return flags();
        if (starts_with(line, "#CONTENTS")) {
            if (!take(next, "a contents entry")) return false;
            list.contents.push_back(plain_line(next));
            list.lines.push_back(list.contents.back());
            return true;
        }
        if (starts_with(line, "#{") || starts_with(line, "#}")) return fail("section bracket in the list: " + line);
        if (starts_with(line, "#END_OF_TEXT")) return fail("end of text outside a block");
        return fail("unknown directive: " + line);
    }

    void run() {
        std::string line;
        while (list.error.empty() && lines.next(line)) {
            if (line.empty()) continue;
            if (line[0] == '#') {
                directive(line);
            } else {
                list.lines.push_back(plain_line(line));
            }
        }
    }
};

}  // namespace

// The control byte plus the next character is dropped, so "m" followed by the control byte, '/',
// '2' gives "m2". After '{', everything up to and including the matching '}' goes. A control byte
// at the line's end, or a group that never closes, drops the rest of the line.
std::string plain_line(std::string_view line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != kControl) {
            out += line[i];
            continue;
        }
        if (i + 1 >= line.size()) break;
        if (line[i + 1] == '{') {
            const std::size_t close = line.find('}', i + 2);
            if (close == std::string_view::npos) break;
            i = close;
        } else {
            ++i;
        }
    }
    return out;
}

PlainList read_print_list(const std::string& bytes) {
    Reader reader{Lines(bytes), {}};
    reader.run();
    return reader.list;
}

}  // namespace testsupport
