#include "calc/run/base/progress.h"

namespace calc::run {

namespace {

// The observer of the run in progress. One pointer for the process: the announcements come
// from deep inside the conversion and the passes, and a fatal stop from anywhere; the run
// frame's ObservedRun sets it for the run's lifetime.
RunObserver* observed = nullptr;

RunObserver& receiver() {
    static RunObserver quiet;  // no state: every member does nothing
    return observed ? *observed : quiet;
}

}  // namespace

ObservedRun::ObservedRun(RunObserver& observer) : previous_(observed) { observed = &observer; }

ObservedRun::~ObservedRun() { observed = previous_; }

void announce_conversion_step(std::int32_t code) { receiver().conversion_step(code); }
void announce_analysis_step(std::int32_t code) { receiver().analysis_step(code); }
void announce_frame_picture(std::int32_t code, std::int32_t window) { receiver().frame_picture(code, window); }
void announce_status_text(std::string_view utf8_text) { receiver().status_text(utf8_text); }
void announce_analysis_memory() { receiver().analysis_memory(); }
void announce_line_load_symbol(const LineLoadSymbol& symbol, float& lowest, float& highest) {
    receiver().line_load_symbol(symbol, lowest, highest);
}
void announce_node_load_symbol(float x0, float z0, float r1, float r2, float r3) {
    receiver().node_load_symbol(x0, z0, r1, r2, r3);
}
void announce_picture_done() { receiver().picture_done(); }
void announce_system_extracts(const ConversionTables& tables) { receiver().system_extracts(tables); }
void announce_model_tables(analysis::Pass& pass) { receiver().model_tables(pass); }
void announce_results(analysis::Pass& pass, std::int32_t lkex_unit, std::int32_t comb) {
    receiver().results(pass, lkex_unit, comb);
}
void announce_fatal_stop() { receiver().fatal_stop(); }

}  // namespace calc::run
