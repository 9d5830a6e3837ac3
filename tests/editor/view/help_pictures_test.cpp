// The help viewer's pictures: the drawing's symbol masks in their slots.

#include <gtest/gtest.h>

#include "editor/view/symbol_masks.h"
#include "platform/vemowin/entry.h"

namespace {

namespace vw = platform::vemowin;
using namespace editor::view;

// Gathers every mask in slot order: system symbols first, then section icons, then load symbols.
// help_picture_slots must follow the same order.
std::vector<SymbolMask> every_mask() {
    std::vector<SymbolMask> all = system_symbol_masks();
    for (auto list : {section_icon_masks(), load_symbol_masks()}) all.insert(all.end(), list.begin(), list.end());
    return all;
}

TEST(HelpPictures, EveryMaskHoldsTheRowsItsSizeNeeds) {
    // A mask shorter than its size would let the help viewer read past its end.
    for (const SymbolMask& m : every_mask()) {
        EXPECT_GT(m.width, 0);
        // Each row takes the width rounded up to whole bytes. A 9 x 7 mask, for example, needs (9
        // + 7) / 8 = 2 bytes per row, so 14 in all.
        EXPECT_EQ(m.rows.size(), static_cast<std::size_t>((m.width + 7) / 8 * m.height)) << m.width << "x" << m.height;
    }
}

TEST(HelpPictures, TheMasksFillTheirSlotsInOrderAndSlotSixHoldsNone) {
    const unsigned char dummy[1] = {0xFF};
    // Every slot first gets a 1 x 1 dummy picture, so slots the editor leaves alone can be seen
    // keeping it.
    for (int slot = 1; slot <= vw::kHelpPictureSlots; ++slot) vw::Set_Help_Picture_(slot, {1, 1, dummy});
    fill_help_pictures();
    const std::vector<SymbolMask> masks = every_mask();
    const std::vector<int> slots = help_picture_slots();
    ASSERT_EQ(slots.size(), 72u);
    ASSERT_LE(masks.size(), slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const vw::HelpPicture p = vw::Help_Picture_(slots[i]);
        // Slots past the last mask must be cleared to null, not left holding the dummy.
        if (i < masks.size()) {
            EXPECT_EQ(p.rows, masks[i].rows.data()) << "slot " << slots[i];
            EXPECT_EQ(p.width, masks[i].width);
            EXPECT_EQ(p.height, masks[i].height);
        } else {
            EXPECT_EQ(p.rows, nullptr) << "slot " << slots[i] << " beyond the masks";
        }
    }
    EXPECT_EQ(vw::Help_Picture_(6).rows, nullptr);
    EXPECT_EQ(vw::Help_Picture_(10).rows, dummy) << "the library's own slot stays";
    EXPECT_EQ(vw::Help_Picture_(75).rows, dummy) << "slots beyond 74 are not the editor's";
    // Every slot is emptied so later tests start without pictures.
    for (int slot = 1; slot <= vw::kHelpPictureSlots; ++slot) vw::Set_Help_Picture_(slot, {});
}

}  // namespace
