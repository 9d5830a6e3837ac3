/*
 * Builds and runs the property sheets for beam groups: a new group made from the selected beams,
 * the definition of one group's kind and name, the list of all groups, and the start and direction
 * of a beam chain. Every sheet follows the same sequence: Define_Prop_Sheet_, add the items,
 * Activate_Prop_Sheet_, loop on the codes from Edit_Prop_Sheet_ until an end code arrives, then
 * keep_displacement and Undefine_Prop_Sheet_. The list sheet keeps its state in a GroupList that
 * the row drawing, the click handling, the scroll callback and the menu callbacks all share by
 * reference. The orientation sheet maps node x/z coordinates into its preview rectangle through a
 * PreviewMap, and chain_preview_pixel gives that same mapping to other code.
 */
#include "editor/sheets/group_sheets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "editor/sheets/beam_operation_sheets.h"
#include "editor/sheets/sheet_helpers.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;
using namespace view;

namespace vw = platform::vemowin;
using common::cp850;

namespace {

// The name buffer is read up to its terminator and then trimmed, so the question text does not
// carry the field's padding.
std::string group_name(const BeamGroup& g) { return std::string(trimmed(std::string_view(g.name.data()))); }

// Definition sheet ----------------------------------------------------------------------

constexpr int kDefinitionOk = 1, kDefinitionCancel = 3, kDefinitionHelp = 4;

// A beam of a loose group moves to the new group; a chain keeps its beams.
void move_selection_into(Editor& editor, BeamGroup& group) {
    for (Beam* b : selected<Beam>(editor, beam_pick_kind(editor))) {
        // Chain beams are skipped and never counted. If every selected beam is in a chain, the new
        // group ends with member_count 0.
        if (b->group && b->group->kind == beam_chain) continue;
        if (BeamGroup* old = b->group) {
            b->group = nullptr;
            // member_count is kept by hand, and an old group goes as soon as its last beam leaves.
            // For example, a loose group with count 1 drops to 0 here and is deleted before this
            // beam joins the new group.
            if (--old->member_count == 0) delete_group(editor, old);
        }
        b->group = &group;
        ++group.member_count;
    }
}

// Group list sheet -----------------------------------------------------------------------

constexpr int kRowHeight = 15, kVisibleRows = 19, kNameColumnEnd = 159, kTickFrom = 240, kTickTo = 260;
// These are the codes returned by Edit_Prop_Sheet_. Code 1 is not in this enum, yet edit_groups
// also treats it as the end of the sheet.
enum ListCode { list_ok = 2, list_edit = 4, list_delete = 5, list_orientation = 6, list_click = 10, list_help = 11 };

// Shared by drawing, clicks and callbacks. first_row is the list index shown in the top row.
// chosen is the highlighted group, or null. The item fields are handles used to switch button
// activity, and scroll is the scroll area's handle.
struct GroupList {
    vw::Rect area;
    int first_row = 0;
    BeamGroup* chosen = nullptr;
    int edit_item = 0, delete_item = 0, orientation_item = 0, scroll = 0;
};

// The list is rebuilt on every call in model order, so row indices always match the current
// groups, including right after a deletion.
std::vector<BeamGroup*> all_groups(Editor& editor) {
    std::vector<BeamGroup*> out;
    for (BeamGroup& g : editor.model.groups) out.push_back(&g);
    return out;
}

// Clears the area, then draws up to 19 rows starting at first_row. Each row shows a kind square
// (black for a chain, grey for a loose group), the name, the member count and, when beams are
// selectable, a tick box.
void draw_group_rows(Editor& editor, const GroupList& l) {
    const std::vector<BeamGroup*> list = all_groups(editor);
    push_viewport(editor, kWholeWindow);
    vw::pxFgc_(palette::white);
    vw::pxRect_(l.area.x1, l.area.y1, l.area.x2, l.area.y2);
    for (int row = 0; row < kVisibleRows; ++row) {
        // Example: with first_row 3, row 0 shows list[3]. The loop stops early once the groups run
        // out.
        const std::size_t index = static_cast<std::size_t>(l.first_row + row);
        if (index >= list.size()) break;
        const BeamGroup& g = *list[index];
        const int y = l.area.y1 + row * kRowHeight;
        if (&g == l.chosen) {
            vw::pxFgc_(palette::yellow);
            vw::pxRect_(l.area.x1, y, l.area.x1 + kNameColumnEnd, y + kRowHeight - 1);
        }
        vw::pxFgc_(g.kind == beam_chain ? vw::_BLACK_CI : palette::grey);
        vw::pxRect_(l.area.x1 + 2, y + 3, l.area.x1 + 10, y + 11);
        // The name is copied at its full fixed length rather than up to a terminator, so each row
        // draws exactly kGroupNameLength characters.
        const std::string name(g.name.data(), kGroupNameLength);
        vw::pxText_(l.area.x1 + 14, y + 11, name.c_str(), kGroupNameLength);
        vw::pxFgc_(vw::_BLACK_CI);
        const std::string count = format_text("%3d", g.member_count);
        vw::pxText_(l.area.x1 + 200, y + 11, count.c_str(), static_cast<int>(count.size()));
        // The tick column appears only when beams can be selected, because marks only matter to
        // select_marked_groups when the sheet closes.
        if (editor.display.beams_selectable) {
            vw::pxLine_(l.area.x1 + kTickFrom + 4, y + 2, l.area.x1 + kTickFrom + 14, y + 2);
            if (g.marked) vw::pxText_(l.area.x1 + kTickFrom + 5, y + 11, "x", 1);
        }
    }
    pop_viewport(editor);
}

// Edit and delete are active whenever a group is chosen. Orientation is active only for a chain.
// Passing null deactivates all three.
void set_choice(Editor& editor, GroupList& l, BeamGroup* g) {
    l.chosen = g;
    vw::Change_Activity_PS_(l.edit_item, activity(g != nullptr));
    vw::Change_Activity_PS_(l.delete_item, activity(g != nullptr));
    vw::Change_Activity_PS_(l.orientation_item, activity(g && g->kind == beam_chain));
    draw_group_rows(editor, l);
}

void click_group_list(Editor& editor, GroupList& l) {
    // Offsets are taken before waiting for the release. Example: a click 47 pixels below the top
    // of the area gives row 47/15 = 3.
    const int dx = vw::_M_XPOS - l.area.x1, row = (vw::_M_YPOS - l.area.y1) / kRowHeight;
    while (vw::_M_LEFT) vw::Get_Mouse_Event_();
    const std::vector<BeamGroup*> list = all_groups(editor);
    const std::size_t index = static_cast<std::size_t>(l.first_row + row);
    if (row < 0 || row >= kVisibleRows || index >= list.size()) return;
    // A click at dx up to 159 chooses the row's group. A click at dx from 240 to 260 toggles its
    // mark. Clicks in between do nothing.
    if (dx <= kNameColumnEnd) set_choice(editor, l, list[index]);
    if (dx >= kTickFrom && dx <= kTickTo && editor.display.beams_selectable) {
        list[index]->marked = !list[index]->marked;
        draw_group_rows(editor, l);
    }
}

// Delete of the chosen group after the question; its beams lose their group.
void delete_chosen(Editor& editor, GroupList& l) {
    // l.chosen is non-null here because the delete button is active only while a group is chosen.
    BeamGroup* g = l.chosen;
    if (!ask_question({"Gruppe", group_name(*g), "aufgeben?"})) return;
    // Beams are detached before delete_group, so no beam is left pointing at the freed group.
    for (Beam& b : editor.model.beams)
        if (b.group == g) b.group = nullptr;
    const std::vector<BeamGroup*> list = all_groups(editor);
    // If the deleted group is the last one and sits alone in the top row, the view scrolls up one
    // row so the list is not shown empty. Example: with 21 groups and first_row 20, deleting the
    // group at index 20 sets first_row to 19.
    const auto at = std::find(list.begin(), list.end(), g) - list.begin();
    if (at == l.first_row && l.first_row > 0 && at + 1 == static_cast<long>(list.size())) --l.first_row;
    delete_group(editor, g);
}

void mark_all(Editor& editor, GroupList& l, int value) {
    // Sets or clears the mark on every group, regardless of scrolling, then redraws.
    for (BeamGroup& g : editor.model.groups) g.marked = value;
    draw_group_rows(editor, l);
}

void select_marked_groups(Editor& editor) {
    // Only beams of marked groups that are not yet selected get a selection entry, so no beam is
    // added twice.
    for (Beam& b : editor.model.beams)
        if (b.group && b.group->marked && !b.selection)
            b.selection = add_selection_entry(editor, beam_pick_kind(editor), &b);
}

// Orientation sheet ----------------------------------------------------------------------

constexpr int kPreviewWidth = 244, kPreviewHeight = 231, kMarkerOffset = 11;
// Codes of the orientation sheet. Its cancel button is added with code 0 and inactive, so only OK
// ends the sheet.
enum OrientationCode { orientation_ok = 2, orientation_reverse = 4, orientation_click = 5, orientation_help = 6 };

constexpr int kOrientationWidth = 445, kOrientationHeight = 322;

// The preview at the right of the orientation sheet where the sheet stands now.
vw::Rect preview_area(SheetCentre& orientation) {
    const vw::Rect r = orientation.rect(kOrientationWidth, kOrientationHeight);
    // A 244 by 231 pixel box, 10 pixels in from the sheet's right edge and 30 pixels below its
    // top.
    return {r.x2 - 10 - kPreviewWidth + 1, r.y1 + 30, r.x2 - 10, r.y1 + 30 + kPreviewHeight - 1};
}

// A linear map from model x/z to pixels. The centre of the nodes' bounding box (cx, cz) lands on
// the screen point (sx, sy), with one scale for both axes, and model z increases downward like
// screen y.
struct PreviewMap {
    double scale = 1, cx = 0, cz = 0;
    int sx = 0, sy = 0;
    // Example: with scale 20 and cx 5, model x 7 lands 40 pixels right of sx.
    void pixel(double x, double z, int* px, int* py) const {
        *px = sx + static_cast<int>(std::lround((x - cx) * scale));
        *py = sy + static_cast<int>(std::lround((z - cz) * scale));
    }
};

// Fits the bounding box of all chain nodes into the area. When no beam has a node, x0 stays above
// x1 and the default map (scale 1, centre 0) is returned.
PreviewMap preview_map(const BeamGroup& g, const vw::Rect& area) {
    double x0 = 1e300, x1 = -1e300, z0 = 1e300, z1 = -1e300;
    for (const Beam* b : g.chain_beams)
        for (const Node* n : {b->start_node, b->end_node}) {
            if (!n) continue;
            x0 = std::min(x0, n->x), x1 = std::max(x1, n->x);
            z0 = std::min(z0, n->z), z1 = std::max(z1, n->z);
        }
    PreviewMap m;
    if (x0 > x1) return m;
    // Each extent is at least 0.001 to avoid dividing by zero. Example: nodes at x 0 and 10 with
    // equal z give dz 0.001, so the z term is huge and the x term (244 - 30) / 10 = 21.4 sets the
    // scale.
    const double dx = std::max(x1 - x0, 0.001), dz = std::max(z1 - z0, 0.001);
    const int w = area.x2 - area.x1 + 1, h = area.y2 - area.y1 + 1;
    // The 30 pixels subtracted leave a 15 pixel margin on each side for knobs and markers.
    m.scale = std::min((w - 30) / dx, (h - 30) / dz);
    m.cx = (x0 + x1) / 2, m.cz = (z0 + z1) / 2;
    m.sx = (area.x1 + area.x2) / 2, m.sy = (area.y1 + area.y2) / 2;
    return m;
}

// A white 15 by 15 square under a black circle of radius 7, with one letter in it.
void draw_marker(int x, int y, const char* letter) {
    vw::pxFgc_(palette::white);
    vw::pxRect_(x - 7, y - 7, x + 7, y + 7);
    vw::pxFgc_(vw::_BLACK_CI);
    vw::pxArc_(x, y, 7, 0, 360);
    vw::pxText_(x - 3, y + 4, letter, 1);
}

// The point `offset` pixels from (ax, ay) toward (bx, by); a line shorter than a pixel counts
// as one pixel long.
void toward(int ax, int ay, int bx, int by, int offset, int* x, int* y) {
    // The length is at least one, so when both points coincide the result is the start point
    // itself.
    const double len = std::max(1.0, std::hypot(double(bx - ax), double(by - ay)));
    *x = ax + static_cast<int>(std::lround((bx - ax) * offset / len));
    *y = ay + static_cast<int>(std::lround((by - ay) * offset / len));
}

// Clears a box around the area's centre. Each beam is drawn as a black line offset by one pixel in
// four directions, with a grey line on top, which gives an outlined beam. Node knobs go at both
// ends.
void draw_chain_preview(Editor& editor, SheetCentre& orientation, const BeamGroup& g, bool reversed) {
    const vw::Rect area = preview_area(orientation);
    const PreviewMap m = preview_map(g, area);
    push_viewport(editor, kWholeWindow);
    vw::pxFgc_(palette::white);
    const int cx = (area.x1 + area.x2) / 2, cy = (area.y1 + area.y2) / 2;
    vw::pxRect_(cx - 120, cy - 114, cx + 119, cy + 113);
    for (const Beam* b : g.chain_beams) {
        if (!b->start_node || !b->end_node) continue;
        int ax, ay, ex, ey;
        m.pixel(b->start_node->x, b->start_node->z, &ax, &ay);
        m.pixel(b->end_node->x, b->end_node->z, &ex, &ey);
        vw::pxFgc_(vw::_BLACK_CI);
        for (const auto& o : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, 0}})
            vw::pxLine_(ax + o.first, ay + o.second, ex + o.first, ey + o.second);
        vw::pxFgc_(palette::grey);
        vw::pxLine_(ax, ay, ex, ey);
        draw_node_knob(ax, ay);
        draw_node_knob(ex, ey);
    }
    // front and back assume a non-empty chain. The only caller, edit_chain_orientation, returns
    // early when the chain is empty.
    const Beam* first = g.chain_beams.front();
    const Beam* last = g.chain_beams.back();
    if (first->start_node && first->end_node && last->start_node && last->end_node) {
        int ax, ay, bx, by, x, y;
        m.pixel(first->start_node->x, first->start_node->z, &ax, &ay);
        m.pixel(first->end_node->x, first->end_node->z, &bx, &by);
        toward(ax, ay, bx, by, kMarkerOffset, &x, &y);
        // The list is reversed only when the sheet closes with the flag set, so until then the
        // letters A and E are swapped here to show the reversed direction.
        draw_marker(x, y, reversed ? "E" : "A");
        // The end marker sits inside the last beam, 11 pixels from its end node, measured toward
        // its start node.
        m.pixel(last->end_node->x, last->end_node->z, &ax, &ay);
        m.pixel(last->start_node->x, last->start_node->z, &bx, &by);
        toward(ax, ay, bx, by, kMarkerOffset, &x, &y);
        draw_marker(x, y, reversed ? "A" : "E");
    }
    pop_viewport(editor);
}

