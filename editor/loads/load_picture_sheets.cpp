/*
 * Builds and runs the property sheets for load pictures. Each load kind maps to a title, a picture
 * file and a list of number fields, and one shared routine draws the sheet, edits copies of the
 * values and writes them back only on confirm. The per-kind entry points and edit_load_picture all
 * lead to that routine. create_load_pictures fills a fresh template record through the sheet,
 * places it on the first target and copies it onto each further selected beam or node.
 * edit_selected_load_pictures edits the clicked picture, or else the first selected one, and
 * copies the result onto the other selected pictures of the same node or beam class.
 * Snow-direction flips bracket each edit.
 */
#include "editor/loads/load_picture_sheets.h"

#include <string>
#include <vector>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "editor/sheets/entry.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::loads {

namespace vw = platform::vemowin;
using common::cp850;
using model::LoadPicture;

namespace {

// These are the button codes returned by Edit_Prop_Sheet_. The help code keeps the sheet open, and
// any code other than the confirm code counts as cancel.
constexpr int kCancelCode = 1, kConfirmCode = 2, kHelpCode = 3;
constexpr int kSheetWidth = 300, kSheetHeight = 250;

// One number field of a sheet; a raw label holds bytes of the raster font as they stand.
struct Field {
    const char* label;
    bool raw_label;
    const char* unit;
    const char* name;
    int value;  // index into the record's values
};

// Holds everything run_kind_sheet needs for one kind: its title, the picture drawn in the panel,
// whether float fields use the auto edit mode, and the fields in drawing order. An empty field
// list means the kind has no sheet.
struct KindSheet {
    const char* title;
    const char* picture;
    bool auto_edit;
    std::vector<Field> fields;
};

// The coefficient's unit is "10" with a raised "-5" and "/K"; the field list marks it "10^".
constexpr const char* kCoefficientUnit = "10^";

// Maps a kind to its sheet. Each field's value index says where in the record's values it is read
// and written; the trapezoid's length field is index 2, which run_kind_sheet presets. Unknown
// kinds get the empty sheet.
KindSheet sheet_of(int kind) {
    switch (kind) {
        case model::triangle_rising:
            return {"DREIECKSLAST (RECHTS)", "TIKOL_QR.RPC", false, {{"q=", false, "kN/m", "q", 0}}};
        case model::triangle_falling:
            return {"DREIECKSLAST (LINKS)", "TIKOL_QL.RPC", false, {{"q=", false, "kN/m", "q", 0}}};
        case model::uniform_load: return {"GLEICHSTRECKENLAST", "TIKOL_Q0.RPC", false, {{"q=", false, "kN/m", "q", 0}}};
        case model::trapezoid_load:
            return {"TRAPEZLAST",
                    "TIKOL_QT.RPC",
                    true,
                    {{"a =", false, "m", "a", 0},
                     {"ql=", false, "kN/m", "ql", 1},
                     {"l =", false, "m", "l", 2},
                     {"qr=", false, "kN/m", "qr", 3}}};
        case model::point_load:
            return {"EINZELLAST", "TIKOL_P.RPC", true, {{"a =", false, "m", "a", 0}, {"P =", false, "kN", "P", 1}}};
        case model::point_moment:
            return {"EINZELMOMENT", "TIKOL_M.RPC", true, {{"a =", false, "m", "a", 0}, {"M =", false, "kNm", "M", 1}}};
        case model::inclination: return {"SCHIEFSTELLUNG", "TIKOL_CH.RPC", false, {{"\xE8=", true, "%", "phi", 0}}};
        case model::pre_curvature: return {"VORVERFORMUNG", "TIKOL_W0.RPC", false, {{"w0", false, "mm", "w0", 0}}};
        case model::self_weight: return {"EIGENGEWICHT", "TIKOL_EG.RPC", false, {{"\xE2=", true, "kN/m3", "gamma", 0}}};
        case model::temperature_load:
            return {"TEMPERATURLAST",
                    "TIKOL_TM.RPC",
                    true,
                    {{"to", false, "K", "to", 0},
                     {"tu", false, "K", "tu", 1},
                     {"h", false, "m", "h", 2},
                     {"\xE0t", true, kCoefficientUnit, "alpha_t", 3}}};
        case model::node_load:
            return {"KNOTENLAST",
                    "TIKOL_ND.RPC",
                    true,
                    {{"PX=", false, "kN", "PX", 0}, {"PZ=", false, "kN", "PZ", 1}, {"MY=", false, "kNm", "MY", 2}}};
        case model::support_settlement:
            return {
                "STÜTZENVERFORMUNG",
                "TIKOL_ST.RPC",
                true,
                {{"VX=", false, "mm", "VX", 0}, {"VZ=", false, "mm", "VZ", 1}, {"\xE8Y=", true, "mm/m", "phi_y", 2}}};
        default: return {"", "", false, {}};
    }
}

int count_selected(model::Editor& editor, int pick_kind) {
    return static_cast<int>(model::selected_objects(editor, pick_kind).size());
}

// The centred line under the heading.
std::string information_line(model::Editor& editor, int mode, const LoadPicture& p) {
    const bool node = model::is_node_kind(p.kind);
    const bool short_kind = p.kind <= model::point_moment;
    // In edit mode the line names the individual picture's node or beam, or else counts the
    // selected load pictures. In create mode it names the open sheet's node or beam, or else
    // counts the selected nodes or beams of the kind's class.
    if (mode == kEditMode) {
        if (editor.load_model.individual_load_picture)
            return model::format_text(
                node ? "individuelles Lastbild auf Knoten %d" : "individuelles Lastbild auf Stab %d", p.object);
        const int n = count_selected(editor, model::load_picture_pick_kind(editor));
        // A count of 0 gives the same singular text as 1. short_kind chooses the wording with the
        // numeral instead of the word.
        if (n <= 1) return short_kind && !node ? "Es ist 1 Lastbild ausgewählt." : "Es ist ein Lastbild ausgewählt.";
        return model::format_text("Es sind %d Lastbilder ausgewählt.", n);
    }
    if (node && editor.sheet_node) return model::format_text("Individuell auf Knoten %d.", editor.sheet_node->number);
    if (!node && editor.sheet_beam) return model::format_text("Individuell auf Stab %d.", editor.sheet_beam->number);
    const int n = count_selected(editor, node ? model::node_pick_kind(editor) : model::beam_pick_kind(editor));
    if (node) return n <= 1 ? "Es ist ein Knoten ausgewählt." : model::format_text("Es sind %d Knoten ausgewählt.", n);
    if (n <= 1) return short_kind ? "Es ist 1 Stab ausgewählt." : "Es ist ein Stab ausgewählt.";
    return model::format_text("Es sind %d Stäbe ausgewählt.", n);
}

// The beam whose length the trapezoid sheet shows.
const model::Beam* trapezoid_beam(model::Editor& editor, int mode, const LoadPicture& p) {
    // Edit mode uses the beam the picture sits on. Create mode uses the open beam sheet, or else
    // the first selected beam, which may be null.
    if (mode == kEditMode) return model::find_beam_by_number(editor, p.object);
    if (editor.sheet_beam) return editor.sheet_beam;
    return static_cast<const model::Beam*>(model::first_selected_object(editor, model::beam_pick_kind(editor)));
}

// The beam length is shown and preset only when this holds; a null beam, or one missing either
// node, gives false.
bool has_both_nodes(const model::Beam* b) { return b && b->start_node && b->end_node; }

// Converts between the radio value 1..3 and the letters G, S and W. Any letter other than S or W
// maps to 1, so only G, S and W survive a round trip unchanged.
int effect_choice(char letter) { return letter == 'S' ? 2 : letter == 'W' ? 3 : 1; }
char effect_letter(int choice) { return choice == 2 ? 'S' : choice == 3 ? 'W' : 'G'; }

// The coefficient unit is drawn as three pieces, with "-5" shifted 14 pixels right and raised 5.
// Any other unit is drawn as a single text.
void add_unit(int x, int y, const char* unit) {
    if (std::string(unit) != kCoefficientUnit) {
        vw::Draw_Funny_Text_to_PS_(x, y, unit);
        return;
    }
    vw::Draw_Funny_Text_to_PS_(x, y, "10");
    vw::Draw_Funny_Text_to_PS_(x + 14, y - 5, "-5");
    vw::Draw_Funny_Text_to_PS_(x + 28, y, "/K");
}

// Runs the sheet of the kind on the template; 1 when confirmed.
int run_kind_sheet(model::Editor& editor, int mode, LoadPicture& p) {
    const KindSheet k = sheet_of(p.kind);
    // A kind without fields has no sheet, so the function returns 0 before drawing anything.
    if (k.fields.empty()) return 0;
    const char* help = mode == kEditMode ? "_EDIT_LPCT" : "_CREATE_LPCT";
    // The sheet edits this copy. p changes only after confirm, and then only at the fields'
    // indices.
    std::vector<double> values(p.values.begin(), p.values.end());
    // Create mode starts from zeros but keeps the record's value count.
    if (mode == kCreateMode) values.assign(values.size(), 0.0);
    const model::Beam* beam = p.kind == model::trapezoid_load ? trapezoid_beam(editor, mode, p) : nullptr;
    // A new trapezoid's length field starts as the beam length, or 0 when the beam or either of
    // its nodes is missing.
    if (mode == kCreateMode && p.kind == model::trapezoid_load)
        values[2] = has_both_nodes(beam) ? model::beam_length(beam) : 0;
    // New pictures start on choice 1, which stores letter G.
    int effect = mode == kEditMode ? effect_choice(p.effect[0]) : 1;
    view::draw_panel_picture(editor, k.picture);
    const vw::Rect r = sheets::centred_rect(kSheetWidth, kSheetHeight);
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, cp850(k.title).c_str());
    vw::Add_Help_to_PS_(help);
    vw::Set_Prop_Sheet_Edit_Float_Auto_Mode_(k.auto_edit);
    sheets::sheet_text(r.x1 + 10, r.y1 + 36,
                       mode == kEditMode ? "EIGENSCHAFTEN BESTEHENDER LASTBILDER" : "ERZEUGUNG NEUER LASTBILDER");
    const std::string info = information_line(editor, mode, p);
    // Centres the line at 3 pixels per half-character. For example, a 30-character line starts at
    // x1 + 150 - 90 = x1 + 60.
    sheets::sheet_text(r.x1 + kSheetWidth / 2 - 3 * static_cast<int>(info.size()), r.y1 + 52, info);
    // Rows stack downward: the type row takes 26 pixels and each field takes 24.
    int y = r.y1 + 66;
    if (model::has_effect_letter(p.kind)) {
        sheets::sheet_text(r.x1 + 20, y + 12, "Typ:");
        const char* letters[] = {"G", "S", "W"};
        // The three buttons share &effect and set it to 1, 2 or 3.
        for (int i = 0; i < 3; ++i)
            vw::Add_Alternativ_Button_to_PS_({r.x1 + 70 + i * 40, y, r.x1 + 100 + i * 40, y + 16},
                                             {letters[i], "", -1, ""}, &effect, i + 1, 0, 1);
        y += 26;
    }
    for (const Field& f : k.fields) {
        // Raw labels are drawn as their bytes stand; all other labels pass through cp850 first.
        vw::Draw_Funny_Text_to_PS_(r.x1 + 20, y + 12, f.raw_label ? f.label : cp850(f.label).c_str());
        vw::Name_PS_Item_(vw::Add_Float_to_PS_({r.x1 + 70, y, r.x1 + 150, y + 16},
                                               &values[static_cast<std::size_t>(f.value)], "%8.3f", 0, 1),
                          f.name);
        add_unit(r.x1 + 156, y + 12, f.unit);
        y += 24;
    }
    // The length readout appears only for a trapezoid whose beam has both nodes, matching the
    // preset above.
    if (p.kind == model::trapezoid_load && has_both_nodes(beam)) {
        sheets::sheet_text(r.x1 + 200, r.y1 + 92, "Stablänge");
        vw::Draw_Funny_Text_to_PS_(r.x1 + 200, r.y1 + 106,
                                   model::format_text("%.3f m", model::beam_length(beam)).c_str(), true);
    }
    sheets::add_text_button({r.x1 + 10, r.y2 - 32, r.x1 + 90, r.y2 - 8}, "abbrechen", kCancelCode);
    sheets::add_text_button({r.x1 + 110, r.y2 - 32, r.x1 + 170, r.y2 - 8}, "Hilfe", kHelpCode);
    sheets::add_text_button({r.x2 - 90, r.y2 - 32, r.x2 - 10, r.y2 - 8}, "bestätigen", kConfirmCode);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    while ((code = vw::Edit_Prop_Sheet_()) == kHelpCode) vw::Helpview_(help);
    // The sheet is undefined and the panel cleared on every exit, before the confirm check.
    vw::Undefine_Prop_Sheet_();
    view::clear_picture_panel(editor);
    if (code != kConfirmCode) return 0;
    // The effect is stored as its letter followed by a terminating zero.
    if (model::has_effect_letter(p.kind)) p.effect = {effect_letter(effect), '\0'};
    for (const Field& f : k.fields)
        p.values[static_cast<std::size_t>(f.value)] = values[static_cast<std::size_t>(f.value)];
    return 1;
}

