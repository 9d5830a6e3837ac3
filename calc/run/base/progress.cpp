#include "calc/run/base/progress.h"

namespace calc::run {

namespace {

ProgressReceiver& receiver() {
    static ProgressReceiver r;
    return r;
}

}  // namespace

ProgressReceiver set_progress_receiver(const ProgressReceiver& next) {
    const ProgressReceiver previous = receiver();
    receiver() = next;
    return previous;
}

void announce_conversion_step(std::int32_t code) {
    if (receiver().conversion_step) receiver().conversion_step(code);
}
void announce_analysis_step(std::int32_t code) {
    if (receiver().analysis_step) receiver().analysis_step(code);
}
void announce_frame_picture(std::int32_t code, std::int32_t window) {
    if (receiver().frame_picture) receiver().frame_picture(code, window);
}
void announce_status_text(std::string_view utf8_text) {
    if (receiver().status_text) receiver().status_text(utf8_text);
}
void announce_analysis_memory() {
    if (receiver().analysis_memory) receiver().analysis_memory();
}
void announce_line_load_symbol(const LineLoadSymbol& symbol, float& lowest, float& highest) {
    if (receiver().line_load_symbol) receiver().line_load_symbol(symbol, lowest, highest);
}
void announce_node_load_symbol(float x0, float z0, float r1, float r2, float r3) {
    if (receiver().node_load_symbol) receiver().node_load_symbol(x0, z0, r1, r2, r3);
}
void announce_picture_done() {
    if (receiver().picture_done) receiver().picture_done();
}

}  // namespace calc::run
