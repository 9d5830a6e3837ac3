// The button strips of the main window, of the creation popup and of the load pictures' work
// buttons: the main window's two columns, the groups, the tree and table, the materials of
// the design options, the calculation modes and the load kinds.

#include <cmath>

#include "pictures/catalogue_parts.h"
#include "pictures/symbols.h"

namespace pictures {

// Each strip is built from its cells and pushed in turn, so the returned vector holds the files in
// the order they appear below. Most strips come from row_of with one width and height for all
// their cells. Strips whose cells differ in size, or whose indices are not consecutive, are
// written out as explicit Cell lists of index, width, height and drawing.
std::vector<PictureFile> main_window_strips() {
    std::vector<PictureFile> files;
    // The right-hand column of the main window.
    files.push_back(
        strip("mainbuts.bmp",
              row_of(27, 35,
                     {
                         [](Canvas& c, int, int) {  // settings and calculation mode: column straight and bowed
                             // The straight column stands at x 6 and the bowed one peaks at x 23
                             // before returning to x 19. Their load arrows end at y 6, where both
                             // columns start. The fixed coordinates are chosen for the 27 by 35
                             // cell, so this drawing ignores w and h.
                             c.line({6, 30}, {6, 6}, k::ink, 2);
                             c.polyline({{19, 30}, {22, 24}, {23, 18}, {22, 12}, {19, 6}}, k::ink, 2);
                             arrow(c, {6, 1}, {6, 6}, k::load, 2.5);
                             arrow(c, {19, 1}, {19, 6}, k::load, 2.5);
                             c.text(2, 22, "I", k::load, 8);
                             c.text(12, 22, "II", k::load, 8);
                         },
                         [](Canvas& c, int, int h) { tree(c, 5, 6, h - 12); },
                         [](Canvas& c, int w, int h) {  // hinges
                             // The hinge is drawn after the member so that it lies over the
                             // member's middle rather than under it.
                             member(c, {2, h / 2.0}, {w - 3.0, h / 2.0});
                             hinge(c, {w / 2.0, h / 2.0}, k::paper);
                         },
                         [](Canvas& c, int w, int h) {
                             // Centred on the cell, with the sizes 19 and 23 chosen to fit within
                             // 27 by 35.
                             i_section(c, {w / 2.0, h / 2.0}, 19, 23, 4, 4, k::section);
                         },
                         [](Canvas& c, int w, int h) {  // design options
                             // The section is moved 3 px left and the check mark 5 px right of the
                             // centre, so the two overlap only partly.
                             i_section(c, {w / 2.0 - 3, h / 2.0}, 15, 21, 3, 3, k::section);
                             check_mark(c, {w / 2.0 + 5, h / 2.0 + 6}, 5);
                         },
                         [](Canvas& c, int w, int h) {  // load tables
                             // The grid starts at y 12, leaving the top rows free for the line
                             // load drawn over it from y 3.
                             table_grid(c, 3, 12, w - 4, h - 4, 4, 2);
                             line_load(c, 3, w - 4, 3, 3, 11, 4);
                         },
                         [](Canvas& c, int w, int h) {  // design checks
                             // A sheet with three checked rows 8 px apart, at y 11, 19 and 27.
                             // Each check sits at x 11, and each rule runs from x 16 to w - 8,
                             // which is 19 in a 27 wide cell.
                             c.fill_rect(4, 4, w - 5, h - 5, k::paper);
                             c.frame_rect(4, 4, w - 5, h - 5, k::ink);
                             for (int i = 0; i < 3; ++i) check_mark(c, {11, 11.0 + 8 * i}, 3);
                             for (int i = 0; i < 3; ++i) c.line({16, 11.0 + 8 * i}, {w - 8.0, 11.0 + 8 * i}, k::ink);
                         },
                         [](Canvas& c, int w, int h) {  // print options: a printer
                             // The printer is built from the back forward: the paper at the top,
                             // then the grey body over it from y 13, then the printed sheet in
                             // front from y 20.
                             c.fill_rect(7, 5, w - 8, 13, k::paper);
                             c.frame_rect(7, 5, w - 8, 13, k::ink);
                             c.fill_rect(3, 13, w - 4, 23, k::grey);
                             c.frame_rect(3, 13, w - 4, 23, k::ink);
                             c.fill_rect(7, 20, w - 8, h - 6, k::paper);
                             c.frame_rect(7, 20, w - 8, h - 6, k::ink);
                             // The printed lines are 2 px apart and stop short of the sheet's
                             // lower edge. With h 35 they fall at y 23, 25 and 27, while y stays
                             // below 28.
                             for (int y = 23; y < h - 7; y += 2) c.line({9, double(y)}, {w - 10.0, double(y)}, k::ink);
                         },
                         [](Canvas& c, int w, int) {  // display properties: pens of colours over a frame
                             // Three 6 px colour swatches are placed at x 3, 11 and 19 below the
                             // frame, one in each of the load, section and good colours.
                             small_frame(c, 5, 10, w - 6, 24, k::load);
                             c.fill_rect(3, 27, 8, 31, k::load);
                             c.fill_rect(11, 27, 16, 31, k::section);
                             c.fill_rect(19, 27, 24, 31, k::good);
                         },
                         word("Ende", 9),
                         [](Canvas& c, int w, int) {  // create objects
                             // The member stops at w - 9 to leave room for the plus in the upper
                             // right corner.
                             member(c, {3, 24}, {w - 9.0, 24});
                             node(c, {3, 24});
                             node(c, {w - 9.0, 24});
                             plus(c, {w - 8.0, 9}, 5);
                         },
                         [](Canvas& c, int, int) {  // edit the selected objects
                             // The member ends at the fixed x 18 rather than at the width, which
                             // keeps the pencil at x 9 over its middle.
                             member(c, {3, 26}, {18, 26}, k::load);
                             node(c, {3, 26});
                             node(c, {18, 26});
                             pencil(c, {9, 19}, 16);
                         },
                         [](Canvas& c, int w, int) {  // zoom by hand: a rubber band and the glass
                             // Only two dashed edges are drawn, the top and the left, so the band
                             // shows as an open corner with the glass inside it.
                             c.dashed_line({3, 4}, {w - 4.0, 4}, k::ink, 2);
                             c.dashed_line({3, 4}, {3, 16}, k::ink, 2);
                             magnifier(c, {12, 17}, 6);
                             plus(c, {12, 17}, 3, k::ink);
                         },
                         [](Canvas& c, int w, int) {  // previous zoom
                             magnifier(c, {12, 19}, 6);
                             // The arrow runs from right to left with a head size of 3 and a width
                             // of 2, and it sits above the glass.
                             arrow(c, {w - 4.0, 6}, {5, 6}, k::good, 3, 2);
                         },
                         [](Canvas& c, int w, int) {  // whole system
                             // Two arrows fan out from the one point (13, 25) to both lower
                             // corners. The grey frame is drawn last so that it stays visible over
                             // them.
                             small_frame(c, 5, 8, w - 6, 20);
                             arrow(c, {13, 25}, {3, 32}, k::good, 2.5);
                             arrow(c, {13, 25}, {w - 3.0, 32}, k::good, 2.5);
                             c.frame_rect(1, 3, w - 2, 23, k::grey);
                         },
                         word("?", 20, k::section),
                     })));
    // The left-hand column: data state, deselection, actions; each button its own picture.
    const auto deselect = [](Draw d) {
        // Wraps any drawing and puts a cross over it. The cross is centred 7 px in from the lower
        // right corner, which is (21, 21) in a 28 by 28 cell. Because it is drawn after d, it
        // always lies on top.
        return [d](Canvas& c, int w, int h) {
            d(c, w, h);
            cross(c, {w - 7.0, h - 7.0}, 4, k::load);
        };
    };
    // Each of the twelve buttons is its own 28 by 28 cell. The four deselect variants differ only
    // in what lies under the cross.
    files.push_back(
        strip("mainbut2.bmp",
              row_of(28, 28,
                     {
                         [](Canvas& c, int w, int h) {  // save: into the disk
                             c.fill_rect(4, 12, w - 5, h - 4, k::steel);
                             c.frame_rect(4, 12, w - 5, h - 4, k::ink);
                             c.fill_rect(9, 18, w - 10, h - 7, k::paper);
                             // The arrow runs from the top edge down into the disk's paper window.
                             // The load button below draws the same disk 2 px lower and reverses
                             // the arrow.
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
                             // Here the grey member is the unselected part, and the load-coloured
                             // circle marks the selected node.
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
                             // The loads take the top 12 px of the cell. The word is placed at h -
                             // 14 and fitted to w - 2, which is 26 px.
                             line_load(c, 3, w - 4, 2, 2, 12, 3);
                             fitted_text(c, w / 2, h - 14, "Einw", k::ink, w - 2, 11);
                         },
                         [](Canvas& c, int w, int h) {  // load case properties
                             line_load(c, 4, w - 5, 2, 2, 11, 4);
                             c.centred_text(w / 2, h - 14, "LF", k::ink, 11);
                         },
                         [](Canvas& c, int w, int h) {  // imperfections: a bowed member over the word
                             c.dashed_line({3, 11}, {w - 4.0, 11}, k::grey, 2);
                             // The dashed line is the straight reference. The bow runs through
                             // 0.3, 0.5 and 0.7 of the width, which is x 8.4, 14 and 19.6 when w
                             // is 28.
                             c.polyline({{3, 11}, {w * 0.3, 5}, {w * 0.5, 4}, {w * 0.7, 5}, {w - 4.0, 11}}, k::ink, 2);
                             fitted_text(c, w / 2, h - 14, "Imp", k::ink, w - 2, 11);
                         },
                         [](Canvas& c, int w, int) {  // find a load case by its name
                             // The magnifier is placed below the text "LF" and 2 px right of the
                             // centre.
                             c.text(2, 1, "LF", k::ink, 10);
                             magnifier(c, {w / 2.0 + 2, 17}, 5);
                         },
                     })));
    // Both cells draw the same three-node chain. The plus marks a new group, and the pencil marks
    // editing the group.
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
    // The tree is placed 12 px in, so it sits near the middle of the 43 px cell.
    files.push_back(
        strip("edtbuts.bmp", {{0, 43, 37, [](Canvas& c, int, int h) { tree(c, 12, 5, h - 8); }},
                              {1, 43, 37, [](Canvas& c, int w, int h) { table_grid(c, 5, 5, w - 6, h - 7, 5, 3); }}}));
    // Explicit cells are needed here because the third cell is 44 wide where the other two are 43,
    // and row_of takes one size for all its cells.
    files.push_back(strip("bemebuts.bmp",
                          {{0, 43, 42, [](Canvas& c, int w, int h) { timber_section(c, 11, 5, w - 12, h - 6); }},
                           {1, 43, 42,
                            [](Canvas& c, int w, int h) {
                                i_section(c, {w / 2.0, h / 2.0}, 26, 30, 5, 4, k::steel);
                            }},
                           {2, 44, 42, [](Canvas& c, int w, int h) { concrete_section(c, 10, 5, w - 11, h - 6); }}}));
    // Calculation modes: the column's deflection (straight for first order) and the mode as words.
    struct Mode {
        // The index is copied into each Cell, so the list below sets which slot each mode
        // occupies.
        int index;
        // The top text; it is also the only text when second is empty.
        const char* first;
        const char* second;
        // Chooses a bowed column over a straight one. Only the first mode in the list is false.
        bool second_order;
    };
    // The order of the theory large beside a column, bowed for the second order; below it the
    // kind of the second-order analysis.
    const Mode modes[] = {{0, "I. O.", "", false},       {2, "I.+II.", "", true},      {3, "II. O.", "elast.", true},
                          {4, "II. O.", "plast.", true}, {5, "II. O.", "Beton", true}, {6, "I.+II.", "elast.", true},
                          {7, "I.+II.", "plast.", true}, {8, "I./II.", "Beton", true}};
    // Index 1 appears in no entry of modes. The enlarged look picture draws a parting at index
    // times width, so these cells carry slots 0 and 2 to 8.
    std::vector<Cell> mode_cells;
    for (const Mode& m : modes)
        mode_cells.push_back({m.index, 55, 39, [m](Canvas& c, int w, int h) {
                                  // The column sits at x 6, and the text area starts at x 14, to
                                  // the right of it.
                                  const double x = 6;
                                  arrow(c, {x, 1}, {x, 8}, k::load, 2.5);
                                  if (m.second_order)
                                      c.polyline({{x, 8}, {x + 3, 14}, {x + 4, 20}, {x + 3, 26}, {x, 32}}, k::ink, 2);
                                  else
                                      c.line({x, 8}, {x, 32}, k::ink, 2);
                                  clamp(c, {x, 33}, 4);
                                  // This is the centre of the text area right of the column. With
                                  // w 55 it is 14 + 41 / 2, which gives 14 + 20 = 34 in integer
                                  // division, and each word may be at most w - 16 = 39 px wide.
                                  const int middle = 14 + (w - 14) / 2;
                                  // A mode with no second word puts its first word alone at h / 2
                                  // - 7, which is 12 when h is 39. The early return skips the
                                  // two-line layout below.
                                  if (!m.second[0]) {
                                      fitted_text(c, middle, h / 2 - 7, m.first, k::ink, w - 16, 13);
                                      return;
                                  }
                                  // In the two-line layout the order is drawn at y 3 and the kind
                                  // of analysis at y 21, in the load colour and one size smaller.
                                  fitted_text(c, middle, 3, m.first, k::ink, w - 16, 13);
                                  fitted_text(c, middle, 21, m.second, k::load, w - 16, 12);
                              }});
    files.push_back(strip("globbuts.bmp", std::move(mode_cells)));
    // Creation popup: three rows of five.
    files.push_back(
        strip("creabuts.bmp", row_of(36, 34,
                                     {
                                         [](Canvas& c, int w, int h) {  // nodes by clicks
                                             // The layout uses row_of's reading order. Each row of
                                             // five starts with one way of entering nodes or
                                             // beams, followed by four load kinds, so kinds 1 to
                                             // 12 fill the remaining twelve slots.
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
    // Load kinds 1 to 10 are drawn again at 33 by 33, in kind order.
    std::vector<Draw> ten;
    for (int kind = 1; kind <= 10; ++kind) ten.push_back(kind_of_load(kind));
    files.push_back(strip("creabut2.bmp", row_of(33, 33, std::move(ten))));
    // The copy picture comes first, so kinds 1 to 12 follow it in slots 1 to 12, and the supports
    // and delete buttons come last, giving fifteen cells.
    std::vector<Draw> work{[](Canvas& c, int w, int h) {  // copy the selected load pictures
        c.fill_rect(3, 3, w - 9, h - 9, k::paper);
        c.frame_rect(3, 3, w - 9, h - 9, k::ink);
        // The front sheet is drawn after the back one and is shifted 5 px, so it covers the back
        // sheet's lower right part.
        c.fill_rect(8, 8, w - 4, h - 4, k::paper);
        c.frame_rect(8, 8, w - 4, h - 4, k::ink);
        line_load(c, 10, w - 6, 11, 11, h - 6, 3);
    }};
    for (int kind = 1; kind <= 12; ++kind) work.push_back(kind_of_load(kind));
    work.push_back([](Canvas& c, int w, int) {  // make the supports of the selected nodes alike
        // The two supports sit at the same height, 4 px in from each side, with the "=" between
        // them to show that they are made alike.
        pinned(c, {7, 4}, 4);
        pinned(c, {w - 8.0, 4}, 4);
        c.text(w / 2 - 4, 14, "=", k::good, 11);
    });
    // The delete cross is centred on the cell at (13.5, 13.5), with size 8 and a line width of 3.
    work.push_back([](Canvas& c, int w, int h) { cross(c, {w / 2.0, h / 2.0}, 8, k::load, 3); });
    files.push_back(strip("workbuts.bmp", row_of(27, 27, std::move(work))));
    return files;
}

}  // namespace pictures
