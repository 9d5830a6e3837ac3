/*
 * Draws the information panel for the current section. The panel's rectangle is cleared first.
 * Then a picture is chosen and an Info is built from title lines, value rows and trailing lines
 * for the section type, and drawn in the small font. The general, typed steel and timber/concrete
 * builders return an Info, or nullopt when the shape has no entry. draw_info lays that Info out,
 * while rolled profiles are drawn directly by draw_profile_info. The area comes from the editor's
 * state, so set_section_info_area must run before draw_section_info.
 */
#include "editor/sections/info_pictures.h"

#include <string>
#include <vector>

#include "editor/model/entry.h"
#include "editor/sections/sections_state.h"
#include "editor/sections/sheet_parts.h"
#include "editor/sections/working_copy.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sections {

namespace {

constexpr int kSmallFont = 4096;
constexpr int kRowStep = 10;
constexpr int kEndColumn = 130;  // from the area's left edge

// One value row: the start value in its format, the end value in the end format.
struct InfoRow {
    // Only the start value goes through format. end_format prints the end value, and only when the
    // section is haunched.
    std::string format;
    EndPair value;
    std::string end_format;
};

// What an info picture shows.
struct Info {
    const char* picture = nullptr;
    std::vector<std::string> title;  // the title as drawn for this section
    std::vector<InfoRow> rows;
    std::vector<std::string> after;  // lines below the rows
};

// A text in the small font, black unless told, in code page 850.
void info_text(int x, int y, std::string_view utf8, int colour = vw::_BLACK_CI) {
    vw::pxFgc_(colour);
    view::draw_text_until_bar(x, y, ui(utf8).c_str());
}

void draw_rule(int x1, int x2, int y) {
    vw::pxFgc_(vw::_BLACK_CI);
    vw::pxLine_(x1, y, x2, y);
}

// The common frame: title, rule, and the rows (two columns when haunched); the y after them.
int draw_info(const InfoArea& a, const Info& info, int haunched, int dx, int dy) {
    // dx and dy shift every coordinate of the stored area, so the same area can be drawn at an
    // offset.
    const int left = a.left + dx, x = left + 10, top = a.top + dy;
    int y = top + 12;
    for (const std::string& line : info.title) {
        info_text(x, y, line);
        y += 10;
    }
    // A one-line title puts the rule at top+25. A second line, drawn at top+22, pushes it to
    // top+35. For example, a haunched steel section gets "(gevoutet)" as its second title line.
    const int rule = top + (info.title.size() > 1 ? 35 : 25);
    draw_rule(x, a.right + dx - 10, rule);
    y = rule + 15;
    // Haunched rows come under a heading that starts 15 below the rule, beginning at rule+30.
    // Start values sit at x and end values at left+130.
    if (haunched) {
        info_text(x, y, "Werte am Stabanfang / Stabende");
        y += kRowStep + 5;
        for (const InfoRow& row : info.rows) {
            info_text(x, y, model::format_text(row.format.c_str(), row.value.start));
            info_text(left + kEndColumn, y, model::format_text(row.end_format.c_str(), row.value.end));
            y += kRowStep;
        }
    } else {
        // Unhaunched rows ignore the rule-based y and start at a fixed top+40, indented to
        // left+30, whatever the title's length.
        y = top + 40;
        for (const InfoRow& row : info.rows) {
            info_text(left + 30, y, model::format_text(row.format.c_str(), row.value.start));
            y += kRowStep;
        }
    }
    // Trailing lines follow the last row with an extra 5-pixel gap, one row step apart.
    for (const std::string& line : info.after) {
        info_text(x, y + 5, line);
        y += kRowStep;
    }
    return y;
}

// Steel ------------------------------------------------------------------------------------

struct SteelRow {
    const char* format;
    std::size_t element;
};

// Each row's element indexes steel_dims, so different shapes can reuse the same dimension, such as
// h at 1 and s at 2. Shapes 1, 2 and 7 share the h/s/b/t list. A shape outside 1 to 10 gets no
// rows.
std::vector<SteelRow> steel_rows(int shape) {
    const std::vector<SteelRow> hsbt = {
        {"h = %6.2f cm", 1}, {"s = %6.2f cm", 2}, {"b = %6.2f cm", 6}, {"t = %6.2f cm", 7}};
    switch (shape) {
        case 1:
        case 2:
        case 7: return hsbt;
        case 3:
            return {{"h = %6.2f cm", 1}, {"s = %6.2f cm", 2}, {"bo= %6.2f cm", 6},
                    {"bu= %6.2f cm", 8}, {"to= %6.2f cm", 7}, {"tu= %6.2f cm", 9}};
        case 4:
            return {{"h  = %6.2f cm", 1}, {"s  = %6.2f cm", 2}, {"bo = %6.2f cm", 6},  {"bu = %6.2f cm", 8},
                    {"to = %6.2f cm", 7}, {"tu = %6.2f cm", 9}, {"boü= %6.2f cm", 12}, {"buü= %6.2f cm", 13}};
        case 5:
            return {{"h  = %6.2f cm", 1}, {"s  = %6.2f cm", 2},  {"bo = %6.2f cm", 6}, {"to = %6.2f cm", 7},
                    {"tu = %6.2f cm", 9}, {"boü= %6.2f cm", 12}, {"tuü= %6.2f cm", 14}};
        case 6:
            return {{"h = %6.2f cm", 1},
                    {"s = %6.2f cm", 2},
                    {"b = %6.2f cm", 6},
                    {"t = %6.2f cm", 7},
                    {"bü= %6.2f cm", 12}};
        case 8: return {{"ra= %6.2f cm", 10}, {"ri= %6.2f cm", 11}};
        case 9: return {{"h= %6.2f cm", 1}, {"s= %6.2f cm", 2}};
        case 10: return {{"d= %6.2f cm", 10}};
        default: return {};
    }
}

// heads is indexed by steel_shape - 1. A shape outside 1 to 10 yields nullopt, and then
// draw_section_info draws neither picture nor text.
std::optional<Info> typed_steel_info(const SectionFields& c) {
    struct Head {
        const char* picture;
        std::vector<std::string> title;
    };
    static const std::vector<Head> heads = {
        {"PROFIL_D.RPC", {"Doppelsym. I-Querschnitt"}},
        {"PROFIL_T.RPC", {"Einfachsym. T-Querschnitt"}},
        {"TIKOQS_3.RPC", {"Einfachsym. I-Querschnitt"}},
        {"TIKOQS_4.RPC", {"Einfachsymmetrisches, offenes,", "zweistegiges Profil"}},
        {"TIKOQS_5.RPC", {"Einfachsymmetrisches, geschlossenes,", "zweistegiges Profil"}},
        {"TIKOQS_6.RPC", {"Doppelsymmetrisches, geschlossenes,", "zweistegiges Profil"}},
        {"TIKOQS_Z.RPC", {"Doppelsymmetrisches, I-Profil", "Biegung um die z-Achse"}},
        {"TIKOQS_R.RPC", {"Kreisrohr"}},
        {"TIKOQS_F.RPC", {"Flachstahl"}},
        {"TIKOQS_P.RPC", {"Rundstahl"}},
    };
    if (c.steel_shape < 1 || c.steel_shape > static_cast<int>(heads.size())) return std::nullopt;
    const Head& head = heads[static_cast<std::size_t>(c.steel_shape - 1)];
    Info info{head.picture, head.title, {}, {}};
    if (c.haunched) info.title.push_back("(gevoutet)");
    for (const SteelRow& row : steel_rows(c.steel_shape))
        info.rows.push_back({row.format, c.steel_dims[row.element], "/ %6.2f cm"});
    // Only shape 1 with section_opt3 set gets the extra line about the simplified interaction
    // condition.
    if (c.steel_shape == 1 && c.section_opt3) info.after.push_back("vereinfachte Interaktionsbedingung");
    return info;
}

// Timber and concrete ----------------------------------------------------------------------

InfoRow cm_row(const char* format, EndPair value) { return {format, value, "/ %6.1f cm"}; }

// typed_shape picks which shape_dims entries are shown. The rows are in display order, which is
// not index order; rectangles, for example, show b from d[1] before h from d[0]. Timber adds the C
// row for shapes 2 and 3 only.
std::vector<InfoRow> thick_rows(const SectionFields& c, bool timber) {
    const auto& d = c.shape_dims;
    const EndPair c_value{c.section_vals_c[0], c.section_vals_c[1]};
    switch (c.typed_shape) {
        case 1: return {cm_row("b   = %6.1f cm", d[1]), cm_row("h   = %6.1f cm", d[0])};
        case 2: {
            std::vector<InfoRow> rows = {cm_row("h   = %6.1f cm", d[2]), cm_row("ho  = %6.1f cm", d[3]),
                                         cm_row("bo  = %6.1f cm", d[4]), cm_row("bu  = %6.1f cm", d[5])};
            if (timber) rows.push_back({"C   = %6.1f kN/m", c_value, "/ %6.1f kN/m"});
            return rows;
        }
        case 3: {
            std::vector<InfoRow> rows = {cm_row("h   = %6.1f cm", d[6]),  cm_row("to  = %6.1f cm", d[7]),
                                         cm_row("tu  = %6.1f cm", d[8]),  cm_row("s   = %6.1f cm", d[9]),
                                         cm_row("bo  = %6.1f cm", d[10]), cm_row("bu  = %6.1f cm", d[11])};
            if (timber) rows.push_back({"C   = %6.1f kN/m", c_value, "/ %6.1f kN/m"});
            return rows;
        }
        case 4:
            // Round timber shows a diameter computed as twice d[13]. For example, a radius of 12.5
            // at the start is shown as d = 25.0.
            if (timber) return {cm_row("d   = %6.1f cm", {2 * d[13].start, 2 * d[13].end})};
            return {cm_row("ra  = %6.1f cm", d[13]), cm_row("ri  = %6.1f cm", d[12])};
        default: return {};
    }
}

struct ThickHead {
    const char* timber_picture;
    const char* concrete_picture;
    const char* haunched_title;
    const char* constant_title;
};

// Shapes 1 to 3 share one table holding both pictures. Shape 4 has a separate head per material
// because the titles differ. The picture a material never uses is left empty. Any other shape
// returns nullptr, which thick_info turns into nullopt.
const ThickHead* thick_head(int shape, bool timber) {
    static const ThickHead heads[] = {
        {"TIKOQH_R.RPC", "TIKOQB_R.RPC", "gevouteter Rechteckquerschnitt", "Rechteckquerschnitt (ungevoutet)"},
        {"TIKOQH_P.RPC", "TIKOQB_P.RPC", "gevouteter Plattenbalkenquerschnitt", "Plattenbalken (ungevoutet)"},
        {"TIKOQH_D.RPC", "TIKOQB_D.RPC", "gevouteter Doppel-T-Querschnitt", "Doppel-T-Querschnitt (ungevoutet)"},
    };
    static const ThickHead timber_round = {"TIKOQH_K.RPC", "", "gevouteter Rundholz-Querschnitt",
                                           "Rundholz (ungevoutet)"};
    static const ThickHead concrete_round = {"", "TIKOQB_K.RPC", "gevouteter Kreis(ring)-Querschnitt",
                                             "Kreis(ring) (ungevoutet)"};
    if (shape >= 1 && shape <= 3) return &heads[shape - 1];
    if (shape == 4) return timber ? &timber_round : &concrete_round;
    return nullptr;
}

// A reinforcement layer shows its area when its unit flag is set, else its ratio.
InfoRow layer_row(const SectionFields& c, std::size_t layer, const char* area_format, const char* ratio_format) {
    // Only the start entry of the unit flag is consulted. Its value chooses area or ratio formats
    // for both the start and end values of the layer.
    if (c.rebar_absolute[layer].start != 0) return {area_format, c.rebar[layer], "/ %6.1f cm²"};
    return {ratio_format, c.rebar[layer], "/ %6.1f %%"};
}

// Round sections (shape 4) name the two layers outer and inner (a/i), and all other shapes name
// them top and bottom (o/u). Only shape 1 adds a third layer from rebar[2].
std::vector<InfoRow> reinforcement_rows(const SectionFields& c) {
    const EndPair dist1{c.rebar_dist1_start, c.rebar_dist1_end}, dist2{c.rebar_dist2_start, c.rebar_dist2_end};
    if (c.typed_shape == 4)
        return {cm_row("hsa = %6.1f cm", dist1), cm_row("hsi = %6.1f cm", dist2),
                layer_row(c, 0, "Asa = %6.1f cm²", "µa  = %6.1f %%"),
                layer_row(c, 1, "Asi = %6.1f cm²", "µi  = %6.1f %%")};
    std::vector<InfoRow> rows = {cm_row("hso = %6.1f cm", dist1), cm_row("hsu = %6.1f cm", dist2),
                                 layer_row(c, 0, "Aso = %6.1f cm²", "µo  = %6.1f %%"),
                                 layer_row(c, 1, "Asu = %6.1f cm²", "µu  = %6.1f %%")};
    if (c.typed_shape == 1) rows.push_back(layer_row(c, 2, "Ass = %6.1f cm²", "µs  = %6.1f %%"));
    return rows;
}

// Mode indices whose calculation designs no reinforcement show the dimensions alone.
bool shows_reinforcement(int mode) { return mode != 3 && mode != 6; }

std::optional<Info> thick_info(const SectionFields& c, bool timber, int mode) {
    const ThickHead* head = thick_head(c.typed_shape, timber);
    if (!head) return std::nullopt;
    Info info{timber ? head->timber_picture : head->concrete_picture,
              {c.haunched ? head->haunched_title : head->constant_title},
              thick_rows(c, timber),
              {}};
    // Reinforcement is shown only for concrete, and only in modes other than 3 and 6. Its rows are
    // appended after the dimension rows.
    if (!timber && shows_reinforcement(mode))
        for (InfoRow& row : reinforcement_rows(c)) info.rows.push_back(std::move(row));
    return info;
}

// General section and rolled profile -------------------------------------------------------

Info general_section_info(const SectionFields& c) {
    // These rows use plain "cm2", "cm4" and "cm3", not superscripts. The row list is the same
    // whether or not the section is haunched, and only the title and trailing lines differ.
    Info info{"TIKOQ_AL.RPC", {}, {}, {}};
    info.rows = {{"A   = %6.1f cm2", {c.area_start, c.area_end}, "/ %6.1f cm2"},
                 {"I   = %6.1f cm4", {c.inertia_start, c.inertia_end}, "/ %6.1f cm4"},
                 {"Wo  = %6.1f cm3", {c.w_top_start, c.w_top_end}, "/ %6.1f cm3"},
                 {"Wu  = %6.1f cm3", {c.w_bottom_start, c.w_bottom_end}, "/ %6.1f cm3"}};
    if (!c.haunched) {
        info.title = {"allgem., ungevouteter Querschnitt"};
        return info;
    }
    info.title = {"allgemeiner, gevouteter Querschnitt"};
    // section_opt2 chooses which interpolation text is shown: set means proportional, clear means
    // reciprocal proportional.
    info.after = {"Die Interpolation der Zwischenwerte",
                  c.section_opt2 ? "erfolgt proportional." : "erfolgt reziprok proportional."};
    return info;
}

void draw_profile_info(model::Editor& editor, const InfoArea& a, const SectionFields& c, int dx, int dy) {
    const std::string picture = c.profile_found
                                    ? "PROFIL_" + std::string(1, static_cast<char>(c.profile_found)) + ".RPC"
                                    : std::string("TIKOQUNK.RPC");
    view::draw_panel_picture(editor, picture.c_str());
    const int x = a.left + dx + 10, top = a.top + dy;
    vw::Push_RFont_(kSmallFont);
    info_text(x, top + 12, "Stahlbauprofil:");
    const std::string name(model::trimmed(c.profile_name.data()));
    vw::pxFgc_(vw::_BLACK_CI);
    view::draw_text_until_bar(x + 100, top + 12, name.c_str());
    if (!c.profile_found)
        info_text(x + 100 + 6 * static_cast<int>(name.size()) + 6, top + 12, "???", view::palette::red);
    draw_rule(x, a.right + dx - 10, top + 25);
    // Profiles coded 'K' get no bending-axis line. For all others, bending_axis 1 means y, and any
    // other value means z.
    if (c.profile_found != 'K')
        info_text(x, top + 40, c.bending_axis == 1 ? "Biegung um die y-Achse" : "Biegung um die z-Achse");
    vw::Pop_RFont_();
}

}  // namespace