// A click near the start node of a later beam of a closed chain makes that beam the first.
void cut_chain_at_click(SheetCentre& orientation, BeamGroup& g) {
    const PreviewMap m = preview_map(g, preview_area(orientation));
    const int cx = vw::_M_XPOS, cy = vw::_M_YPOS;
    while (vw::_M_LEFT) vw::Get_Mouse_Event_();
    std::vector<Beam*>& list = g.chain_beams;
    // The search starts at 1 because beam 0 is already first. Any start node within 5 pixels on
    // both axes counts, and the first such beam wins.
    for (std::size_t i = 1; i < list.size(); ++i) {
        const Node* s = list[i]->start_node;
        if (!s) continue;
        int px, py;
        m.pixel(s->x, s->z, &px, &py);
        if (std::abs(px - cx) > 5 || std::abs(py - cy) > 5) continue;
        // The rotation keeps the cyclic order. Example: [b0,b1,b2,b3] clicked at b2's start
        // becomes [b2,b3,b0,b1].
        std::rotate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(i), list.end());
        return;
    }
}

bool chain_closed(const BeamGroup& g) {
    // Relies on chain_beams being stored in running order, with each beam oriented along the
    // chain.
    return !g.chain_beams.empty() && g.chain_beams.front()->start_node == g.chain_beams.back()->end_node;
}

