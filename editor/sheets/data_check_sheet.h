#pragma once
// The sheets of the data check: "DATEN-KONTROLLE", which runs the passes and writes the log
// TIKOCHCK.DAT, and "FEHLER UND WARNUNGEN" over the log.

#include <string>
#include <string_view>

namespace editor::model {
class Editor;
}

namespace editor::sheets {

// The sheet "DATEN-KONTROLLE" with the passes (action 22, the menu entry, the exit sheet's
// button).
void run_data_check(model::Editor& editor);
// How the log sheet shows a line: a message without its "M:" in black, a warning without its
// "W:" in black and highlighted, any other line whole in red.
struct LogLineLook {
    std::string text;
    bool highlighted = false;
    int colour = 0;
};
LogLineLook log_line_look(std::string_view line);

// The sheet "FEHLER UND WARNUNGEN" over the log; nothing when it cannot be read.
void show_check_log(model::Editor& editor, const std::string& path);

}  // namespace editor::sheets
