/*
 * A one-shot flag: fail_next_allocation arms it, and take_allocation_failure reports it and clears
 * it.
 */
#include "editor/core/record_list.h"

namespace editor::core {

namespace {
bool fail_next = false;
}

void fail_next_allocation() { fail_next = true; }

bool take_allocation_failure() {
    const bool fail = fail_next;
    fail_next = false;
    return fail;
}

}  // namespace editor::core