void add_orientation_texts(const BeamGroup& g, const vw::Rect& r, bool closed) {
    sheet_text(r.x1 + 10, r.y1 + 40, "STABZUG:");
    vw::Draw_Funny_Text_to_PS_(r.x1 + 10, r.y1 + 54, g.name.data(), true);
    const int n = static_cast<int>(g.chain_beams.size());
    sheet_text(r.x1 + 10, r.y1 + 68, n == 1 ? std::string("ein Stab") : format_text("%d Stäbe", n));
    sheet_text(r.x1 + 10, r.y1 + 82, closed ? "Typ: \"geschlossen\"" : "Typ: \"offen\"");
    // The cutting instructions are shown only for closed chains, just as the preview's click area
    // is added only for them.
    if (!closed) return;
    int y = r.y1 + 150;
    for (const char* line :
         {"für Typ: 'geschlossen':", "Zur Festlegung von", "Anfangs- und Endknoten", "des Stabzuges klicken",
          "Sie den Knoten an,", "an dem der Stabzug auf-", "geschnitten werden soll."}) {
        sheet_text(r.x1 + 10, y, line);
        y += 12;
    }
}

}  // namespace

// The group exists before its definition sheet opens so the sheet can edit it. Cancelling, or
// ending up with no members, deletes it again.
void create_group_from_selection(Editor& editor) {
    if (!first_selected_object(editor, beam_pick_kind(editor))) {
        show_message({"Es sind zur Zeit", "keine Stäbe ausgewählt"});
        return;
    }
    BeamGroup* g = new_group(editor);
    if (!edit_group_definition(editor, *g, "NEUE GRUPPE", 1)) {
        delete_group(editor, g);
        return;
    }
    move_selection_into(editor, *g);
    // This happens when every selected beam already belonged to a chain.
    if (g->member_count == 0) {
        delete_group(editor, g);
        return;
    }
    if (g->kind != beam_chain) return;
    // The beam order is built before the orientation sheet, which does nothing on an empty list.
    g->chain_beams = build_chain_list(editor);
    edit_chain_orientation(editor, *g);
    redraw_view(editor);
}

