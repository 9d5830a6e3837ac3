#include "editor/sheets/tree_view.h"

#include "editor/sheets/tree_view_info.h"

#include <array>
#include <iterator>
#include <new>
#include <vector>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "editor/view/entry.h"
#include "platform/kvx/entry.h"
#include "platform/vemogrft/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;
using namespace view;

namespace vw = platform::vemowin;
namespace tv = platform::vemogrft;

namespace {

constexpr int kAlwaysSet = 0x8000;
constexpr int kHeadingFlags = 2, kPlainFlags = 0, kLeafFlags = 16;
constexpr int kPanelWidth = 315, kTreeRight = 320;
constexpr int kTreeClick = 10;

// ---- building the tree

// The items live as long as the tree; every one is kept here to be freed with it.
struct Tree {
    tv::TreeView* view = nullptr;
    std::vector<TreeItem*> items;
    bool failed = false;
    ~Tree() {
        for (TreeItem* i : items) free_tree_item(i);
        if (view) tv::deleteTreeView_(view);
    }
    // The name in code page 850 (model names are; literals are converted by the caller).
    tv::TreeItemHandle add(tv::TreeItemHandle parent, const std::string& name, int flags, int type, void* data) {
        if (failed) return 0;
        TreeItem* item = new_tree_item(name, flags, type, data);
        const tv::TreeItemHandle h =
            item ? tv::addTreeViewItem_(view, parent, item->name.c_str(), item->flags, item, item->type_copy) : 0;
        if (!h) {
            free_tree_item(item);
            failed = true;
            return 0;
        }
        items.push_back(item);
        return h;
    }
    TreeItem* at(tv::TreeItemHandle h) const { return static_cast<TreeItem*>(tv::treeViewItemData(view, h)); }
};

std::vector<Beam*> beams_in_number_order(Editor& editor, const BeamGroup& g) {
    std::vector<Beam*> out;
    if (g.kind == beam_chain) {
        out.assign(g.chain_beams.begin(), g.chain_beams.end());
        return out;
    }
    for (Beam& b : editor.model.beams)
        if (b.group == &g) out.push_back(&b);
    return out;
}

void add_group_tree_items(Editor& editor, Tree& t, tv::TreeItemHandle parent) {
    for (BeamGroup& g : editor.model.groups) {
        const tv::TreeItemHandle item = t.add(parent, std::string(trimmed(g.name.data())), kPlainFlags, tree_group, &g);
        for (Beam* b : beams_in_number_order(editor, g))
            t.add(item, format_text("Stab %d", b->number), kLeafFlags, tree_beam, b);
    }
}

void add_action_tree_items(Editor& editor, Tree& t, tv::TreeItemHandle parent) {
    int position = 0;
    for (Action& a : editor.load_model.actions) {
        const tv::TreeItemHandle item =
            t.add(parent, format_text("%d: %s", ++position, a.name.data()), kPlainFlags, tree_action, &a);
        for (LoadCase& c : editor.load_model.load_cases)
            if (c.action == &a && c.number < kImperfectionBase)
                t.add(item, format_text("LF %d: %s", c.number, c.name.data()), kLeafFlags, tree_load_case, &c);
    }
    for (LoadCase& c : editor.load_model.load_cases)
        if (c.number > kImperfectionBase)
            t.add(parent, format_text("%d: %s", c.number - kImperfectionBase, c.name.data()), kLeafFlags,
                  tree_imperfection, &c);
}

void add_check_tree_items(Editor& editor, Tree& t, tv::TreeItemHandle parent) {
    for (DesignCheckType& type : editor.load_model.check_types) {
        int index = 0;
        for (DesignCheck& c : type.checks) {
            ++index;
            const std::string name = type.check_count() <= 1 ? format_text("%d: %s", c.number, c.name.c_str())
                                                             : format_text("%d: %s (%d)", c.number,
                                                                           std::string(trimmed(c.name)).c_str(), index);
            const tv::TreeItemHandle item = t.add(parent, name, kPlainFlags, tree_check, &c);
            int k = 0;
            for (Combination& e : c.extremisations)
                t.add(item, format_text("%d: %s", ++k, e.name.c_str()), kLeafFlags, tree_extremisation, &e);
            k = 0;
            for (Combination& l : c.collectives)
                t.add(item, format_text("%d: %s", ++k, l.name.c_str()), kLeafFlags, tree_collective, &l);
        }
    }
}

void build_tree(Editor& editor, Tree& t) {
    const tv::TreeItemHandle root = t.add(0, "Bauteil", kHeadingFlags, tree_root, nullptr);
    const tv::TreeItemHandle system = t.add(root, "System", kHeadingFlags, tree_system, nullptr);
    const tv::TreeItemHandle beam_items = t.add(system, common::cp850("Stäbe"), kPlainFlags, tree_beams, nullptr);
    add_group_tree_items(editor, t, beam_items);
    for (Beam& b : editor.model.beams)
        if (!b.group) t.add(beam_items, format_text("Stab %d", b.number), kLeafFlags, tree_beam, &b);
    const tv::TreeItemHandle node_items = t.add(system, "Knoten", kPlainFlags, tree_nodes, nullptr);
    for (Node& n : editor.model.nodes) t.add(node_items, format_text("Knoten %d", n.number), kLeafFlags, tree_node, &n);
    add_action_tree_items(editor, t, t.add(root, "Einwirkungen", kHeadingFlags, tree_actions, nullptr));
    add_check_tree_items(editor, t, t.add(root, "Nachweise", kHeadingFlags, tree_checks, nullptr));
}

// ---- the pictures of the items

// Thirteen pictures, each its outline in black and its fill; the other slots are transparent.
struct PictureFill {
    int red, green, blue;
};
constexpr PictureFill kPictureFills[] = {
    {192, 192, 192},  // 0 component
    {0, 0, 200},      // 1 system
    {255, 0, 0},      // 2 actions and an action
    {0, 160, 0},      // 3 checks and a check
    {120, 120, 140},  // 4 the beams
    {229, 175, 113},  // 5 a group
    {120, 120, 140},  // 6 a beam
    {0, 0, 0},        // 7 the nodes
    {0, 0, 0},        // 8 a node
    {0, 0, 200},      // 9 a load case
    {0, 100, 90},     // 10 an imperfection
    {0, 160, 0},      // 11 an Extremierung
    {255, 0, 0},      // 12 a Lastkollektiv
};
// The picture of each item type, the same in all four states.
constexpr int kPictureOfType[] = {0, 1, 4, 5, 6, 7, 8, 2, 2, 9, 10, 3, 3, 11, 12};

tv::TreeViewPictures item_pictures() {
    tv::TreeViewPictures p;
    for (const PictureFill& fill : kPictureFills) {
        std::array<int, tv::kTreeViewColourSlots> slots;
        slots.fill(tv::_TREEVIEW_CLEAR_RGB);
        slots[1] = vw::_BLACK_CI;
        slots[2] = vw::Nearest_Color_Index_(fill.red, fill.green, fill.blue);
        p.colours.push_back(slots);
    }
    for (auto& states : p.of_type) states.fill(-1);
    for (std::size_t type = 0; type < std::size(kPictureOfType); ++type) p.of_type[type].fill(kPictureOfType[type]);
    return p;
}

// Built at the first opening and kept for the run.
void set_up_item_pictures(bool& done) {
    if (done) return;
    done = tv::setTreeViewPictures_(item_pictures());
}

// The selection is drawn in yellow; -4 is the library's colour of the tree's own buttons.
void set_tree_colours(tv::TreeView* view) {
    constexpr int kLibraryButtonColour = -4;
    std::array<int, tv::kTreeViewColourCount>& colours = *tv::treeViewColours_(view);
    const int yellow = vw::Nearest_Color_Index_(255, 251, 0);
    colours[tv::tree_selection] = yellow;
    colours[tv::tree_selection_frame] = yellow;
    colours[tv::tree_buttons] = kLibraryButtonColour;
}

// ---- the sheet

// The sheet's centre and the cursor, kept for the run; the tree keeps its own scrolling,
// selection and open items while the view is open.
struct TreeState {
    bool placed = false;
    int cx = 0, cy = 0;
    bool cursor_kept = false;
    int cursor_x = 0, cursor_y = 0;
};

}  // namespace

