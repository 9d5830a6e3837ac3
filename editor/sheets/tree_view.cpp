#include "editor/sheets/tree_view.h"

#include <array>
#include <iterator>
#include <new>
#include <vector>

#include "common/entry.h"
#include "editor/files/entry.h"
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
constexpr int kActive = 1;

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

// ---- the info boxes: labels in the label style, values in the value style

void label(const InfoPanel& p, int x, int y, const std::string& utf8) {
    vw::Draw_Funny_Text_to_PS_(p.left + x, p.top + y, common::cp850(utf8).c_str(), false);
}
void value(const InfoPanel& p, int x, int y, const std::string& utf8) {
    vw::Draw_Funny_Text_to_PS_(p.left + x, p.top + y, common::cp850(utf8).c_str(), true);
}
void bytes_value(const InfoPanel& p, int x, int y, const char* cp850_text) {
    vw::Draw_Funny_Text_to_PS_(p.left + x, p.top + y, cp850_text ? cp850_text : "", true);
}
void title(const InfoPanel& p, const std::string& utf8) {
    value(p, 20, 30, utf8);
    vw::pxFgc_(palette::black);
    vw::pxLine_(p.left + 20, p.top + 35, p.right - 20, p.top + 35);
}
void panel_frame(const InfoPanel& p) { vw::Draw_Funny_Area_to_PS_({p.left, p.top, p.right, p.bottom}, 4); }

void show_component_info(const InfoPanel& p, int mode_index) {
    static const char* const kModes[] = {"0", "1", "2", "20", "21", "22", "-20", "-21", "-22"};
    label(p, 20, 30, "PROGRAMM:");
    label(p, 20, 50, "BAUTEIL:");
    label(p, 20, 70, "ZUSATZBEZ.:");
    label(p, 20, 90, "KVX-ORDNER:");
    label(p, 20, 120, "AKTUELLER RECHENMODUS:");
    value(p, 110, 30, "Q7-TIKO");
    bytes_value(p, 110, 50, platform::kvx::CurOb_Basicname_());
    bytes_value(p, 110, 70, platform::kvx::CurOb_Suffixname_());
    bytes_value(p, 110, 90, platform::kvx::CurOb_Filername_());
    const int m = mode_index;
    value(p, 160, 120, m >= 0 && m < kModeCount ? kModes[m] : "");
}

void show_system_info(const InfoPanel& p, const ModelStore& model) {
    title(p, "Es existieren aktuell");
    value(p, 25, 55, format_text("%d Knoten und", model.nodes.count()));
    value(p, 25, 70, format_text("%d Stäbe", model.beams.count()));
}

std::string support_text(double v, const char* spring_format) {
    if (v < 0) return "fest";
    return format_text(spring_format, v);
}

void show_node_info(const InfoPanel& p, const ModelStore& model, const Node* n) {
    if (!n) {
        show_system_info(p, model);
        return;
    }
    title(p, format_text("Knoten %d", n->number));
    value(p, 25, 55, format_text("X-Koordinate: %8.3f m", n->x));
    value(p, 25, 75, format_text("Y-Koordinate: %8.3f m", n->z));
    label(p, 25, 100, "Lagerung:");
    const struct {
        const char* text;
        double v;
        const char* spring;
        int y;
    } rows[] = {{"IN Z-RICHTUNG:", n->support_z, "Cf=%.2f kN/m", 120},
                {"IN X-RICHTUNG:", n->support_x, "Cf=%.2f kN/m", 140},
                {"UM Y-ACHSE:", n->support_rot, "Cf=%.2f kNm/-", 160}};
    for (const auto& r : rows) {
        label(p, 30, r.y, r.text);
        if (r.v == 0)
            label(p, 130, r.y, "nein");
        else
            value(p, 130, r.y, support_text(r.v, r.spring));
    }
}

std::string trimmed_name(std::string_view name) { return std::string(trimmed(name)); }

struct MaterialLines {
    std::string first, second;
};
MaterialLines material_lines(const Beam& b) {
    switch (b.material) {
        case timber:
            if (b.timber_grade >= 1 && b.moisture_class >= 1)
                return {"Holz", trimmed_name(timber_grade_name(b.timber_grade)) + " " +
                                    trimmed_name(moisture_class_name(b.moisture_class))};
            return {"Holz", "???"};
        case steel: return {"Stahl", b.steel_grade >= 1 ? trimmed_name(steel_grade_name(b.steel_grade)) : "???"};
        case concrete:
            if (b.concrete_grade >= 1 && b.rebar_grade >= 1)
                return {"Stahlbeton", trimmed_name(concrete_grade_name(b.concrete_grade)) + ", BSt" +
                                          trimmed_name(rebar_grade_name(b.rebar_grade))};
            return {"Stahlbeton", "???"};
        case other: return {"undefiniert", format_text("E = %.1f MN/m2", b.emod_other)};
        default: return {"???", ""};
    }
}

