#include "editor/core/frame.h"

#include <cstdio>
#include <cstdlib>

#include "editor/core/editor.h"
#include "platform/kvx/desktop.h"
#include "platform/kvx/transcript.h"
#include "platform/vemowin/sheets.h"

namespace editor::core {

void end_program(int exit_code) {
    platform::vemowin::Exit_Prop_Sheets_();
    platform::kvx::Exit_Grafik_Mode_();
    platform::kvx::transcript("exit " + std::to_string(exit_code));
    std::fflush(nullptr);
    std::exit(exit_code);
}

}  // namespace editor::core
