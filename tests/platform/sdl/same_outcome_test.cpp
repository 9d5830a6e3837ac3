// A script's verbs worked through the window back end's controls (offscreen) end the edits
// with the same codes and leave the same values as the headless back end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/entry.h"
#include "platform/kvx/entry.h"
#include "platform/sdl/window_backend.h"
#include "platform/vemowin/entry.h"

namespace {

namespace vw = platform::vemowin;
namespace kvx = platform::kvx;

// Every value a control of the sample sheet writes; the defaulted == compares all seven fields,
// the double exactly.
struct Values {
    double real = 1.25;
    std::string text = "abc";
    int logical = 0, side = 0, list = 0, drop = 0, tab = 0;
    bool operator==(const Values&) const = default;
};

// codes holds each return of Edit_Prop_Sheet_ in order, and the last one is kConfirm.
struct Outcome {
    std::vector<int> codes;
    Values values;
};

// Code of the "bestätigen" button, which ends the editing loop of edit_sample_sheet.
constexpr int kConfirm = 2;

void fill_list(int list, std::initializer_list<const char*> entries) {
    // Converted to code page 850 before it is added.
    for (const char* e : entries) vw::Add_String_to_Stringlist_(list, common::cp850(e).c_str());
}

// One sheet with a control of each kind that takes a script's verbs; edited until the
// confirm button ends it.
Outcome edit_sample_sheet(const std::string& script) {
    Outcome o;
    Values& v = o.values;
    // Loaded before the sheet is defined. The names given by Name_PS_Item_ are what $real, $text,
    // $list, $drop and $tabs address; the other controls are addressed by their labels.
    vw::load_script(script);
    vw::Define_Prop_Sheet_(40, 40, 600, 440, "Probe");
    vw::Name_PS_Item_(vw::Add_Float_to_PS_({60, 80, 160, 100}, &v.real, "%6.2f", 11, 1), "real");
    vw::Name_PS_Item_(vw::Add_Text_to_PS_({60, 110, 260, 130}, &v.text, 8, 12, 1), "text");
    vw::Add_Logical_Button_to_PS_({60, 140, 260, 160}, "Knoten zeigen", &v.logical, 13, 1);
    vw::Add_Alternativ_Button_to_PS_({60, 170, 140, 190}, {"links", "", -1, ""}, &v.side, 0, 0, 1);
    vw::Add_Alternativ_Button_to_PS_({150, 170, 230, 190}, {"rechts", "", -1, ""}, &v.side, 1, 0, 1);
    const int list = vw::Add_Stringlist_to_PS_({300, 80, 450, 160}, 10, 4, 10, &v.list, 14, 1);
    fill_list(list, {"Stahl", "Holz", "Beton"});
    vw::Name_PS_Item_(list, "list");
    const int drop = vw::Add_Stringlist_to_PS_({300, 180, 450, 200}, 10, 1, 10, &v.drop, 15, 1);
    fill_list(drop, {"S235", "S355"});
    vw::Name_PS_Item_(drop, "drop");
    // The members carry codes 21 and 22: "choose $tabs 1" returns 22 and picks "Stäbe".
    const int reg = vw::Add_Register_to_PS_({300, 220, 580, 240}, &v.tab, 1);
    vw::Add_Member_to_Register_(reg, "Knoten", 21);
    vw::Add_Member_to_Register_(reg, common::cp850("Stäbe").c_str(), 22);
    vw::Name_PS_Item_(reg, "tabs");
    // Inactive, so "press gesperrt" is refused.
    vw::Add_Single_Button_to_PS_({60, 400, 160, 425}, {"gesperrt", "", -1, ""}, 16, -1);
    vw::Add_Single_Button_to_PS_({480, 400, 580, 425}, {common::cp850("bestätigen"), "", -1, ""}, kConfirm, 1);
    // Editing repeats until a return equals kConfirm, so codes always ends with it.
    vw::Activate_Prop_Sheet_();
    while (o.codes.empty() || o.codes.back() != kConfirm) o.codes.push_back(vw::Edit_Prop_Sheet_());
    vw::Undefine_Prop_Sheet_();
    return o;
}

// Turns a failure of the layer into an exception, so a refused verb ends the edit and its message
// can be compared.
[[noreturn]] void throw_failure(const std::string& reason) { throw std::runtime_error(reason); }

class WindowBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Set once for the suite, before any window opens.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The back end works scripted: the verbs come from load_script.
        setenv("PLANEFRAME_UI_SCRIPT", "in-process", 1);
        unsetenv("PLANEFRAME_UI_TRANSCRIPT");
    }
    static void TearDownTestSuite() { unsetenv("PLANEFRAME_UI_SCRIPT"); }
    // The handler belongs to the test's session.
    void SetUp() override { kvx::set_failure_handler(throw_failure); }
    static Outcome through_window(const std::string& script) {
        // Switches the layer to the SDL back end. Leaving graphics mode and clearing the graphics
        // window after the edit come before the next case's headless run.
        platform::sdl::install();
        EXPECT_EQ(kvx::Init_Grafik_Mode_(), 0);
        Outcome o = edit_sample_sheet(script);
        kvx::Exit_Grafik_Mode_();
        kvx::set_graphics_window({});
        return o;
    }
};

