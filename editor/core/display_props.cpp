/*
 * Writes and reads the six display flags of the saved model's GRAFICPROPS section, in the same
 * order both ways.
 */
#include "editor/core/display_props.h"

#include "editor/core/editor.h"

#include "editor/core/text_format.h"

namespace editor::core {

std::string write_graphic_props(Editor& editor) {
    const DisplayProps& p = editor.display;
    return "\nGRAFICPROPS\n" +
           format_text(" %d %d %d", p.show_node_numbers, p.show_beam_numbers, p.show_supports_and_hinges) +
           format_text(" %d %d %d", p.show_section_heights, p.show_section_types, p.show_load_pictures);
}

void read_graphic_props(Editor& editor, ModelText& text) {
    if (!text.find_keyword("GRAFICPROPS")) return;
    DisplayProps& p = editor.display;
    // Without the keyword no flags change. Reading stops at the first unreadable flag, and the
    // flags read before it are kept.
    for (int* flag : {&p.show_node_numbers, &p.show_beam_numbers, &p.show_supports_and_hinges, &p.show_section_heights,
                      &p.show_section_types, &p.show_load_pictures})
        if (!text.read(*flag)) return;
}

}  // namespace editor::core
