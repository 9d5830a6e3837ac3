/*
 * Ends the program: closes the property sheets and the graphics mode, writes the exit code to the
 * transcript, flushes all C output streams and exits.
 */
#include "editor/model/frame.h"

#include <cstdio>
#include <cstdlib>

#include "editor/model/editor.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::model {

void end_program(int exit_code) {
    platform::vemowin::Exit_Prop_Sheets_();
    platform::kvx::Exit_Grafik_Mode_();
    platform::kvx::transcript("exit " + std::to_string(exit_code));
    std::fflush(nullptr);
    std::exit(exit_code);
}

}  // namespace editor::model
