/*
 * Runs the sheet that opens when a beam is double-clicked and the individual beam properties
 * sheet. edit_beam_double_click records the beam as editor.sheet_beam, narrows the screen base and
 * runs run_beam_sheet's loop. Property, section, hinge, design and help buttons are handled there
 * and keep the sheet open; the modelling buttons run the operation sheets, and a nonzero result
 * closes the sheet. finish_beam_sheet then does the follow-up for that code (deleting, creating a
 * load picture, picking a detached end, or redrawing). Changing the beam number goes through
 * resolve_beam_renumbering, which asks what to do with load pictures still naming the old number.
 */
#include "editor/sheets/beam_sheets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "editor/sheets/beam_operation_sheets.h"
#include "editor/sheets/hinges.h"
#include "editor/sheets/sheet_helpers.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;
using namespace view;

namespace vw = platform::vemowin;
using common::cp850;

namespace {

// Codes returned by the beam sheet's buttons; the modelling codes are also what finish_beam_sheet
// switches on.
enum BeamSheetCode {
    section_code = 22,
    hinges_code = 24,
    design_code = 25,
    properties_code = 30,
    new_load_code = 31,
    detach_code = 32,
    length_code = 33,
    move_code = 34,
    reverse_code = 35,
    divide_code = 36,
    beam_end_code = 43,
    beam_help_code = 44,
    delete_beam_code = 45,
};
constexpr int kBeamSheetWidth = 243, kBeamSheetHeight = 285;
constexpr int kButtonColumn = 125;  // the main window's button column stays visible
// Codes of the individual properties sheet.
constexpr int kCancelCode = 1, kConfirmCode = 2, kHelpCode = 9;

// Membership in a beam chain disables detaching, dividing and deleting on the beam sheet.
bool is_chain_member(const Beam& b) { return b.group && b.group->kind == beam_chain; }

// The one place the section button reaches the section chooser (on `sheet_beam`).
void open_section_chooser(Editor& editor) {
    run_upper_sheet(editor, editor.sheets_above.sections.choose_cross_section);
}

// The design sheet gets a list holding just this beam; DesignSheet::none opens nothing.
void open_design_sheet(Editor& editor, Beam& beam) {
    const std::vector<Beam*> one = {&beam};
    const UpperSheets& u = editor.sheets_above.upper;
    switch (design_sheet_for(editor.settings.mode_index, beam.material)) {
        case DesignSheet::steel: run_upper_sheet(editor, u.edit_steel_design_options, one); return;
        case DesignSheet::timber: run_upper_sheet(editor, u.edit_timber_design_options, one); return;
        case DesignSheet::concrete: run_upper_sheet(editor, u.edit_concrete_design_params, one); return;
        case DesignSheet::none: return;
    }
}

// The group name is trimmed and quoted, giving for example: in Gruppe "G1".
std::string group_line(const Beam& b) {
    if (!b.group) return "(ohne Gruppenzuordnung)";
    const std::string name(trimmed(std::string_view(b.group->name.data())));
    return std::string(is_chain_member(b) ? "in Stabzug" : "in Gruppe") + " \"" + name + "\"";
}

// The information area above the button bars, drawn directly so it can be renewed.
struct InfoArea {
    vw::Rect r;
    void draw(Editor& editor, const Beam& b) const {
        push_viewport(editor, kWholeWindow);
        vw::pxFgc_(vw::_MENUE_CI);
        vw::pxRect_(r.x1, r.y1, r.x2, r.y2);
        vw::pxFgc_(vw::_BLACK_CI);
        const std::string lines[] = {
            format_text("STAB %d", b.number),
            group_line(b),
            format_text("Anf.-Knoten:%5d", b.start_node_number),
            format_text("Endknoten:%5d", b.end_node_number),
            format_text("Länge:%8.3f m", beam_length(&b)),
        };
        int y = r.y1 + 12;
        for (const std::string& line : lines) {
            const std::string text = cp850(line);
            vw::pxText_(r.x1 + 6, y, text.c_str(), static_cast<int>(text.size()));
            y += 12;
        }
        pop_viewport(editor);
    }
};

struct BeamSheet {
    Beam* beam = nullptr;
    InfoArea info;
    // Item handle of the design button, filled by add_bars and used by decide_design_button.
    int design_item = 0;
};

// Property buttons use pictures 0 to 4 of beambuts.bmp, modelling buttons 5 to 9 and the delete
// button picture 10, all from one running index.
void add_bars(BeamSheet& s, const vw::Rect& r) {
    const bool chain = is_chain_member(*s.beam);
    struct Bar {
        int code;
        const char* comment;
        bool active;
    };
    const Bar properties[] = {
        {properties_code, "individuelle\nStabeigenschaften", true},
        {section_code, "Querschnittsangaben", true},
        {hinges_code, "Gelenkangaben", true},
        {design_code, "Bemessungsparameter\nNachweisoptionen", true},
        {new_load_code, "Lastbild erzeugen", true},
    };
    const Bar modelling[] = {
        {reverse_code, "Stabrichtung wechseln", true}, {detach_code, "von Knoten lösen", !chain},
        {length_code, "Stablänge ändern", true},       {move_code, "Stab verschieben", true},
        {divide_code, "Stab unterteilen", !chain},
    };
    sheet_text(r.x1 + 10, r.y1 + 110, "E I G E N S C H A F T E N");
    int index = 0;
    for (const Bar& b : properties) {
        const int x = r.x1 + 10 + index * 36;
        const int item = add_picture_button({x, r.y1 + 116, x + 32, r.y1 + 148}, "beambuts.bmp", index, b.comment,
                                            b.code, activity(b.active));
        if (b.code == design_code) s.design_item = item;
        ++index;
    }
    sheet_text(r.x1 + 10, r.y1 + 166, "M O D E L L I E R E N");
    for (const Bar& b : modelling) {
        // The index continues from 5, so index - 5 restarts the modelling row at the left edge.
        const int x = r.x1 + 10 + (index - 5) * 36;
        add_picture_button({x, r.y1 + 172, x + 32, r.y1 + 204}, "beambuts.bmp", index, b.comment, b.code,
                           activity(b.active));
        ++index;
    }
    add_picture_button({r.x1 + 10, r.y2 - 36, r.x1 + 42, r.y2 - 8}, "beambuts.bmp", index, "Stab löschen",
                       delete_beam_code, activity(!chain));
    add_text_button({r.x1 + 90, r.y2 - 32, r.x1 + 150, r.y2 - 8}, "Hilfe", beam_help_code);
    add_text_button({r.x2 - 80, r.y2 - 32, r.x2 - 10, r.y2 - 8}, "Ende", beam_end_code);
}

// Enables the design button only when some design sheet exists for the current mode and the beam's
// material.
void decide_design_button(Editor& editor, const BeamSheet& s) {
    vw::Change_Activity_PS_(
        s.design_item, activity(design_sheet_for(editor.settings.mode_index, s.beam->material) != DesignSheet::none));
}

// The result of a modelling code; 0 keeps the sheet open.
struct Ending {
    int code = 0;
    int result = 0;  // of the operation (the delete answer, the detached end, the load kind)
};

// A result of 0 means the operation did nothing and the beam sheet stays open; an unknown code
// also gives 0.
int run_operation(Editor& editor, int code, Beam& beam) {
    switch (code) {
        case new_load_code: return choose_new_load_kind(editor, beam.number);
        case reverse_code: return switch_beam_direction(editor, beam);
        case detach_code: return choose_end_to_detach(editor, beam);
        case length_code: return change_beam_length(editor, beam);
        case move_code: return move_beam(editor, beam);
        case divide_code: return divide_beam(editor, beam);
        case delete_beam_code: return ask_delete_beam(beam.number);
        default: return 0;
    }
}

Ending run_beam_sheet(Editor& editor, BeamSheet& s, SheetCentre& centre) {
    Beam& beam = *s.beam;
    const vw::Rect r = centre.rect(kBeamSheetWidth, kBeamSheetHeight);
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, "STABEIGENSCHAFTEN");
    vw::Add_Help_to_PS_("DOUBCLCK_BEAM");
    vw::Add_Picture_to_PS_({r.x1 + 4, r.y1 + 24, r.x2 - 4, r.y2 - 40}, "indvbeam.bmp", vw::kGrey192Rgb);
    // The info area is placed before the bars are added and drawn after activation so that it
    // shows over the sheet.
    s.info = InfoArea{{r.x1 + 8, r.y1 + 26, r.x2 - 8, r.y1 + 96}};
    add_bars(s, r);
    decide_design_button(editor, s);
    vw::Activate_Prop_Sheet_();
    s.info.draw(editor, beam);
    for (;;) {
        const int code = vw::Edit_Prop_Sheet_();
        switch (code) {
            case properties_code:
                edit_beam_properties(editor);
                s.info.draw(editor, beam);
                continue;
            case section_code:
                open_section_chooser(editor);
                // The section chooser can change the beam's material, so the design button is
                // decided again.
                decide_design_button(editor, s);
                continue;
            case hinges_code: edit_hinges(editor); continue;
            case design_code: open_design_sheet(editor, beam); continue;
            case beam_help_code: vw::Helpview_("DOUBCLCK_BEAM"); continue;
            case beam_end_code: return {beam_end_code, 0};
            default: break;
        }
        // Any code not handled above goes to the operations; a nonzero result closes the sheet
        // with that code, zero only repaints the info area.
        const int result = run_operation(editor, code, beam);
        if (result != 0) return {code, result};
        s.info.draw(editor, beam);
    }
}