// The target of a creation: the open sheet's object, else the first selected one.
int first_target_number(model::Editor& editor, bool node) {
    // An open node or beam sheet wins over the selection. The function returns -1 when there is
    // neither, which create_load_pictures treats as having no target.
    if (node && editor.sheet_node) return editor.sheet_node->number;
    if (!node && editor.sheet_beam) return editor.sheet_beam->number;
    void* o =
        model::first_selected_object(editor, node ? model::node_pick_kind(editor) : model::beam_pick_kind(editor));
    if (!o) return -1;
    return node ? static_cast<model::Node*>(o)->number : static_cast<model::Beam*>(o)->number;
}

std::vector<int> further_target_numbers(model::Editor& editor, bool node) {
    std::vector<int> out;
    // With an open sheet, only that object receives the load, so no further targets are returned.
    if ((node && editor.sheet_node) || (!node && editor.sheet_beam)) return out;
    for (void* o :
         model::selected_objects(editor, node ? model::node_pick_kind(editor) : model::beam_pick_kind(editor)))
        out.push_back(node ? static_cast<model::Node*>(o)->number : static_cast<model::Beam*>(o)->number);
    // The first selected entry is dropped because the template record takes the first target.
    if (!out.empty()) out.erase(out.begin());
    return out;
}

// Copies kind, effect and values but not the object or load case, which callers set or keep
// themselves.
void take_over(LoadPicture& to, const LoadPicture& from) {
    to.kind = from.kind;
    to.effect = from.effect;
    to.values = from.values;
}

