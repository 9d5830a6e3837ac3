/*
 * Writes the GLOBALS chapter and the special points into the calculation input. Writes the special
 * points and the drawing flags into the saved model, and reads them back from ModelText, which
 * finds each section by its keyword.
 */
#include "editor/files/settings_files.h"

#include <cstdio>

#include "editor/model/entry.h"

namespace editor::files {

using namespace model;

std::string globals_chapter(Editor& editor) {
    const GlobalSettings& g = editor.settings;
    char line[160];
    // max_iterations is a double printed without decimals, so 25.0 is written as 25.
    std::snprintf(line, sizeof line, " %d %.0f %f %f /\n", mode_code(g.mode_index), g.max_iterations,
                  g.deformation_tolerance, g.equilibrium_tolerance);
    return std::string("\nGLOBALS\n") + line;
}

std::string write_special_points(Editor& editor) {
    const SpecialPoints& s = editor.special_points;
    // The input form gives each count and each entry its own line closed by " /": nodes first,
    // then beam and position pairs.
    std::string out = format_text("\nSPECIALPOINTS\n %d /\n", static_cast<int>(s.nodes.size()));
    for (std::int32_t n : s.nodes) out += format_text("    %d /\n", n);
    out += format_text(" %d /\n", static_cast<int>(s.point_beams.size()));
    for (std::size_t i = 0; i < s.point_beams.size(); ++i)
        out += format_text("    %d %f /\n", s.point_beams[i], s.point_positions[i]);
    return out;
}

std::string write_special_points_saved(Editor& editor) {
    const SpecialPoints& s = editor.special_points;
    // The saved form puts both counts on one line ahead of all entries and drops the " /".
    std::string out = format_text("\n#SPECIALPOINTS\n %d %d\n", static_cast<int>(s.nodes.size()),
                                  static_cast<int>(s.point_beams.size()));
    for (std::int32_t n : s.nodes) out += format_text("    %d\n", n);
    for (std::size_t i = 0; i < s.point_beams.size(); ++i)
        out += format_text("    %d %f\n", s.point_beams[i], s.point_positions[i]);
    return out;
}

SectionRead read_special_points(Editor& editor, ModelText& text) {
    SpecialPoints& s = editor.special_points;
    // The store is emptied before the keyword is searched, so a file without the section leaves no
    // points. A damaged section keeps the entries read before the failure.
    s = SpecialPoints{};
    std::int32_t node_count = 0, point_count = 0;
    if (!text.find_keyword("#SPECIALPOINTS")) return SectionRead::absent;
    if (!text.read(node_count) || !text.read(point_count)) return SectionRead::damaged;
    // The counts size nothing: values are taken while they can be read.
    for (std::int32_t i = 0; i < node_count; ++i) {
        std::int32_t n = 0;
        if (!text.read(n)) return SectionRead::damaged;
        s.nodes.push_back(n);
    }
    for (std::int32_t i = 0; i < point_count; ++i) {
        std::int32_t beam = 0;
        double position = 0;
        if (!text.read(beam) || !text.read(position)) return SectionRead::damaged;
        s.point_beams.push_back(beam);
        s.point_positions.push_back(position);
    }
    return SectionRead::whole;
}

std::string write_graphic_props(Editor& editor) {
    const DisplayProps& p = editor.display;
    return "\nGRAFICPROPS\n" +
           format_text(" %d %d %d", p.show_node_numbers, p.show_beam_numbers, p.show_supports_and_hinges) +
           format_text(" %d %d %d", p.show_section_heights, p.show_section_types, p.show_load_pictures);
}

SectionRead read_graphic_props(Editor& editor, ModelText& text) {
    if (!text.find_keyword("GRAFICPROPS")) return SectionRead::absent;
    DisplayProps& p = editor.display;
    // The six flags are read in the order they are written. A read failure returns damaged with
    // the earlier flags already replaced.
    for (int* flag : {&p.show_node_numbers, &p.show_beam_numbers, &p.show_supports_and_hinges, &p.show_section_heights,
                      &p.show_section_types, &p.show_load_pictures})
        if (!text.read(*flag)) return SectionRead::damaged;
    return SectionRead::whole;
}

}  // namespace editor::files
