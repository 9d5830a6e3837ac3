// The static pictures of the sheets and the eigenmode panel, and the info pictures (RPC) that
// the sheets show of sections, load kinds and calculation modes.

#include <algorithm>
#include <cmath>

#include "pictures/catalogue_parts.h"
#include "pictures/symbols.h"

namespace pictures {

namespace {

// Static pictures of sheets and the eigenmode panel --------------------------------------------

PictureFile picture(std::string name, Rgb background, int w, int h, Draw draw) {
    // A single picture is one cell at index 0 that fills the whole canvas, written as a bitmap.
    return PictureFile{std::move(name), Format::bmp, background, {{0, w, h, std::move(draw)}}};
}

}  // namespace

std::vector<PictureFile> sheet_pictures() {
    const Rgb grey192{192, 192, 192}, red{255, 0, 0};
    std::vector<PictureFile> files;
    // The first three pictures draw nothing, so the file is plain background.
    files.push_back(picture("indvnode.bmp", grey192, 129, 146, [](Canvas&, int, int) {}));
    files.push_back(picture("indvbeam.bmp", grey192, 235, 221, [](Canvas&, int, int) {}));
    files.push_back(picture("lpicregs.bmp", grey192, 40, 40, [](Canvas&, int, int) {}));
    files.push_back(picture("extgen.bmp", grey192, 101, 171, [](Canvas& c, int w, int h) {
        // The table fills the upper half, with the arrow and "LK" below it.
        table_grid(c, 10, 10, w - 11, h / 2, 6, 3);
        arrow(c, {w / 2.0, h / 2.0 + 4}, {w / 2.0, h / 2.0 + 30}, k::good, 5, 3);
        c.centred_text(w / 2, h / 2 + 36, "LK", k::ink, 16);
    }));
    // The titles of the concrete sheet's register: its four pages share the width evenly.
    files.push_back(picture("BemReg1.bmp", grey192, 440, 31, [](Canvas& c, int w, int) {
        const char* pages[] = {"Bewehrung", "Schub", "Rissbreite", "Verformung"};
        // Each page tab is w / 4 wide, less 7 pixels of gap: with w = 440, tab i runs from i * 110
        // + 3 to i * 110 + 106, and its title is centred 51 pixels in.
        const int page = w / 4;
        for (int i = 0; i < 4; ++i) {
            const int x = i * page + 3;
            c.fill_rect(x, 4, x + page - 7, 29, Rgb{212, 208, 200});
            c.frame_rect(x, 4, x + page - 7, 29, k::ink);
            c.centred_text(x + (page - 7) / 2, 10, pages[i], k::ink, 11);
        }
    }));
    // The eigenmode panel: a bowed column over a table of load cases and factors.
    files.push_back(picture("kus.bmp", red, 407, 356, [](Canvas& c, int w, int h) {
        // The fill is inclusive and covers every pixel, so the red background of this file does
        // not show.
        c.fill_rect(0, 0, w - 1, h - 1, Rgb{212, 208, 200});
        c.frame_rect(0, 0, w - 1, h - 1, k::ink, 2);
        // The table box, its header line at y 164 and its column divide at x 115.
        c.fill_rect(66, 150, 160, 340, k::paper);
        c.frame_rect(66, 150, 160, 340, k::ink);
        c.line({66, 164}, {160, 164}, k::ink);
        c.line({115, 150}, {115, 340}, k::ink);
        const double x = 320, top = 40, bottom = 130;
        c.dashed_line({x, bottom}, {x, top}, k::grey, 3);
        std::vector<Point> bow;
        for (int i = 0; i <= 16; ++i) {
            const double s = i / 16.0;
            // Seventeen sine points bulge at most 22 pixels. The straight member is drawn after
            // the bow so it lies over it, and the arrow comes down onto the head.
            bow.push_back({x + std::sin(s * 3.14159) * 22, bottom + (top - bottom) * s});
        }
        c.polyline(bow, k::load, 2.5);
        member(c, {x, bottom}, {x, top});
        pinned(c, {x, bottom + 1}, 7);
        arrow(c, {x, top - 22}, {x, top - 2}, k::load, 4, 2);
        c.text(60, 16, "EIGENFORM-IMPERFEKTION", k::ink, 12);
    }));
    // The calculation's bitmap logo: a portal frame under load; the check-type sheet shows the
    // same logo beside a base type.
    const auto portal_logo = [](Canvas& c, int w, int h) {
        // The supports sit one pixel below the frame's foot at h - 14. The line load runs from y 4
        // down to 15, just above the beam at 16.
        small_frame(c, 14, 16, w - 15, h - 14);
        pinned(c, {14, h - 13.0}, 5);
        pinned(c, {w - 15.0, h - 13.0}, 5);
        line_load(c, 14, w - 15, 4, 4, 15, 6);
        arrow(c, {2, 16}, {13, 16}, k::load, 3, 1.6);
    };
    // Both files share the drawing. small_frame and the supports follow h, so the frame fits the
    // 58 and the 51 pixel heights alike.
    files.push_back(picture("?RUDEVUDU.DUR", grey192, 81, 58, portal_logo));
    files.push_back(picture("rudevudu.dur", grey192, 81, 51, portal_logo));
    return files;
}

namespace {

// RPC pictures -----------------------------------------------------------------------------
// Palette order of the info pictures: the editor sets these slots to its grey, blue, red,
// black, menu colour and menu colour (the paper).
namespace rpc {
// menu and paper are the same grey. Slot 4 holds 213, 208, 200, one step off it, so the palette's
// six slots stay distinct colours.
constexpr Rgb grey{128, 128, 128}, blue = colour::section, red = colour::load, black = colour::ink, menu{212, 208, 200},
                                   paper{212, 208, 200};
const std::vector<Rgb> palette{grey, blue, red, black, Rgb{213, 208, 200}, paper};
}  // namespace rpc

PictureFile info(std::string name, int w, int h, Draw draw) {
    // An RPC file over rpc::paper that carries the palette. Every pixel drawn into it must be one
    // of the palette's colours for write_indexed_png.
    return PictureFile{std::move(name), Format::rpc, rpc::paper, {{0, w, h, std::move(draw)}}, rpc::palette};
}

constexpr int kPanelWidth = 86, kPanelHeight = 94;

// The caption sits 13 pixels above the panel's bottom, in 9-pixel text.
void caption(Canvas& c, int w, int h, const std::string& text) { c.centred_text(w / 2, h - 13, text, rpc::black, 9); }

// A horizontal dimension line with 3-pixel end ticks, its label 11 pixels above the line.
void measure_h(Canvas& c, double x1, double x2, double y, const std::string& label) {
    c.line({x1, y}, {x2, y}, rpc::red);
    c.line({x1, y - 3}, {x1, y + 3}, rpc::red);
    c.line({x2, y - 3}, {x2, y + 3}, rpc::red);
    c.centred_text(static_cast<int>((x1 + x2) / 2), static_cast<int>(y) - 11, label, rpc::red, 9);
}
// A vertical dimension line with 3-pixel end ticks, its label to the right, 5 pixels above the
// middle.
void measure_v(Canvas& c, double x, double y1, double y2, const std::string& label) {
    c.line({x, y1}, {x, y2}, rpc::red);
    c.line({x - 3, y1}, {x + 3, y1}, rpc::red);
    c.line({x - 3, y2}, {x + 3, y2}, rpc::red);
    c.text(static_cast<int>(x) + 3, static_cast<int>((y1 + y2) / 2) - 5, label, rpc::red, 9);
}

// The fill comes first, then the outline closed back to the first point. points must not be empty,
// because front() is read.
void outline(Canvas& c, const std::vector<Point>& points, Rgb fill) {
    c.fill_polygon(points, fill);
    std::vector<Point> closed = points;
    closed.push_back(points.front());
    c.polyline(closed, rpc::black);
}

// Sections of the info pictures, their dimensions named as in the sheets.
Draw section_picture(char shape, bool haunched) {
    return [shape, haunched](Canvas& c, int w, int h) {
        // m lies 6 pixels left of centre to leave room for the dimensions on the right, and bot
        // leaves 22 pixels for the haunch strip: a 86 × 94 panel gives m = 37, top = 14 and bot =
        // 72.
        const double m = w / 2.0 - 6, top = 14, bot = h - 22.0;
        switch (shape) {
            case 'R':
                outline(c, {{m - 14, top}, {m + 14, top}, {m + 14, bot}, {m - 14, bot}}, rpc::blue);
                measure_h(c, m - 14, m + 14, top - 4 + 0.0, "b");
                measure_v(c, m + 20, top, bot, "h");
                break;
            case 'P':
                outline(c,
                        {{m - 26, top},
                         {m + 26, top},
                         {m + 26, top + 10},
                         {m + 7, top + 10},
                         {m + 7, bot},
                         {m - 7, bot},
                         {m - 7, top + 10},
                         {m - 26, top + 10}},
                        rpc::blue);
                measure_v(c, m + 30, top, bot, "h");
                // The unlabelled dimension marks the flange thickness, with "ho" written at the
                // left edge of the picture.
                measure_v(c, m - 31, top, top + 10, "");
                c.text(2, static_cast<int>(top) + 12, "ho", rpc::red, 9);
                break;
            case 'D':
            case '3': {
                // 'D' and '3' share the outline. The top flange is 40 wide for 'D' and 28 for '3',
                // while the bottom flange is 40 wide for both.
                const double bt = shape == 'D' ? 20 : 14;
                outline(c,
                        {{m - bt, top},
                         {m + bt, top},
                         {m + bt, top + 6},
                         {m + 3, top + 6},
                         {m + 3, bot - 6},
                         {m + 20, bot - 6},
                         {m + 20, bot},
                         {m - 20, bot},
                         {m - 20, bot - 6},
                         {m - 3, bot - 6},
                         {m - 3, top + 6},
                         {m - bt, top + 6}},
                        rpc::blue);
                measure_v(c, m + 26, top, bot, "h");
                c.text(static_cast<int>(m) + 5, static_cast<int>((top + bot) / 2) - 5, "s", rpc::red, 9);
                break;
            }
            case 'T':
                outline(c,
                        {{m - 20, top},
                         {m + 20, top},
                         {m + 20, top + 6},
                         {m + 3, top + 6},
                         {m + 3, bot},
                         {m - 3, bot},
                         {m - 3, top + 6},
                         {m - 20, top + 6}},
                        rpc::blue);
                measure_v(c, m + 26, top, bot, "h");
                break;
            case 'K':
            case 'O':
                // 'K' is a solid circle. 'O' punches a paper hole of radius 14 into it, which
                // makes a ring. The radius line is labelled "d" or "ra".
                c.fill_circle({m, (top + bot) / 2}, 22, rpc::blue);
                c.circle({m, (top + bot) / 2}, 22, rpc::black);
                if (shape == 'O') {
                    c.fill_circle({m, (top + bot) / 2}, 14, rpc::paper);
                    c.circle({m, (top + bot) / 2}, 14, rpc::black);
                }
                c.line({m, (top + bot) / 2}, {m + 22, (top + bot) / 2}, rpc::red);
                c.text(static_cast<int>(m) + 24, static_cast<int>((top + bot) / 2) - 5, shape == 'O' ? "ra" : "d",
                       rpc::red, 9);
                break;
            case '4':
            case '5':
            case '6':  // two webs
                outline(c, {{m - 22, top}, {m + 22, top}, {m + 22, top + 5}, {m - 22, top + 5}}, rpc::blue);
                outline(c, {{m - 12, top + 5}, {m - 8, top + 5}, {m - 8, bot - 5}, {m - 12, bot - 5}}, rpc::blue);
                outline(c, {{m + 8, top + 5}, {m + 12, top + 5}, {m + 12, bot - 5}, {m + 8, bot - 5}}, rpc::blue);
                // '4' has a bottom flange piece outside each web (the comma joins both calls under
                // the if). '5' has a bottom flange 32 wide and '6' one 44 wide.
                if (shape == '4')
                    outline(c, {{m - 22, bot - 5}, {m - 8, bot - 5}, {m - 8, bot}, {m - 22, bot}}, rpc::blue),
                        outline(c, {{m + 8, bot - 5}, {m + 22, bot - 5}, {m + 22, bot}, {m + 8, bot}}, rpc::blue);
                else
                    outline(c,
                            {{m - (shape == '6' ? 22 : 16), bot - 5},
                             {m + (shape == '6' ? 22 : 16), bot - 5},
                             {m + (shape == '6' ? 22 : 16), bot},
                             {m - (shape == '6' ? 22 : 16), bot}},
                            rpc::blue);
                measure_v(c, m + 28, top, bot, "h");
                break;
            case 'Z':  // an I bent about its weak axis
                // Two flanges and a thin web, with a dashed red axis through the middle labelled
                // "z".
                outline(c, {{m - 20, top + 10}, {m + 20, top + 10}, {m + 20, top + 14}, {m - 20, top + 14}}, rpc::blue);
                outline(c, {{m - 20, bot - 14}, {m + 20, bot - 14}, {m + 20, bot - 10}, {m - 20, bot - 10}}, rpc::blue);
                outline(c, {{m - 2, top + 14}, {m + 2, top + 14}, {m + 2, bot - 14}, {m - 2, bot - 14}}, rpc::blue);
                c.dashed_line({m, top - 4}, {m, bot + 4}, rpc::red, 2);
                c.text(static_cast<int>(m) + 3, static_cast<int>(top) - 6, "z", rpc::red, 9);
                break;
            case 'F':
                outline(c,
                        {{m - 22, (top + bot) / 2 - 5},
                         {m + 22, (top + bot) / 2 - 5},
                         {m + 22, (top + bot) / 2 + 5},
                         {m - 22, (top + bot) / 2 + 5}},
                        rpc::blue);
                measure_h(c, m - 22, m + 22, (top + bot) / 2 - 10, "h");
                break;
            case 'A': {  // general section: any outline with its axes
                // Any quadrilateral, with two arrows for the axes, of which only the horizontal
                // one is labelled.
                outline(c, {{m - 20, bot}, {m - 14, top}, {m + 18, top + 8}, {m + 12, bot}}, rpc::blue);
                arrow(c, {m, (top + bot) / 2}, {m + 30, (top + bot) / 2}, rpc::black, 3);
                arrow(c, {m, (top + bot) / 2}, {m, bot + 8}, rpc::black, 3);
                c.text(static_cast<int>(m) + 26, static_cast<int>((top + bot) / 2) + 1, "y", rpc::black, 9);
                break;
            }
            case 'I': {  // imported: an outline with the import arrow
                outline(c, {{m - 16, bot}, {m - 16, top + 8}, {m, top}, {m + 16, top + 8}, {m + 16, bot}}, rpc::blue);
                // The import arrow runs from the top left corner to the outline's upper left.
                arrow(c, {4, 4}, {m - 12, top + 10}, rpc::red, 4, 2);
                c.text(w - 24, 2, "Q7", rpc::black, 10);
                break;
            }
            // An unknown section shows only a large grey question mark.
            case 'U': c.centred_text(static_cast<int>(m) + 6, static_cast<int>(top) + 8, "?", rpc::grey, 30); break;
            default: break;
        }
        if (haunched) {  // a haunch in elevation at the foot of the picture
            // A tapered band under the section: with h = 94 it spans y 76 to 89 at the left and 80
            // to 85 at the right, below bot = 72.
            c.fill_polygon({{6, h - 18.0}, {w - 7.0, h - 14.0}, {w - 7.0, h - 9.0}, {6, h - 5.0}}, rpc::grey);
            c.polyline({{6, h - 18.0}, {w - 7.0, h - 14.0}, {w - 7.0, h - 9.0}, {6, h - 5.0}, {6, h - 18.0}},
                       rpc::black);
        }
    };
}

// The load pictures' info: the load kind on a beam, bigger.
Draw load_info(int kind) {
    return [kind](Canvas& c, int w, int h) {
        // The load kind is drawn into a separate canvas 14 pixels shorter, then copied pixel by
        // pixel. Paper and light become rpc::paper and grey becomes rpc::grey. Any other colour is
        // copied unchanged, so the bottom 14 rows keep the panel's own background.
        Canvas cell(w, h - 14, rpc::paper);
        load_kind(cell, kind, w, h - 14);
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < w; ++x) {
                Rgb p = cell.at(x, y);
                if (p == colour::paper || p == colour::light) p = rpc::paper;
                if (p == colour::grey) p = rpc::grey;
                c.put(x, y, p);
            }
    };
}

// Calculation-mode pictures: the column straight or bowed with the analyses as words.
Draw mode_picture(const char* title, const char* second, bool bowed) {
    return [=](Canvas& c, int, int h) {
        // The column stands at x = 40 with the load arrow on its head. When bowed, the polyline
        // bulges at most 11 pixels at mid-height. The dashed straight line is drawn after it as
        // the reference, then the support at the foot.
        const double x = 40;
        arrow(c, {x, 8}, {x, 30}, rpc::red, 5, 2);
        if (bowed)
            c.polyline({{x, 30}, {x + 8, 60}, {x + 11, 90}, {x + 8, 120}, {x, 150}}, rpc::black, 3);
        else
            c.line({x, 30}, {x, 150}, rpc::black, 3);
        c.dashed_line({x, 30}, {x, 150}, rpc::grey, 4);
        pinned(c, {x, 151}, 8);
        c.text(80, 40, title, rpc::black, 14);
        c.text(80, 70, second, rpc::red, 12);
        (void)h;
    };
}

}  // namespace

