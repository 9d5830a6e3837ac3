#pragma once
// The headless back end's source of user actions: a script of one verb per line.
//
//   press TARGET            set TARGET VALUE        toggle TARGET       choose TARGET INDEX
//   cell TABLE ROW COL VALUE  addrow TABLE  copyrow TABLE ROW  delrow TABLE ROW
//   scroll AREA DY  (a scrollable area's vertical slider moved, or the wheel turned, DY pixels)
//   menu LABEL/LABEL/...  (menu - leaves a menu)   answer yes|no
//   click X Y   dclick X Y   rclick X Y   drag X0 Y0 X1 Y1   move X Y
//   pointer X Y LEFT RIGHT DOUBLE  (one mouse state, as a back end reads it from the mouse)
//   escape (the Escape key: the sheet's cancel, a list's close)
//   close (the sheet's own close)   quit (the desktop asks to close)   resize W H
//   png FILE   expect sheet "TITLE"   expect file NAME   expect nofile NAME
//
// TARGET is #CODE (return code), $NAME (named bound value), @N (the sheet's N-th item) or a
// label or comment, quoted when it holds blanks. Pixel coordinates may be model points in metres: "2.5m". Blank lines
// and lines from "#" on are skipped. Script texts are UTF-8; they reach the program as code
// page 850.

#include <optional>
#include <string>
#include <vector>

namespace platform::vemowin {

struct Verb {
    std::string name;
    std::vector<std::string> args;  // code page 850
    int line = 0;
    std::string text;  // the script line as written (UTF-8)
};

// Splits one script line into a verb; nullopt for a blank or comment line.
std::optional<Verb> parse_verb(const std::string& utf8_line, int line_number);

// The verbs still to run. The script comes from PLANEFRAME_UI_SCRIPT at the first use,
// or from load_script (tests).
void load_script(const std::string& utf8_text);
std::optional<Verb> next_verb();
// Puts a verb back to be taken next.
void unread_verb(const Verb& verb);
bool script_has_verbs();

}  // namespace platform::vemowin
