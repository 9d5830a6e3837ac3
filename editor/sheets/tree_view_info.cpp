/*
 * Draws the info box for one tree item into the panel beside the tree. draw_item_info frames the
 * panel and dispatches on the item's type to one show_* function, which casts the item's data
 * pointer back to the model object it was built with. Each show_* places labels and values at
 * pixel offsets from the panel's top-left corner. Literal texts are UTF-8 and are converted to
 * code page 850 before drawing, while names taken from the model are passed through bytes_value
 * unchanged. Heading items get summary boxes with counts instead of one object's data.
 */
#include "editor/sheets/tree_view_info.h"

#include <string>
#include <string_view>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;
using namespace view;

namespace vw = platform::vemowin;

namespace {

// Labels in the label style, values in the value style.
void label(const InfoPanel& p, int x, int y, const std::string& utf8) {
    // label and value differ only in the last flag of the drawing call, which picks the label
    // style or the value style.
    vw::Draw_Funny_Text_to_PS_(p.left + x, p.top + y, common::cp850(utf8).c_str(), false);
}
void value(const InfoPanel& p, int x, int y, const std::string& utf8) {
    vw::Draw_Funny_Text_to_PS_(p.left + x, p.top + y, common::cp850(utf8).c_str(), true);
}
void bytes_value(const InfoPanel& p, int x, int y, const char* cp850_text) {
    // A null pointer is drawn as an empty text rather than handed to the drawing call.
    vw::Draw_Funny_Text_to_PS_(p.left + x, p.top + y, cp850_text ? cp850_text : "", true);
}
void title(const InfoPanel& p, const std::string& utf8) {
    // The title sits on row 30 and is underlined in black on row 35, from 20 pixels inside the
    // left edge to 20 pixels inside the right edge.
    value(p, 20, 30, utf8);
    vw::pxFgc_(palette::black);
    vw::pxLine_(p.left + 20, p.top + 35, p.right - 20, p.top + 35);
}

void show_component_info(const InfoPanel& p, int mode_index) {
    // The nine mode texts are indexed by the editor's mode index. An index outside 0 to
    // kModeCount-1 shows an empty value; index 3, for example, shows "20".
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

// Shared by the system, beams and nodes headings and by show_node_info when it has no node.
void show_system_info(const InfoPanel& p, const ModelStore& model) {
    title(p, "Es existieren aktuell");
    value(p, 25, 55, format_text("%d Knoten und", model.nodes.count()));
    value(p, 25, 70, format_text("%d Stäbe", model.beams.count()));
}

// A negative support value means a fixed support; a positive one is a spring stiffness. For
// example, 1500 with the first format gives "Cf=1500.00 kN/m". Zero never reaches this function
// because the caller shows "nein" first.
std::string support_text(double v, const char* spring_format) {
    if (v < 0) return "fest";
    return format_text(spring_format, v);
}

// The row labelled Y-Koordinate shows the node's z field.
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
    // Each support row is the label at x 30 and its state at x 130. A zero value is drawn in the
    // label style, and any other value in the value style.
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
            // The profile name is stored in code page 850 and is converted to UTF-8 here, because
            // value converts its text back to code page 850.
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

// The value column starts at x 120. The material takes two rows, 175 and 190, which is why the
// section row jumps to 210.
void show_beam_info(const InfoPanel& p, const Beam& b) {
    title(p, format_text("Stab %d", b.number));
    const char* const labels[] = {"ANF.KNOTEN:",  "ENDKNOTEN:",   "LÄNGE:",    "AUSMITTE xa:", "         xe:",
                                  "BETTUNG  Cb:", "         bu:", "MATERIAL:", "QUERSCHNITT:"};
    const int rows[] = {55, 70, 85, 105, 120, 140, 155, 175, 210};
    // Nine matches the entry count of both labels and rows.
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

// Counts the action's ordinary load cases with the same filter the tree uses: number below
// kImperfectionBase. Each matching comparison adds 1 to the sum.
int load_cases_of(Editor& editor, const Action* a) {
    int n = 0;
    for (const LoadCase& c : editor.load_model.load_cases) n += c.action == a && c.number < kImperfectionBase;
    return n;
}

// The foreground is set to red before the label is drawn.
void red_label(const InfoPanel& p, int x, int y, const std::string& utf8) {
    vw::pxFgc_(palette::red);
    label(p, x, y, utf8);
}

// Without an action, shows the summary of load cases, actions and imperfections. The action's
// number is its position plus one, matching the tree's numbering.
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
    // Type 0 to 3 indexes kTypes. The category line is added only for variable actions, where
    // category 1 to 6 maps to kCategories[0] to kCategories[5].
    value(p, 120, 75, a->type >= 0 && a->type <= 3 ? kTypes[a->type] : "???");
    if (a->type == variable && a->category >= 1 && a->category <= 6) value(p, 120, 90, kCategories[a->category - 1]);
    const int n = load_cases_of(editor, a);
    // No load cases is shown as a warning in red, one gets the singular wording and more get the
    // count.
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
    // Numbers above kLastLoadCaseNumber are treated as imperfections, and their title number has
    // kImperfectionBase subtracted.
    const bool imperfection = c.number > kLastLoadCaseNumber;
    title(p, imperfection ? format_text("Imperfektion %d", c.number - kImperfectionBase)
                          : format_text("Lastfall %d", c.number));
    label(p, 25, 55, "Bezeichnung:");
    bytes_value(p, 120, 55, c.name.data());
    const int pictures = count_pictures_of(editor, c.number);
    if (imperfection) {
        label(p, 25, 75, "Typ:");
        // An imperfection that is not manual shows only its type line and returns before any
        // picture count is drawn.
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
    // A positive group is an alternative group shown as a letter, so group 3 gives "C". Its name
    // is read only when group is at most kAltGroupCount, which keeps the index inside
    // alt_group_names.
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
        // The summary adds up the extremisations and collectives of every design check before
        // drawing the three count lines.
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
    // When no type is found for the check, the two type lines stay empty and the rest of the box
    // is drawn as usual.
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
    // One function serves both kinds of combination. is_collective picks the wording, and
    // rows_are_actions decides whether row_count is labelled as actions or as load cases.
    title(p, format_text(c.is_collective ? "Lastkollektiv %d" : "Extremierung %d", c.number));
    label(p, 25, 55, "Bezeichnung:");
    bytes_value(p, 120, 55, c.name.c_str());
    label(p, 25, 75, c.is_collective ? "Das Lastkollektiv enthält" : "Die Extremierung enthält");
    value(p, 25, 90, format_text(c.rows_are_actions ? "%d Einwirkungen" : "%d Lastfälle", c.row_count()));
}

}  // namespace

// The frame is drawn with area style 4 over the panel's full rectangle.
void info_panel_frame(const InfoPanel& p) { vw::Draw_Funny_Area_to_PS_({p.left, p.top, p.right, p.bottom}, 4); }

void draw_item_info(Editor& editor, const InfoPanel& p, const TreeItem& item) {
    // The panel frame is drawn before the box's text so the text lands on top of it.
    info_panel_frame(p);
    switch (item.type) {
        // The heading items carry no object, and none of their cases reads item.data. The node and
        // action cases pass the pointer on as it is, and their functions handle null.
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
        // Every type not listed here, extremisations and collectives among them, is read as a
        // Combination.
        default: show_combination_info(p, *static_cast<const Combination*>(item.data)); break;
    }
}

}  // namespace editor::sheets
