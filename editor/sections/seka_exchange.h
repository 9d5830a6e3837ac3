#pragma once
// The exchange with the cross-section program Q7-SEKA through "<id>XPRT.TMP", the merging of
// equal imported sections, and the drawing of an imported section's picture.

#include "editor/model/entry.h"

namespace editor::sections {

using model::ImportedSection;

// Which section types a material takes: 1 thin-walled (steel), 2 thick-walled (timber and
// concrete), 3 both (other materials).
inline constexpr int kThinWalledType = 1, kThickWalledType = 2, kAnyType = 3;
int type_mask_of_material(int material);

// The section from the exchange file: its type, its name of 24 characters and the whole file
// as its text; missing or damaged, the section is emptied (no type, no name, no text).
void read_exchange_file(model::Editor& editor, ImportedSection* section);

// Hands the section to Q7-SEKA (when its type is wanted) and takes back what the program
// left: the given section, filled anew, or a new one when none was given. Without a result,
// or when the program is not installed (which is told), the section comes back unchanged.
ImportedSection* exchange_with_seka(model::Editor& editor, int type_mask, ImportedSection* section);

// The first other section of the list equal to this one, which takes over its uses, the
// section itself being freed; the section itself when there is none.
ImportedSection* merge_equal_section(model::Editor& editor, ImportedSection* section);

// The section's picture fitted into the rectangle less the margin, when it has one and its
// type is wanted (kAnyType: either).
void draw_section_picture(const ImportedSection* section, int x1, int y1, int x2, int y2, int margin, int wanted);

}  // namespace editor::sections