// Placed near the right screen edge the first time it opens. An existing group can only keep its
// kind: the loose button is active only for a loose group, and the chain button only for a chain.
// A new group is preset to chain when check_chain finds one.
int edit_group_definition(Editor& editor, BeamGroup& group, const char* title, int new_group) {
    SheetCentre& centre = editor.centres.get().group_definition;
    if (!centre.placed) {
        centre.x = vw::_NPIXEL_X - 250;
        centre.y = vw::_NPIXEL_Y / 2 + 30;
        centre.placed = true;
    }
    int kind = group.kind;
    bool chain_possible = kind == beam_chain;
    if (new_group) {
        chain_possible = check_chain(editor) != no_chain;
        kind = chain_possible ? beam_chain : loose_group;
    }
    // The name is edited on a trimmed copy and written back only on OK.
    std::string name(trimmed(std::string_view(group.name.data())));
    const vw::Rect r = centre.rect(193, 164);
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, title);
    vw::Add_Help_to_PS_("#DEF_GROUP");
    vw::Set_Prop_Sheet_Menue_({}, 0);
    vw::Name_PS_Item_(
        vw::Add_Alternativ_Button_to_PS_({r.x1 + 10, r.y1 + 30, r.x1 + 120, r.y1 + 46}, {"lose Gruppe", "", -1, ""},
                                         &kind, loose_group, 0, activity(new_group || group.kind == loose_group)),
        "loose");
    vw::Name_PS_Item_(
        vw::Add_Alternativ_Button_to_PS_({r.x1 + 10, r.y1 + 50, r.x1 + 120, r.y1 + 66}, {"Stabzug", "", -1, ""}, &kind,
                                         beam_chain, 0, activity(chain_possible)),
        "chain");
    sheet_text(r.x1 + 10, r.y1 + 84, "BEZEICHNUNG");
    vw::Name_PS_Item_(vw::Add_Text_to_PS_({r.x1 + 10, r.y1 + 90, r.x2 - 10, r.y1 + 106}, &name, kGroupNameLength, 0, 1),
                      "name");
    add_picture_button({r.x1 + 10, r.y2 - 34, r.x1 + 50, r.y2 - 8}, "okcancel.bmp", 1, "abbrechen", kDefinitionCancel);
    add_text_button({r.x1 + 70, r.y2 - 34, r.x1 + 120, r.y2 - 8}, "Hilfe", kDefinitionHelp);
    add_picture_button({r.x2 - 50, r.y2 - 34, r.x2 - 10, r.y2 - 8}, "okcancel.bmp", 0, "OK", kDefinitionOk);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    // Codes 1 (OK) and 3 (cancel) end the loop. Help opens the help view and keeps the sheet open.
    while ((code = vw::Edit_Prop_Sheet_()) != kDefinitionOk && code != kDefinitionCancel && code != 1) {
        if (code == kDefinitionHelp) vw::Helpview_("#DEF_GROUP");
    }
    // The displacement is stored while the sheet still exists, so the sheet opens at its moved
    // place next time.
    centre.keep_displacement();
    vw::Undefine_Prop_Sheet_();
    // On cancel, neither kind nor name is written.
    if (code != kDefinitionOk) return 0;
    group.kind = kind;
    set_group_name(group, name);
    return 1;
}

