#include "calc/concrete/model/korven_state.h"

namespace calc::concrete::model {

KorvenState& korven_state() {
    static KorvenState state;
    return state;
}

KorvenGlobals& korven_globals() {
    static KorvenGlobals globals{&korven_state()};
    return globals;
}

void reserve_force_rows(KorvenState& state, KorvenGlobals& globals, std::int32_t count) {
    if (count <= globals.row_capacity) return;
    const auto size = static_cast<std::size_t>(count);
    state.rows.resize(size);
    state.results.resize(size);
    globals.row_capacity = count;
}

}  // namespace calc::concrete::model
