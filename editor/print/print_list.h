#pragma once
// The system print list "<id>_SYS.OLI": the printable report of the whole model in the print
// system's markup, written at every save and when the user asks to look at it; and its sheet
// of options.

#include <string>
#include <string_view>

namespace editor::model {
class Editor;
}

namespace editor::print {

// The list's bytes. Writing it stores every beam's effective section values into the beam.
std::string system_print_list_text(model::Editor& editor);
// use_given_name 0: the file is "<first four characters of name>_SYS.OLI", else `name`.
// The list replaces an old one only when written in full; on failure the six-line message is
// shown and the old list stays. True when written.
bool write_system_print_list(model::Editor& editor, int use_given_name, std::string_view name);

// The sheet "DRUCKOPTIONEN" (action 9).
void edit_print_options(model::Editor& editor);

}  // namespace editor::print