void edit_groups(Editor& editor) {
    RecordList<BeamGroup>& groups = editor.model.groups;
    if (groups.empty()) {
        show_message({"Es sind zur Zeit", "keine Gruppen definiert"});
        return;
    }
    // Marks are cleared on opening, so the selection made at close reflects only this session's
    // ticks.
    for (BeamGroup& g : groups) g.marked = 0;
    SheetCentre& centre = editor.centres.get().group_choice;
    GroupList l;
    const vw::Rect r = centre.rect(312, 401);
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, "GRUPPENDEFINITIONEN");
    vw::Add_Help_to_PS_("#GROUP_CHOICE");
    l.edit_item = add_picture_button({r.x1 + 10, r.y1 + 28, r.x1 + 40, r.y1 + 54}, "groupbut.bmp", 0, "bearbeiten",
                                     list_edit, kItemInactive);
    l.delete_item = add_picture_button({r.x1 + 44, r.y1 + 28, r.x1 + 74, r.y1 + 54}, "groupbut.bmp", 1, "löschen",
                                       list_delete, kItemInactive);
    l.orientation_item = add_picture_button({r.x1 + 78, r.y1 + 28, r.x1 + 108, r.y1 + 54}, "groupbut.bmp", 2,
                                            "Orientierung", list_orientation, kItemInactive);
    sheet_text(r.x1 + 10, r.y1 + 70, "GRUPPEN");
    sheet_text(r.x1 + 210, r.y1 + 70, "n");
    // 271 pixels wide and 19 × 15 = 285 pixels high.
    l.area = {r.x1 + 10, r.y1 + 76, r.x1 + 10 + 270, r.y1 + 76 + kVisibleRows * kRowHeight - 1};
    vw::Name_PS_Item_(vw::Add_Escape_Area_to_PS_(l.area, list_click), "group_rows");
    // The scroll bar appears once there are more than 18 groups (18 × 15 = 270). The callback
    // turns the pixel offset into a row, for example offset 47 gives first_row 3.
    if (groups.count() * kRowHeight > 270) {
        l.scroll = vw::Add_Scrollable_Area_to_PS_(
            {l.area.x2 + 2, l.area.y1, l.area.x2 + 12, l.area.y2}, 10, groups.count() * kRowHeight,
            [&l, &editor](int, int, int offset_y, vw::Rect) {
                l.first_row = offset_y / kRowHeight;
                draw_group_rows(editor, l);
            },
            1);
        vw::Add_VSlider_to_Scrollable_Area_(l.scroll, 10, 1);
    }
    add_text_button({r.x1 + 120, r.y2 - 32, r.x1 + 180, r.y2 - 8}, "Hilfe", list_help);
    add_picture_button({r.x2 - 50, r.y2 - 34, r.x2 - 10, r.y2 - 8}, "okcancel.bmp", 0, "OK", list_ok);
    std::vector<vw::MenuEntry> menu(2);
    menu[0].label = cp850("alle Gruppen auswählen");
    menu[0].help_key = "$GROUPMENUE";
    // "Select all" is enabled only when beams are selectable. "Deselect all" is always enabled.
    menu[0].enabled = editor.display.beams_selectable != 0;
    menu[0].callback = [&l, &editor](int) { mark_all(editor, l, 1); };
    menu[1].label = cp850("alle Gruppen nicht auswählen");
    menu[1].help_key = "$GROUPMENUE";
    menu[1].callback = [&l, &editor](int) { mark_all(editor, l, 0); };
    vw::Set_Prop_Sheet_Menue_(menu, 30);
    vw::Activate_Prop_Sheet_();
    draw_group_rows(editor, l);
    for (;;) {
        const int code = vw::Edit_Prop_Sheet_();
        if (code == list_ok || code == 1) break;
        if (code == list_click) click_group_list(editor, l);
        if (code == list_help) vw::Helpview_("#GROUP_CHOICE");
        // After any of these actions the choice is cleared, because the group may have been
        // deleted. The three buttons stay inactive until a row is clicked again.
        if (code == list_edit || code == list_delete || code == list_orientation) {
            if (code == list_edit) edit_group_definition(editor, *l.chosen, "GRUPPENNAME", 0);
            if (code == list_delete) delete_chosen(editor, l);
            if (code == list_orientation) edit_chain_orientation(editor, *l.chosen);
            set_choice(editor, l, nullptr);
        }
    }
    vw::Set_Prop_Sheet_Menue_({}, 0);
    centre.keep_displacement();
    vw::Undefine_Prop_Sheet_();
    // Beams of ticked groups join the selection only when the sheet closes.
    if (editor.display.beams_selectable) select_marked_groups(editor);
    redraw_view(editor);
}