// The tree view of an editor: whether the library has its item pictures, where the sheet and
// its info panel stood (the panel as the sheet was placed; a move of the sheet moves it), the
// cursor.
struct TreeViewParts {
    bool item_pictures_set = false;
    TreeState state;
    InfoPanel placed_panel;
    InfoPanel info_panel;
};

namespace {

void follow_sheet_move(TreeViewParts& parts) {
    int dx = 0, dy = 0;
    vw::Inquire_Prop_Sheet_Displacement_(&dx, &dy);
    const InfoPanel& p = parts.placed_panel;
    parts.info_panel = {p.left + dx, p.top + dy, p.right + dx, p.bottom + dy};
}

void wait_for_buttons_up() {
    while (vw::_M_LEFT || vw::_M_RIGHT) vw::GetKVXMessage_();
}

// The program's answer to the tree's events: a clicked item is selected and its info box
// shown; opening and closing is the library's.
void on_tree_event(Editor& editor, tv::TreeView* view, tv::TreeViewEvent event, tv::TreeItemHandle item) {
    if (event != tv::tree_item_clicked) {
        tv::defaultTreeViewEventFunction_(view, event, item);
        return;
    }
    tv::setTreeViewSelection_(view, item);
    if (const auto* clicked = static_cast<const TreeItem*>(tv::treeViewItemData(view, item)))
        show_item_info(editor, *clicked);
}

void run_tree_menu(int* end_flag) {
    std::vector<vw::MenuEntry> menu = {
        {"Hilfe zur Baumansicht", true, nullptr, "#HELP_TREEVIEW", 0, [](int) { vw::Helpview_("#HELP_TREEVIEW"); }},
        {"Ende Baumansicht", true, nullptr, "", 0, [end_flag](int) { *end_flag = 1; }}};
    vw::Menue_Manager_(menu, 25, vw::_M_XPOS, vw::_M_YPOS);
    wait_for_buttons_up();
}

// Runs the user's actions on the open sheet; true when the tree asked to be shown again.
bool edit_tree_sheet(TreeViewParts& parts, tv::TreeView* view, int* end_flag) {
    while (!*end_flag) {
        const int code = vw::Quick_Check_Prop_Sheet_();
        follow_sheet_move(parts);
        if (code == kTreeClick) {
            const int button = tv::getTreeViewButton_(view, vw::_M_XPOS, vw::_M_YPOS);
            const int end = button < tv::kTreeViewFirstButton ? 0 : tv::updateTreeView_(view, button);
            wait_for_buttons_up();
            if (button < tv::kTreeViewFirstButton) return false;
            if (end & tv::kTreeViewRedraw) return true;
        } else if (code != 0) {
            return false;  // the sheet's close
        } else if (vw::_M_RIGHT) {
            run_tree_menu(end_flag);
        }
    }
    return false;
}

// One opening of the sheet; true when it ended with the tree's redraw request.
bool run_tree_sheet(Editor& editor, Tree& t, int* end_flag) {
    TreeViewParts& parts = editor.tree_view.get();
    TreeState& st = parts.state;
    if (!st.placed) st = {true, vw::_NPIXEL_X / 2, vw::_NPIXEL_Y / 2, false, 0, 0};
    int x1 = st.cx - vw::_NPIXEL_X / 2, y1 = st.cy - vw::_NPIXEL_Y / 2;
    int x2 = x1 + vw::_NPIXEL_X - 1, y2 = y1 + vw::_NPIXEL_Y - 1;
    vw::Check_Prop_Sheet_Frames_(&x1, &y1, &x2, &y2);
    vw::Set_Prop_Sheet_Shadow_(0, 0, 14, 28);
    vw::Set_Prop_Sheet_Screen_Base_(0, 0, vw::_NPIXEL_X - 1, vw::_NPIXEL_Y - 1);
    vw::Define_Prop_Sheet_(x1, y1, x2, y2, "Baumansicht der aktuell definierten Objekte");
    parts.placed_panel = parts.info_panel = {vw::_NPIXEL_X - kPanelWidth, y1 + 35, x2 - 5, y2 - 5};
    const vw::Rect tree_rect{x1 + 5, y1 + 35, vw::_NPIXEL_X - kTreeRight, y2 - 5};
    vw::Add_Escape_Area_to_PS_(tree_rect, kTreeClick);
    vw::Set_Prop_Sheet_ReturnFlag_(end_flag);
    // The right button opens the view's own menu, not the library's.
    vw::Set_Prop_Sheet_Menue_Break_(true);
    vw::Set_Windows_Break_Button_(1, 0, 240);
    set_tree_colours(t.view);
    const TreeItem* selected = t.at(tv::treeViewSelection(t.view));
    if (selected)
        show_item_info(editor, *selected);
    else
        info_panel_frame(parts.info_panel);
    vw::Activate_Prop_Sheet_();
    tv::activateTreeView_(t.view, tree_rect.x1, tree_rect.y1, tree_rect.x2, tree_rect.y2);
    if (st.cursor_kept)
        vw::msStCu_(st.cursor_x, st.cursor_y);
    else
        vw::msStCu_(x1 + 205, y1 + 51);
    const bool redraw = edit_tree_sheet(parts, t.view, end_flag);
    if (redraw) st.cursor_kept = true, st.cursor_x = vw::_M_XPOS, st.cursor_y = vw::_M_YPOS;
    tv::deactivateTreeView_(t.view);
    int dx = 0, dy = 0;
    vw::Prop_Sheet_Displacement_(&dx, &dy);
    st.cx += dx, st.cy += dy;
    vw::Undefine_Prop_Sheet_();
    vw::Set_Prop_Sheet_Shadow_(4, 4, 14, 28);
    vw::Set_Prop_Sheet_Screen_Base_(1, 1, vw::_NPIXEL_X - 5, vw::_NPIXEL_Y - 5);
    return redraw && !*end_flag;
}

}  // namespace