std::string section_text(const Beam& b) {
    static const char* const kShapes[] = {"Rechteck", "Plattenbalken", "Doppel-T", "Kreis/Kreisring"};
    if (b.material < timber || b.material > other) return "???";
    switch (b.section_kind) {
        case general_values: return "über Parameter beschrieben";
        case imported: return "aus Q7-SEKA importiert";
        case rolled_profile:
            if (b.material == steel)
                return common::to_utf8(trimmed_name(b.profile_name.data()), common::CodePage::cp850);
            return "???";
        case typed_thin_walled: return b.material == steel ? "typisierter Querschnitt" : "???";
        case typed_thick_walled:
            if ((b.material == timber || b.material == concrete) && b.typed_shape >= 1 && b.typed_shape <= 4)
                return kShapes[b.typed_shape - 1];
            return "???";
        default: return "???";
    }
}

void show_beam_info(const InfoPanel& p, const Beam& b) {
    title(p, format_text("Stab %d", b.number));
    const char* const labels[] = {"ANF.KNOTEN:",  "ENDKNOTEN:",   "LÄNGE:",    "AUSMITTE xa:", "         xe:",
                                  "BETTUNG  Cb:", "         bu:", "MATERIAL:", "QUERSCHNITT:"};
    const int rows[] = {55, 70, 85, 105, 120, 140, 155, 175, 210};
    for (int i = 0; i < 9; ++i) label(p, 25, rows[i], labels[i]);
    value(p, 120, 55, format_text("%5d", b.start_node_number));
    value(p, 120, 70, format_text("%5d", b.end_node_number));
    value(p, 120, 85, b.start_node && b.end_node ? format_text("%.3f m", beam_length(&b)) : "???");
    value(p, 120, 105, format_text("%.3f m", b.ecc_start));
    value(p, 120, 120, format_text("%.3f m", b.ecc_end));
    value(p, 120, 140, format_text("%.0f kN/m3", b.bedding_modulus));
    value(p, 120, 155, format_text("%.3f m", b.bedding_width));
    const MaterialLines m = material_lines(b);
    value(p, 120, 175, m.first);
    value(p, 120, 190, m.second);
    value(p, 120, 210, section_text(b));
}

void show_group_info(const InfoPanel& p, const BeamGroup& g) {
    title(p, "Stabgruppe");
    label(p, 25, 55, "BEZEICHNUNG:");
    bytes_value(p, 120, 55, g.name.data());
    label(p, 25, 70, "TYP:");
    value(p, 120, 70, g.kind == beam_chain ? "Stabzug" : "lose Gruppe");
    label(p, 25, 90, "Der Gruppe sind");
    value(p, 25, 105, format_text("%d Stäbe zugeordnet.", g.member_count));
}

int load_cases_of(Editor& editor, const Action* a) {
    int n = 0;
    for (const LoadCase& c : editor.load_model.load_cases) n += c.action == a && c.number < kImperfectionBase;
    return n;
}

void red_label(const InfoPanel& p, int x, int y, const std::string& utf8) {
    vw::pxFgc_(palette::red);
    label(p, x, y, utf8);
}

void show_action_info(Editor& editor, const InfoPanel& p, const Action* a) {
    if (!a) {
        title(p, "Es existieren aktuell");
        value(p, 25, 55, format_text("%3d Lastfälle auf", count_load_cases(editor, 1)));
        value(p, 25, 70, format_text("%3d Einwirkungen verteilt und", count_actions(editor)));
        value(p, 25, 85, format_text("%3d Imperfektionen.", count_load_cases(editor, 2)));
        return;
    }
    static const char* const kTypes[] = {"ständige Lasten", "veränderliche Lasten", "Zwangslasten", "Sonderlasten"};
    static const char* const kCategories[] = {"(Verkehr auf Decken -1-)", "(Verkehr auf Decken -2-)",
                                              "(Verkehr auf Decken -3-)", "(Windlasten)",
                                              "(Schneelasten)",           "(sonstige Lasten)"};
    title(p, format_text("Einwirkung %d", action_index(editor, a) + 1));
    label(p, 25, 55, "Bezeichnung:");
    bytes_value(p, 120, 55, a->name.data());
    label(p, 25, 75, "Typ:");
    value(p, 120, 75, a->type >= 0 && a->type <= 3 ? kTypes[a->type] : "???");
    if (a->type == variable && a->category >= 1 && a->category <= 6) value(p, 120, 90, kCategories[a->category - 1]);
    const int n = load_cases_of(editor, a);
    if (n == 0) {
        red_label(p, 25, 115, "Es sind keine Lastfälle");
        red_label(p, 25, 130, "in der Einwirkung definiert ?!?");
    } else if (n == 1) {
        label(p, 25, 115, "Die Einwirkung enthält");
        value(p, 25, 130, "einen Lastfall.");
    } else {
        label(p, 25, 115, "Der Einwirkung sind");
        value(p, 25, 130, format_text("%d Lastfälle zugeordnet.", n));
    }
}