// The cut from a click changes chain_beams at once. The reverse flag is applied only after the
// sheet closes, so toggling it repeatedly costs nothing until OK.
void edit_chain_orientation(Editor& editor, BeamGroup& g) {
    if (g.chain_beams.empty()) return;
    SheetCentre& centre = editor.centres.get().group_orientation;
    const bool closed = chain_closed(g);
    int reversed = 0;
    const vw::Rect r = centre.rect(kOrientationWidth, kOrientationHeight);
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, "ORIENTIERUNG DES STABZUGES");
    vw::Add_Help_to_PS_("#SPEC_GROUP");
    vw::Set_Prop_Sheet_Menue_({}, 0);
    add_orientation_texts(g, r, closed);
    vw::Name_PS_Item_(vw::Add_Logical_Button_to_PS_({r.x1 + 10, r.y1 + 100, r.x1 + 40, r.y1 + 130}, "Stabzug umdrehen",
                                                    &reversed, orientation_reverse, 1),
                      "reverse");
    // The click area exists only for closed chains. Open chains have fixed ends.
    if (closed) vw::Name_PS_Item_(vw::Add_Escape_Area_to_PS_(preview_area(centre), orientation_click), "preview");
    add_picture_button({r.x1 + 10, r.y2 - 34, r.x1 + 50, r.y2 - 8}, "okcancel.bmp", 1, "abbrechen", 0, kItemInactive);
    add_text_button({r.x1 + 70, r.y2 - 34, r.x1 + 130, r.y2 - 8}, "Hilfe", orientation_help);
    add_picture_button({r.x2 - 50, r.y2 - 34, r.x2 - 10, r.y2 - 8}, "okcancel.bmp", 0, "OK", orientation_ok);
    vw::Activate_Prop_Sheet_();
    draw_chain_preview(editor, centre, g, reversed);
    for (;;) {
        const int code = vw::Edit_Prop_Sheet_();
        if (code == orientation_ok) break;
        if (code == orientation_click) cut_chain_at_click(centre, g);
        if (code == orientation_help) vw::Helpview_("#SPEC_GROUP");
        // The preview is redrawn after every code, including the reverse toggle, so the markers
        // follow the flag.
        draw_chain_preview(editor, centre, g, reversed);
    }
    centre.keep_displacement();
    vw::Undefine_Prop_Sheet_();
    if (!reversed) return;
    // Each beam is reversed and the list order is reversed. Example: [b0,b1,b2] becomes
    // [b2,b1,b0], so the new first beam starts where old b2 ended.
    for (Beam* b : g.chain_beams) reverse_beam(editor, *b);
    std::reverse(g.chain_beams.begin(), g.chain_beams.end());
}

void chain_preview_pixel(Editor& editor, const BeamGroup& g, double x, double z, int* px, int* py) {
    // The map is recomputed from the stored orientation centre, so it matches the drawn preview
    // only while that centre is unchanged.
    preview_map(g, preview_area(editor.centres.get().group_orientation)).pixel(x, z, px, py);
}

}  // namespace editor::sheets