void renew_view_after_sheet(Editor& editor) {
    compute_model_extents(editor);
    redraw_view(editor);
}

// Code 32: the beam leaves the list while the user picks its new end, so that it is neither
// drawn nor picked; then it goes back to its place.
void pick_detached_end(Editor& editor, Beam& beam, int end) {
    // The successor is remembered so the beam goes back to the same position in the list.
    Beam* after = beam.next;
    editor.model.beams.unlink(&beam);
    redraw_view(editor);
    pick_new_end_node(editor, beam, end);
    editor.model.beams.insert_before(after, &beam);
    redraw_view(editor);
}

// Delete returns 0, every other ending returns 1. Each branch clears sheet_beam, on delete only
// after the beam is discarded.
int finish_beam_sheet(Editor& editor, Beam* beam, const Ending& e) {
    switch (e.code) {
        case delete_beam_code:
            discard_beam(editor, beam, e.result == 2);
            editor.sheet_beam = nullptr;
            draw_load_picture_count(editor);
            compute_model_extents(editor);
            redraw_view(editor);
            return 0;
        case new_load_code:
            // The chosen load-picture kind is handed to the load-picture creation sheet.
            run_upper_sheet(editor, editor.sheets_above.upper.create_load_pictures, e.result);
            editor.sheet_beam = nullptr;
            return 1;
        case detach_code:
            editor.sheet_beam = nullptr;
            pick_detached_end(editor, *beam, e.result);
            return 1;
        default:
            editor.sheet_beam = nullptr;
            renew_view_after_sheet(editor);
            return 1;
    }
}

