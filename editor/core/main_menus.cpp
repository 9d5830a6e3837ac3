/*
 * Builds the nested right-button menus of the main window from the current selection counts, the
 * calculation mode and whether imperfections or load cases are being edited, then shows them at
 * the mouse. Each menu is a vector of MenuEntry held in one MainMenus, and parent entries point at
 * those vectors, so the whole set has to stay alive while the menu manager runs. Many entries do
 * not act at once: they store an action code in the frame's pending_action, which the main sheet's
 * loop dispatches after the menu closes; others call sheets or view functions directly.
 */
#include "editor/core/main_menus.h"

#include <functional>
#include <vector>

#include "common/entry.h"
#include "editor/core/main_window.h"
#include "editor/model/entry.h"
#include "editor/sheets/entry.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::core {

using namespace model;
using namespace view;
using namespace sheets;

namespace vw = platform::vemowin;
using common::cp850;

namespace {

using vw::MenuEntry;

// Labels are converted to code page 850 here, so callers pass the text as it is written in the
// source.
MenuEntry entry(const char* label, const char* help, std::function<void(int)> callback, bool enabled = true,
                int argument = 0) {
    MenuEntry e;
    e.label = cp850(label);
    e.help_key = help;
    e.callback = std::move(callback);
    e.enabled = enabled;
    e.argument = argument;
    return e;
}

// The entry keeps the address of sub, so sub must outlive the menu, and elements put into sub
// later are seen through the entry.
MenuEntry submenu(const char* label, const char* help, std::vector<MenuEntry>& sub, int width, bool enabled = true) {
    MenuEntry e;
    e.label = cp850(label);
    e.help_key = help;
    e.submenu = &sub;
    e.submenu_width = width;
    e.enabled = enabled;
    return e;
}

// The entry only records the code; the main sheet's loop picks it up and runs it through
// dispatch_action once the menu has returned. editor is captured by reference and must outlive the
// menu.
std::function<void(int)> request(Editor& editor, int code) {
    return [code, &editor](int) { editor.frame.pending_action = code; };
}

// Menu entries whose argument is a load-picture kind.
std::function<void(int)> create_loads(Editor& editor) {
    return [&editor](int kind) { run_upper_sheet(editor, editor.sheets_above.upper.create_load_pictures, kind); };
}
std::function<void(int)> load_table(Editor& editor) {
    return [&editor](int kind) {
        run_upper_sheet(editor, editor.sheets_above.upper.edit_load_table, kind);
        // The load count and, if load pictures are shown, the view are refreshed after each table
        // edit.
        after_load_table_edit(editor);
    };
}

// The beam popup's design sheets work on every selected beam.
std::function<void(int)> design_sheet(Editor& editor,
                                      std::function<void(Editor&, const std::vector<Beam*>&)> UpperSheets::*sheet) {
    // sheet points to one std::function member of UpperSheets, so one helper serves the concrete,
    // steel and timber sheets.
    return [&editor, sheet](int) {
        std::vector<Beam*> selected;
        // The selected beams are gathered by walking the selection of the beam pick kind from
        // first to next until it yields null.
        for (void* b = first_selected_object(editor, beam_pick_kind(editor)); b; b = next_selected_object(editor))
            selected.push_back(static_cast<Beam*>(b));
        // With no beam selected the sheet is not opened.
        if (!selected.empty()) run_upper_sheet(editor, editor.sheets_above.upper.*sheet, selected);
    };
}

}  // namespace