TreeItem* new_tree_item(const std::string& name, int flags, int type, void* data) {
    TreeItem* item = new (std::nothrow) TreeItem();
    if (!item) return nullptr;
    item->name = name;
    item->flags = flags | kAlwaysSet;
    item->data = item->data_copy = data;
    item->type = item->type_copy = type;
    return item;
}

void free_tree_item(TreeItem* item) { delete item; }

void show_item_info(Editor& editor, const TreeItem& item) {
    draw_item_info(editor, editor.tree_view.get().info_panel, item);
}

void show_tree_view(Editor& editor) {
    Tree t;
    t.view = tv::newTreeView_();
    if (!t.view) return;
    build_tree(editor, t);
    // An item that cannot be made ends the view before it opens.
    if (t.failed) return;
    tv::setTreeViewEventFunction_(t.view,
                                  [&editor](tv::TreeView* view, tv::TreeViewEvent event, tv::TreeItemHandle item) {
                                      on_tree_event(editor, view, event, item);
                                  });
    set_up_item_pictures(editor.tree_view.get().item_pictures_set);
    push_viewport(editor, kWholeWindow);
    int end_flag = 0;
    while (run_tree_sheet(editor, t, &end_flag)) {}
    pop_viewport(editor);
}

}  // namespace editor::sheets
