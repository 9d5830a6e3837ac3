/*
 * Arms a single allocation failure that the next take_allocation_failure reports and clears, and
 * ends the session with a three-line message box through end_program with kExitFailure when memory
 * runs out.
 */
#include "editor/model/record_list.h"

#include "common/entry.h"
#include "editor/model/frame.h"
#include "platform/vemowin/entry.h"

namespace editor::model {

namespace {
bool fail_next = false;
}

void fail_next_allocation() { fail_next = true; }

// Reads and resets the flag in one step, so each call of fail_next_allocation makes exactly one
// later check report a failure.
bool take_allocation_failure() {
    const bool fail = fail_next;
    fail_next = false;
    return fail;
}

void abort_out_of_memory() {
    namespace vw = platform::vemowin;
    vw::Init_Message_();
    vw::Fill_Message_(common::cp850("Die Aktion erfordert eine Speicherkapazität, die").c_str());
    vw::Fill_Message_(common::cp850("vom Rechner zur Zeit nicht zur Verfügung gestellt").c_str());
    vw::Fill_Message_(common::cp850("wird. Die Sitzung muß leider abgebrochen werden.").c_str());
    vw::Draw_Message_();
    end_program(kExitFailure);
}

}  // namespace editor::model