void build_main_menus(Editor& editor, MainMenus& m, const SelectionCounts& s, int mode_index, int imperfection_mode) {
    const bool anything = s.total() > 0;
    // An imperfection_mode of 0 means load cases are edited; any other value means imperfections.
    const bool load_case_mode = imperfection_mode == 0;
    m.data = {entry("sichern", "#SAVE_DATA", request(editor, 20)), entry("laden", "#LOAD_DATA", request(editor, 21)),
              entry("überprüfen", "_DATA_CHECK_SHEET", request(editor, 22))};
    m.zoom = {entry("größer", "#ZOOM_HIGHER", [&editor](int) { zoom_in(editor); }),
              entry("kleiner", "#ZOOM_LOWER", [&editor](int) { zoom_out(editor); }),
              entry("zentrieren", "#ZOOM_CENTER", [&editor](int) { centre_on_cursor(editor); }),
              entry("manuell", "#ZOOM_MANUAL", request(editor, 14)),
              entry("anpassen", "#ZOOM_DEFAULT", request(editor, 16))};
    m.deselect = {entry("alle Stäbe", "#DEACT_OBJS", request(editor, 24), s.beams > 0),
                  entry("alle Knoten", "#DEACT_OBJS", request(editor, 23), s.nodes > 0),
                  entry("alle Lastbilder", "#DEACT_OBJS", request(editor, 25), s.load_pictures > 0)};
    // Counts how many of the three object kinds have a selection, 0 to 3; for example two nodes
    // and one load picture give 2.
    const int kinds_selected = (s.nodes > 0) + (s.beams > 0) + (s.load_pictures > 0);
    m.other = {entry("Lastbilder", "#DEACT_OBJS", request(editor, 7)),
               entry("Lastfälle", "#DEACT_OBJS", request(editor, 34)),
               entry("Imperfektionen", "#DEACT_OBJS", request(editor, 35)),
               entry("Einwirkungen", "#DEACT_OBJS", request(editor, 33)),
               entry("Nachweise", "#DEACT_OBJS", request(editor, 8)),
               entry("Gruppendefinitionen", "#DEACT_OBJS", request(editor, 28)),
               entry("Darstellungseigenschaften", "#DEACT_OBJS", request(editor, 10)),
               entry("Druckoptionen", "#DEACT_OBJS", request(editor, 9)),
               entry("Baumansicht", "#TREEVIEW", [&editor](int) { show_tree_view(editor); })};
    m.exit = {entry("mit vorheriger Datensicherung", "_UNKNOWN_EXIT_SHEET", [&editor](int) { save_and_exit(editor); }),
              entry("ohne vorherige Datensicherung", "_UNKNOWN_EXIT_SHEET", [](int) { exit_without_saving(); })};

    const char* beam_kinds[] = {"Dreieck (rechts)",  "Dreieck (links)",    "Gleichstreckenlasten", "Trapezlasten",
                                "Stab-Einzelkräfte", "Stab-Einzelmomente", "Schiefstellungen",     "Vorverformungen",
                                "Eigengewicht",      "Temperaturlasten"};
    m.beam_loads.clear();
    // Kinds 1 to 10 index beam_kinds at kind - 1 and are also the entry's argument, the kind
    // passed to create_loads.
    for (int kind = 1; kind <= 10; ++kind) {
        // Inclinations and pre-curvatures (kinds 7 and 8) belong to imperfections only.
        const bool imperfection_kind = kind == 7 || kind == 8;
        // In load-case mode kinds 7 and 8 are greyed out and the rest enabled; with imperfections
        // it is the other way round.
        m.beam_loads.push_back(entry(beam_kinds[kind - 1], "_CREATE_LPCT", create_loads(editor),
                                     imperfection_kind ? !load_case_mode : load_case_mode, kind));
    }
    // Node kinds 11 and 12 follow the load-case rule, so with imperfections the node submenu has
    // no enabled entry.
    m.node_loads = {entry("Knotenlasten", "_CREATE_LPCT", create_loads(editor), load_case_mode, 11),
                    entry("Stützenverformungen", "_CREATE_LPCT", create_loads(editor), load_case_mode, 12)};
    // Tells whether the calculation mode is one of the listed ones: with mode_index 3 the concrete
    // design entry is disabled and the steel entry enabled, while the timber entry is never
    // disabled.
    auto in = [mode_index](std::initializer_list<int> modes) {
        for (int m : modes)
            if (m == mode_index) return true;
        return false;
    };
    // Individual properties need exactly one object; with two beams selected the entry is greyed
    // out.
    m.beam = {entry(
                  "individuelle", "_INDIV_BEAM_PROPS", [&editor](int) { edit_beam_properties(editor); }, s.beams == 1),
              entry("Gelenkangaben", "_GELENKE_SHEET", request(editor, 3)),
              entry("Querschnittswerte", "_QWERTE_SHEET", request(editor, 4)),
              entry("Bemessungsangaben", "_STB_BEM_SHEET",
                    design_sheet(editor, &UpperSheets::edit_concrete_design_params), in({0, 2, 5, 8})),
              entry("Spannungsnachweise (Stahl)", "_STB_BEM_SHEET",
                    design_sheet(editor, &UpperSheets::edit_steel_design_options), in({0, 1, 3, 4, 6, 7})),
              entry("Spannungsnachweise (Holz)", "_STB_BEM_SHEET",
                    design_sheet(editor, &UpperSheets::edit_timber_design_options)),
              submenu("erzeuge Lastbild", "_CREATE_LPCT", m.beam_loads, 20)};
    m.node = {entry(
                  "geometrische", "_INDIV_NODE_PROPS", [&editor](int) { edit_node_coordinates(editor); }, s.nodes == 1),
              entry("Lagerangaben", "_NODE_LAGER_PROPS", [&editor](int) { edit_node_supports(editor); }),
              submenu("erzeuge Lastbild", "_CREATE_LPCT", m.node_loads, 20)};
    m.load_picture = {
        entry("bearbeiten", "_EDIT_LPCT",
              [&editor](int) { run_upper_sheet(editor, editor.sheets_above.upper.edit_selected_load_pictures); }),
        entry("kopieren", "_EDIT_LPCT", [&editor](int) { copy_selected_load_pictures(editor); })};
    m.properties = {submenu("Stab", "#BEAMPROPS", m.beam, 26, s.beams > 0),
                    submenu("Knoten", "#NODEPROPS", m.node, 16, s.nodes > 0),
                    submenu("Lastbilder", "_EDIT_LPCT", m.load_picture, 10, s.load_pictures > 0)};
    const char* table_kinds[] = {"Dreieck (rechts)", "Dreieck (links)",   "Gleichstreckenlasten",
                                 "Trapezlasten",     "Stab-Einzelkräfte", "Stab-Einzelmomente",
                                 "Schiefstellungen", "Vorverformungen",   "Eigengewicht",
                                 "Temperaturlasten", "Knotenlasten",      "Stützenverformungen"};
    const char* table_help[] = {"_QBEAM_LOAD_SHEET", "_QBEAM_LOAD_SHEET", "_QBEAM_LOAD_SHEET", "_TRAP_LOAD_SHEET",
                                "_PBEAM_LOAD_SHEET", "_MBEAM_LOAD_SHEET", "_BEAM_SCHIEF_LOAD", "_BEAM_W0_LOAD",
                                "_BEAM_EG_LOAD",     "_TEMP_LOAD_SHEET",  "_NODE_LOAD_SHEET",  "_STUE_LOAD_SHEET"};
    m.load_tables.clear();
    // All twelve table entries stay enabled in both modes, unlike the create entries; the two
    // arrays are indexed by kind - 1.
    for (int kind = 1; kind <= 12; ++kind)
        m.load_tables.push_back(entry(table_kinds[kind - 1], table_help[kind - 1], load_table(editor), true, kind));
    m.global = {entry("Rechenmodus", "_GLOBAL_SHEET", request(editor, 1)),
                entry("Verknüpfungen", "EDIT_SYSTEM_SHEET", [&editor](int) { edit_system_table(editor); }),
                submenu("Lastbilder", "_LOAD_PICT_CHOICE", m.load_tables, 20),
                entry("Darstellung", "_GRAFIC_PROPS_SHEET", request(editor, 10))};

    // With objects of two or more kinds selected, deselection opens a submenu with one entry per
    // kind; otherwise one entry deselects everything through code 26.
    MenuEntry deselect = kinds_selected >= 2 ? submenu("abwählen", "#DEACT_OBJS", m.deselect, 15, anything)
                                             : entry("abwählen", "#DEACT_OBJS", request(editor, 26), anything);
    // The fourth slot deletes the selection when there is one. Otherwise it offers beam creation,
    // greyed out while the eigenmode panel is shown.
    MenuEntry fourth = anything ? entry("löschen", "#CREATE_BEAM", [&editor](int) { delete_selected_objects(editor); })
                                : entry(
                                      "erzeuge Stab", "#CREATE_BEAM", [&editor](int) { create_beam_by_clicks(editor); },
                                      !eigenmode_panel_up(editor));
    MenuEntry properties;
    // The properties submenu follows the selection: nothing selected gives the global settings,
    // one kind gives that kind's menu, and several kinds give a menu with one submenu per kind. A
    // single kind that is neither beams nor nodes can only be load pictures.
    if (!anything)
        properties = submenu("Eigenschaften", "#PROPS", m.global, 13);
    else if (kinds_selected == 1 && s.beams > 0)
        properties = submenu("Eigenschaften", "#PROPS", m.beam, 26);
    else if (kinds_selected == 1 && s.nodes > 0)
        properties = submenu("Eigenschaften", "#PROPS", m.node, 16);
    else if (kinds_selected == 1)
        properties = submenu("Eigenschaften", "#PROPS", m.load_picture, 10);
    else
        properties = submenu("Eigenschaften", "#PROPS", m.properties, 10);
    m.main = {submenu("Datenzustand", "#DATACOND", m.data, 13),
              submenu("Ausschnitt", "#ZOOM_MENUE", m.zoom, 13),
              deselect,
              fourth,
              properties,
              submenu("sonstiges", "#TREEVIEW", m.other, 25),
              entry("Hilfe", "GLOBAL_HELP", [](int) { show_global_help(); }),
              submenu("Ende", "_UNKNOWN_EXIT_SHEET", m.exit, 30)};
}

void run_right_button_menu(Editor& editor) {
    MainMenus menus;
    // The menus are rebuilt on every right click from the current counts and modes. They live on
    // the stack only while the menu manager runs, which keeps the submenu pointers valid.
    build_main_menus(editor, menus, editor.selection_counts, editor.settings.mode_index,
                     editor.frame.imperfection_mode);
    vw::Menue_Manager_(menus.main, 13, vw::_M_XPOS, vw::_M_YPOS);
    // Buttons and status line are refreshed because entries that act at once, such as deleting,
    // may have changed the selection.
    update_main_buttons(editor, 1);
}

}  // namespace editor::core
