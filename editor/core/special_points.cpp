/*
 * Keeps the editor's special points and moves them between the sheet's tables, the calculation
 * input and the saved model. store_special_points replaces the store from the sheet's numbers.
 * write_special_points gives the calculation input's chapter, with a count line before each list
 * and a slash ending every line. write_special_points_saved gives the saved model's section, with
 * both counts on one line and no slashes, and read_special_points reads that form back.
 */
#include "editor/core/special_points.h"

#include <cmath>

#include "editor/core/editor.h"
#include "editor/core/text_format.h"

namespace editor::core {

namespace {

// Cuts toward zero, so 3.9 gives 3 and -2.7 gives -2.
std::int32_t whole_number(double value) { return static_cast<std::int32_t>(std::trunc(value)); }

}  // namespace

void store_special_points(Editor& editor, const std::vector<double>& node_numbers,
                          const std::vector<double>& beam_numbers, const std::vector<double>& positions) {
    SpecialPoints& s = editor.special_points;
    // Resetting first leaves only the given tables in the store, even when they are empty.
    s = SpecialPoints{};
    for (double n : node_numbers) s.nodes.push_back(whole_number(n));
    // Beam numbers and positions pair by index; the longer list's extra entries are dropped, so 3
    // beams with 2 positions store 2 points.
    for (std::size_t i = 0; i < beam_numbers.size() && i < positions.size(); ++i) {
        s.point_beams.push_back(whole_number(beam_numbers[i]));
        s.point_positions.push_back(positions[i]);
    }
}

std::string write_special_points(Editor& editor) {
    const SpecialPoints& s = editor.special_points;
    std::string out = format_text("\nSPECIALPOINTS\n %d /\n", static_cast<int>(s.nodes.size()));
    for (std::int32_t n : s.nodes) out += format_text("    %d /\n", n);
    out += format_text(" %d /\n", static_cast<int>(s.point_beams.size()));
    // %f writes six decimals, so a point at 2.5 m reads 2.500000.
    for (std::size_t i = 0; i < s.point_beams.size(); ++i)
        out += format_text("    %d %f /\n", s.point_beams[i], s.point_positions[i]);
    return out;
}

std::string write_special_points_saved(Editor& editor) {
    const SpecialPoints& s = editor.special_points;
    // Both counts share the first line, so the reader takes them before any value.
    std::string out = format_text("\n#SPECIALPOINTS\n %d %d\n", static_cast<int>(s.nodes.size()),
                                  static_cast<int>(s.point_beams.size()));
    for (std::int32_t n : s.nodes) out += format_text("    %d\n", n);
    for (std::size_t i = 0; i < s.point_beams.size(); ++i)
        out += format_text("    %d %f\n", s.point_beams[i], s.point_positions[i]);
    return out;
}

void read_special_points(Editor& editor, ModelText& text) {
    SpecialPoints& s = editor.special_points;
    // The store is emptied before the keyword is sought, so a file without the section, or with
    // unreadable counts, leaves no points.
    s = SpecialPoints{};
    std::int32_t node_count = 0, point_count = 0;
    if (!text.find_keyword("#SPECIALPOINTS") || !text.read(node_count) || !text.read(point_count)) return;
    // The counts size nothing: values are taken while they can be read.
    for (std::int32_t i = 0; i < node_count; ++i) {
        std::int32_t n = 0;
        // A failed node ends the reading with the nodes read so far kept and no beam points.
        if (!text.read(n)) return;
        s.nodes.push_back(n);
    }
    for (std::int32_t i = 0; i < point_count; ++i) {
        std::int32_t beam = 0;
        double position = 0;
        // A point is kept only when both its beam and its position read, so the two lists stay the
        // same length.
        if (!text.read(beam) || !text.read(position)) return;
        s.point_beams.push_back(beam);
        s.point_positions.push_back(position);
    }
}

}  // namespace editor::core
