// A structural engineer's day with the editor in a real X window, from a new component and
// only through what a person sees: the buttons at their pictures' places, popups, sheets, the
// lists that show one line and drop down, and typed text. The session of
// tests/platform/sdl/x_session.h runs each action, waits for its evidence and then for quiet,
// and holds every step's transcript and screen against goldens.
//
// The day: the calculation mode (second order, 20) in "GLOBALE SYSTEMANGABEN"; a two-bay portal
// of 6 m spans and 4 m height, its girder nodes typed into "NEUER KNOTEN" (one coordinate
// mistyped "1x3" first and refused), its base nodes clicked on the drawing, its beams drawn
// between clicked nodes; the mistakes of drawing a beam twice (refused with its message) and of
// clicking a node onto another (no new node); the bases made fixed in "LAGERANGABEN" from each
// node's sheet, where the clicked nodes are put onto the grid (a click lands where its pixel
// is, a hundredth of a metre off); the columns a rolled HEB 200, the girders a general steel
// section with A, I, Wo, Wu typed with decimal commas; load case 1 "Eigengewicht + Ausbau" with
// 10 kN/m on both girders; load case 2 "Wind" bound to a new variable action "Wind" of the wind
// category, with 20 kN horizontally at node 2; imperfection 1 of the eigenmode type (2 cm, the
// mode of load case 1); the steel stress check over the load collectives that the generation
// after DIN 18800 gives (12); the save; the end without saving asked twice and cancelled, the
// saved files unchanged; the end without saving; the component reopened in a new process,
// its view the one saved; calc on it, with its results held against hand values.
//
// The pictures were looked at when the goldens were written: the mode buttons with their
// pictures and the field labels beside them; the refusal naming "1x3"; nodes 2, 3 and 4 at
// z = -4 after the view was fitted; five beams forming the portal; the message "existiert
// bereits ein Stab!"; the portal unchanged after the click onto node 3; the fixed-support
// symbols (hatching, triangle and circle) at nodes 1, 5 and 6, node 6 at x = 12 after its
// coordinates were typed; the three columns red (selected) with their steel band after the
// HEB 200; the general section's table with its heads "STABANFANG" and "STABENDE", the rows
// A, I, Wo, Wu and their units beside the fields 45.9, 5789.8, 428.9, 428.9; the uniform load
// drawn over both girders; under load case 2 the node load at node 2 and the list showing 2;
// the question before the end with "Ja" and "Nein"; the reopened view equal to the saved one
// with the uniform load, the supports and the beam numbers. The top ruler ends with "13" and
// no piece of an earlier label beside it. After the generation's notice, and on to the end,
// the button bar's labels "DATENZUSTAND", "ABWÄHLEN" and "GRUPPEN" stand whole.

#include <array>
#include <cstring>
#include <map>
#include <tuple>

#include "tests/platform/sdl/x_session.h"

