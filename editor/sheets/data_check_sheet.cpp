/*
 * Runs the data-check passes inside the sheet "DATEN-KONTROLLE" and writes their log text to
 * TIKOCHCK.DAT, then lets the user open that log in "FEHLER UND WARNUNGEN". The log's two
 * callbacks tie the passes to the screen: on_count redraws the counter of the kind just raised,
 * and on_pass_end pauses and moves the busy bar on. After the passes the counts are fixed as sheet
 * texts. The "Protokoll" button is enabled only when the file was written and holds warnings or
 * messages. The log sheet reads the file back line by line into a scroll area, styled by
 * log_line_look.
 */
#include "editor/sheets/data_check_sheet.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/entry.h"
#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "editor/sheets/scroll_areas.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;
using namespace files;
using namespace view;

namespace vw = platform::vemowin;

namespace {

constexpr int kWidth = 239, kHeight = 169;
// Codes that Edit_Prop_Sheet_ returns for the two buttons; kActive and kInactive are the activity
// values given to Add_Single_Button_to_PS_ and Change_Activity_PS_.
constexpr int kEnd = 1, kShowLog = 2;
constexpr int kActive = 1, kInactive = -1;
constexpr int kPassPauseMs = 10, kEndPauseMs = 20;
constexpr int kLogWidth = 450, kLogHeight = 350;
constexpr int kLogLineStep = 15;
// Longer lines are cut to this length before they are shown.
constexpr std::size_t kLogLineLength = 198;

// With TEMP unset, the log goes to the current directory.
std::filesystem::path log_path() {
    const char* temp = std::getenv("TEMP");
    return std::filesystem::path(common::native_path(temp ? temp : ".")) / "TIKOCHCK.DAT";
}

// The places of the step, warning and message counters on the sheet.
constexpr int kX[] = {50, 165, 165}, kY[] = {55, 100, 120};

// The counters of the sheet: the old number is erased in the menu background, the new one
// drawn in black.
struct Counters {
    int x1 = 0, y1 = 0;
    // Values drawn now for steps, warnings and messages; -1 means nothing is drawn yet, so nothing
    // has to be erased first.
    int shown[3] = {0, -1, -1};
    void draw(int kind, int value) {
        // kind is 1 for steps, 2 for warnings and 3 for messages, as on_count passes it; i then
        // indexes kX, kY and shown.
        const int i = kind - 1;
        auto put = [&](int colour, int number) {
            const std::string text = std::to_string(number);
            vw::pxFgc_(colour);
            vw::pxText_(x1 + kX[i], y1 + kY[i], text.c_str(), static_cast<int>(text.size()));
        };
        // Example: warnings go from 0 to 1, so "0" is drawn again in the background colour, "1" is
        // drawn in black, and shown[1] becomes 1.
        if (shown[i] >= 0) put(palette::background, shown[i]);
        put(palette::black, value);
        shown[i] = value;
    }
};

void draw_sheet_texts(int x1, int y1) {
    vw::Draw_Funny_Text_to_PS_(x1 + 10, y1 + 55, "Test");
    vw::Draw_Funny_Text_to_PS_(x1 + 70, y1 + 100, "Warnungen:");
    vw::Draw_Funny_Text_to_PS_(x1 + 70, y1 + 120, "Meldungen:");
}

// The counters are drawn on the screen while the passes run; a window that shows the sheet
// over the screen hides them, so the final counts also become texts of the sheet, at the
// counters' places.
void show_final_counts(int x1, int y1, const DataCheckLog& log) {
    const int values[] = {log.steps, log.warnings, log.messages};
    for (int i = 0; i < 3; ++i)
        vw::Draw_Funny_Text_to_PS_(x1 + kX[i], y1 + kY[i], std::to_string(values[i]).c_str(), true);
}

}  // namespace

