#pragma once
// Load pictures: one load of one of twelve kinds on a beam or a node, in a load case or an
// imperfection (1000 + n), kept in one list in creation order.

#include <array>
#include <cstdint>
#include <string>

#include "editor/model/model_store.h"
#include "editor/model/record_list.h"

namespace editor::model {

class Editor;

enum LoadKind : std::int32_t {
    triangle_rising = 1,   // 0 at the start to q at the end
    triangle_falling = 2,  // q at the start to 0 at the end
    uniform_load = 3,
    trapezoid_load = 4,  // a, ql, l, qr
    point_load = 5,      // a, P
    point_moment = 6,    // a, M
    inclination = 7,     // imperfections only
    pre_curvature = 8,   // imperfections only: w0, reference length
    self_weight = 9,
    temperature_load = 10,  // to, tu, h, coefficient
    node_load = 11,         // PX, PZ, MY
    support_settlement = 12,
};
inline constexpr int kLoadKindCount = 12;

// Kinds on a node (11, 12) and on a beam (1 to 10); kinds 1 to 5 carry an effect letter.
inline bool is_node_kind(int kind) { return kind == node_load || kind == support_settlement; }
inline bool is_beam_kind(int kind) { return kind >= triangle_rising && kind <= temperature_load; }
inline bool has_effect_letter(int kind) { return kind >= triangle_rising && kind <= point_load; }

// Load-case numbers of imperfection n.
inline constexpr int kImperfectionBase = 1000;

struct HitShape {
    std::int32_t mode = 0;  // 0 a segment, 1 or -1 a directed edge of an area
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct LoadPicture {
    std::array<char, 2> effect = {'G', '\0'};  // 'G' self weight, 'S' snow, 'W' wind
    std::int32_t kind = 0;
    std::int32_t object = 0;  // beam number (kinds 1-10) or node number (11, 12)
    std::int32_t load_case = 0;
    std::int32_t hit_count = 0;
    std::array<double, 4> values = {};
    std::array<HitShape, 4> hit_shapes = {};
    SelectionEntry* selection = nullptr;
    PickItem* pick_item = nullptr;
    PickItem* second_pick_item = nullptr;  // a node load with a moment: the arrow's item
    LoadPicture* prev = nullptr;
    LoadPicture* next = nullptr;
};

// A new record at the tail: effect "G", everything else 0.
LoadPicture* new_load_picture(Editor& editor);
void unlink_load_picture(Editor& editor, LoadPicture* picture);
// Each deleted record first loses its selection entry and its pick item.
void delete_load_case_load_pictures(Editor& editor, int load_case_number);
void delete_node_load_pictures(Editor& editor, int node_number);
void delete_beam_load_pictures(Editor& editor, int beam_number);
void delete_load_pictures_of_kind(Editor& editor, int kind);
void delete_all_load_pictures(Editor& editor);

// Kinds 1-5 of effect 'S' on a beam whose end lies left of its start show their ordinates with
// the opposite sign from the one stored; the flip is its own inverse.
void flip_snow_load_direction(Editor& editor, LoadPicture& picture);

// The number of records in the load case (or imperfection) `load_case_number`.
int count_pictures_of(Editor& editor, int load_case_number);

}  // namespace editor::model