// Returns true when both pictures are node loads or both are beam loads. Edits are copied only
// within one class, since the two classes have different sheets.
bool same_class(const LoadPicture& a, const LoadPicture& b) {
    return model::is_node_kind(a.kind) == model::is_node_kind(b.kind);
}

}  // namespace

// These are thin per-kind entry points that all share run_kind_sheet. The self-weight and node
// entries return 0 for kinds outside their own sheets.
int edit_line_load(model::Editor& editor, int mode, LoadPicture& p) { return run_kind_sheet(editor, mode, p); }
int edit_trapezoid_load(model::Editor& editor, int mode, LoadPicture& p) { return run_kind_sheet(editor, mode, p); }
int edit_point_load(model::Editor& editor, int mode, LoadPicture& p) { return run_kind_sheet(editor, mode, p); }
int edit_point_moment(model::Editor& editor, int mode, LoadPicture& p) { return run_kind_sheet(editor, mode, p); }
int edit_self_weight_load(model::Editor& editor, int mode, LoadPicture& p) {
    return p.kind == model::inclination || p.kind == model::self_weight ? run_kind_sheet(editor, mode, p) : 0;
}
int edit_precurvature_load(model::Editor& editor, int mode, LoadPicture& p) { return run_kind_sheet(editor, mode, p); }
int edit_temperature_load(model::Editor& editor, int mode, LoadPicture& p) { return run_kind_sheet(editor, mode, p); }
int edit_node_load(model::Editor& editor, int mode, LoadPicture& p) {
    return model::is_node_kind(p.kind) ? run_kind_sheet(editor, mode, p) : 0;
}

