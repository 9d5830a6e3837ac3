/*
 * Grows a record's force rows and result rows together to at least the asked count, never
 * shrinking them.
 */
#include "calc/concrete/model/korven_state.h"

namespace calc::concrete::model {

void reserve_force_rows(KorvenState& state, KorvenGlobals& globals, std::int32_t count) {
    if (count <= globals.row_capacity) return;
    const auto size = static_cast<std::size_t>(count);
    state.rows.resize(size);
    state.results.resize(size);
    globals.row_capacity = count;
}

}  // namespace calc::concrete::model