// Stores the rectangle that every later draw_section_info call clears and draws into.
void set_section_info_area(model::Editor& editor, int left, int top, int right, int bottom) {
    state(editor).info_area = {left, top, right, bottom};
}

// type selects the builder. An unknown type returns after only clearing the area.
void draw_section_info(model::Editor& editor, int type, int dx, int dy) {
    const InfoArea& a = state(editor).info_area;
    // Filling with the background colour removes whatever the previous panel drew.
    vw::pxFgc_(view::palette::background);
    vw::pxRect_(a.left + dx, a.top + dy, a.right + dx, a.bottom + dy);
    const SectionFields& c = current_section(editor);
    const int mode = editor.settings.mode_index;
    std::optional<Info> info;
    switch (type) {
        case general_info: info = general_section_info(c); break;
        // Rolled profiles draw their own picture and text, so the shared frame is skipped.
        case profile_info: draw_profile_info(editor, a, c, dx, dy); return;
        case steel_info: info = typed_steel_info(c); break;
        case concrete_info: info = thick_info(c, false, mode); break;
        case timber_info: info = thick_info(c, true, mode); break;
        default: return;
    }
    // With no Info, the area stays cleared, with no picture and no text.
    if (!info) return;
    view::draw_panel_picture(editor, info->picture);
    // The small font is pushed only around the text and popped afterwards, so callers keep their
    // own font.
    vw::Push_RFont_(kSmallFont);
    draw_info(a, *info, c.haunched, dx, dy);
    vw::Pop_RFont_();
}

}  // namespace editor::sections