namespace {

using namespace sdltest::xwin;

// Places at 1024 x 768: the creation popup's buttons, the fields and OK of "NEUER KNOTEN", and,
// once the view is fitted to the portal, its nodes (x = 0, 6, 12 m at 95, 451, 806 pixels;
// z = 0 and -4 m at 511 and 274).
constexpr const char* kOpenCreation = "mousemove 978 133 click 1";
constexpr const char* kCreationListed = "creabuts.bmp 14";
constexpr const char* kNodeByNumber = "mousemove 77 128 click 1 mousemove 960 740";
constexpr const char* kNodeSheetListed = "button #1 \"OK\"";
// A field is clicked, and shows it is active, before its text is selected and typed over; Tab
// makes the next field active.
constexpr const char* kXField = "mousemove 507 366 click 1";
constexpr const char* kZField = "mousemove 507 390 click 1";  // after a refusal
constexpr const char* kNodeSheetOk = "mousemove 551 444 click 1 mousemove 960 740";

// A node typed into "NEUER KNOTEN": the x and z fields typed over (`x_keys`, `z_keys` as
// xdotool chains), each left by Tab, then OK.
Step node_by_number(const char* name, const char* x_keys, const char* x_set, const char* z_keys, const char* z_set) {
    return {name,
            {line(kOpenCreation, kCreationListed), line(kNodeByNumber, kNodeSheetListed), picture(kXField),
             picture(std::string("key ctrl+a ") + x_keys), line("key Tab", x_set),
             picture(std::string("key ctrl+a ") + z_keys), line("key Tab", z_set), line(kNodeSheetOk, kEditResumed)}};
}

// The node sheet a double click opens, at the screen's centre: its support button and its X and Z
// fields; the support sheet's fixed buttons for Z, X and rotation and its confirmation; the node
// sheet's end.
constexpr const char* kNodeSupports = "mousemove 468 319 click 1 mousemove 960 740";
constexpr const char* kNodeXField = "mousemove 510 378 click 1";
constexpr const char* kSupportsListed = "kNm/-";
constexpr const char* kNodeSheetEnd = "mousemove 556 468 click 1 mousemove 960 740";
constexpr const char* kDeselectAll = "mousemove 213 25 click 1 mousemove 960 740";
constexpr const char* kDeselected = "status cleared";

void append(std::vector<Action>& to, const std::vector<Action>& more) { to.insert(to.end(), more.begin(), more.end()); }

// Values typed over fields of an open sheet: the first field clicked, each value left by Tab,
// which makes the next field active with its text selected. What Tab shows is that next field
// becoming active; the field left tells its value in the transcript when the editor takes its
// next event, so a step ends with a click after its last Tab.
// In a sheet whose fields are not edited automatically Tab shows nothing (`tab_shows`).
std::vector<Action> typed(const std::string& first_field, std::initializer_list<const char*> values,
                          Shows tab_shows = Shows::picture) {
    std::vector<Action> actions = {picture(first_field)};
    for (const char* keys : values) {
        actions.push_back(picture(std::string("key ctrl+a ") + keys));
        actions.push_back({"key Tab", tab_shows});
    }
    return actions;
}

// A base node made fixed in X, Z and rotation through its node sheet; a node placed by the mouse
// lies where the pixel put it (a hundredth of a metre off the grid), so its coordinates are typed
// first (`x_keys`, `z_keys` empty: left as they are).
Step fixed_base(const char* name, const char* place, const char* x_keys, const char* z_keys) {
    Step step{name, {line(std::string("mousemove ") + place + " click --repeat 2 --delay 60 1", "DOUBCLCK_NODE")}};
    if (*x_keys) append(step.actions, typed(kNodeXField, {x_keys, z_keys}));
    step.actions.push_back(line(kNodeSupports, kSupportsListed));
    for (const char* y : {"342", "372", "402"})
        step.actions.push_back(line(std::string("mousemove 456 ") + y + " click 1 mousemove 960 740", "LAGERANGABEN"));
    step.actions.push_back(line("mousemove 657 463 click 1 mousemove 960 740", "edit \"Knoten\""));
    step.actions.push_back(line(kNodeSheetEnd, kEditResumed));
    return step;
}

// Beams selected by clicks on their number labels, after everything was deselected when
// something is selected (else the button takes no click).
std::vector<Action> select_beams(std::initializer_list<const char*> labels, bool deselect = true) {
    std::vector<Action> actions;
    if (deselect) actions.push_back(line(kDeselectAll, kDeselected));
    for (const char* at : labels)
        actions.push_back(line(std::string("mousemove ") + at + " click 1 mousemove 960 740", "ausgewählt"));
    return actions;
}

// The section chooser of the selected beams and its steel material.
std::vector<Action> steel_sections_of_selected() {
    return {line("mousemove 1006 61 click 1 mousemove 960 740", "$emod_other"),
            line("mousemove 549 215 click 1 mousemove 960 740", "> press @13")};
}

const std::vector<Step>& working_day() {
    static const std::vector<Step> all = [] {
        std::vector<Step> day = {
            // A new component opens the global settings first.
            {"focus_on_global_settings", {line("windowfocus %WINDOW", kConfirmListed)}},
            {"mode_20", {line("mousemove 366 224 click 1 mousemove 960 740", kConfirmListed)}},
            {"mode_confirmed", {line("mousemove 693 576 click 1 mousemove 960 740", kMainSheetListed)}},
            // Node 1 at the origin: the sheet's defaults.
            {"node_1",
             {line(kOpenCreation, kCreationListed), line(kNodeByNumber, kNodeSheetListed),
              line(kNodeSheetOk, kMainSheetListed)}},
            {"number_refused",
             {line(kOpenCreation, kCreationListed), line(kNodeByNumber, kNodeSheetListed), picture(kXField),
              line("key ctrl+a type 1x3", "Der Wert bleibt")}},
            {"refusal_acknowledged", {picture("key Return")}},
        };
        // Node 2 goes on in the sheet left open by the refusal.
        day.push_back({"node_2",
                       {picture(kZField), picture("key ctrl+a key minus type 4"), line("key Tab", "> set @9 -4"),
                        line(kNodeSheetOk, kEditResumed)}});
        day.push_back(node_by_number("node_3", "type 6", "> set @8 6", "key minus type 4", "> set @9 -4"));
        day.push_back(node_by_number("node_4", "type 12", "> set @8 12", "key minus type 4", "> set @9 -4"));
        const std::vector<Step> frame = {
            // The nodes at z = -4 lie above the new component's view: the whole model is shown.
            {"view_fitted", {line("mousemove 978 169 click 1 mousemove 960 740", kMainSheetListed)}},
            // Nodes 5 and 6 by the mouse: a right click places and goes on, a left one ends.
            {"nodes_by_mouse",
             {line(kOpenCreation, kCreationListed), line("mousemove 77 92 click 1", "mouse restricted"),
              line("mousemove 451 511 click 3", "> pointer 451 511 0 0 0"),
              line("mousemove 806 511 click 1", "status cleared"), nothing("mousemove 960 740")}},
            // The beams by clicks on their end nodes; a right click at the end goes on.
            {"beams",
             {line(kOpenCreation, kCreationListed), line("mousemove 77 164 click 1", "mouse restricted"),
              picture("mousemove 95 511 click 1"), picture("mousemove 95 274 click 3"),
              picture("mousemove 95 274 click 1"), picture("mousemove 451 274 click 3"),
              picture("mousemove 451 274 click 1"), picture("mousemove 806 274 click 3"),
              picture("mousemove 806 274 click 1"), picture("mousemove 806 511 click 3"),
              picture("mousemove 451 274 click 1"), line("mousemove 451 511 click 1", kMainSheetListed),
              nothing("mousemove 960 740")}},
            // Mistakes: beam 1 again, refused with its message; the portal stays as it was.
            {"same_beam_twice",
             {line(kOpenCreation, kCreationListed), line("mousemove 77 164 click 1", "mouse restricted"),
              picture("mousemove 95 511 click 1"), line("mousemove 95 274 click 1", "existiert bereits ein Stab!"),
              nothing("mousemove 960 740")}},
            // The creation waits for the buttons to be up: the mouse moving away shows it.
            {"beam_message_acknowledged", {line("key Return mousemove 960 740", kEditResumed)}},
            // A node clicked onto node 3 is node 3: nothing new appears.
            {"node_onto_another",
             {line(kOpenCreation, kCreationListed), line("mousemove 77 92 click 1", "mouse restricted"),
              line("mousemove 451 274 click 1", "status cleared"), nothing("mousemove 960 740")}},
            // The fixed bases, nodes 5 and 6 put onto the grid on the way.
            fixed_base("node_1_fixed", "95 511", "", ""),
            fixed_base("node_5_fixed", "451 511", "type 6", "type 0"),
            fixed_base("node_6_fixed", "806 511", "type 12", "type 0"),
        };
        day.insert(day.end(), frame.begin(), frame.end());

        // The columns a rolled HEB 200, typed with its blank into the profile sheet.
        Step columns{"columns_heb_200", select_beams({"95 392", "451 392", "806 392"})};
        append(columns.actions, steel_sections_of_selected());
        append(columns.actions, {line("mousemove 549 265 click 1 mousemove 960 740", "> press @14"),
                                 line("mousemove 380 390 click 1 mousemove 960 740", "button #12"),
                                 picture("mousemove 435 353 click 1 type 'HEB 200'"),
                                 line("key Return mousemove 960 740", "> set @2 \"HEB 200\""),
                                 line("mousemove 636 452 click 1 mousemove 960 740", "QUERSCHNITTSANGABEN"),
                                 line("mousemove 643 585 click 1 mousemove 960 740", kEditResumed)});
        day.push_back(columns);
        // The girders a general steel section, its values typed with decimal commas.
        Step girders{"girders_general_section", select_beams({"273 273", "628 273"})};
        append(girders.actions, steel_sections_of_selected());
        append(girders.actions, {line("mousemove 505 265 click 1 mousemove 960 740", "> press @12"),
                                 line("mousemove 380 390 click 1 mousemove 960 740", "$Wu_end")});
        append(girders.actions,
               typed("mousemove 450 407 click 1", {"type 45,9", "type 5789,8", "type 428,9", "type 428,9"}));
        girders.actions.push_back(line("mousemove 612 512 click 1 mousemove 960 740", "edit \"QUERSCHNITTSANGABEN\""));
        day.push_back(girders);
        day.push_back(
            {"general_section_confirmed", {line("mousemove 643 585 click 1 mousemove 960 740", kEditResumed)}});

        // Load case 1 named in the load-case sheet; 10 kN/m on both girders.
        Step dead_load{
            "load_case_1",
            {line(kDeselectAll, kDeselected), line("mousemove 353 25 click 1 mousemove 960 740", "button #12 \"OK\"")}};
        append(dead_load.actions,
               {picture("mousemove 673 351 click 1"), picture("type 'Eigengewicht + Ausbau'"), nothing("key Tab"),
                line("mousemove 782 508 click 1 mousemove 960 740", kMainSheetListed)});
        day.push_back(dead_load);
        Step uniform{"uniform_load_on_girders", select_beams({"273 273", "628 273"}, false)};
        append(uniform.actions,
               {line(kOpenCreation, kCreationListed), line("mousemove 185 92 click 1 mousemove 960 740", "$q")});
        append(uniform.actions, typed("mousemove 470 361 click 1", {"type 10"}, Shows::nothing));
        uniform.actions.push_back(line("mousemove 611 488 click 1 mousemove 960 740", kEditResumed));
        day.push_back(uniform);

        // Load case 2 from the main window's list, named "Wind" and bound to a new variable
        // action "Wind" of the wind category.
        Step wind{"load_case_2_wind",
                  {line(kDeselectAll, kDeselected), picture("mousemove 535 23 click 1"),
                   line("mousemove 535 60 click 1 mousemove 960 740", "neu einrichten?"),
                   line("mousemove 467 402 click 1 mousemove 960 740", "button #12 \"OK\"")}};
        append(
            wind.actions,
            {picture("mousemove 673 351 click 1"), picture("key ctrl+a type Wind"), nothing("key Tab"),
             line("mousemove 797 430 click 1 mousemove 960 740", "button #10 \"OK\""),
             line("mousemove 475 328 click 1", "neue Einwirkung"), picture("mousemove 400 298 click 1"),
             picture("key ctrl+a type Wind"), picture("key Tab"), line("mousemove 390 381 click 1", "> press @10"),
             line("mousemove 580 389 click 1 mousemove 960 740", "> press @17"),
             line("mousemove 670 504 click 1 mousemove 960 740", "button #12 \"OK\""),
             // The action list shows one line: it drops down, "Wind" its second entry.
             picture("mousemove 615 398 click 1"), line("mousemove 615 443 click 1 mousemove 960 740", "> choose @8 1"),
             line("mousemove 782 508 click 1 mousemove 960 740", kMainSheetListed)});
        day.push_back(wind);
        Step node_load{
            "wind_on_node_2",
            {line("mousemove 95 274 click 1 mousemove 960 740", "ausgewählt"), line(kOpenCreation, kCreationListed),
             line("mousemove 185 164 click 1 mousemove 960 740", "$MY")}};
        append(node_load.actions, typed("mousemove 470 335 click 1", {"type 20"}));
        node_load.actions.push_back(line("mousemove 611 488 click 1 mousemove 960 740", kEditResumed));
        day.push_back(node_load);

        // Imperfection 1 of the eigenmode type: 2 cm at the mode of load case 1.
        Step imperfection{
            "eigenmode_imperfection",
            {line(kDeselectAll, kDeselected), line("mousemove 383 25 click 1 mousemove 960 740", "neu einrichten?"),
             line("mousemove 467 402 click 1 mousemove 960 740", "button #8 \"OK\""),
             picture("mousemove 527 345 click 1"), line("mousemove 527 390 click 1", "> choose @4 1"),
             line("mousemove 618 345 click 1 mousemove 960 740", "$creep_factors")}};
        append(imperfection.actions, typed("mousemove 663 400 click 1", {"type 0,02"}));
        append(imperfection.actions, {picture("mousemove 398 380 click 1"), line("key Insert", "> addrow"),
                                      picture("mousemove 390 337 click 1 type 1"), picture("key Tab"),
                                      picture("mousemove 441 337 click 1 type 1"), picture("key Tab"),
                                      line("mousemove 653 471 click 1 mousemove 960 740", "edit \"IMPERFEKTIONEN\""),
                                      line("mousemove 617 444 click 1 mousemove 960 740", kMainSheetListed),
                                      // Back to the load cases: the frame with its loads is shown again.
                                      line("mousemove 467 16 click 1 mousemove 960 740", "> choose @40 0")});
        day.push_back(imperfection);

        // The steel stress check over DIN 18800 load collectives (in a second-order mode the
        // generation offers no extremisations).
        Step check{"steel_stress_check",
                   {line("mousemove 978 97 click 1 mousemove 960 740", "button #29"),
                    picture("mousemove 555 248 click 1"), line("mousemove 500 369 click 1", "> choose @3 5"),
                    line("mousemove 391 405 click 1 mousemove 960 740", "Stahl: Spannungsnachweis     "),
                    line("mousemove 527 432 click 1 mousemove 960 740", "button #3 \"starten\""),
                    line("mousemove 626 477 click 1 mousemove 960 740", "für den Nachweis übernommen"),
                    line("mousemove 420 440 click 1 mousemove 960 740", "edit \"Nachweise\""),
                    line("mousemove 667 535 click 1 mousemove 960 740", kEditResumed)}};
        day.push_back(check);
        // Load case 1 shown again, then the save.
        day.push_back({"load_case_1_shown",
                       {picture("mousemove 535 23 click 1"),
                        line("mousemove 535 41 click 1 mousemove 960 740", kMainSheetListed)}});
        day.push_back({"saved",
                       {line("mousemove 18 25 click 1 mousemove 960 740", "aktualisiere KVX-Symbol"),
                        line("mousemove 960 741", kEditResumed)}});
        return day;
    }();
    return all;
}

// The end without saving after the save: asked, and asked again; "Nein" keeps the editor.
const std::vector<Step>& cancelled_close() {
    static const std::vector<Step> all = {
        {"close_asks", {line("mousemove 950 133 click 1 mousemove 960 740", "ohne vorherige Datensicherung")}},
        {"without_saving_asks", {line("mousemove 511 429 click 1", "question")}},
        {"answer_no", {line("mousemove 502 421 click 1 mousemove 960 740", "edit \"ENDE\"")}},
        {"close_cancelled", {line("mousemove 511 361 click 1 mousemove 960 740", kEditResumed)}},
    };
    return all;
}

const std::vector<Step>& end_without_saving() {
    static const std::vector<Step> all = {
        {"close_asks_again", {line("mousemove 950 133 click 1 mousemove 960 740", "ohne vorherige Datensicherung")}},
        {"without_saving_asked_again", {line("mousemove 511 429 click 1", "question")}},
        {"answer_yes", {line("mousemove 414 421 click 1", "exit 0")}},
    };
    return all;
}

// The node results of a combination in the component's node extract `<id>klkm.xtr`: six
// little-endian words of header (blocks, highest number, nodes, values per node, values per
// block, data offset), an id word per block, then per block and node u_x, u_z [mm], phi [mrad],
// R_x, R_z [kN], M [kNm] as 8-byte reals.
struct NodeResults {
    std::vector<std::array<double, 6>> nodes;  // in the order of the model's node table
};

bool read_combination_nodes(const fs::path& file, int combination, NodeResults* out, std::string* why) {
    const std::string b = testsupport::read_text(file);
    auto word = [&](std::size_t at) {
        std::int32_t v = 0;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    if (b.size() < 24) return *why = "short node extract", false;
    const std::int32_t blocks = word(0), nodes = word(8), values = word(12), per_block = word(16), data = word(20);
    if (blocks < 0 || blocks > 100 || nodes < 0 || nodes > 1000 || values != 6 || per_block < nodes * values ||
        data < 24 + 4 * blocks)
        return *why = "node extract header out of range", false;
    for (std::int32_t block = 0; block < blocks; ++block) {
        if (word(24 + 4 * static_cast<std::size_t>(block)) != combination) continue;
        const std::size_t start = static_cast<std::size_t>(data) + 8 * static_cast<std::size_t>(per_block) * block;
        if (start + 8 * static_cast<std::size_t>(nodes) * values > b.size()) return *why = "truncated block", false;
        out->nodes.assign(static_cast<std::size_t>(nodes), {});
        for (std::size_t n = 0; n < out->nodes.size(); ++n)
            std::memcpy(out->nodes[n].data(), b.data() + start + 8 * values * n, 8 * values);
        return true;
    }
    return *why = "no block of combination " + std::to_string(combination), false;
}

// The rulers and the drawing area of a screen: what shows the model. The button bar above them,
// the column beside them and the status line below hold the pictures and texts of the last
// sheets used, which a new process has not drawn yet.
std::string model_view(const std::string& png) {
    sdltest::Image whole, part;
    if (!sdltest::decode_png(png, &whole)) return "";
    constexpr int kTop = 44, kBottom = 743, kRight = 900;  // the status line lies below
    part.width = std::min(whole.width, kRight), part.height = std::max(std::min(whole.height, kBottom) - kTop, 0);
    for (int y = kTop; y < kTop + part.height; ++y) {
        const auto row = whole.rgb.begin() + 3 * static_cast<std::ptrdiff_t>(y) * whole.width;
        part.rgb.insert(part.rgb.end(), row, row + 3 * part.width);
    }
    return sdltest::encode_png(part);
}

enum NodeValue : std::size_t { u_x, u_z, phi, r_x, r_z, moment };

// Checksums of the component's files, by name.
std::map<std::string, std::size_t> component_checksums(const fs::path& folder) {
    std::map<std::string, std::size_t> sums;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            sums[entry.path().filename().string()] = std::hash<std::string>{}(testsupport::read_text(entry.path()));
    return sums;
}

class EditorWorkingDay : public EditorInXWindowSession {
protected:
    EditorWorkingDay() : EditorInXWindowSession("PORT", false) { without_pointer_states_ = true; }

    // calc on the saved component as the first command of README runs it: the profile table
    // of the tests as the installation.
    int run_calc() const {
        const fs::path radede = testsupport::fixtures_dir() / "radede";
        return testsupport::run_command("env RAZIZIV='" + radede.string() + "' DATA='" + (radede / "DATA").string() +
                                            "' '" + PLANEFRAME_CALC_EXE + "' PORT > calc.out 2>&1",
                                        portal_.folder());
    }
};

TEST_F(EditorWorkingDay, APortalFrameIsBuiltFromANewComponentWithMouseAndKeys) {
    const std::string dir = "x_working_day";
    int next = run_steps(working_day(), dir, 1, false);
    if (HasFailure()) return;
    const std::string saved_screen = model_view(screen_png());

    // Step 7's last mistake: the end without saving, cancelled; the saved files stay as they were.
    const auto saved = component_checksums(portal_.folder());
    EXPECT_TRUE(saved.contains("PORTXXTK.EIN") && saved.contains("PORT.EIN"));
    next = run_steps(cancelled_close(), dir, next, false);
    EXPECT_EQ(component_checksums(portal_.folder()), saved);
    next = run_steps(end_without_saving(), dir, next, true);
    EXPECT_EQ(component_checksums(portal_.folder()), saved);

    // Step 5: the component reopened in a new editor process shows what was saved.
    start_editor();
    // The new process puts the mouse in the middle of the screen, and the rulers mark it; the
    // whole model shown again, with the mouse away, they show no marks.
    run_steps({{"reopened",
                {line("windowfocus %WINDOW", kMainSheetListed),
                 line("mousemove 978 169 click 1 mousemove 960 740", kMainSheetListed)}}},
              dir, next, false);
    sdltest::expect_within_tolerance(model_view(screen_png()), saved_screen);
    editor_.stop();

    // Step 6: calc on the saved component.
    ASSERT_EQ(run_calc(), 0) << testsupport::read_text(portal_ / "component" / "calc.out");
    EXPECT_EQ(testsupport::read_text(portal_.folder() / "PORT.RTI").substr(0, 7), "STAT 1\n");
    for (const char* file : {"PORTA000.PVW", "PORTT000.PVW", "PORTBEMS.PVW", "PORTN000.PVW"})
        EXPECT_TRUE(fs::exists(portal_.folder() / file)) << file;
    // The generated collectives: 1 is load case 1 alone (factor 1.0), 9 is load case 1 with
    // load case 2 times 1.5 (the wind as the leading variable action).
    NodeResults dead, windy;
    std::string why;
    ASSERT_TRUE(read_combination_nodes(portal_.folder() / "PORTklkm.xtr", 1, &dead, &why)) << why;
    ASSERT_TRUE(read_combination_nodes(portal_.folder() / "PORTklkm.xtr", 9, &windy, &why)) << why;
    ASSERT_EQ(dead.nodes.size(), 6u);
    // The nodes in the table's order: 1 .. 6; the bases 1, 5 and 6.
    // Statics: the three bases carry the girders' 10 kN/m over 12 m, 120 kN, upwards (negative
    // z); and in collective 9 they take the 1.5 x 20 kN of wind against its direction.
    EXPECT_NEAR(dead.nodes[0][r_z] + dead.nodes[4][r_z] + dead.nodes[5][r_z], -120.0, 0.12);
    EXPECT_NEAR(windy.nodes[0][r_x] + windy.nodes[4][r_x] + windy.nodes[5][r_x], -30.0, 0.03);
    // The sway of load case 2 at the girder (node 3), from the two collectives that differ by
    // it alone, against the first-order slope-deflection value. Columns fixed at their bases,
    // k_c = E I_c / h with the HEB 200's I_c = 5696 cm^4, h = 4 m; girders k_g = E I_g / L with
    // I_g = 5789.8 cm^4, L = 6 m; E = 210000 N/mm^2; girders axially rigid, so the three heads
    // sway by one D, the outer joints turn by a and the inner one by c (symmetry). Moments
    // M_top = 2 k_c (2 theta - 3 D / h), M_base = 2 k_c (theta - 3 D / h), M_girder = 2 k_g (2 theta_i
    // + theta_j). Joint 2: (4 k_c + 4 k_g) a + 2 k_g c - 6 k_c D / h = 0; joint 3:
    // 4 k_g a + (4 k_c + 8 k_g) c - 6 k_c D / h = 0; storey shear for H = 20 kN:
    // 12 k_c a / h + 6 k_c c / h - 36 k_c D / h^2 = -H. Solved: a = 0.912 mrad, c = 0.452 mrad,
    // D = 4.4907 mm. The calculation is second order: the columns' axial forces amplify the
    // sway by 1 / (1 - 1 / alpha_cr); the frame's sway buckling factor under load case 1 is
    // about 128 (the buckling set of the run), so the amplification lies below 1.008, and the
    // girders' axial shortening adds less than 0.1 mm at node 3. Tolerance: the value must lie
    // between D and 1.02 D.
    constexpr double kFirstOrderSwayMm = 4.4907;
    const double sway = (windy.nodes[2][u_x] - dead.nodes[2][u_x]) / 1.5;
    EXPECT_GE(sway, kFirstOrderSwayMm * 0.999);
    EXPECT_LE(sway, kFirstOrderSwayMm * 1.02);
}

}  // namespace
