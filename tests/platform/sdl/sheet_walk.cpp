/*
 * Builds the shared walk: the sheets in the order one script visits them, and the function that
 * turns them into that script. Each step writes its opening verbs, then a png line when it has a
 * golden picture and a folder is given, then its leaving verbs. The script ends with quit and a
 * yes to the question that follows.
 */
#include "tests/platform/sdl/sheet_walk.h"

namespace sdltest {

// The steps depend on their order: "KNOTEN 1" opens through the menu without a click of its own,
// on the node at 0m 0m that the step before clicked.
const std::vector<WalkStep> kWalk = {
    {"GLOBALE SYSTEMANGABEN", "press #1", "", "close"},
    {"Systemtabelle", "press #2\npress #2", "", "close"},
    {"tabellarische Bearbeitung der Lastbilder", "press #7", "", "press abbrechen"},
    {"DRUCKOPTIONEN", "press #9", "", "press abbrechen"},
    {"DARSTELLUNG", "press #10", "", "press abbrechen"},
    {"FEHLER UND WARNUNGEN", "press #22", "", "close"},
    {"Gruppen (none yet: a message)", "press #28", "", ""},
    {"Einwirkungen", "press #33", "", "close"},
    {"Lastfälle", "press #34", "", "close"},
    {"Imperfektionen", "press #35\nanswer yes", "", "close"},
    {"Lastfall suchen", "press #38", "", "close"},
    {"GELENKE UND STABAUSFALL", "click 3m -4m\npress #3", "", "close"},
    {"QUERSCHNITTSANGABEN", "press #4\npress Stahl", "section_sheet", "press OK"},
    {"Stabbezogene Nachweisparameter", "press #5", "", "press abbrechen"},
    {"bearbeiten (popup)", "press #13", "", "click 1000 700"},
    {"ERZEUGEN (popup)", "press #12", "creation_popup", "click 1000 700"},
    {"NEUE GRUPPE, ORIENTIERUNG DES STABZUGES", "press #27\nclose", "", "press OK"},
    {"Gruppen", "press #28", "", "close"},
    {"LAGERANGABEN", "press #26\nclick 0m 0m\nmenu Eigenschaften/Lagerangaben\npress $x_Feder\npress $rot_frei",
     "support_sheet", "close"},
    {"KNOTEN 1", "menu Eigenschaften/geometrische", "", "close"},
    {"Knoten, LAGERANGABEN", "dclick 0m 0m\nclose", "", "close\npress Ende"},
    {"STABEIGENSCHAFTEN", "dclick 3m -4m", "", "press Ende"},
    {"Stabbezogene Bemessungsparameter", "press #4\npress Stahlbeton\npress OK\npress #5", "", "press abbrechen"},
    {"Nachweise", "press #8", "design_check_sheet", "press bestätigen"},
};

std::string walk_script(const std::filesystem::path& frames) {
    std::string script;
    for (const WalkStep& step : kWalk) {
        script += std::string(step.opens) + "\n";
        // A golden of "" fails the first-character test; an empty folder writes no png line at
        // all.
        if (*step.golden && !frames.empty())
            script += "png " + (frames / (std::string(step.golden) + ".png")).string() + "\n";
        // An empty leave, as for the groups message, adds no line.
        if (*step.leaves) script += std::string(step.leaves) + "\n";
    }
    return script + "quit\nanswer yes\n";
}

}  // namespace sdltest
