#include "pictures/catalogue.h"

#include <algorithm>
#include <cmath>

#include "pictures/symbols.h"

namespace pictures {

namespace {

using Draw = std::function<void(Canvas&, int, int)>;
namespace k = colour;

// Button strips ------------------------------------------------------------------------------

PictureFile strip(std::string name, std::vector<Cell> cells) {
    return PictureFile{std::move(name), Format::bmp, k::key, std::move(cells)};
}

// Cells of one size, one after the other.
std::vector<Cell> row_of(int w, int h, std::vector<Draw> draws) {
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < draws.size(); ++i) cells.push_back({static_cast<int>(i), w, h, std::move(draws[i])});
    return cells;
}

// A text centred on x, in the largest size up to `pixels` that fits the width.
void fitted_text(Canvas& c, int x, int y, const std::string& text, Rgb col, int width, int pixels) {
    while (pixels > 7 && Canvas::text_width(text, pixels) > width) --pixels;
    c.centred_text(x, y, text, col, pixels);
}

Draw word(std::string text, int pixels = 10, Rgb col = k::ink) {
    return [text, pixels, col](Canvas& c, int w, int h) {
        c.centred_text(w / 2, (h - pixels) / 2 - 1, text, col, pixels);
    };
}

// The load kinds of the load pictures, 1 to 12, drawn on a beam over the cell's width.
void load_kind(Canvas& c, int kind, int w, int h) {
    const double x1 = 3, x2 = w - 4, y = h * 0.68, top = h * 0.18;
    const auto beam = [&] { member(c, {x1, y}, {x2, y}); };
    switch (kind) {
        case 1:  // triangle rising to the right
            beam();
            c.line({x1, y - 1}, {x2, top}, k::load);
            c.line({x2, top}, {x2, y - 1}, k::load);
            line_load(c, x1, x2, y - 1, top, y - 1, 4);
            break;
        case 2:
            beam();
            c.line({x1, top}, {x2, y - 1}, k::load);
            c.line({x1, top}, {x1, y - 1}, k::load);
            line_load(c, x1, x2, top, y - 1, y - 1, 4);
            break;
        case 3:
            beam();
            line_load(c, x1, x2, top + 3, top + 3, y - 1, 5);
            break;
        case 4:
            beam();
            line_load(c, x1, x2, top + 6, top, y - 1, 5);
            c.line({x1, top + 6}, {x1, y - 1}, k::load);
            break;
        case 5:
            beam();
            arrow(c, {w / 2.0, top - 2}, {w / 2.0, y - 1}, k::load, 3.5, 2);
            break;
        case 6:
            beam();
            moment(c, {w / 2.0, y}, std::min(w, h) * 0.28);
            break;
        case 7: {  // inclination of a column
            const double bx = w * 0.35, by = h - 4, tx = w * 0.62, ty = 4;
            c.dashed_line({bx, by}, {bx, ty}, k::grey, 2);
            member(c, {bx, by}, {tx, ty});
            c.arc({bx, by}, h * 0.45, 90, 72, k::load, 1.4);
            c.text(static_cast<int>(bx) - 9, static_cast<int>(ty) + 1, "ψ", k::load, 9);
            break;
        }
        case 8: {  // pre-curvature of a column
            const double x = w * 0.4, t = 4, b = h - 4;
            c.dashed_line({x, b}, {x, t}, k::grey, 2);
            std::vector<Point> bow;
            for (int i = 0; i <= 12; ++i) {
                const double s = i / 12.0;
                bow.push_back({x + std::sin(s * 3.14159) * w * 0.25, b + (t - b) * s});
            }
            c.polyline(bow, k::ink, 2.2);
            c.text(static_cast<int>(x + w * 0.27), static_cast<int>(h / 2.0) - 5, "w", k::load, 9);
            break;
        }
        case 9:  // self weight
            beam();
            line_load(c, x1, x2, top + 3, top + 3, y - 1, 4);
            c.fill_rect(w / 2 - 4, static_cast<int>(top) - 1, w / 2 + 4, static_cast<int>(top) + 7, k::paper);
            c.centred_text(w / 2, static_cast<int>(top) - 3, "g", k::load, 10);
            break;
        case 10: {  // temperature: warm top, cold bottom
            beam();
            c.centred_text(w / 2, static_cast<int>(top) - 3, "ΔT", k::load, 10);
            c.text(static_cast<int>(x1), static_cast<int>(y) + 2, "+", k::load, 9);
            c.text(static_cast<int>(x2) - 6, static_cast<int>(y) + 2, "−", k::load, 9);
            break;
        }
        case 11: {  // node loads
            const Point n{w / 2.0 + 2, h * 0.55};
            member(c, {3, n.y}, n);
            member(c, n, {n.x, h - 2.0});
            node(c, n);
            arrow(c, {n.x, 2}, {n.x, n.y - 3}, k::load, 3, 1.6);
            arrow(c, {w - 2.0, n.y}, {n.x + 3, n.y}, k::load, 3, 1.6);
            break;
        }
        case 12: {  // settlement of a support
            const Point p{w / 2.0 - 3, h * 0.3};
            member(c, {3, p.y}, {w - 6.0, p.y});
            c.dashed_line({p.x, p.y + 5}, {p.x - 7, p.y + 5}, k::grey, 2);
            pinned(c, {p.x, p.y + 5}, 5);
            arrow(c, {w - 6.0, p.y + 3}, {w - 6.0, h - 3.0}, k::load, 3, 1.6);
            break;
        }
        default: break;
    }
}

Draw kind_of_load(int kind) {
    return [kind](Canvas& c, int w, int h) { load_kind(c, kind, w, h); };
}

// A small frame: two columns on supports and a beam, in the cell.
void small_frame(Canvas& c, double l, double t, double r, double b, Rgb beam = k::ink) {
    member(c, {l, b}, {l, t});
    member(c, {r, b}, {r, t});
    member(c, {l, t}, {r, t}, beam);
    node(c, {l, t});
    node(c, {r, t});
}

void plus(Canvas& c, Point p, double half, Rgb col = k::good) {
    c.line({p.x - half, p.y}, {p.x + half, p.y}, col, 2.5);
    c.line({p.x, p.y - half}, {p.x, p.y + half}, col, 2.5);
}

void table_grid(Canvas& c, int l, int t, int r, int b, int rows, int cols) {
    c.fill_rect(l, t, r, b, k::paper);
    c.fill_rect(l, t, r, t + (b - t) / rows, k::light);
    c.frame_rect(l, t, r, b, k::ink);
    for (int i = 1; i < rows; ++i)
        c.line({double(l), t + (b - t) * i / double(rows)}, {double(r), t + (b - t) * i / double(rows)}, k::ink);
    for (int i = 1; i < cols; ++i)
        c.line({l + (r - l) * i / double(cols), double(t)}, {l + (r - l) * i / double(cols), double(b)}, k::ink);
}

void tree(Canvas& c, int l, int t, int h) {
    const int step = h / 4;
    c.fill_rect(l, t, l + 5, t + 4, k::section);
    c.line({l + 2.0, t + 4.0}, {l + 2.0, t + 3.0 * step + 2}, k::ink);
    for (int i = 1; i <= 3; ++i) {
        const int y = t + i * step + 2;
        c.line({l + 2.0, double(y)}, {l + 8.0, double(y)}, k::ink);
        c.fill_rect(l + 9, y - 2, l + 15, y + 2, i == 2 ? k::load : k::steel);
    }
}

// A rectangle section with reinforcement bars.
void concrete_section(Canvas& c, int l, int t, int r, int b) {
    c.fill_rect(l, t, r, b, k::concrete);
    c.frame_rect(l, t, r, b, k::ink);
    for (int x : {l + 4, (l + r) / 2, r - 4}) c.fill_circle({double(x), b - 4.0}, 1.6, k::ink);
    for (int x : {l + 4, r - 4}) c.fill_circle({double(x), t + 4.0}, 1.6, k::ink);
}

void timber_section(Canvas& c, int l, int t, int r, int b) {
    c.fill_rect(l, t, r, b, k::wood);
    for (int i = 1; i <= 3; ++i) c.arc({(l + r) / 2.0, b + 2.0}, (b - t) * 0.3 * i, 25, 155, k::wood_grain);
    c.frame_rect(l, t, r, b, k::ink);
}

void general_section(Canvas& c, int l, int t, int r, int b) {
    c.fill_polygon(
        {{double(l), double(b)}, {double(l + 3), double(t)}, {double(r), double(t + 4)}, {double(r - 2), double(b)}},
        k::section);
    c.polyline({{double(l), double(b)},
                {double(l + 3), double(t)},
                {double(r), double(t + 4)},
                {double(r - 2), double(b)},
                {double(l), double(b)}},
               k::ink);
}

// The look of a support direction's state: fixed, spring, free.
Draw support_state(int state) {
    return [state](Canvas& c, int w, int h) {
        const double m = h / 2.0;
        switch (state) {
            case 0:  // fixed: the wall
                c.line({3, m}, {w - 10.0, m}, k::ink, 2);
                wall(c, w - 9.0, 2, h - 3.0, 1);
                break;
            case 1:
                c.line({3, m}, {7, m}, k::ink, 2);
                spring(c, {7, m}, {w - 9.0, m}, 3, 3);
                wall(c, w - 9.0, 2, h - 3.0, 1);
                break;
            default:  // free: the end moves, arrows both ways
                c.line({3, m}, {w / 2.0, m}, k::ink, 2);
                c.circle({w / 2.0 + 3, m}, 2.5, k::ink);
                arrow(c, {w / 2.0 + 6, m}, {w - 3.0, m}, k::good, 3);
                break;
        }
    };
}

std::vector<PictureFile> button_strips() {
    std::vector<PictureFile> files;
    // The right-hand column of the main window.
    files.push_back(
        strip("mainbuts.bmp",
              row_of(27, 35,
                     {
                         [](Canvas& c, int, int) {  // settings and calculation mode: column straight and bowed
                             c.line({6, 30}, {6, 6}, k::ink, 2);
                             c.polyline({{19, 30}, {22, 24}, {23, 18}, {22, 12}, {19, 6}}, k::ink, 2);
                             arrow(c, {6, 1}, {6, 6}, k::load, 2.5);
                             arrow(c, {19, 1}, {19, 6}, k::load, 2.5);
                             c.text(2, 22, "I", k::load, 8);
                             c.text(12, 22, "II", k::load, 8);
                         },
                         [](Canvas& c, int, int h) { tree(c, 5, 6, h - 12); },
                         [](Canvas& c, int w, int h) {  // hinges
                             member(c, {2, h / 2.0}, {w - 3.0, h / 2.0});
                             hinge(c, {w / 2.0, h / 2.0}, k::paper);
                         },
                         [](Canvas& c, int w, int h) {
                             i_section(c, {w / 2.0, h / 2.0}, 19, 23, 4, 4, k::section);
                         },
                         [](Canvas& c, int w, int h) {  // design options
                             i_section(c, {w / 2.0 - 3, h / 2.0}, 15, 21, 3, 3, k::section);
                             check_mark(c, {w / 2.0 + 5, h / 2.0 + 6}, 5);
                         },
                         [](Canvas& c, int w, int h) {  // load tables
                             table_grid(c, 3, 12, w - 4, h - 4, 4, 2);
                             line_load(c, 3, w - 4, 3, 3, 11, 4);
                         },
                         [](Canvas& c, int w, int h) {  // design checks
                             c.fill_rect(4, 4, w - 5, h - 5, k::paper);
                             c.frame_rect(4, 4, w - 5, h - 5, k::ink);
                             for (int i = 0; i < 3; ++i) check_mark(c, {11, 11.0 + 8 * i}, 3);
                             for (int i = 0; i < 3; ++i) c.line({16, 11.0 + 8 * i}, {w - 8.0, 11.0 + 8 * i}, k::ink);
                         },
                         [](Canvas& c, int w, int h) {  // print options: a printer
                             c.fill_rect(7, 5, w - 8, 13, k::paper);
                             c.frame_rect(7, 5, w - 8, 13, k::ink);
                             c.fill_rect(3, 13, w - 4, 23, k::grey);
                             c.frame_rect(3, 13, w - 4, 23, k::ink);
                             c.fill_rect(7, 20, w - 8, h - 6, k::paper);
                             c.frame_rect(7, 20, w - 8, h - 6, k::ink);
                             for (int y = 23; y < h - 7; y += 2) c.line({9, double(y)}, {w - 10.0, double(y)}, k::ink);
                         },
                         [](Canvas& c, int w, int) {  // display properties: pens of colours over a frame
                             small_frame(c, 5, 10, w - 6, 24, k::load);
                             c.fill_rect(3, 27, 8, 31, k::load);
                             c.fill_rect(11, 27, 16, 31, k::section);
                             c.fill_rect(19, 27, 24, 31, k::good);
                         },
                         word("Ende", 9),
                         [](Canvas& c, int w, int) {  // create objects
                             member(c, {3, 24}, {w - 9.0, 24});
                             node(c, {3, 24});
                             node(c, {w - 9.0, 24});
                             plus(c, {w - 8.0, 9}, 5);
                         },
                         [](Canvas& c, int, int) {  // edit the selected objects
                             member(c, {3, 26}, {18, 26}, k::load);
                             node(c, {3, 26});
                             node(c, {18, 26});
                             pencil(c, {9, 19}, 16);
                         },
                         [](Canvas& c, int w, int) {  // zoom by hand: a rubber band and the glass
                             c.dashed_line({3, 4}, {w - 4.0, 4}, k::ink, 2);
                             c.dashed_line({3, 4}, {3, 16}, k::ink, 2);
                             magnifier(c, {12, 17}, 6);
                             plus(c, {12, 17}, 3, k::ink);
                         },
                         [](Canvas& c, int w, int) {  // previous zoom
                             magnifier(c, {12, 19}, 6);
                             arrow(c, {w - 4.0, 6}, {5, 6}, k::good, 3, 2);
                         },
                         [](Canvas& c, int w, int) {  // whole system
                             small_frame(c, 5, 8, w - 6, 20);
                             arrow(c, {13, 25}, {3, 32}, k::good, 2.5);
                             arrow(c, {13, 25}, {w - 3.0, 32}, k::good, 2.5);
                             c.frame_rect(1, 3, w - 2, 23, k::grey);
                         },
                         word("?", 20, k::section),
                     })));
    // The left-hand column: data state, deselection, actions; each button its own picture.
    const auto deselect = [](Draw d) {
        return [d](Canvas& c, int w, int h) {
            d(c, w, h);
            cross(c, {w - 7.0, h - 7.0}, 4, k::load);
        };
    };
    files.push_back(
        strip("mainbut2.bmp",
              row_of(28, 28,
                     {
                         [](Canvas& c, int w, int h) {  // save: into the disk
                             c.fill_rect(4, 12, w - 5, h - 4, k::steel);
                             c.frame_rect(4, 12, w - 5, h - 4, k::ink);
                             c.fill_rect(9, 18, w - 10, h - 7, k::paper);
                             arrow(c, {w / 2.0, 1}, {w / 2.0, 16}, k::good, 4, 3);
                         },
                         [](Canvas& c, int w, int h) {  // load: out of the disk
                             c.fill_rect(4, 14, w - 5, h - 4, k::steel);
                             c.frame_rect(4, 14, w - 5, h - 4, k::ink);
                             c.fill_rect(9, 20, w - 10, h - 7, k::paper);
                             arrow(c, {w / 2.0, 17}, {w / 2.0, 1}, k::good, 4, 3);
                         },
                         [](Canvas& c, int, int) {  // data check
                             magnifier(c, {11, 11}, 7);
                             check_mark(c, {11, 11}, 4);
                         },
                         deselect([](Canvas& c, int, int) {
                             member(c, {3, 10}, {20, 10}, k::grey);
                             node(c, {11, 10});
                             c.circle({11, 10}, 4.5, k::load);
                         }),
                         deselect([](Canvas& c, int, int) {
                             member(c, {3, 10}, {22, 10}, k::load);
                             node(c, {3, 10});
                             node(c, {22, 10});
                         }),
                         deselect([](Canvas& c, int w, int) { line_load(c, 3, w - 5, 3, 3, 14, 4); }),
                         deselect([](Canvas& c, int w, int) {
                             small_frame(c, 4, 5, w - 8, 16);
                             line_load(c, 4, w - 8, 0, 0, 4, 3);
                         }),
                         [](Canvas& c, int w, int h) {  // actions: loads over the word
                             line_load(c, 3, w - 4, 2, 2, 12, 3);
                             fitted_text(c, w / 2, h - 14, "Einw", k::ink, w - 2, 11);
                         },
                         [](Canvas& c, int w, int h) {  // load case properties
                             line_load(c, 4, w - 5, 2, 2, 11, 4);
                             c.centred_text(w / 2, h - 14, "LF", k::ink, 11);
                         },
                         [](Canvas& c, int w, int h) {  // imperfections: a bowed member over the word
                             c.dashed_line({3, 11}, {w - 4.0, 11}, k::grey, 2);
                             c.polyline({{3, 11}, {w * 0.3, 5}, {w * 0.5, 4}, {w * 0.7, 5}, {w - 4.0, 11}}, k::ink, 2);
                             fitted_text(c, w / 2, h - 14, "Imp", k::ink, w - 2, 11);
                         },
                         [](Canvas& c, int w, int) {  // find a load case by its name
                             c.text(2, 1, "LF", k::ink, 10);
                             magnifier(c, {w / 2.0 + 2, 17}, 5);
                         },
                     })));
    files.push_back(strip("declare.bmp", row_of(28, 28,
                                                {
                                                    [](Canvas& c, int, int) {  // a new group: a chain of beams
                                                        c.polyline({{3, 22}, {10, 10}, {19, 10}}, k::section, 3);
                                                        node(c, {3, 22});
                                                        node(c, {10, 10});
                                                        node(c, {19, 10});
                                                        plus(c, {20, 21}, 5);
                                                    },
                                                    [](Canvas& c, int, int) {
                                                        c.polyline({{3, 22}, {10, 10}, {19, 10}}, k::section, 3);
                                                        node(c, {3, 22});
                                                        node(c, {10, 10});
                                                        node(c, {19, 10});
                                                        pencil(c, {12, 24}, 14);
                                                    },
                                                })));
    files.push_back(
        strip("edtbuts.bmp", {{0, 43, 37, [](Canvas& c, int, int h) { tree(c, 12, 5, h - 8); }},
                              {1, 43, 37, [](Canvas& c, int w, int h) { table_grid(c, 5, 5, w - 6, h - 7, 5, 3); }}}));
    files.push_back(strip("bemebuts.bmp",
                          {{0, 43, 42, [](Canvas& c, int w, int h) { timber_section(c, 11, 5, w - 12, h - 6); }},
                           {1, 43, 42,
                            [](Canvas& c, int w, int h) {
                                i_section(c, {w / 2.0, h / 2.0}, 26, 30, 5, 4, k::steel);
                            }},
                           {2, 44, 42, [](Canvas& c, int w, int h) { concrete_section(c, 10, 5, w - 11, h - 6); }}}));
    // Calculation modes: the column's deflection (straight for first order) and the mode as words.
    struct Mode {
        int index;
        const char* first;
        const char* second;
        bool second_order;
    };
    // The order of the theory large beside a column, bowed for the second order; below it the
    // kind of the second-order analysis.
    const Mode modes[] = {{0, "I. O.", "", false},       {2, "I.+II.", "", true},      {3, "II. O.", "elast.", true},
                          {4, "II. O.", "plast.", true}, {5, "II. O.", "Beton", true}, {6, "I.+II.", "elast.", true},
                          {7, "I.+II.", "plast.", true}, {8, "I./II.", "Beton", true}};
    std::vector<Cell> mode_cells;
    for (const Mode& m : modes)
        mode_cells.push_back({m.index, 55, 39, [m](Canvas& c, int w, int h) {
                                  const double x = 6;
                                  arrow(c, {x, 1}, {x, 8}, k::load, 2.5);
                                  if (m.second_order)
                                      c.polyline({{x, 8}, {x + 3, 14}, {x + 4, 20}, {x + 3, 26}, {x, 32}}, k::ink, 2);
                                  else
                                      c.line({x, 8}, {x, 32}, k::ink, 2);
                                  clamp(c, {x, 33}, 4);
                                  const int middle = 14 + (w - 14) / 2;
                                  if (!m.second[0]) {
                                      fitted_text(c, middle, h / 2 - 7, m.first, k::ink, w - 16, 13);
                                      return;
                                  }
                                  fitted_text(c, middle, 3, m.first, k::ink, w - 16, 13);
                                  fitted_text(c, middle, 21, m.second, k::load, w - 16, 12);
                              }});
    files.push_back(strip("globbuts.bmp", std::move(mode_cells)));
    // Creation popup: three rows of five.
    files.push_back(
        strip("creabuts.bmp", row_of(36, 34,
                                     {
                                         [](Canvas& c, int w, int h) {  // nodes by clicks
                                             node(c, {8, h - 9.0});
                                             node(c, {w - 9.0, 9});
                                             arrow(c, {w - 4.0, h - 4.0}, {w / 2.0 + 1, h / 2.0 + 1}, k::ink, 3, 1.5);
                                             plus(c, {11, 9}, 4);
                                         },
                                         kind_of_load(1),
                                         kind_of_load(2),
                                         kind_of_load(3),
                                         kind_of_load(4),
                                         [](Canvas& c, int w, int h) {  // node by numbers
                                             node(c, {8, h - 8.0});
                                             c.text(14, 2, "x,z", k::ink, 9);
                                             c.text(14, 15, "=", k::ink, 9);
                                             plus(c, {8, 8}, 4);
                                             (void)w;
                                         },
                                         kind_of_load(5),
                                         kind_of_load(6),
                                         kind_of_load(7),
                                         kind_of_load(8),
                                         [](Canvas& c, int w, int h) {  // beam by clicks
                                             member(c, {5, h - 7.0}, {w - 6.0, 9});
                                             node(c, {5, h - 7.0});
                                             node(c, {w - 6.0, 9});
                                             plus(c, {9, 8}, 4);
                                         },
                                         kind_of_load(9),
                                         kind_of_load(10),
                                         kind_of_load(11),
                                         kind_of_load(12),
                                     })));
    std::vector<Draw> ten;
    for (int kind = 1; kind <= 10; ++kind) ten.push_back(kind_of_load(kind));
    files.push_back(strip("creabut2.bmp", row_of(33, 33, std::move(ten))));
    std::vector<Draw> work{[](Canvas& c, int w, int h) {  // copy the selected load pictures
        c.fill_rect(3, 3, w - 9, h - 9, k::paper);
        c.frame_rect(3, 3, w - 9, h - 9, k::ink);
        c.fill_rect(8, 8, w - 4, h - 4, k::paper);
        c.frame_rect(8, 8, w - 4, h - 4, k::ink);
        line_load(c, 10, w - 6, 11, 11, h - 6, 3);
    }};
    for (int kind = 1; kind <= 12; ++kind) work.push_back(kind_of_load(kind));
    work.push_back([](Canvas& c, int w, int) {  // make the supports of the selected nodes alike
        pinned(c, {7, 4}, 4);
        pinned(c, {w - 8.0, 4}, 4);
        c.text(w / 2 - 4, 14, "=", k::good, 11);
    });
    work.push_back([](Canvas& c, int w, int h) { cross(c, {w / 2.0, h / 2.0}, 8, k::load, 3); });
    files.push_back(strip("workbuts.bmp", row_of(27, 27, std::move(work))));
    // The node sheet.
    files.push_back(strip("nodebuts.bmp", {{0, 33, 29,
                                            [](Canvas& c, int w, int) {
                                                member(c, {3, 8}, {w - 4.0, 8});
                                                node(c, {w / 2.0, 8});
                                                pinned(c, {w / 2.0, 10}, 6);
                                            }},
                                           {1, 33, 29,
                                            [](Canvas& c, int w, int h) {
                                                member(c, {3, h - 7.0}, {w - 4.0, h - 7.0});
                                                node(c, {w / 2.0, h - 7.0});
                                                arrow(c, {w / 2.0, 1}, {w / 2.0, h - 10.0}, k::load, 3.5, 2);
                                            }},
                                           {2, 33, 29,
                                            [](Canvas& c, int w, int h) {
                                                c.dashed_line({3, 6}, {w - 12.0, 6}, k::grey, 2);
                                                member(c, {3, 11}, {w - 12.0, 11});
                                                pinned(c, {w / 2.0 - 5, 12}, 5);
                                                arrow(c, {w - 6.0, 2}, {w - 6.0, h - 3.0}, k::load, 3, 1.6);
                                            }},
                                           {3, 33, 27, [](Canvas& c, int w, int h) {
                                                node(c, {w / 2.0 - 4, h / 2.0});
                                                c.circle({w / 2.0 - 4, h / 2.0}, 5, k::ink);
                                                cross(c, {w - 9.0, h - 8.0}, 4, k::load);
                                            }}}));
    // The beam sheet: properties, modelling, delete.
    const auto beam_line = [](Canvas& c, int w, int h, Rgb col = k::ink) {
        member(c, {4, h / 2.0}, {w - 5.0, h / 2.0}, col);
        node(c, {4, h / 2.0});
        node(c, {w - 5.0, h / 2.0});
    };
    std::vector<Cell> beam_cells =
        row_of(33, 33,
               {
                   [beam_line](Canvas& c, int w, int h) {  // individual beam properties
                       beam_line(c, w, h - 12, k::section);
                       c.centred_text(w / 2, h - 14, "E, A", k::ink, 9);
                   },
                   [](Canvas& c, int w, int h) {
                       i_section(c, {w / 2.0, h / 2.0}, 22, 25, 4, 4, k::section);
                   },
                   [](Canvas& c, int w, int h) {
                       member(c, {3, h / 2.0}, {w - 4.0, h / 2.0});
                       hinge(c, {8, h / 2.0}, k::paper);
                       hinge(c, {w - 9.0, h / 2.0}, k::paper);
                   },
                   [](Canvas& c, int w, int h) {
                       i_section(c, {w / 2.0 - 4, h / 2.0}, 16, 22, 3, 3, k::section);
                       check_mark(c, {w / 2.0 + 6, h / 2.0 + 6}, 5);
                   },
                   [](Canvas& c, int w, int h) {
                       load_kind(c, 3, w, h);
                       plus(c, {w - 6.0, 5}, 3);
                   },
                   [beam_line](Canvas& c, int w, int h) {  // reverse the beam's direction
                       beam_line(c, w, h + 8);
                       arrow(c, {w - 5.0, 9}, {4, 9}, k::good, 3.5, 2);
                   },
                   [](Canvas& c, int w, int h) {  // detach from the node
                       member(c, {4, h / 2.0}, {w / 2.0 - 2, h / 2.0});
                       node(c, {4, h / 2.0});
                       member(c, {w / 2.0 + 4, h / 2.0 + 3}, {w - 5.0, h / 2.0 + 3});
                       node(c, {w / 2.0 + 1, h / 2.0});
                       arrow(c, {w / 2.0 + 4, h / 2.0 + 9}, {w - 6.0, h / 2.0 + 9}, k::good, 2.5);
                   },
                   [beam_line](Canvas& c, int w, int h) {  // change the length
                       beam_line(c, w, h + 4);
                       arrow(c, {w / 2.0, h / 2.0 + 9}, {3, h / 2.0 + 9}, k::good, 2.5);
                       arrow(c, {w / 2.0, h / 2.0 + 9}, {w - 3.0, h / 2.0 + 9}, k::good, 2.5);
                       c.centred_text(w / 2, 3, "l", k::ink, 10);
                   },
                   [](Canvas& c, int w, int h) {  // move the beam
                       c.dashed_line({4, h - 9.0}, {w - 9.0, h - 9.0}, k::grey, 2);
                       member(c, {8, 9}, {w - 5.0, 9});
                       node(c, {8, 9});
                       node(c, {w - 5.0, 9});
                       arrow(c, {10, h - 10.0}, {16, 14}, k::good, 2.5);
                   },
                   [beam_line](Canvas& c, int w, int h) {  // divide the beam
                       beam_line(c, w, h);
                       node(c, {w / 2.0, h / 2.0});
                       c.line({w / 2.0, h / 2.0 - 10}, {w / 2.0, h / 2.0 - 4}, k::load, 1.5);
                       c.line({w / 2.0, h / 2.0 + 4}, {w / 2.0, h / 2.0 + 10}, k::load, 1.5);
                   },
               });
    beam_cells.push_back({10, 33, 29, [beam_line](Canvas& c, int w, int h) {
                              beam_line(c, w, h);
                              cross(c, {w / 2.0, h / 2.0}, 6, k::load, 2.5);
                          }});
    files.push_back(strip("beambuts.bmp", std::move(beam_cells)));
    files.push_back(strip("groupbut.bmp", row_of(31, 27,
                                                 {
                                                     [](Canvas& c, int, int) {
                                                         c.polyline({{3, 20}, {9, 9}, {17, 9}}, k::section, 3);
                                                         pencil(c, {12, 22}, 14);
                                                     },
                                                     [](Canvas& c, int w, int h) {
                                                         c.polyline({{3, 20}, {9, 9}, {17, 9}}, k::section, 3);
                                                         cross(c, {w - 9.0, h - 8.0}, 5, k::load, 2.5);
                                                     },
                                                     [](Canvas& c, int w, int) {  // orientation
                                                         c.polyline({{3, 22}, {9, 12}, {w - 4.0, 12}}, k::section, 3);
                                                         arrow(c, {6, 6}, {w - 4.0, 6}, k::good, 3, 1.6);
                                                     },
                                                 })));
    const Draw delete_cross = [](Canvas& c, int w, int h) {
        cross(c, {w / 2.0, h / 2.0}, std::min(w, h) / 2.0 - 4, k::load, 2.5);
    };
    files.push_back(strip("delbuts.bmp", row_of(26, 21,
                                                {
                                                    delete_cross,
                                                    [](Canvas& c, int w, int h) {  // rename
                                                        c.text(2, 3, "ab", k::ink, 9);
                                                        pencil(c, {w / 2.0 + 1, h - 3.0}, 12);
                                                    },
                                                    word("?", 15, k::section),
                                                    [](Canvas& c, int w, int h) {  // default options: a slider panel
                                                        for (int i = 0; i < 3; ++i) {
                                                            const double y = 5 + 5.5 * i;
                                                            c.line({4, y}, {w - 5.0, y}, k::ink);
                                                            c.fill_rect(6 + 5 * i, static_cast<int>(y) - 2, 8 + 5 * i,
                                                                        static_cast<int>(y) + 2, k::section);
                                                        }
                                                        (void)h;
                                                    },
                                                })));
    files.push_back(strip("extrbuts.bmp", {{0, 26, 21, delete_cross},
                                           {1, 51, 27,
                                            [](Canvas& c, int w, int h) {  // selection -> table
                                                c.fill_rect(3, 5, 14, h - 6, k::section);
                                                c.frame_rect(3, 5, 14, h - 6, k::ink);
                                                arrow(c, {16, h / 2.0}, {w - 22.0, h / 2.0}, k::good, 3, 2);
                                                table_grid(c, w - 20, 4, w - 4, h - 5, 4, 2);
                                            }},
                                           {2, 51, 27, [](Canvas& c, int w, int h) {  // table -> selection
                                                table_grid(c, 3, 4, 19, h - 5, 4, 2);
                                                cross(c, {11, h / 2.0}, 5, k::load, 2);
                                                arrow(c, {21, h / 2.0}, {w - 18.0, h / 2.0}, k::good, 3, 2);
                                                c.fill_rect(w - 15, 5, w - 4, h - 6, k::section);
                                                c.frame_rect(w - 15, 5, w - 4, h - 6, k::ink);
                                            }}}));
    files.push_back(strip("nchwbuts.bmp", {{0, 36, 21,
                                            [](Canvas& c, int w, int h) {  // beam choice
                                                member(c, {3, h - 6.0}, {w / 2.0, 5}, k::grey);
                                                member(c, {w / 2.0, 5}, {w - 4.0, h - 6.0}, k::load);
                                                node(c, {w / 2.0, 5});
                                            }},
                                           {1, 36, 21,
                                            [](Canvas& c, int w, int h) {
                                                for (int i = 0; i < 3; ++i) {
                                                    const int y = 3 + 6 * i;
                                                    c.frame_rect(4, y, 8, y + 4, k::ink);
                                                    if (i != 1) check_mark(c, {6, y + 2.0}, 2);
                                                    c.line({11, y + 2.0}, {w - 5.0, y + 2.0}, k::ink);
                                                }
                                                (void)h;
                                            }},
                                           {2, 41, 31,
                                            [](Canvas& c, int w, int h) {
                                                c.fill_rect(8, 5, w - 14, h - 6, k::paper);
                                                c.frame_rect(8, 5, w - 14, h - 6, k::ink);
                                                check_mark(c, {15, 12}, 3);
                                                c.line({19, 12}, {w - 17.0, 12}, k::ink);
                                                cross(c, {w - 10.0, h - 9.0}, 5, k::load, 2.5);
                                            }},
                                           {3, 41, 31,
                                            [](Canvas& c, int w, int) {  // combination parameters: γ and ψ
                                                c.text(5, 3, "γ", k::ink, 12);
                                                c.text(w / 2 + 1, 3, "ψ", k::ink, 12);
                                                c.line({4, 22}, {w - 5.0, 22}, k::ink);
                                                c.text(6, 17, "1,35", k::load, 8);
                                            }},
                                           {4, 41, 27,
                                            [](Canvas& c, int w, int h) {  // generate automatically
                                                table_grid(c, w - 19, 4, w - 4, h - 5, 4, 2);
                                                c.text(3, 3, "LF", k::ink, 9);
                                                c.text(5, 13, "+", k::good, 10);
                                                arrow(c, {14, h / 2.0}, {w - 21.0, h / 2.0}, k::good, 2.5, 1.6);
                                            }},
                                           {5, 41, 27,
                                            [](Canvas& c, int w, int h) {  // copy from
                                                table_grid(c, 3, 3, 18, h - 8, 3, 2);
                                                table_grid(c, w - 19, 8, w - 4, h - 3, 3, 2);
                                                arrow(c, {19, 8}, {w - 20.0, 14}, k::good, 2.5, 1.6);
                                            }},
                                           {6, 41, 27, [](Canvas& c, int w, int h) {  // by hand
                                                table_grid(c, 3, 4, w - 12, h - 5, 4, 2);
                                                pencil(c, {w / 2.0 + 2, h - 8.0}, 15);
                                            }}}));
    const Draw ok = word("OK", 11, k::good);
    const Draw cancel = [](Canvas& c, int w, int h) { cross(c, {w / 2.0, h / 2.0}, 6, k::load, 2.5); };
    files.push_back(strip("okcancel.bmp", row_of(41, 27, {ok, cancel})));
    files.push_back(strip("rastbuts.bmp", row_of(51, 21, {cancel, ok})));
    files.push_back(strip("querbuts.bmp", row_of(50, 50,
                                                 {
                                                     [](Canvas& c, int w, int) {  // a section of the section program
                                                         general_section(c, 14, 14, w - 12, 38);
                                                         arrow(c, {4, 8}, {18, 20}, k::good, 3, 2);
                                                         c.text(25, 2, "Q7", k::ink, 10);
                                                     },
                                                     [](Canvas& c, int w, int h) {
                                                         i_section(c, {w / 2.0 - 5, h / 2.0}, 26, 32, 5, 5, k::section);
                                                         pencil(c, {w / 2.0 + 2, h - 8.0}, 20);
                                                     },
                                                     [](Canvas& c, int, int) {
                                                         c.text(5, 4, "A =", k::ink, 10);
                                                         c.text(5, 18, "I  =", k::ink, 10);
                                                         c.text(5, 32, "W =", k::ink, 10);
                                                         for (int y : {9, 23, 37})
                                                             c.line({32, double(y + 3)}, {45, double(y + 3)}, k::grey);
                                                     },
                                                 })));
    files.push_back(
        strip("matbuts.bmp", row_of(40, 40,
                                    {
                                        [](Canvas& c, int w, int h) { timber_section(c, 10, 4, w - 11, h - 5); },
                                        [](Canvas& c, int w, int h) {
                                            i_section(c, {w / 2.0, h / 2.0}, 26, 31, 5, 4, k::steel);
                                        },
                                        [](Canvas& c, int w, int h) { concrete_section(c, 9, 4, w - 10, h - 5); },
                                        [](Canvas& c, int w, int h) {
                                            general_section(c, 7, 6, w - 7, h - 7);
                                            c.centred_text(w / 2, 10, "?", k::ink, 14);
                                        },
                                    })));
    files.push_back(strip("kindbuts.bmp", row_of(40, 40,
                                                 {
                                                     [](Canvas& c, int w, int) {  // described by its values
                                                         general_section(c, 8, 3, w - 8, 18);
                                                         c.centred_text(w / 2, 22, "A, I", k::ink, 10);
                                                     },
                                                     [](Canvas& c, int w, int) {  // standard steel profile
                                                         i_section(c, {w / 2.0, 13}, 20, 20, 4, 3, k::steel);
                                                         c.centred_text(w / 2, 25, "IPE", k::ink, 10);
                                                     },
                                                     [](Canvas& c, int w, int h) {  // thin-walled: the centre lines
                                                         c.line({8, 6}, {w - 9.0, 6}, k::ink, 2);
                                                         c.line({8, h - 7.0}, {w - 9.0, h - 7.0}, k::ink, 2);
                                                         c.line({w / 2.0, 6}, {w / 2.0, h - 7.0}, k::ink, 2);
                                                         c.text(w - 11, h / 2 - 8, "t", k::load, 10);
                                                     },
                                                     [](Canvas& c, int w, int h) {  // thick-walled: a solid T
                                                         c.fill_rect(6, 5, w - 7, 13, k::section);
                                                         c.fill_rect(w / 2 - 5, 13, w / 2 + 4, h - 6, k::section);
                                                         c.polyline({{6, 5},
                                                                     {w - 7.0, 5},
                                                                     {w - 7.0, 13},
                                                                     {w / 2 + 4.0, 13},
                                                                     {w / 2 + 4.0, h - 6.0},
                                                                     {w / 2 - 5.0, h - 6.0},
                                                                     {w / 2 - 5.0, 13},
                                                                     {6, 13},
                                                                     {6, 5}},
                                                                    k::ink);
                                                     },
                                                 })));
    files.push_back(
        strip("thickbut.bmp", row_of(50, 38,
                                     {
                                         [](Canvas& c, int w, int h) {
                                             c.fill_rect(w / 2 - 8, 4, w / 2 + 8, h - 5, k::section);
                                             c.frame_rect(w / 2 - 8, 4, w / 2 + 8, h - 5, k::ink);
                                         },
                                         [](Canvas& c, int w, int h) {  // T-beam
                                             const std::vector<Point> t{{5, 4},
                                                                        {w - 6.0, 4},
                                                                        {w - 6.0, 11},
                                                                        {w / 2 + 5.0, 11},
                                                                        {w / 2 + 5.0, h - 5.0},
                                                                        {w / 2 - 5.0, h - 5.0},
                                                                        {w / 2 - 5.0, 11},
                                                                        {5, 11},
                                                                        {5, 4}};
                                             c.fill_polygon(t, k::section);
                                             c.polyline(t, k::ink);
                                         },
                                         [](Canvas& c, int w, int h) {
                                             i_section(c, {w / 2.0, h / 2.0}, 26, h - 8.0, 6, 6, k::section);
                                         },
                                         [](Canvas& c, int w, int h) {
                                             c.fill_circle({w / 2.0, h / 2.0}, 14, k::section);
                                             c.circle({w / 2.0, h / 2.0}, 14, k::ink);
                                         },
                                     })));
    // Copying a dimension of a haunched beam: start to end, end to start, both alike.
    const auto ends = [](Canvas& c, int w, int h) {
        c.fill_polygon({{4, 3}, {w - 5.0, 6}, {w - 5.0, h - 7.0}, {4, h - 4.0}}, k::section);
        c.polyline({{4, 3}, {w - 5.0, 6}, {w - 5.0, h - 7.0}, {4, h - 4.0}, {4, 3}}, k::ink);
    };
    files.push_back(strip("voutbuts.bmp", row_of(50, 18,
                                                 {
                                                     [ends](Canvas& c, int w, int h) {
                                                         ends(c, w, h);
                                                         arrow(c, {9, h / 2.0}, {w - 9.0, h / 2.0}, k::good, 3, 2);
                                                     },
                                                     [ends](Canvas& c, int w, int h) {
                                                         ends(c, w, h);
                                                         arrow(c, {w - 9.0, h / 2.0}, {9, h / 2.0}, k::good, 3, 2);
                                                     },
                                                     [](Canvas& c, int w, int h) {
                                                         c.fill_rect(4, 4, w - 5, h - 5, k::section);
                                                         c.frame_rect(4, 4, w - 5, h - 5, k::ink);
                                                         c.centred_text(w / 2, 2, "=", k::ink, 11);
                                                     },
                                                 })));
    files.push_back(strip("lagerbut.bmp", row_of(31, 17, {support_state(0), support_state(1), support_state(2)})));
    files.push_back(
        strip("listbut.bmp",
              row_of(17, 19, {[](Canvas& c, int w, int h) {
                         c.fill_polygon({{4, h / 2.0 - 3}, {w - 5.0, h / 2.0 - 3}, {w / 2.0, h / 2.0 + 3}}, k::ink);
                     }})));
    files.push_back(strip("exitbuts.bmp", row_of(33, 9, {[](Canvas& c, int w, int h) {
                                                     arrow(c, {5, h / 2.0}, {w - 4.0, h / 2.0}, k::load, 2.5, 1.6);
                                                 }})));
    return files;
}

// Static pictures of sheets and the eigenmode panel --------------------------------------------

PictureFile picture(std::string name, Rgb background, int w, int h, Draw draw) {
    return PictureFile{std::move(name), Format::bmp, background, {{0, w, h, std::move(draw)}}};
}

std::vector<PictureFile> sheet_pictures() {
    const Rgb grey192{192, 192, 192}, red{255, 0, 0};
    std::vector<PictureFile> files;
    files.push_back(picture("indvnode.bmp", grey192, 129, 146, [](Canvas&, int, int) {}));
    files.push_back(picture("indvbeam.bmp", grey192, 235, 221, [](Canvas&, int, int) {}));
    files.push_back(picture("lpicregs.bmp", grey192, 40, 40, [](Canvas&, int, int) {}));
    files.push_back(picture("extgen.bmp", grey192, 101, 171, [](Canvas& c, int w, int h) {
        table_grid(c, 10, 10, w - 11, h / 2, 6, 3);
        arrow(c, {w / 2.0, h / 2.0 + 4}, {w / 2.0, h / 2.0 + 30}, k::good, 5, 3);
        c.centred_text(w / 2, h / 2 + 36, "LK", k::ink, 16);
    }));
    // The titles of the concrete sheet's register: its four pages share the width evenly.
    files.push_back(picture("BemReg1.bmp", grey192, 440, 31, [](Canvas& c, int w, int) {
        const char* pages[] = {"Bewehrung", "Schub", "Rissbreite", "Verformung"};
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
        c.fill_rect(0, 0, w - 1, h - 1, Rgb{212, 208, 200});
        c.frame_rect(0, 0, w - 1, h - 1, k::ink, 2);
        c.fill_rect(66, 150, 160, 340, k::paper);
        c.frame_rect(66, 150, 160, 340, k::ink);
        c.line({66, 164}, {160, 164}, k::ink);
        c.line({115, 150}, {115, 340}, k::ink);
        const double x = 320, top = 40, bottom = 130;
        c.dashed_line({x, bottom}, {x, top}, k::grey, 3);
        std::vector<Point> bow;
        for (int i = 0; i <= 16; ++i) {
            const double s = i / 16.0;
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
        small_frame(c, 14, 16, w - 15, h - 14);
        pinned(c, {14, h - 13.0}, 5);
        pinned(c, {w - 15.0, h - 13.0}, 5);
        line_load(c, 14, w - 15, 4, 4, 15, 6);
        arrow(c, {2, 16}, {13, 16}, k::load, 3, 1.6);
    };
    files.push_back(picture("?RUDEVUDU.DUR", grey192, 81, 58, portal_logo));
    files.push_back(picture("rudevudu.dur", grey192, 81, 51, portal_logo));
    return files;
}

// RPC pictures -----------------------------------------------------------------------------
// Palette order of the info pictures: the editor sets these slots to its grey, blue, red,
// black, menu colour and menu colour (the paper).
namespace rpc {
constexpr Rgb grey{128, 128, 128}, blue = colour::section, red = colour::load, black = colour::ink, menu{212, 208, 200},
                                   paper{212, 208, 200};
const std::vector<Rgb> palette{grey, blue, red, black, Rgb{213, 208, 200}, paper};
}  // namespace rpc

PictureFile info(std::string name, int w, int h, Draw draw) {
    return PictureFile{std::move(name), Format::rpc, rpc::paper, {{0, w, h, std::move(draw)}}, rpc::palette};
}

constexpr int kPanelWidth = 86, kPanelHeight = 94;

void caption(Canvas& c, int w, int h, const std::string& text) { c.centred_text(w / 2, h - 13, text, rpc::black, 9); }

void measure_h(Canvas& c, double x1, double x2, double y, const std::string& label) {
    c.line({x1, y}, {x2, y}, rpc::red);
    c.line({x1, y - 3}, {x1, y + 3}, rpc::red);
    c.line({x2, y - 3}, {x2, y + 3}, rpc::red);
    c.centred_text(static_cast<int>((x1 + x2) / 2), static_cast<int>(y) - 11, label, rpc::red, 9);
}
void measure_v(Canvas& c, double x, double y1, double y2, const std::string& label) {
    c.line({x, y1}, {x, y2}, rpc::red);
    c.line({x - 3, y1}, {x + 3, y1}, rpc::red);
    c.line({x - 3, y2}, {x + 3, y2}, rpc::red);
    c.text(static_cast<int>(x) + 3, static_cast<int>((y1 + y2) / 2) - 5, label, rpc::red, 9);
}

void outline(Canvas& c, const std::vector<Point>& points, Rgb fill) {
    c.fill_polygon(points, fill);
    std::vector<Point> closed = points;
    closed.push_back(points.front());
    c.polyline(closed, rpc::black);
}

// Sections of the info pictures, their dimensions named as in the sheets.
Draw section_picture(char shape, bool haunched) {
    return [shape, haunched](Canvas& c, int w, int h) {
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
                measure_v(c, m - 31, top, top + 10, "");
                c.text(2, static_cast<int>(top) + 12, "ho", rpc::red, 9);
                break;
            case 'D':
            case '3': {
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
                outline(c, {{m - 20, bot}, {m - 14, top}, {m + 18, top + 8}, {m + 12, bot}}, rpc::blue);
                arrow(c, {m, (top + bot) / 2}, {m + 30, (top + bot) / 2}, rpc::black, 3);
                arrow(c, {m, (top + bot) / 2}, {m, bot + 8}, rpc::black, 3);
                c.text(static_cast<int>(m) + 26, static_cast<int>((top + bot) / 2) + 1, "y", rpc::black, 9);
                break;
            }
            case 'I': {  // imported: an outline with the import arrow
                outline(c, {{m - 16, bot}, {m - 16, top + 8}, {m, top}, {m + 16, top + 8}, {m + 16, bot}}, rpc::blue);
                arrow(c, {4, 4}, {m - 12, top + 10}, rpc::red, 4, 2);
                c.text(w - 24, 2, "Q7", rpc::black, 10);
                break;
            }
            case 'U': c.centred_text(static_cast<int>(m) + 6, static_cast<int>(top) + 8, "?", rpc::grey, 30); break;
            default: break;
        }
        if (haunched) {  // a haunch in elevation at the foot of the picture
            c.fill_polygon({{6, h - 18.0}, {w - 7.0, h - 14.0}, {w - 7.0, h - 9.0}, {6, h - 5.0}}, rpc::grey);
            c.polyline({{6, h - 18.0}, {w - 7.0, h - 14.0}, {w - 7.0, h - 9.0}, {6, h - 5.0}, {6, h - 18.0}},
                       rpc::black);
        }
    };
}

// The load pictures' info: the load kind on a beam, bigger.
Draw load_info(int kind) {
    return [kind](Canvas& c, int w, int h) {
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

std::vector<PictureFile> info_pictures() {
    std::vector<PictureFile> files;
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
    for (const auto& [name, kind] : loads) files.push_back(info(name, kPanelWidth, kPanelHeight, load_info(kind)));
    files.push_back(
        info("TIKOCLN1.RPC", kPanelWidth, kPanelHeight, [](Canvas& c, int w, int h) {  // first click: start node
            node(c, {14, h / 2.0});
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
        hinge(c, {20, 40}, rpc::paper);
        hinge(c, {w - 21.0, 40}, rpc::paper);
        c.text(12, 48, "a", rpc::red, 9);
        c.text(w - 28, 48, "e", rpc::red, 9);
        caption(c, w, h, "Gelenke");
    }));
    files.push_back(info("Eimer.RPC", 41, 41, [](Canvas& c, int w, int h) {  // the bucket of copied load pictures
        c.fill_polygon({{8, 12}, {w - 9.0, 12}, {w - 13.0, h - 4.0}, {12, h - 4.0}}, rpc::grey);
        c.polyline({{8, 12}, {w - 9.0, 12}, {w - 13.0, h - 4.0}, {12, h - 4.0}, {8, 12}}, rpc::black);
        c.arc({w / 2.0, 12}, 12, 0, 180, rpc::black, 1.5);
        line_load(c, 12, w - 13, 16, 16, 26, 3);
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
    for (const Mode& m : modes) files.push_back(info(m.name, 460, 180, mode_picture(m.title, m.second, m.bowed)));
    // The layer's own pictures: the warning sign of its questions and the pencil of a check
    // type the user defined.
    files.push_back(info("#warning.RPC", 41, 41, [](Canvas& c, int w, int h) {
        c.fill_polygon({{w / 2.0, 3}, {w - 3.0, h - 5.0}, {3, h - 5.0}}, rpc::red);
        c.fill_polygon({{w / 2.0, 10}, {w - 10.0, h - 9.0}, {10, h - 9.0}}, rpc::paper);
        c.fill_rect(w / 2 - 1, 16, w / 2 + 1, h - 18, rpc::black);
        c.fill_rect(w / 2 - 1, h - 15, w / 2 + 1, h - 13, rpc::black);
    }));
    files.push_back(info("#edicall.RPC", 81, 51, [](Canvas& c, int w, int h) {
        c.fill_rect(8, 6, w - 24, h - 7, Rgb{213, 208, 200});
        c.frame_rect(8, 6, w - 24, h - 7, rpc::black);
        for (int y = 15; y < h - 9; y += 8) c.line({13, double(y)}, {w - 30.0, double(y)}, rpc::grey);
        // A pencil writing on the sheet from the upper right.
        c.fill_polygon({{w - 6.0, 6}, {w - 2.0, 10}, {w - 34.0, h - 14.0}, {w - 38.0, h - 18.0}}, rpc::blue);
        c.fill_polygon({{w - 34.0, h - 14.0}, {w - 38.0, h - 18.0}, {w - 41.0, h - 11.0}}, rpc::black);
    }));
    // The status screen's logo: its colours are slots 0 (darkest) to 3 (lightest).
    const std::vector<Rgb> logo{{33, 33, 40}, {80, 80, 95}, {145, 145, 170}, {190, 190, 220}};
    files.push_back(PictureFile{"TIKOLOGO.RPC",
                                Format::rpc,
                                logo[3],
                                {{0, 136, 34,
                                  [logo](Canvas& c, int, int h) {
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

}  // namespace

std::vector<PictureFile> catalogue() {
    std::vector<PictureFile> all = button_strips();
    for (auto* part : {&sheet_pictures, &info_pictures})
        for (PictureFile& f : (*part)()) all.push_back(std::move(f));
    return all;
}

Canvas render(const PictureFile& file) {
    int width = 0, height = 0;
    for (const Cell& cell : file.cells) {
        width = std::max(width, (cell.index + 1) * cell.width);
        height = std::max(height, cell.height);
    }
    Canvas canvas(width, height, file.background);
    for (const Cell& cell : file.cells) {
        const int x = cell.index * cell.width;
        canvas.set_clip(x, 0, x + cell.width, cell.height);
        canvas.set_origin(x, 0);
        cell.draw(canvas, cell.width, cell.height);
    }
    return canvas;
}

}  // namespace pictures