// Dispatches by kind; any kind not listed returns 0, just as a cancel would.
int edit_load_picture(model::Editor& editor, int mode, LoadPicture& p) {
    switch (p.kind) {
        case model::triangle_rising:
        case model::triangle_falling:
        case model::uniform_load: return edit_line_load(editor, mode, p);
        case model::trapezoid_load: return edit_trapezoid_load(editor, mode, p);
        case model::point_load: return edit_point_load(editor, mode, p);
        case model::point_moment: return edit_point_moment(editor, mode, p);
        case model::inclination:
        case model::self_weight: return edit_self_weight_load(editor, mode, p);
        case model::pre_curvature: return edit_precurvature_load(editor, mode, p);
        case model::temperature_load: return edit_temperature_load(editor, mode, p);
        case model::node_load:
        case model::support_settlement: return edit_node_load(editor, mode, p);
        default: return 0;
    }
}

void create_load_pictures(model::Editor& editor, int kind) {
    // Kinds outside 1..kLoadKindCount are ignored, and no record is created for them.
    if (kind < 1 || kind > model::kLoadKindCount) return;
    // This record is the template: the sheet fills it, and it then becomes the load on the first
    // target.
    LoadPicture* t = model::new_load_picture(editor);
    t->kind = kind;
    const bool node = model::is_node_kind(kind);
    // The target is looked up only after confirm; a cancel gives -1.
    const int target = edit_load_picture(editor, kCreateMode, *t) ? first_target_number(editor, node) : -1;
    if (target < 0) {
        // Cancelled (or, against the menus' conditions, nothing to put the load on).
        model::unlink_load_picture(editor, t);
        // The count is redrawn after the template has been unlinked.
        view::draw_load_picture_count(editor);
        return;
    }
    const model::Frame& f = editor.frame;
    t->object = target;
    // The mode flag multiplies kImperfectionBase, so with mode 0 the load case is simply the
    // current load case number.
    t->load_case = f.imperfection_mode * model::kImperfectionBase + f.current_load_case_number;
    // Each further target gets its own record with the template's kind, effect, values and load
    // case.
    for (int number : further_target_numbers(editor, node)) {
        LoadPicture* p = model::new_load_picture(editor);
        take_over(*p, *t);
        p->object = number;
        p->load_case = t->load_case;
        // The values were typed as shown; for this record's own beam they are stored by the
        // sign rule.
        model::flip_snow_load_direction(editor, *p);
    }
    // The template is flipped last, after its values have been copied, so each copy starts from
    // the typed values.
    model::flip_snow_load_direction(editor, *t);
    view::redraw_view(editor);
    view::draw_load_picture_count(editor);
}