std::vector<PictureFile> info_pictures() {
    std::vector<PictureFile> files;
    // Several files reuse a shape: 'O' draws TIKOQB_K and TIKOQS_R, and 'K' draws TIKOQH_K and
    // TIKOQS_P.
    const std::pair<const char*, char> sections[] = {
        {"TIKOQH_R.RPC", 'R'}, {"TIKOQH_P.RPC", 'P'}, {"TIKOQH_D.RPC", 'D'}, {"TIKOQH_K.RPC", 'K'},
        {"TIKOQB_R.RPC", 'R'}, {"TIKOQB_P.RPC", 'P'}, {"TIKOQB_D.RPC", 'D'}, {"TIKOQB_K.RPC", 'O'},
        {"PROFIL_D.RPC", 'D'}, {"PROFIL_T.RPC", 'T'}, {"TIKOQS_3.RPC", '3'}, {"TIKOQS_4.RPC", '4'},
        {"TIKOQS_5.RPC", '5'}, {"TIKOQS_6.RPC", '6'}, {"TIKOQS_Z.RPC", 'Z'}, {"TIKOQS_R.RPC", 'O'},
        {"TIKOQS_F.RPC", 'F'}, {"TIKOQS_P.RPC", 'K'}, {"TIKOQ_AL.RPC", 'A'}, {"IMPORT.RPC", 'I'},
        {"TIKOQUNK.RPC", 'U'}};
    for (const auto& [name, shape] : sections) {
        // The timber and concrete pictures of the haunched shapes carry the haunch (H: "gevoutet").
        const bool haunched = std::string(name).starts_with("TIKOQH_");
        files.push_back(info(name, kPanelWidth, kPanelHeight, section_picture(shape, haunched)));
    }
    const std::pair<const char*, int> loads[] = {{"TIKOL_QR.RPC", 1},  {"TIKOL_QL.RPC", 2},  {"TIKOL_Q0.RPC", 3},
                                                 {"TIKOL_QT.RPC", 4},  {"TIKOL_P.RPC", 5},   {"TIKOL_M.RPC", 6},
                                                 {"TIKOL_CH.RPC", 7},  {"TIKOL_W0.RPC", 8},  {"TIKOL_EG.RPC", 9},
                                                 {"TIKOL_TM.RPC", 10}, {"TIKOL_ND.RPC", 11}, {"TIKOL_ST.RPC", 12}};
    // Each load file draws the load kind of its table entry, 1 to 12, in the panel size.
    for (const auto& [name, kind] : loads) files.push_back(info(name, kPanelWidth, kPanelHeight, load_info(kind)));
    files.push_back(
        info("TIKOCLN1.RPC", kPanelWidth, kPanelHeight, [](Canvas& c, int w, int h) {  // first click: start node
            node(c, {14, h / 2.0});
            // The arrow points at the start node from the lower right, and the dashed line shows
            // the member still to be drawn.
            arrow(c, {30, h / 2.0 + 16}, {17, h / 2.0 + 3}, rpc::black, 4, 1.5);
            c.dashed_line({14, h / 2.0}, {w - 14.0, h / 2.0 - 20}, rpc::grey, 3);
            caption(c, w, h, "Anfangsknoten");
        }));
    files.push_back(
        info("TIKOCLN2.RPC", kPanelWidth, kPanelHeight, [](Canvas& c, int w, int h) {  // second click: end node
            member(c, {14, h / 2.0}, {w - 14.0, h / 2.0 - 20}, rpc::blue);
            node(c, {14, h / 2.0});
            node(c, {w - 14.0, h / 2.0 - 20});
            arrow(c, {w - 4.0, h / 2.0 - 2}, {w - 12.0, h / 2.0 - 17}, rpc::black, 4, 1.5);
            caption(c, w, h, "Endknoten");
        }));
    files.push_back(info("TIKOGELE.RPC", kPanelWidth, kPanelHeight, [](Canvas& c, int w, int h) {
        member(c, {6, 40}, {w - 7.0, 40});
        // The hinges sit 14 pixels in from each end of the member and are filled with paper.
        hinge(c, {20, 40}, rpc::paper);
        hinge(c, {w - 21.0, 40}, rpc::paper);
        c.text(12, 48, "a", rpc::red, 9);
        c.text(w - 28, 48, "e", rpc::red, 9);
        caption(c, w, h, "Gelenke");
    }));
    files.push_back(info("Eimer.RPC", 41, 41, [](Canvas& c, int w, int h) {  // the bucket of copied load pictures
        // The bucket is a trapezoid that narrows to the bottom, with its handle arc centred on the
        // rim and loads inside.
        c.fill_polygon({{8, 12}, {w - 9.0, 12}, {w - 13.0, h - 4.0}, {12, h - 4.0}}, rpc::grey);
        c.polyline({{8, 12}, {w - 9.0, 12}, {w - 13.0, h - 4.0}, {12, h - 4.0}, {8, 12}}, rpc::black);
        c.arc({w / 2.0, 12}, 12, 0, 180, rpc::black, 1.5);
        line_load(c, 12, w - 13, 16, 16, 26, 3);
    }));
    // The warning beside a question that asks before something is lost: a triangle with a mark.
    files.push_back(info("#warning.RPC", 41, 41, [](Canvas& c, int w, int h) {
        // A red triangle with a black outline, then a black bar and a dot for the mark.
        const std::vector<Point> triangle{{w / 2.0, 3}, {w - 3.0, h - 5.0}, {3, h - 5.0}};
        c.fill_polygon(triangle, rpc::red);
        c.polyline({triangle[0], triangle[1], triangle[2], triangle[0]}, rpc::black, 1.5);
        c.fill_rect(w / 2 - 1, 14, w / 2 + 1, h - 17, rpc::black);
        c.fill_rect(w / 2 - 1, h - 13, w / 2 + 1, h - 11, rpc::black);
    }));
    struct Mode {
        const char* name;
        const char* title;
        const char* second;
        bool bowed;
    };
    const Mode modes[] = {{"TIKOM00.RPC", "Theorie I. Ordnung", "lineare Berechnung", false},
                          {"TIKOM02.RPC", "Theorie I. und II. Ordnung", "beide Berechnungen", true},
                          {"TIKOM20.RPC", "Theorie II. Ordnung", "elastisch", true},
                          {"TIKOM21.RPC", "Theorie II. Ordnung", "plastische Stahlnachweise", true},
                          {"TIKOM22.RPC", "Theorie II. Ordnung", "Stahlbeton im Zustand II", true},
                          {"TIKOM-20.RPC", "Theorie I. und II. Ordnung", "elastisch", true},
                          {"TIKOM-21.RPC", "Theorie I. und II. Ordnung", "plastische Stahlnachweise", true},
                          {"TIKOM-22.RPC", "Theorie I., dann II. Ordnung", "Stahlbeton im Zustand II", true}};
    // Each mode picture is 460 × 180, larger than the panels.
    for (const Mode& m : modes) files.push_back(info(m.name, 460, 180, mode_picture(m.title, m.second, m.bowed)));
    // The layer's own pictures: the warning sign of its questions and the pencil of a check
    // type the user defined.
    files.push_back(info("#warning.RPC", 41, 41, [](Canvas& c, int w, int h) {
        // A paper triangle inset in the red one leaves a red border around the mark.
        c.fill_polygon({{w / 2.0, 3}, {w - 3.0, h - 5.0}, {3, h - 5.0}}, rpc::red);
        c.fill_polygon({{w / 2.0, 10}, {w - 10.0, h - 9.0}, {10, h - 9.0}}, rpc::paper);
        c.fill_rect(w / 2 - 1, 16, w / 2 + 1, h - 18, rpc::black);
        c.fill_rect(w / 2 - 1, h - 15, w / 2 + 1, h - 13, rpc::black);
    }));
    files.push_back(info("#edicall.RPC", 81, 51, [](Canvas& c, int w, int h) {
        // The sheet uses 213, 208, 200, the palette's slot 4. Its lines lie every 8 pixels while y
        // < h - 9, so h = 51 gives lines at y 15, 23, 31 and 39.
        c.fill_rect(8, 6, w - 24, h - 7, Rgb{213, 208, 200});
        c.frame_rect(8, 6, w - 24, h - 7, rpc::black);
        for (int y = 15; y < h - 9; y += 8) c.line({13, double(y)}, {w - 30.0, double(y)}, rpc::grey);
        // A pencil writing on the sheet from the upper right.
        c.fill_polygon({{w - 6.0, 6}, {w - 2.0, 10}, {w - 34.0, h - 14.0}, {w - 38.0, h - 18.0}}, rpc::blue);
        c.fill_polygon({{w - 34.0, h - 14.0}, {w - 38.0, h - 18.0}, {w - 41.0, h - 11.0}}, rpc::black);
    }));
    // The status screen's logo: its colours are slots 0 (darkest) to 3 (lightest).
    const std::vector<Rgb> logo{{33, 33, 40}, {80, 80, 95}, {145, 145, 170}, {190, 190, 220}};
    // The logo has its own four-colour palette instead of rpc::palette, with slot 3 as its
    // background.
    files.push_back(PictureFile{"TIKOLOGO.RPC",
                                Format::rpc,
                                logo[3],
                                {{0, 136, 34,
                                  [logo](Canvas& c, int, int h) {
                                      // Two columns, a beam across their tops, supports at their
                                      // feet as triangles, then the name and a line under it.
                                      c.line({6, h - 6.0}, {6, 9}, logo[0], 3);
                                      c.line({30, h - 6.0}, {30, 9}, logo[0], 3);
                                      c.line({6, 9}, {30, 9}, logo[0], 3);
                                      c.fill_polygon({{6, h - 6.0}, {2, h - 2.0}, {10, h - 2.0}}, logo[1]);
                                      c.fill_polygon({{30, h - 6.0}, {26, h - 2.0}, {34, h - 2.0}}, logo[1]);
                                      c.text(40, 3, "planeframe", logo[0], 14);
                                      c.text(41, 20, "Stabwerke", logo[1], 10);
                                      c.line({40, h - 2.0}, {130, h - 2.0}, logo[2]);
                                  }}},
                                logo});
    return files;
}

}  // namespace pictures