// Fields of the individual properties.
struct BeamFields {
    // The float fields edit doubles; the node and beam numbers are truncated back to integers when
    // taken.
    double number = 0, start = 0, end = 0, xa = 0, xe = 0, cb = 0, bu = 0;
};

bool run_properties_sheet(BeamFields& f) {
    constexpr int kWidth = 269, kHeight = 289;
    const vw::Rect r = centred_rect(kWidth, kHeight);
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, "INDIV. STABEIGENSCHAFTEN");
    vw::Add_Help_to_PS_("_INDIV_BEAM_PROPS");
    vw::Set_Prop_Sheet_Edit_Float_Auto_Mode_(true);
    struct Field {
        const char* label;
        const char* format;
        const char* unit;
        const char* name;
        double* value;
    };
    const Field fields[] = {
        {"Stabnummer:", "%5.0f", "-", "number", &f.number}, {"Anf-Knoten:", "%5.0f", "-", "start_node", &f.start},
        {"Endknoten :", "%5.0f", "-", "end_node", &f.end},  {"        xa:", "%8.3f", "m", "xa", &f.xa},
        {"        xe:", "%8.3f", "m", "xe", &f.xe},         {"        Cb:", "%8.0f", "kN/m3", "cb", &f.cb},
        {"        bu:", "%5.2f", "m", "bu", &f.bu},
    };
    int y = r.y1 + 36;
    for (const Field& field : fields) {
        // Group labels are drawn to the left of the first eccentricity and the bedding fields.
        if (field.value == &f.xa) sheet_text(r.x1 + 10, y + 12, "Ausmitten");
        if (field.value == &f.cb) {
            sheet_text(r.x1 + 10, y + 6, "elast.");
            sheet_text(r.x1 + 10, y + 18, "Bettung");
        }
        sheet_text(r.x1 + 60, y + 12, field.label);
        vw::Name_PS_Item_(vw::Add_Float_to_PS_({r.x1 + 150, y, r.x1 + 220, y + 16}, field.value, field.format, 0, 1),
                          field.name);
        sheet_text(r.x1 + 226, y + 12, field.unit);
        y += 28;
    }
    add_text_button({r.x1 + 10, r.y2 - 32, r.x1 + 90, r.y2 - 8}, "abbrechen", kCancelCode);
    add_text_button({r.x1 + 100, r.y2 - 32, r.x1 + 160, r.y2 - 8}, "Hilfe", kHelpCode);
    add_text_button({r.x2 - 90, r.y2 - 32, r.x2 - 10, r.y2 - 8}, "bestätigen", kConfirmCode);
    vw::Activate_Prop_Sheet_();
    vw::msStCu_(r.x1 + 50, r.y2 - 20);
    int code = 0;
    while ((code = vw::Edit_Prop_Sheet_()) == kHelpCode) vw::Helpview_("_INDIV_BEAM_PROPS");
    vw::Undefine_Prop_Sheet_();
    return code == kConfirmCode;
}