void edit_selected_load_pictures(model::Editor& editor) {
    // A clicked picture takes precedence over the selection and is then the only picture edited.
    LoadPicture* individual = editor.load_model.individual_load_picture;
    LoadPicture* t =
        individual
            ? individual
            : static_cast<LoadPicture*>(model::first_selected_object(editor, model::load_picture_pick_kind(editor)));
    if (!t) return;
    // Flips t to the shown form for the sheet; on cancel, the second flip returns t to its stored
    // form.
    model::flip_snow_load_direction(editor, *t);
    if (!edit_load_picture(editor, kEditMode, *t)) {
        model::flip_snow_load_direction(editor, *t);
        return;
    }
    // Copying to the other selected pictures happens only for a selection edit, never for a single
    // clicked picture.
    if (!individual)
        for (void* o : model::selected_objects(editor, model::load_picture_pick_kind(editor))) {
            LoadPicture* p = static_cast<LoadPicture*>(o);
            if (p == t || !same_class(*p, *t)) continue;
            take_over(*p, *t);
            model::flip_snow_load_direction(editor, *p);
        }
    // t is flipped back only after it has been copied, so every copy received the typed values and
    // was flipped on its own.
    model::flip_snow_load_direction(editor, *t);
    view::redraw_view(editor);
}

void edit_clicked_load_picture(model::Editor& editor, LoadPicture& picture) {
    // The pointer is set for the length of the edit so that the edit and its information line use
    // this picture alone. It is cleared afterwards so later edits go back to the selection.
    editor.load_model.individual_load_picture = &picture;
    // The whole-window viewport is pushed around the edit and popped once the edit returns.
    view::push_viewport(editor, view::kWholeWindow);
    edit_selected_load_pictures(editor);
    view::pop_viewport(editor);
    editor.load_model.individual_load_picture = nullptr;
}

}  // namespace editor::loads
