// The button strips of the sheets: nodes, beams, groups, deletion, the design checks'
// combinations, OK and cancel, sections and materials, haunches, supports, lists and the exit
// arrow.

#include <algorithm>
#include <cmath>

#include "pictures/catalogue_parts.h"
#include "pictures/symbols.h"

namespace pictures {

namespace {

// The look of a support direction's state: fixed, spring, free.
Draw support_state(int state) {
    // The state is captured by value, so each returned drawing keeps its own state. Values 0 and 1
    // pick the fixed and spring looks, and any other value falls to the free look. In a 31 by 17
    // cell, m is 8.5 and the wall stands at x 22.
    return [state](Canvas& c, int w, int h) {
        const double m = h / 2.0;
        switch (state) {
            case 0:  // fixed: the wall
                // The bar stops one pixel short of the wall at w - 9, so the wall's own line
                // closes it.
                c.line({3, m}, {w - 10.0, m}, k::ink, 2);
                wall(c, w - 9.0, 2, h - 3.0, 1);
                break;
            case 1:
                c.line({3, m}, {7, m}, k::ink, 2);
                // The spring runs from x 7 to the wall at w - 9, which is 22 in a 31 wide cell.
                // The 4 px stub before it stays straight.
                spring(c, {7, m}, {w - 9.0, m}, 3, 3);
                wall(c, w - 9.0, 2, h - 3.0, 1);
                break;
            default:  // free: the end moves, arrows both ways
                // The end ends at the middle, and a small circle sits just past it at w / 2 + 3.
                // The arrow starts 3 px beyond that circle, which is 21.5 to 28 when w is 31.
                c.line({3, m}, {w / 2.0, m}, k::ink, 2);
                c.circle({w / 2.0 + 3, m}, 2.5, k::ink);
                arrow(c, {w / 2.0 + 6, m}, {w - 3.0, m}, k::good, 3);
                break;
        }
    };
}

}  // namespace

// The strips are returned in the order pushed. The strips built from explicit cells are those
// whose cells differ in size: nodebuts, bemebuts-like cases, extrbuts and nchwbuts. A strip with
// one size for all its cells goes through row_of.
std::vector<PictureFile> sheet_strips() {
    std::vector<PictureFile> files;
    // The node sheet.
    files.push_back(strip("nodebuts.bmp", {{0, 33, 29,
                                            [](Canvas& c, int w, int) {
                                                // The support is placed 2 px below the node at y 8,
                                                // so it hangs under the member.
                                                member(c, {3, 8}, {w - 4.0, 8});
                                                node(c, {w / 2.0, 8});
                                                pinned(c, {w / 2.0, 10}, 6);
                                            }},
                                           {1, 33, 29,
                                            [](Canvas& c, int w, int h) {
                                                member(c, {3, h - 7.0}, {w - 4.0, h - 7.0});
                                                node(c, {w / 2.0, h - 7.0});
                                                // The load arrow stops at h - 10, which leaves 3 px
                                                // above the node at h - 7.
                                                arrow(c, {w / 2.0, 1}, {w / 2.0, h - 10.0}, k::load, 3.5, 2);
                                            }},
                                           {2, 33, 29,
                                            [](Canvas& c, int w, int h) {
                                                // The dashed grey line is the former position, 5 px
                                                // above the member. The arrow on the right runs the
                                                // full height and stays clear of the member, which
                                                // ends at w - 12.
                                                c.dashed_line({3, 6}, {w - 12.0, 6}, k::grey, 2);
                                                member(c, {3, 11}, {w - 12.0, 11});
                                                pinned(c, {w / 2.0 - 5, 12}, 5);
                                                arrow(c, {w - 6.0, 2}, {w - 6.0, h - 3.0}, k::load, 3, 1.6);
                                            }},
                                           {3, 33, 27, [](Canvas& c, int w, int h) {
                                                // The node is ringed at a radius of 5 and moved 4 px
                                                // left, which leaves the lower right corner free for
                                                // the delete cross.
                                                node(c, {w / 2.0 - 4, h / 2.0});
                                                c.circle({w / 2.0 - 4, h / 2.0}, 5, k::ink);
                                                cross(c, {w - 9.0, h - 8.0}, 4, k::load);
                                            }}}));
    // The beam sheet: properties, modelling, delete.
    const auto beam_line = [](Canvas& c, int w, int h, Rgb col = k::ink) {
        // The col parameter defaults to ink. The callers pass a changed h to move the beam: h - 12
        // lifts it by 6 px, h + 8 lowers it by 4 and h + 4 lowers it by 2, because the beam lies
        // at half of the height it is given.
        member(c, {4, h / 2.0}, {w - 5.0, h / 2.0}, col);
        node(c, {4, h / 2.0});
        node(c, {w - 5.0, h / 2.0});
    };
    std::vector<Cell> beam_cells =
        row_of(33, 33,
               {
                   [beam_line](Canvas& c, int w, int h) {  // individual beam properties
                       // With h 33 the beam lies at y 10.5, which leaves y 19 and below for the
                       // text.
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
                       // Load kind 3 with a plus in the upper right corner.
                       load_kind(c, 3, w, h);
                       plus(c, {w - 6.0, 5}, 3);
                   },
                   [beam_line](Canvas& c, int w, int h) {  // reverse the beam's direction
                       // The beam is lowered 4 px, to y 20.5 in a 33 px cell, so the reversing
                       // arrow at y 9 sits clear above it.
                       beam_line(c, w, h + 8);
                       arrow(c, {w - 5.0, 9}, {4, 9}, k::good, 3.5, 2);
                   },
                   [](Canvas& c, int w, int h) {  // detach from the node
                       // The left member stops at w / 2 - 2. The right member starts at w / 2 + 4
                       // and is 3 px lower, so the two ends visibly part around the node at w / 2
                       // + 1.
                       member(c, {4, h / 2.0}, {w / 2.0 - 2, h / 2.0});
                       node(c, {4, h / 2.0});
                       member(c, {w / 2.0 + 4, h / 2.0 + 3}, {w - 5.0, h / 2.0 + 3});
                       node(c, {w / 2.0 + 1, h / 2.0});
                       arrow(c, {w / 2.0 + 4, h / 2.0 + 9}, {w - 6.0, h / 2.0 + 9}, k::good, 2.5);
                   },
                   [beam_line](Canvas& c, int w, int h) {  // change the length
                       beam_line(c, w, h + 4);
                       // Both arrows start at the middle and point outward, at y h / 2 + 9, which
                       // is 25.5 for h 33. That lies below the beam, which beam_line places at
                       // 18.5.
                       arrow(c, {w / 2.0, h / 2.0 + 9}, {3, h / 2.0 + 9}, k::good, 2.5);
                       arrow(c, {w / 2.0, h / 2.0 + 9}, {w - 3.0, h / 2.0 + 9}, k::good, 2.5);
                       c.centred_text(w / 2, 3, "l", k::ink, 10);
                   },
                   [](Canvas& c, int w, int h) {  // move the beam
                       // The dashed grey line at h - 9 is the old position. The arrow leads from
                       // it up toward the moved beam at y 9.
                       c.dashed_line({4, h - 9.0}, {w - 9.0, h - 9.0}, k::grey, 2);
                       member(c, {8, 9}, {w - 5.0, 9});
                       node(c, {8, 9});
                       node(c, {w - 5.0, 9});
                       arrow(c, {10, h - 10.0}, {16, 14}, k::good, 2.5);
                   },
                   [beam_line](Canvas& c, int w, int h) {  // divide the beam
                       beam_line(c, w, h);
                       // A third node marks the point of division. The two red strokes stop 4 px
                       // above and below it, so they do not cover the node.
                       node(c, {w / 2.0, h / 2.0});
                       c.line({w / 2.0, h / 2.0 - 10}, {w / 2.0, h / 2.0 - 4}, k::load, 1.5);
                       c.line({w / 2.0, h / 2.0 + 4}, {w / 2.0, h / 2.0 + 10}, k::load, 1.5);
                   },
               });
    // This cell is 29 tall where the row is 33, so it is pushed by hand. Its index 10 follows the
    // ten drawings given to row_of.
    beam_cells.push_back({10, 33, 29, [beam_line](Canvas& c, int w, int h) {
                              beam_line(c, w, h);
                              cross(c, {w / 2.0, h / 2.0}, 6, k::load, 2.5);
                          }});
    files.push_back(strip("beambuts.bmp", std::move(beam_cells)));
    files.push_back(strip("groupbut.bmp", row_of(31, 27,
                                                 {
                                                     [](Canvas& c, int, int) {
                                                         // The same three-point chain is drawn in the edit
                                                         // and delete cells; only the pencil or the cross
                                                         // differs.
                                                         c.polyline({{3, 20}, {9, 9}, {17, 9}}, k::section, 3);
                                                         pencil(c, {12, 22}, 14);
                                                     },
                                                     [](Canvas& c, int w, int h) {
                                                         c.polyline({{3, 20}, {9, 9}, {17, 9}}, k::section, 3);
                                                         cross(c, {w - 9.0, h - 8.0}, 5, k::load, 2.5);
                                                     },
                                                     [](Canvas& c, int w, int) {  // orientation
                                                         // The orientation arrow runs parallel to the chain's
                                                         // horizontal part and 6 px above it.
                                                         c.polyline({{3, 22}, {9, 12}, {w - 4.0, 12}}, k::section, 3);
                                                         arrow(c, {6, 6}, {w - 4.0, 6}, k::good, 3, 1.6);
                                                     },
                                                 })));
    const Draw delete_cross = [](Canvas& c, int w, int h) {
        // The cross is scaled to the cell's shorter side. In a 26 by 21 cell it gets size 21 / 2 -
        // 4, which is 6.5. Both delbuts and extrbuts use 26 by 21 for it, so the two copies match.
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
                                                            // The sliders are 5.5 px apart, at y 5, 10.5 and 16.
                                                            // Each knob is moved 5 px further right than the one
                                                            // above it, so the knobs start at x 6, 11 and 16.
                                                            const double y = 5 + 5.5 * i;
                                                            c.line({4, y}, {w - 5.0, y}, k::ink);
                                                            // The knob's rows are taken from the truncated y, so
                                                            // the middle knob spans y 8 to 12 around 10.5.
                                                            c.fill_rect(6 + 5 * i, static_cast<int>(y) - 2, 8 + 5 * i,
                                                                        static_cast<int>(y) + 2, k::section);
                                                        }
                                                        (void)h;
                                                    },
                                                })));
    // The two wide cells are 51 by 27, twice the delete cell's width or more, so these cells
    // cannot share one row_of size.
    files.push_back(strip("extrbuts.bmp", {{0, 26, 21, delete_cross},
                                           {1, 51, 27,
                                            [](Canvas& c, int w, int h) {  // selection -> table
                                                c.fill_rect(3, 5, 14, h - 6, k::section);
                                                c.frame_rect(3, 5, 14, h - 6, k::ink);
                                                // The arrow spans the gap between the selection
                                                // block, which ends at x 14, and the table, which
                                                // starts at w - 20.
                                                arrow(c, {16, h / 2.0}, {w - 22.0, h / 2.0}, k::good, 3, 2);
                                                table_grid(c, w - 20, 4, w - 4, h - 5, 4, 2);
                                            }},
                                           {2, 51, 27, [](Canvas& c, int w, int h) {  // table -> selection
                                                table_grid(c, 3, 4, 19, h - 5, 4, 2);
                                                cross(c, {11, h / 2.0}, 5, k::load, 2);
                                                // The table is crossed out on the left, and the
                                                // arrow leads to the selection block that starts at
                                                // w - 15.
                                                arrow(c, {21, h / 2.0}, {w - 18.0, h / 2.0}, k::good, 3, 2);
                                                c.fill_rect(w - 15, 5, w - 4, h - 6, k::section);
                                                c.frame_rect(w - 15, 5, w - 4, h - 6, k::ink);
                                            }}}));
    // The sizes change within this strip: 36 by 21 for cells 0 and 1, 41 by 31 for cells 2 and 3,
    // and 41 by 27 for cells 4 to 6.
    files.push_back(strip("nchwbuts.bmp", {{0, 36, 21,
                                            [](Canvas& c, int w, int h) {  // beam choice
                                                // The grey member is the one not chosen, and the
                                                // load-coloured member is the chosen one. They meet
                                                // at the node at the top.
                                                member(c, {3, h - 6.0}, {w / 2.0, 5}, k::grey);
                                                member(c, {w / 2.0, 5}, {w - 4.0, h - 6.0}, k::load);
                                                node(c, {w / 2.0, 5});
                                            }},
                                           {1, 36, 21,
                                            [](Canvas& c, int w, int h) {
                                                for (int i = 0; i < 3; ++i) {
                                                    // The boxes are 6 px apart, at y 3, 9 and 15. The
                                                    // condition i != 1 leaves the middle box unchecked.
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
                                                // The cross at the lower right covers the sheet's
                                                // corner, drawn over the checked line.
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
                                                // The table lies on the right, starting at w - 19,
                                                // and the arrow stops 2 px short of it at w - 21.
                                                table_grid(c, w - 19, 4, w - 4, h - 5, 4, 2);
                                                c.text(3, 3, "LF", k::ink, 9);
                                                c.text(5, 13, "+", k::good, 10);
                                                arrow(c, {14, h / 2.0}, {w - 21.0, h / 2.0}, k::good, 2.5, 1.6);
                                            }},
                                           {5, 41, 27,
                                            [](Canvas& c, int w, int h) {  // copy from
                                                table_grid(c, 3, 3, 18, h - 8, 3, 2);
                                                table_grid(c, w - 19, 8, w - 4, h - 3, 3, 2);
                                                // The arrow runs from the smaller table, which is
                                                // higher, to the lower one on the right.
                                                arrow(c, {19, 8}, {w - 20.0, 14}, k::good, 2.5, 1.6);
                                            }},
                                           {6, 41, 27, [](Canvas& c, int w, int h) {  // by hand
                                                table_grid(c, 3, 4, w - 12, h - 5, 4, 2);
                                                pencil(c, {w / 2.0 + 2, h - 8.0}, 15);
                                            }}}));
    // One OK drawing and one cancel drawing are shared by both strips below. The cancel cross has
    // a fixed size of 6, unlike delete_cross, which scales with the cell.
    const Draw ok = word("OK", 11, k::good);
    const Draw cancel = [](Canvas& c, int w, int h) { cross(c, {w / 2.0, h / 2.0}, 6, k::load, 2.5); };
    files.push_back(strip("okcancel.bmp", row_of(41, 27, {ok, cancel})));
    // The same two drawings are used in the reverse order, cancel first, and in a wider and lower
    // cell.
    files.push_back(strip("rastbuts.bmp", row_of(51, 21, {cancel, ok})));
    files.push_back(strip("querbuts.bmp", row_of(50, 50,
                                                 {
                                                     [](Canvas& c, int w, int) {  // a section of the section program
                                                         // The section outline ends at y 38, and the arrow
                                                         // leads into its upper left part.
                                                         general_section(c, 14, 14, w - 12, 38);
                                                         arrow(c, {4, 8}, {18, 20}, k::good, 3, 2);
                                                         c.text(25, 2, "Q7", k::ink, 10);
                                                     },
                                                     [](Canvas& c, int w, int h) {
                                                         // The section is moved 5 px left so that the pencil
                                                         // at w / 2 + 2 overlaps only its right side.
                                                         i_section(c, {w / 2.0 - 5, h / 2.0}, 26, 32, 5, 5, k::section);
                                                         pencil(c, {w / 2.0 + 2, h - 8.0}, 20);
                                                     },
                                                     [](Canvas& c, int, int) {
                                                         c.text(5, 4, "A =", k::ink, 10);
                                                         c.text(5, 18, "I  =", k::ink, 10);
                                                         c.text(5, 32, "W =", k::ink, 10);
                                                         // The grey blanks lie 3 px below each label's y, at
                                                         // y 12, 26 and 40, and run from x 32 to 45.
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
                                            // A general outline with a "?" over it, for a material
                                            // that is not specified.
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
                                                         // The profile is placed high, at y 13, to leave room
                                                         // for the label at y 25.
                                                         i_section(c, {w / 2.0, 13}, 20, 20, 4, 3, k::steel);
                                                         c.centred_text(w / 2, 25, "IPE", k::ink, 10);
                                                     },
                                                     [](Canvas& c, int w, int h) {  // thin-walled: the centre lines
                                                         c.line({8, 6}, {w - 9.0, 6}, k::ink, 2);
                                                         c.line({8, h - 7.0}, {w - 9.0, h - 7.0}, k::ink, 2);
                                                         c.line({w / 2.0, 6}, {w / 2.0, h - 7.0}, k::ink, 2);
                                                         // The "t" is placed beside the web, right of the
                                                         // vertical centre line.
                                                         c.text(w - 11, h / 2 - 8, "t", k::load, 10);
                                                     },
                                                     [](Canvas& c, int w, int h) {  // thick-walled: a solid T
                                                         // The flange and web are filled as two rectangles.
                                                         // The nine-point polyline then outlines their union,
                                                         // and its last point repeats the first so the
                                                         // outline is closed.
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
                                             // One point list serves both the fill and the
                                             // outline, so the two always match. Its last point
                                             // repeats the first to close the outline.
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
                                             // The section's height follows the cell: h - 8 is 30
                                             // for h 38.
                                             i_section(c, {w / 2.0, h / 2.0}, 26, h - 8.0, 6, 6, k::section);
                                         },
                                         [](Canvas& c, int w, int h) {
                                             // A radius of 14 gives a 28 px disc, which fits
                                             // within the 38 px height.
                                             c.fill_circle({w / 2.0, h / 2.0}, 14, k::section);
                                             c.circle({w / 2.0, h / 2.0}, 14, k::ink);
                                         },
                                     })));
    // Copying a dimension of a haunched beam: start to end, end to start, both alike.
    const auto ends = [](Canvas& c, int w, int h) {
        // The trapezoid is taller on the left than on the right. With h 18 the left edge spans y 3
        // to 14 and the right edge y 6 to 11, which shows the two ends of different depth.
        c.fill_polygon({{4, 3}, {w - 5.0, 6}, {w - 5.0, h - 7.0}, {4, h - 4.0}}, k::section);
        c.polyline({{4, 3}, {w - 5.0, 6}, {w - 5.0, h - 7.0}, {4, h - 4.0}, {4, 3}}, k::ink);
    };
    files.push_back(strip("voutbuts.bmp", row_of(50, 18,
                                                 {
                                                     [ends](Canvas& c, int w, int h) {
                                                         ends(c, w, h);
                                                         // From start to end; the next cell draws the same
                                                         // arrow reversed.
                                                         arrow(c, {9, h / 2.0}, {w - 9.0, h / 2.0}, k::good, 3, 2);
                                                     },
                                                     [ends](Canvas& c, int w, int h) {
                                                         ends(c, w, h);
                                                         arrow(c, {w - 9.0, h / 2.0}, {9, h / 2.0}, k::good, 3, 2);
                                                     },
                                                     [](Canvas& c, int w, int h) {
                                                         // A uniform rectangle with "=" marks both ends made
                                                         // alike.
                                                         c.fill_rect(4, 4, w - 5, h - 5, k::section);
                                                         c.frame_rect(4, 4, w - 5, h - 5, k::ink);
                                                         c.centred_text(w / 2, 2, "=", k::ink, 11);
                                                     },
                                                 })));
    // The states are given in the order 0, 1, 2, so the slots are fixed, spring and free.
    files.push_back(strip("lagerbut.bmp", row_of(31, 17, {support_state(0), support_state(1), support_state(2)})));
    files.push_back(
        strip("listbut.bmp",
              row_of(17, 19, {[](Canvas& c, int w, int h) {
                         // A filled triangle whose 6 px tall apex lies at w / 2 and h / 2 + 3. In
                         // a 17 by 19 cell its base spans x 4 to 12 at y 6.5.
                         c.fill_polygon({{4, h / 2.0 - 3}, {w - 5.0, h / 2.0 - 3}, {w / 2.0, h / 2.0 + 3}}, k::ink);
                     }})));
    // A single 33 by 9 cell. The arrow runs across nearly its whole width, in the load colour.
    files.push_back(strip("exitbuts.bmp", row_of(33, 9, {[](Canvas& c, int w, int h) {
                                                     arrow(c, {5, h / 2.0}, {w - 4.0, h / 2.0}, k::load, 2.5, 1.6);
                                                 }})));
    // The caller receives all the sheet strips, in the order pushed above.
    return files;
}

}  // namespace pictures
