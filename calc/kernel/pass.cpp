/*
 * Forwards each announcement of a pass's steps to the observer the pass was made with, so a step
 * needs only its Pass. Some calls hand the whole pass on, others only their own arguments.
 */
#include "calc/kernel/pass.h"

namespace calc::kernel {

using namespace calc::run::base;

void announce_analysis_step(Pass& pass, std::int32_t code) { pass.observer.analysis_step(pass, code); }
void announce_frame_picture(Pass& pass, std::int32_t code, std::int32_t window) {
    pass.observer.frame_picture(pass, code, window);
}
void announce_status_text(Pass& pass, std::string_view utf8_text) { pass.observer.status_text(utf8_text); }
void announce_analysis_memory(Pass& pass) { pass.observer.analysis_memory(pass); }
// The observer receives lowest and highest by reference and may change them.
void announce_line_load_symbol(Pass& pass, const LineLoadSymbol& symbol, float& lowest, float& highest) {
    pass.observer.line_load_symbol(symbol, lowest, highest);
}
void announce_node_load_symbol(Pass& pass, float x0, float z0, float r1, float r2, float r3) {
    pass.observer.node_load_symbol(x0, z0, r1, r2, r3);
}
void announce_picture_done(Pass& pass) { pass.observer.picture_done(); }
void announce_model_tables(Pass& pass) { pass.observer.model_tables(pass); }
void announce_results(Pass& pass, std::int32_t lkex_unit, std::int32_t comb) {
    pass.observer.results(pass, lkex_unit, comb);
}

}  // namespace calc::kernel
