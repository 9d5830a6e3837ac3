// A structural engineer's day with the editor in a real X window, from a new component and
// only through what a person sees: the buttons at their pictures' places, popups, sheets and
// typed text. The session of tests/platform/sdl/x_session.h runs each action, waits for its
// evidence and then for quiet, and holds every step's transcript and screen against goldens.
//
// The day so far: the calculation mode (second order, 20) in "GLOBALE SYSTEMANGABEN"; a
// two-bay portal of 6 m spans and 4 m height, its girder nodes typed into "NEUER KNOTEN" (one
// coordinate mistyped "1x3" first and refused), its base nodes clicked on the drawing, its
// beams drawn between clicked nodes; then the mistakes a person makes: the same beam drawn
// twice (refused with its message), a node clicked onto another (no new node), and the end
// without saving (asked twice before the window goes).
//
// The pictures were looked at when the goldens were written: the mode buttons with their
// pictures and the field labels beside them, not over them; the refusal naming "1x3"; nodes
// 2, 3 and 4 at z = -4 after the view was fitted to the model; nodes 5 and 6 under 3 and 4;
// five beams forming the portal; the message "existiert bereits ein Stab!"; the portal unchanged
// after the click onto node 3; the questions before the end.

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
        const std::vector<Step> rest = {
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
            // The end without saving: asked, and asked again, before the window goes.
            {"close_asks", {line("mousemove 950 133 click 1 mousemove 960 740", "ohne vorherige Datensicherung")}},
            {"without_saving_asks", {line("mousemove 511 429 click 1", "question")}},
            {"answer_yes", {line("mousemove 414 421 click 1", "exit 0")}},
        };
        day.insert(day.end(), rest.begin(), rest.end());
        return day;
    }();
    return all;
}

class EditorWorkingDay : public EditorInXWindowSession {
protected:
    EditorWorkingDay() : EditorInXWindowSession("PORT", false) { without_pointer_states_ = true; }
};

TEST_F(EditorWorkingDay, APortalFrameIsBuiltFromANewComponentWithMouseAndKeys) {
    run_steps(working_day(), "x_working_day");
}

}  // namespace
