#pragma once
// The data check: nineteen passes over the model that report what the calculation would
// reject ("W:", a warning) or what is doubtful ("M:", a message) into the log that the data
// check's sheet writes to TIKOCHCK.DAT. The model is not changed but for the scratch marks of
// nodes and beams.

#include <functional>
#include <string>
#include <string_view>

namespace editor::model {

class Editor;

inline constexpr int kDataCheckPasses = 19;

// The log while the passes run: its text (code page 850) and the three counters.
struct DataCheckLog {
    std::string text;
    int steps = 0, warnings = 0, messages = 0;
    // Told of every count (1 a pass begun, 2 a warning, 3 a message) and of every pass's end.
    std::function<void(int kind)> on_count;
    std::function<void()> on_pass_end;

    void begin_pass();
    void end_pass();
    // One finding, its lines given in UTF-8 (a continuation line may follow the first).
    void warning(std::string_view utf8_lines);
    void message(std::string_view utf8_lines);
    // One message whose lines are code page 850 already.
    void message_bytes(std::string_view lines);
};

void run_data_check_passes(Editor& editor, DataCheckLog& log);

}  // namespace editor::model
