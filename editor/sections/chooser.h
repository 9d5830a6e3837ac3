#pragma once
// The rules of the section chooser that decide which materials and kinds can be picked.

namespace editor::sections {

// Whether the material's button (1 timber .. 4 other) can be picked in the calculation mode
// (mode index 0-8; -1 while none is chosen, when no material can be picked).
bool material_selectable(int material, int mode_index);
// Whether the kind's button (1-5) can be picked for the material in the mode.
bool kind_selectable(int kind, int material, int mode_index);

// Material and kind as the chooser opens with them: an undefined material becomes timber with
// kind 4; a material or kind that cannot be picked moves on to the next one that can, in the
// cyclic orders timber, steel, concrete, other and kinds 1 to 4 (kind 5 stays). When none can
// be picked they stay as they are.
struct MaterialAndKind {
    int material = 0, kind = 0;
};
MaterialAndKind opening_material_and_kind(int material, int kind, int mode_index);

// The kind after the user picked another material: timber and concrete turn kinds 2 and 3
// into 4, steel turns 4 into 2, other turns 2, 3 and 4 into 1.
int kind_after_material_change(int material, int kind);

}  // namespace editor::sections