TEST_F(WindowBackend, ScriptVerbsWorkTheControlsAsTheyWorkHeadless) {
    const struct {
        const char* script;
        std::vector<int> codes;
    } cases[] = {
        {"set $real 2.5\n", {11}},
        {"set $real -0.125\nset $real 3\n", {11, 11}},
        {"set $text \"Träger Nord\"\n", {12}},  // longer than its 8 characters
        {"set $text \"\"\n", {12}},
        {"toggle \"Knoten zeigen\"\ntoggle \"Knoten zeigen\"\ntoggle \"Knoten zeigen\"\n", {13, 13, 13}},
        {"press rechts\npress links\npress rechts\n", {}},
        {"choose $list 2\n", {14}},
        {"choose $drop 1\n", {15}},
        {"choose $tabs 1\npress Knoten\n", {22, 21}},
        {"press #22\n", {22}},
        {"close\n", {1}},
    };
    for (const auto& c : cases) {
        // Every script ends by pressing the confirm button, so the expected codes are the case's
        // codes followed by kConfirm; the alternatives in "press rechts" add none.
        const std::string script = std::string(c.script) + "press \"bestätigen\"\n";
        const Outcome headless = edit_sample_sheet(script);
        std::vector<int> codes = c.codes;
        codes.push_back(kConfirm);
        EXPECT_EQ(headless.codes, codes) << c.script;
        const Outcome window = through_window(script);
        // The window run is held against the headless run, not against the list, for its codes and
        // for all values.
        EXPECT_EQ(window.codes, headless.codes) << c.script;
        EXPECT_TRUE(window.values == headless.values)
            << c.script << " real " << window.values.real << " text \"" << window.values.text << "\"";
    }
}

TEST_F(WindowBackend, VerbsTheLayerRefusesAreRefusedAsHeadless) {
    // Each of these is refused: pressing an inactive button, a comma as the decimal sign, entry 3
    // of a list holding three, and toggle on an alternative.
    for (const char* script : {"press gesperrt\n", "set $real 1,5\n", "choose $list 3\n", "toggle rechts\n"}) {
        std::string headless, window;
        try {
            edit_sample_sheet(script);
        } catch (const std::runtime_error& e) {
            headless = e.what();
        }
        // The failed edit left its sheet, whose values are gone.
        while (vw::Prop_Sheet_Depth_() > 0) vw::Undefine_Prop_Sheet_();
        try {
            through_window(script);
        } catch (const std::runtime_error& e) {
            window = e.what();
            // The throw skipped through_window's own exit from graphics mode, so that exit is done
            // here.
            kvx::Exit_Grafik_Mode_();
            kvx::set_graphics_window({});
        }
        while (vw::Prop_Sheet_Depth_() > 0) vw::Undefine_Prop_Sheet_();
        // The headless run must refuse. A window run that does not throw leaves `window` empty and
        // fails the equality.
        EXPECT_FALSE(headless.empty()) << script;
        EXPECT_EQ(window, headless) << script;
    }
}

}  // namespace
