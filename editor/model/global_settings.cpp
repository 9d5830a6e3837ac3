/*
 * Maps a calculation mode index to its mode code, picture name and evaluation kind through one
 * nine-row table, and tells which global fields the mode enables.
 */
#include "editor/model/global_settings.h"

namespace editor::model {

namespace {

struct ModeRow {
    int code;
    const char* picture;
    int evaluation_kind;
};
constexpr ModeRow kModes[kModeCount] = {
    {0, "TIKOM00.RPC", 1},    {0, "", 0},
    {2, "TIKOM02.RPC", 3},    {20, "TIKOM20.RPC", 2},
    {21, "TIKOM21.RPC", 2},   {22, "TIKOM22.RPC", 2},
    {-20, "TIKOM-20.RPC", 3}, {-21, "TIKOM-21.RPC", 3},
    {-22, "TIKOM-22.RPC", 3},
};

bool valid(int mode_index) { return mode_index >= 0 && mode_index < kModeCount; }

}  // namespace

int mode_code(int mode_index) { return valid(mode_index) ? kModes[mode_index].code : 0; }
const char* mode_picture(int mode_index) { return valid(mode_index) ? kModes[mode_index].picture : ""; }
int evaluation_kind(int mode_index) { return valid(mode_index) ? kModes[mode_index].evaluation_kind : 0; }

GlobalFieldActivity global_field_activity(int mode_index) {
    // Thresholds on the raw index: 3 and above enable all three fields, 2 only the iteration
    // count, and 0, 1 and the unset -1 none.
    return {mode_index >= 3, mode_index >= 3, mode_index >= 2};
}

}  // namespace editor::model