void show_load_case_info(Editor& editor, const InfoPanel& p, const LoadCase& c) {
    const bool imperfection = c.number > kLastLoadCaseNumber;
    title(p, imperfection ? format_text("Imperfektion %d", c.number - kImperfectionBase)
                          : format_text("Lastfall %d", c.number));
    label(p, 25, 55, "Bezeichnung:");
    bytes_value(p, 120, 55, c.name.data());
    const int pictures = count_pictures_of(editor, c.number);
    if (imperfection) {
        label(p, 25, 75, "Typ:");
        if (c.group != manual_imperfection) {
            value(p, 120, 75, "aus Eigenwertberechnung");
            return;
        }
        value(p, 120, 75, "benutzerdefiniert");
        if (pictures == 0)
            red_label(p, 120, 90, "kein Lastbild ?!?");
        else
            value(p, 120, 90, pictures == 1 ? std::string("ein Lastbild") : format_text("%d Lastbilder", pictures));
        return;
    }
    label(p, 25, 75, "Überlagerungtyp:");
    if (c.group > 0) {
        value(p, 120, 75, format_text("alternativ in Gruppe %c", 'A' + c.group - 1));
        if (c.group <= kAltGroupCount)
            bytes_value(p, 120, 90, editor.load_model.alt_group_names[static_cast<std::size_t>(c.group - 1)].data());
    } else {
        value(p, 120, 75, "additiv");
    }
    if (pictures == 0) {
        red_label(p, 25, 115, "Es ist kein Lastbild");
        red_label(p, 25, 130, "im Lastfall definiert ?!?");
    } else {
        label(p, 25, 115, "Der Lastfall enthält");
        value(p, 25, 130, pictures == 1 ? std::string("ein Lastbild.") : format_text("%d Lastbilder.", pictures));
    }
}

void show_check_info(Editor& editor, const InfoPanel& p, const DesignCheck* c) {
    if (!c) {
        int e = 0, l = 0;
        for (const DesignCheck* d : all_design_checks(editor))
            e += d->extremisation_count(), l += d->collective_count();
        title(p, "Es existieren aktuell");
        value(p, 25, 55, format_text("%3d Extremierungen und", e));
        value(p, 25, 70, format_text("%3d Lastkollektive verteilt auf", l));
        value(p, 25, 85, format_text("%3d Nachweise.", count_design_checks(editor)));
        return;
    }
    const DesignCheckType* type = type_of_check(editor, c);
    title(p, format_text("Nachweis %d", c->number));
    label(p, 25, 55, "Bezeichnung:");
    bytes_value(p, 120, 55, c->name.c_str());
    label(p, 25, 75, "Nachweistyp:");
    if (type) {
        bytes_value(p, 120, 75, type->name.c_str());
        bytes_value(p, 120, 90, type->regulation.c_str());
    }
    label(p, 25, 110, "Der Nachweis enthält");
    value(p, 25, 125, format_text("%d Extremierungen und", c->extremisation_count()));
    value(p, 25, 140, format_text("%d Lastkollektive", c->collective_count()));
    label(p, 25, 160, "angewandt auf");
    value(p, 25, 175, c->explicit_beams ? "Stabauswahl" : "alle Stäbe des betroffenen Typs");
    if (!c->active) red_label(p, 25, 195, "deaktiviert");
}

void show_combination_info(const InfoPanel& p, const Combination& c) {
    title(p, format_text(c.is_collective ? "Lastkollektiv %d" : "Extremierung %d", c.number));
    label(p, 25, 55, "Bezeichnung:");
    bytes_value(p, 120, 55, c.name.c_str());
    label(p, 25, 75, c.is_collective ? "Das Lastkollektiv enthält" : "Die Extremierung enthält");
    value(p, 25, 90, format_text(c.rows_are_actions ? "%d Einwirkungen" : "%d Lastfälle", c.row_count()));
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
        panel_frame(parts.info_panel);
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
    const InfoPanel& p = editor.tree_view.get().info_panel;
    panel_frame(p);
    switch (item.type) {
        case tree_root: show_component_info(p, editor.settings.mode_index); break;
        case tree_system:
        case tree_beams:
        case tree_nodes: show_system_info(p, editor.model); break;
        case tree_group: show_group_info(p, *static_cast<const BeamGroup*>(item.data)); break;
        case tree_beam: show_beam_info(p, *static_cast<const Beam*>(item.data)); break;
        case tree_node: show_node_info(p, editor.model, static_cast<const Node*>(item.data)); break;
        case tree_actions: show_action_info(editor, p, nullptr); break;
        case tree_action: show_action_info(editor, p, static_cast<const Action*>(item.data)); break;
        case tree_load_case:
        case tree_imperfection: show_load_case_info(editor, p, *static_cast<const LoadCase*>(item.data)); break;
        case tree_checks: show_check_info(editor, p, nullptr); break;
        case tree_check: show_check_info(editor, p, static_cast<const DesignCheck*>(item.data)); break;
        default: show_combination_info(p, *static_cast<const Combination*>(item.data)); break;
    }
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