// Called only when at least one node is missing; names both numbers when neither node exists,
// otherwise the number of the one that is missing.
void warn_missing_nodes(const Beam& b) {
    std::string last;
    if (!b.start_node && !b.end_node)
        last = format_text("Angaben zu den Knoten %d und %d", b.start_node_number, b.end_node_number);
    else
        last = format_text("Angaben zum Knoten %d", b.start_node ? b.end_node_number : b.start_node_number);
    vw::Init_Message_();
    vw::Fill_Message_("Warnung:");
    vw::Fill_Message_("In der Knotentabelle existieren keine");
    vw::Fill_Message_(last.c_str());
    vw::Draw_Message_();
}

void take_beam_fields(Editor& editor, Beam& b, const BeamFields& f) {
    // The number is resolved first, since it may ask about load pictures or take the change back.
    b.number = resolve_beam_renumbering(editor, b.number, truncated_number(f.number));
    b.start_node_number = truncated_number(f.start);
    b.end_node_number = truncated_number(f.end);
    b.start_node = find_node_by_number(editor, b.start_node_number);
    b.end_node = find_node_by_number(editor, b.end_node_number);
    // Missing nodes only produce a warning: the numbers are kept and the node pointers stay null.
    if (!b.start_node || !b.end_node) warn_missing_nodes(b);
    b.ecc_start = f.xa;
    b.ecc_end = f.xe;
    b.bedding_modulus = f.cb;
    b.bedding_width = f.bu;
}

int count_beam_load_pictures(Editor& editor, int number) {
    int n = 0;
    // Each matching picture adds the bool as 1.
    for (const LoadPicture& p : editor.load_model.load_pictures) n += is_beam_kind(p.kind) && p.object == number;
    return n;
}

// These values are also the codes of the four buttons.
enum RenumberChoice { ignore_loads = 1, redirect_loads = 2, delete_loads = 3, take_back = 4 };

int ask_renumber_choice() {
    const vw::Rect r = centred_rect(369, 319);
    vw::Define_Prop_Sheet_(r.x1, r.y1, r.x2, r.y2, cp850("ÄNDERUNG DER STABNUMMER").c_str());
    sheet_text(r.x1 + 10, r.y1 + 36, "Es existieren ein oder mehrere Lastbilder,");
    sheet_text(r.x1 + 10, r.y1 + 50, "die sich auf die alte Stabnummer beziehen.");
    struct Block {
        std::initializer_list<const char*> lines;
        const char* button;
        int code;
    };
    const Block blocks[] = {
        {{"Sie können die Tatsache igno-", "rieren. In diesem Fall werden", "die o.a. Lastbilder auf einen",
          "aktuell nicht existierenden", "Stab verweisen."},
         "ignorieren",
         ignore_loads},
        {{"Sie können die Lastbilder auf", "die neue Stabnummer umlenken.", "Hierdurch wird der Stab seine",
          "Lasten behalten."},
         " umlenken ",
         redirect_loads},
        {{"Sie können die o. a.", "Lastbilder löschen."}, " löschen  ", delete_loads},
        {{"Sie können die Änderung der", "Stabnummer rückgängig machen."}, "rückgängig", take_back},
    };
    int y = r.y1 + 70;
    for (const Block& b : blocks) {
        add_text_button({r.x1 + 10, y, r.x1 + 100, y + 22}, b.button, b.code);
        int line_y = y + 10;
        for (const char* line : b.lines) {
            sheet_text(r.x1 + 110, line_y, line);
            line_y += 12;
        }
        // The next block starts at least 34 pixels lower, or 4 below its last line: five lines
        // from y + 10 end at y + 70, so the next block starts at y + 74.
        y = std::max(y + 34, line_y + 4);
    }
    vw::Activate_Prop_Sheet_();
    int code = 0;
    // Codes outside 1 to 4 are ignored, so the sheet closes only through one of its four buttons.
    while ((code = vw::Edit_Prop_Sheet_()) < ignore_loads || code > take_back) {}
    vw::Undefine_Prop_Sheet_();
    return code;
}

}  // namespace

