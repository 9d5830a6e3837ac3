#pragma once
// The installed base types of the design checks, "nachweis.def" in the program's private data
// folder: one block per type with its header, texts, options and factors.

#include <string>
#include <string_view>

namespace editor::model {
class Editor;
struct DesignCheckType;
}  // namespace editor::model

namespace editor::files {

// The text of nachweis.def: appends its types to the list and gives the help file it names.
std::string read_check_type_text(model::Editor& editor, std::string_view text);
// Reads nachweis.def from the private data folder unless types exist; 0 when it cannot be
// opened (after the message).
int read_check_type_file(model::Editor& editor);

// The options sheet's size for the current raster font.
void layout_options_sheet(model::DesignCheckType& type);

}  // namespace editor::files
