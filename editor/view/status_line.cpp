/*
 * Draws the main sheet's status line, a strip set up by init_status_line, and shows texts in it.
 * status_runs splits a text at its highlight bytes into runs placed by character column. The width
 * of the shown text is kept per editor, so clear_status_text knows whether anything is there.
 * Small text helpers sit alongside: trimming, a keyword search in a line reader and drawing up to
 * a bar.
 */
#include "editor/view/status_line.h"

#include <cstring>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::view {

using namespace model;

namespace vw = platform::vemowin;

namespace {

// trim_to_buffer keeps at most this many characters.
constexpr std::size_t kTrimKeep = 187;
constexpr int kBarAdvance = 6;

// x and y are the text's drawing origin, and width is the pixel width of the shown text.
struct StatusLine {
    int x = 0, y = 0, width = 0;
};

StatusLine& status(Editor& editor);

void clear_text_area(Editor& editor) {
    StatusLine& s = status(editor);
    vw::pxFgc_(vw::_BUTTON_CI);
    // Covers from 9 pixels above to 3 below the text's y.
    vw::pxRect_(s.x, s.y - 9, s.x + s.width, s.y + 3);
}

}  // namespace

// Example: "ab\x01cd\x02e" gives "ab" at column 0, "cd" at column 2 highlighted and "e" at column
// 4. Each switch byte starts a new run even when nothing follows it, so the empty runs left by
// adjacent switches are erased at the end.
std::vector<StatusRun> status_runs(std::string_view text) {
    std::vector<StatusRun> runs;
    bool highlighted = false;
    int column = 0;
    for (char c : text) {
        if (c == kHighlightOn || c == kHighlightOff) {
            highlighted = c == kHighlightOn;
            runs.push_back({"", column, highlighted});
            continue;
        }
        if (runs.empty()) runs.push_back({"", column, highlighted});
        runs.back().text.push_back(c);
        ++column;
    }
    std::erase_if(runs, [](const StatusRun& r) { return r.text.empty(); });
    return runs;
}

void init_status_line(Editor& editor, int x1, int y, int x2) {
    vw::pxFgc_(vw::_BUTTON_CI);
    vw::pxRect_(x1, y, x2, y + 18);
    vw::pxFgc_(vw::_MENUE_LIN_CI);
    vw::pxLine_(x1, y, x2, y);
    // Text origin 5 pixels in and 12 down; a width of 0 means nothing is shown.
    status(editor) = {x1 + 5, y + 12, 0};
}

void show_status_text(Editor& editor, const char* text) {
    if (!text) return;
    StatusLine& s = status(editor);
    clear_text_area(editor);
    vw::Push_RFont_(0);
    const int advance = vw::_RFONT_WIDTH + vw::_RFONT_SPACE;
    int drawn = 0;
    for (const StatusRun& run : status_runs(text)) {
        // Characters sit in fixed cells of advance pixels, so a run's position follows from its
        // column alone.
        const int x = s.x + run.column * advance;
        const int length = static_cast<int>(run.text.size());
        if (run.highlighted) {
            vw::pxFgc_(vw::_MENUE_SUN_CI);
            vw::pxRect_(x, s.y - 9, x + length * advance, s.y + 2);
        }
        vw::pxFgc_(vw::_BLACK_CI);
        vw::pxText_(x, s.y, run.text.c_str(), length);
        drawn = run.column + length;
    }
    vw::Pop_RFont_();
    // The end column of the last run, in pixels.
    s.width = drawn * advance;
    platform::kvx::transcript("status \"" + std::string(text) + "\"");
}

void clear_status_text(Editor& editor) {
    // With nothing shown there is no clearing and no transcript line.
    if (status(editor).width == 0) return;
    clear_text_area(editor);
    status(editor).width = 0;
    platform::kvx::transcript("status cleared");
}

int status_width(Editor& editor) { return status(editor).width; }

int text_pixel_width(const char* text) { return vw::pxQTxX_(text); }

int trimmed_length(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? 0 : static_cast<int>(end + 1);
}

std::string trim_to_buffer(std::string_view text) {
    text = text.substr(0, kTrimKeep);
    // Trailing blanks are dropped after the cut to 187, so blanks that the cut leaves at the end
    // go too.
    text = text.substr(0, static_cast<std::size_t>(trimmed_length(text)));
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

int seek_keyword_line(const char* keyword, common::LineReader& lines, int* number) {
    lines.rewind();
    const std::size_t length = std::strlen(keyword);
    std::string line;
    while (lines.next_line(line)) {
        // compare fails for a line shorter than the keyword, so such lines are skipped.
        if (line.compare(0, length, keyword) != 0) continue;
        // sscanf leaves *number unchanged when no integer follows the keyword.
        if (number) std::sscanf(line.c_str() + length, "%d", number);
        return 1;
    }
    return 0;
}

void draw_text_until_bar(int x, int y, const char* text) {
    // A null text draws nothing.
    for (const char* c = text; c && *c && *c != '|'; ++c, x += kBarAdvance) vw::pxText_(x, y, c, 1);
}

// The status line of an editor.
struct StatusLineParts {
    StatusLine line;
};

namespace {

StatusLine& status(Editor& editor) { return editor.status_line.get().line; }

}  // namespace

}  // namespace editor::view