void run_data_check(Editor& editor) {
    // The sheet is centred on the screen; Check_Prop_Sheet_Frames_ may move the four corners.
    int x1 = vw::_NPIXEL_X / 2 - kWidth / 2, y1 = vw::_NPIXEL_Y / 2 - kHeight / 2;
    int x2 = x1 + kWidth - 1, y2 = y1 + kHeight - 1;
    vw::Check_Prop_Sheet_Frames_(&x1, &y1, &x2, &y2);
    vw::Define_Prop_Sheet_(x1, y1, x2, y2, "DATEN-KONTROLLE");
    vw::Add_Help_to_PS_("_DATA_CHECK_SHEET");
    vw::Add_Single_Button_to_PS_({x1 + 10, y2 - 34, x1 + 80, y2 - 10}, {"Ende", "", -1, ""}, kEnd, kActive);
    // The handle is kept so that the button can be enabled after the passes.
    const int log_button = vw::Add_Single_Button_to_PS_({x1 + 90, y2 - 34, x1 + 160, y2 - 10},
                                                        {"Protokoll", "", -1, ""}, kShowLog, kInactive);
    draw_sheet_texts(x1, y1);
    vw::Activate_Prop_Sheet_();
    vw::Set_Busy_Look_({vw::Menu_Busy_Colours_(), {x1 + 10, y1 + 65, x1 + kWidth - 10, y1 + 79}, x2 - 30, y1 + 40});
    // The bar's total is kDataCheckPasses; after each pass, on_pass_end shows log.steps on it.
    vw::Init_Busy_("", kDataCheckPasses);

    Counters counters{x1, y1};
    DataCheckLog log;
    // The lambda captures log and counters by reference, so it reads the count the passes have
    // just raised.
    log.on_count = [&](int kind) {
        const int value = kind == 1 ? log.steps : kind == 2 ? log.warnings : log.messages;
        counters.draw(kind, value);
    };
    log.on_pass_end = [&] {
        vw::Pause_(kPassPauseMs);
        vw::Show_Busy_(log.steps);
    };
    // The counters start at -1 and are raised to 0 at once, so the sheet shows 0.
    counters.draw(2, 0);
    counters.draw(3, 0);
    run_data_check_passes(editor, log);
    // Without a log the passes still run and count; the log stays out of reach.
    const std::filesystem::path path = log_path();
    // The written flag also decides below whether the log button can be enabled.
    const bool written = write_file_safely(path, log.text);
    if (!written) show_file_message({"Dateieröffnungsfehler:", path.string()});
    vw::Pause_(kEndPauseMs);
    vw::Show_Busy_(log.steps);
    vw::Init_Busy_("", 0);
    show_final_counts(x1, y1, log);
    // Example: a written log with 0 warnings and 0 messages leaves the button inactive.
    if (written && log.warnings + log.messages > 0) vw::Change_Activity_PS_(log_button, kActive);
    for (;;) {
        const int code = vw::Edit_Prop_Sheet_();
        if (code == kEnd) break;
        // The log sheet opens over this one; after its "Ende" the loop waits here again.
        if (code == kShowLog) show_check_log(editor, path.string());
    }
    vw::Undefine_Prop_Sheet_();
}

LogLineLook log_line_look(std::string_view line) {
    // Example: "W:Knoten 3" becomes "Knoten 3", highlighted and black.
    if (line.starts_with("M:")) return {std::string(line.substr(2)), false, palette::black};
    if (line.starts_with("W:")) return {std::string(line.substr(2)), true, palette::black};
    return {std::string(line), false, palette::red};
}

void show_check_log(Editor& editor, const std::string& path) {
    // The file is opened in binary mode, so a carriage return before a newline stays part of the
    // line.
    std::ifstream in(common::resolve_for_reading(path), std::ios::binary);
    if (!in) return;
    int x1 = vw::_NPIXEL_X / 2 - kLogWidth / 2, y1 = vw::_NPIXEL_Y / 2 - kLogHeight / 2;
    int x2 = x1 + kLogWidth - 1, y2 = y1 + kLogHeight - 1;
    vw::Check_Prop_Sheet_Frames_(&x1, &y1, &x2, &y2);
    vw::Define_Prop_Sheet_(x1, y1, x2, y2, "FEHLER UND WARNUNGEN");
    vw::Add_Help_to_PS_("_DATA_CHECK_SHEET");
    const int area = new_scroll_area(editor, x1 + 8, y1 + 42, x2 - 8, y2 - 42, false, true);
    std::string line;
    int y = kLogLineStep;
    constexpr int kTextX = 10;
    while (std::getline(in, line)) {
        // The line is cut before log_line_look sees it, so the "M:" or "W:" prefix is kept.
        if (line.size() > kLogLineLength) line.resize(kLogLineLength);
        const LogLineLook look = log_line_look(line);
        add_scroll_text(editor, area, kTextX, y, look.text, look.highlighted ? kScrollTextHighlight : 0, look.colour);
        y += kLogLineStep;
    }
    finish_scroll_area(editor, area);
    vw::Add_Single_Button_to_PS_({x2 - 90, y2 - 34, x2 - 10, y2 - 10}, {"Ende", "", -1, ""}, kEnd, kActive);
    vw::Activate_Prop_Sheet_();
    while (vw::Edit_Prop_Sheet_() != kEnd) {}
    vw::Undefine_Prop_Sheet_();
    // The scroll areas are freed only after the sheet is undefined.
    free_scroll_areas(editor);
}

}  // namespace editor::sheets