// Mode remainders 1 and 2 choose steel or concrete whatever the material, so mode 4 gives steel;
// remainder 0 decides by material, and other materials get none.
DesignSheet design_sheet_for(int mode_index, int material) {
    switch (mode_index % 3) {
        case 1: return DesignSheet::steel;
        case 2: return DesignSheet::concrete;
        default: break;
    }
    switch (material) {
        case steel: return DesignSheet::steel;
        case concrete: return DesignSheet::concrete;
        case timber: return DesignSheet::timber;
        default: return DesignSheet::none;
    }
}

int edit_beam_double_click(Editor& editor, Beam* beam) {
    SheetCentre& centre = editor.centres.get().beam;
    BeamSheet s;
    s.beam = beam;
    editor.sheet_beam = beam;
    show_status_text(editor, format_text("Individuelle Bearbeitung von Stab %d", beam->number).c_str());
    push_viewport(editor, kWholeWindow);
    // The sheet area is narrowed by kButtonColumn so the main window's buttons remain visible, and
    // it is restored to a 5-pixel margin afterwards.
    vw::Set_Prop_Sheet_Screen_Base_(5, 5, vw::_NPIXEL_X - kButtonColumn, vw::_NPIXEL_Y - 12);
    const Ending e = run_beam_sheet(editor, s, centre);
    centre.keep_displacement();
    vw::Undefine_Prop_Sheet_();
    vw::Set_Prop_Sheet_Screen_Base_(5, 5, vw::_NPIXEL_X - 5, vw::_NPIXEL_Y - 5);
    pop_viewport(editor);
    clear_status_text(editor);
    return finish_beam_sheet(editor, beam, e);
}

// Works on sheet_beam when called from the beam sheet, otherwise on the single selected beam; any
// other selection count does nothing. Outside the beam sheet the view is redrawn after confirming.
void edit_beam_properties(Editor& editor) {
    Beam* b = editor.sheet_beam;
    if (!b) {
        const std::vector<Beam*> chosen = selected<Beam>(editor, beam_pick_kind(editor));
        if (chosen.size() != 1) return;
        b = chosen.front();
    }
    BeamFields f{double(b->number),
                 double(b->start_node_number),
                 double(b->end_node_number),
                 b->ecc_start,
                 b->ecc_end,
                 b->bedding_modulus,
                 b->bedding_width};
    if (!run_properties_sheet(f)) return;
    take_beam_fields(editor, *b, f);
    if (!editor.sheet_beam) redraw_view(editor);
}

// Returns the number the beam should get. An equal number returns at once, a number already taken
// gives a warning and is still returned, and without load pictures on the old number no question
// is asked.
int resolve_beam_renumbering(Editor& editor, int old_number, int new_number) {
    if (new_number == old_number) return new_number;
    if (find_beam_by_number(editor, new_number)) {
        show_message(
            {"Warnung:", "Die neu festgelegte Stabnummer", "wurde bereits an einen anderen", "Stab vergeben!"});
        return new_number;
    }
    if (count_beam_load_pictures(editor, old_number) == 0) return new_number;
    switch (ask_renumber_choice()) {
        case redirect_loads:
            for (LoadPicture& p : editor.load_model.load_pictures)
                if (is_beam_kind(p.kind) && p.object == old_number) p.object = new_number;
            return new_number;
        case delete_loads: delete_beam_load_pictures(editor, old_number); return new_number;
        case take_back: return old_number;
        // Ignoring, like any other answer, keeps the new number and leaves the pictures on the old
        // one.
        default: return new_number;
    }
}

}  // namespace editor::sheets
