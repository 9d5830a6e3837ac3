/*
 * Fills the platform's help picture slots with the drawing's one-bit masks: system masks first,
 * then section icons, then load symbols. Slots are filled in ascending order from 1 to 74,
 * skipping 6 and 10, which gives 72 slots. Slots left over after the masks run out get an empty
 * picture, and slot 6 is set empty on its own.
 */
#include "editor/view/symbol_masks.h"

#include "platform/vemowin/entry.h"

namespace editor::view {

namespace {

namespace vw = platform::vemowin;

constexpr int kFirstSlot = 1, kLastSlot = 74, kEmptySlot = 6, kLibrarySlot = 10;

}  // namespace

std::vector<int> help_picture_slots() {
    std::vector<int> slots;
    for (int s = kFirstSlot; s <= kLastSlot; ++s)
        if (s != kEmptySlot && s != kLibrarySlot) slots.push_back(s);
    return slots;
}

void fill_help_pictures() {
    std::vector<SymbolMask> masks = system_symbol_masks();
    for (auto list : {section_icon_masks(), load_symbol_masks()}) masks.insert(masks.end(), list.begin(), list.end());
    const std::vector<int> slots = help_picture_slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        vw::HelpPicture p;
        // A default HelpPicture is set when there are fewer masks than slots.
        if (i < masks.size()) p = {masks[i].width, masks[i].height, masks[i].rows.data()};
        vw::Set_Help_Picture_(slots[i], p);
    }
    vw::Set_Help_Picture_(kEmptySlot, {});
}

}  // namespace editor::view
