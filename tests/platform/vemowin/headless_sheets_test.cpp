// Sheets, menus, questions and mouse events of the user-interface layer run under scripts.

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/entry.h"
#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/backend.h"
#include "platform/vemowin/script.h"
#include "platform/vemowin/sheets.h"
#include "platform/vemowin/vemowin.h"

namespace {

namespace vw = platform::vemowin;

struct ScriptFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs under a script; a failure of the run throws instead of ending the process.
struct Headless : ::testing::Test {
    void SetUp() override {
        platform::kvx::set_failure_handler([](const std::string& reason) { throw ScriptFailure(reason); });
    }
    void TearDown() override {
        platform::kvx::set_failure_handler(nullptr);
        while (vw::Prop_Sheet_Depth_() > 0) vw::Undefine_Prop_Sheet_();
        vw::load_script("");
    }
};

TEST(ScriptVerbs, LinesSplitIntoVerbAndWordsWithQuotesCodesAndComments) {
    const auto v = vw::parse_verb("  press \"ohne vorherige Datensicherung\"  # the exit", 4);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->name, "press");
    ASSERT_EQ(v->args.size(), 1u);
    EXPECT_EQ(v->args[0], "ohne vorherige Datensicherung");
    EXPECT_EQ(v->line, 4);
    const auto code = vw::parse_verb("press #17", 1);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->args, std::vector<std::string>{"#17"});
    EXPECT_FALSE(vw::parse_verb("# a comment", 1));
    EXPECT_FALSE(vw::parse_verb("   ", 1));
    // Script texts are UTF-8 and reach the program in code page 850.
    EXPECT_EQ(vw::parse_verb("press bestätigen", 1)->args[0], "best\x84tigen");
}

TEST_F(Headless, ControlsTakeOnlyTheirVerbsAndOnlyWhileActive) {
    double value = 1.5;
    int flag = 0, choice = 0;
    std::string name = "alt";
    vw::Define_Prop_Sheet_(0, 0, 300, 200, "TEST");
    vw::Add_Float_to_PS_({10, 10, 60, 30}, &value, "%6.3f", 0, 1);
    const int text = vw::Add_Text_to_PS_({10, 40, 60, 60}, &name, 4, 0, 1);
    vw::Name_PS_Item_(text, "name");
    const int logical = vw::Add_Logical_Button_to_PS_({10, 70, 60, 90}, "inklusive", &flag, 0, 1);
    vw::Add_Alternativ_Button_to_PS_({70, 10, 90, 30}, {"eins", "", -1, ""}, &choice, 1, 0, 1);
    const int greyed = vw::Add_Single_Button_to_PS_({70, 40, 120, 60}, {"grau", "", -1, ""}, 5, 1);
    vw::Add_Single_Button_to_PS_({70, 70, 120, 90}, {"OK", "", -1, ""}, 2, 1);
    vw::Change_Activity_PS_(greyed, -1);
    vw::Change_Activity_PS_(logical, 1);
    vw::Activate_Prop_Sheet_();
    vw::load_script("set #0 2\nset $name langername\ntoggle inklusive\npress eins\npress OK\n");
    EXPECT_THROW(vw::Edit_Prop_Sheet_(), ScriptFailure);  // "#0" names no control
    vw::load_script("set $name langername\ntoggle inklusive\npress eins\npress OK\n");
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 2);
    EXPECT_EQ(name, "lang");
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(choice, 1);
    const struct {
        const char* script;
        const char* reason;
    } refused[] = {
        {"press grau\n", "control \"grau\" is inactive"},
        {"toggle OK\n", "control \"OK\" does not take \"toggle\""},
        {"set $name\n", "too few words"},
        {"menu Ende\n", "no menu can be opened here"},
        {"frobnicate\n", "the verb does not fit"},
        {"", "the script ended while Edit_Prop_Sheet_ waits in sheet \"TEST\""},
    };
    for (const auto& r : refused) {
        vw::load_script(r.script);
        try {
            vw::Edit_Prop_Sheet_();
            ADD_FAILURE() << r.script;
        } catch (const ScriptFailure& e) {
            EXPECT_NE(std::string(e.what()).find(r.reason), std::string::npos) << e.what();
        }
    }
}

TEST_F(Headless, TableRowsKeepTheirLineIdsThroughAddCopyAndDelete) {
    vw::Define_Prop_Sheet_(0, 0, 300, 200, "TABELLE");
    const int table = vw::Add_Tabel_to_PS_({10, 10, 290, 150}, 5, 0, 1);
    vw::Name_PS_Item_(table, "beams");
    vw::Add_Column_to_Tabel_(table, "Stab", 6);
    vw::Add_Column_to_Tabel_(table, "von", 6);
    vw::Add_Row_to_Tabel_(table, {"1", "1"});
    vw::Add_Row_to_Tabel_(table, {"2", "2"});
    vw::Add_Single_Button_to_PS_({10, 160, 60, 190}, {"OK", "", -1, ""}, 2, 1);
    vw::load_script(
        "addrow $beams\ncopyrow $beams 1\ncopyrow $beams 3\ndelrow $beams 0\ncell $beams 1 0 7\npress OK\n");
    ASSERT_EQ(vw::Edit_Prop_Sheet_(), 2);
    // Rows now: line 2, the added line, the copy of line 2 and the copy of that copy.
    ASSERT_EQ(vw::Tabel_Row_Count_(table), 4);
    const int ids[] = {2, 0, -2, -2};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(vw::Tabel_Line_Id_(table, r), ids[r]) << r;
    EXPECT_EQ(vw::Tabel_Cell_(table, 1, 0), "7");
    EXPECT_EQ(vw::Tabel_Cell_(table, 2, 0), "2");
}

// Two pages of one register share a place: a table and a button on each, and on the second
// page an inner register of its own.
struct TwoPages {
    int page = 0, inner_page = 0;
    int nodes = 0, beams = 0;
    TwoPages() {
        vw::Define_Prop_Sheet_(0, 0, 300, 240, "SEITEN");
        const int reg = vw::Add_Register_to_PS_({10, 10, 290, 30}, &page, 1);
        vw::Add_Member_to_Register_(reg, "Knoten", 3);
        vw::Add_Member_to_Register_(reg, common::cp850("Stäbe").c_str(), 4);
        nodes = on_page(vw::Add_Tabel_to_PS_({10, 40, 290, 160}, 5, 0, 1), reg, 3, "nodes");
        beams = on_page(vw::Add_Tabel_to_PS_({10, 40, 290, 160}, 5, 0, 1), reg, 4, "beams");
        for (int table : {nodes, beams}) vw::Add_Column_to_Tabel_(table, "Nr.", 4);
        on_page(vw::Add_Single_Button_to_PS_({10, 170, 60, 190}, {"hier", "", -1, ""}, 7, 1), reg, 3, "");
        on_page(vw::Add_Single_Button_to_PS_({10, 170, 60, 190}, {"dort", "", -1, ""}, 8, 1), reg, 4, "");
        const int inner = on_page(vw::Add_Register_to_PS_({70, 170, 290, 190}, &inner_page, 1), reg, 4, "");
        vw::Add_Member_to_Register_(inner, "eins", 31);
        vw::Add_Member_to_Register_(inner, "zwei", 32);
    }
    static int on_page(int item, int reg, int code, const char* name) {
        vw::Put_on_Register_Page_(item, reg, code);
        if (*name) vw::Name_PS_Item_(item, name);
        return item;
    }
};

TEST_F(Headless, OnlyTheShownRegisterPageTakesInputAndSwitchingPagesSwitchesIt) {
    TwoPages sheet;
    // The first page shows: its table takes Ins and its button the click at the shared place.
    vw::load_script("addrow $nodes\nclick 20 180\n");
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 7);
    EXPECT_EQ(vw::Tabel_Row_Count_(sheet.nodes), 1);
    // The tab of the second page switches it; now its controls take the same input.
    vw::load_script("press Stäbe\naddrow $beams\naddrow $beams\nclick 20 180\npress zwei\n");
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 4);
    EXPECT_EQ(sheet.page, 1);
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 8);
    EXPECT_EQ(vw::Tabel_Row_Count_(sheet.beams), 2);
    EXPECT_EQ(vw::Tabel_Row_Count_(sheet.nodes), 1);
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 32);
    EXPECT_EQ(sheet.inner_page, 1);
}

TEST_F(Headless, ControlsOfPagesNotShownAreRefused) {
    struct Case {
        const char* script;
        const char* reason;
    };
    const Case cases[] = {
        {"addrow $beams\n", "control \"$beams\" lies on a register page not shown"},
        {"press dort\n", "control \"dort\" lies on a register page not shown"},
        // The inner register lies on the second page, so its tabs are not there either.
        {"press zwei\n", "no control \"zwei\""},
        {"press Knoten\naddrow $nodes\npress Stäbe\naddrow $nodes\n",
         "control \"$nodes\" lies on a register page not shown"},
    };
    for (const Case& c : cases) {
        TwoPages sheet;
        vw::load_script(c.script);
        try {
            while (true) vw::Edit_Prop_Sheet_();
        } catch (const ScriptFailure& f) {
            EXPECT_NE(std::string(f.what()).find(c.reason), std::string::npos) << c.script << ": " << f.what();
        }
        vw::Undefine_Prop_Sheet_();
    }
}

TEST_F(Headless, QuickCheckRunsOneActionAndGivesItsCode) {
    double value = 0;
    vw::Define_Prop_Sheet_(0, 0, 300, 200, "BAUM");
    const int field = vw::Add_Float_to_PS_({10, 10, 60, 30}, &value, "%4.0f", 0, 1);
    vw::Name_PS_Item_(field, "value");
    vw::Add_Single_Button_to_PS_({70, 70, 120, 90}, {"Ende", "", -1, ""}, 7, 1);
    vw::load_script("set $value 3\nclick 80 80\n");
    EXPECT_EQ(vw::Quick_Check_Prop_Sheet_(), 0);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(vw::Quick_Check_Prop_Sheet_(), 7);
    // The click's release is still to come; it must not reach the next test's mouse.
    vw::Get_Mouse_Event_();
    EXPECT_EQ(vw::_M_LEFT, 0);
}

// A loop of quick checks sees what an edit sees: a pending return request once, and the second
// press of a double click as an action of its own.
TEST_F(Headless, QuickCheckTakesAReturnRequestAndTheSecondPressOfADoubleClick) {
    vw::Define_Prop_Sheet_(0, 0, 300, 200, "BAUM");
    vw::Add_Single_Button_to_PS_({70, 70, 120, 90}, {"Ende", "", -1, ""}, 7, 1);
    vw::load_script("dclick 80 80\n");
    vw::Set_Prop_Sheet_ReturnFlag_();
    EXPECT_EQ(vw::Quick_Check_Prop_Sheet_(), 0) << "the request";
    EXPECT_EQ(vw::Quick_Check_Prop_Sheet_(), 7);
    EXPECT_EQ(vw::_DOUBLE_CLICK, 0);
    EXPECT_EQ(vw::Quick_Check_Prop_Sheet_(), 7) << "the second press";
    EXPECT_EQ(vw::_DOUBLE_CLICK, 1);
    EXPECT_FALSE(vw::script_has_verbs());
    vw::Get_Mouse_Event_();  // the last release
    EXPECT_EQ(vw::_M_LEFT, 0);
}

TEST_F(Headless, MenuRunsTheChosenEntryAndRefusesDisabledOnes) {
    int chosen = 0;
    std::vector<vw::MenuEntry> sub = {
        {"alle Knoten", false, nullptr, "", 23, [&](int a) { chosen = a; }, 0},
        {common::cp850("alle Stäbe"), true, nullptr, "", 24, [&](int a) { chosen = a; }, 0}};
    std::vector<vw::MenuEntry> menu = {{common::cp850("abwählen"), true, &sub, "", 0, nullptr, 15}};
    vw::load_script("menu abwählen/alle Stäbe\nmenu abwählen/alle Knoten\nmenu -\nmenu abwählen\n");
    EXPECT_EQ(vw::Menue_Manager_(menu, 13, 0, 0), 1);
    EXPECT_EQ(chosen, 24);
    EXPECT_THROW(vw::Menue_Manager_(menu, 13, 0, 0), ScriptFailure);
    EXPECT_EQ(vw::Menue_Manager_(menu, 13, 0, 0), 0);
    EXPECT_THROW(vw::Menue_Manager_(menu, 13, 0, 0), ScriptFailure);
}

TEST_F(Headless, QuestionsAndMouseEventsTakeTheNextVerb) {
    vw::load_script("answer no\nanswer yes\ndrag 10 20 30 40\ndclick 5 6\nclick 1 1\n");
    vw::Init_Message_();
    vw::Fill_Message_("Sicher?");
    EXPECT_EQ(vw::Answer_is_Yes_(1), 0);
    EXPECT_NE(vw::Answer_is_Yes_(0), 0);
    const int drag[][3] = {{10, 20, 1}, {30, 40, 1}, {30, 40, 0}};
    for (const auto& e : drag) {
        vw::Get_Mouse_Event_();
        EXPECT_EQ(vw::_M_XPOS, e[0]);
        EXPECT_EQ(vw::_M_YPOS, e[1]);
        EXPECT_EQ(vw::_M_LEFT, e[2]);
    }
    int double_clicks = 0;
    for (int i = 0; i < 4; ++i) {
        vw::Get_Mouse_Event_();
        double_clicks += vw::_DOUBLE_CLICK;
    }
    EXPECT_EQ(double_clicks, 2);
    vw::Init_Message_();
    EXPECT_THROW(vw::Answer_is_Yes_(1), ScriptFailure);  // "click" is no answer
}

// A back end reads the mouse in real time: its pointer states say themselves whether a press
// was the second of a double click, however far apart the verbs lie in the script's time.
TEST_F(Headless, PointerStatesCarryTheirOwnDoubleClick) {
    vw::load_script(
        "pointer 5 6 1 0 0\npointer 5 6 0 0 0\npointer 5 6 1 0 1\npointer 5 6 0 0 0\n"
        "pointer 5 6 1 0 0\npointer 5 6 0 0 1\n");
    const int seen[] = {0, 0, 1, 1, 0, 0};  // a release keeps its press's flag
    for (int expected : seen) {
        vw::Get_Mouse_Event_();
        EXPECT_EQ(vw::_DOUBLE_CLICK, expected);
    }
}

TEST_F(Headless, RightClickInASheetRunsTheLibraryMenuAndTheEditGoesOn) {
    int calculator = 0;
    vw::Set_Prop_Sheet_Menue_({{"Taschenrechner", true, nullptr, "_CALCULATOR", 0, [&](int) { ++calculator; }, 0}}, 13);
    vw::Define_Prop_Sheet_(0, 0, 300, 200, "TEST");
    vw::Add_Single_Button_to_PS_({70, 70, 120, 90}, {"OK", "", -1, ""}, 2, 1);
    vw::load_script("rclick 10 10\nmenu Taschenrechner\npress OK\n");
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 2);
    EXPECT_EQ(calculator, 1);

    vw::Set_Prop_Sheet_Menue_({}, 0);
    vw::load_script("rclick 10 10\n");
    EXPECT_THROW(vw::Edit_Prop_Sheet_(), ScriptFailure);
}

// A back end of the test: the verbs of a list, and the messages it was given to acknowledge.
class ListedUser final : public vw::Backend {
public:
    explicit ListedUser(std::vector<std::string> verbs) : verbs_(std::move(verbs)) { vw::install_backend(this); }
    ~ListedUser() override { vw::install_backend(nullptr); }
    std::optional<vw::Verb> next_action(const vw::WaitState&) override {
        if (next_ >= verbs_.size()) return std::nullopt;
        ++next_;
        return vw::parse_verb(verbs_[next_ - 1], static_cast<int>(next_));
    }
    void acknowledge_message(const std::vector<std::string>& lines, int) override { messages.push_back(lines); }
    void show_notice(const std::vector<std::string>&) override {}
    std::vector<std::vector<std::string>> messages;

private:
    std::vector<std::string> verbs_;
    std::size_t next_ = 0;
};

// The frameless pop-up whose whole sheet is an escape area, with buttons on it and a panel of
// its own: the rule that both back ends hit by.
struct PopupSheet {
    int ground = 0, button = 0, greyed = 0, field = 0, list = 0, panel_area = 0, panel_button = 0;
    double value = 7.0;
    int index = 0;
    PopupSheet() {
        vw::Define_Prop_Sheet_(50, 50, 249, 182, "");
        ground = vw::Add_Escape_Area_to_PS_({50, 50, 249, 182}, 99);
        button = vw::Add_Single_Button_to_PS_({60, 76, 95, 109}, {"", "creabuts.bmp", 0, "Knoten manuell"}, 1, 1);
        greyed = vw::Add_Single_Button_to_PS_({97, 76, 132, 109}, {"", "creabuts.bmp", 1, "Dreieckslast"}, 4, -1);
        field = vw::Add_Float_to_PS_({60, 120, 120, 138}, &value, "%8.3f", 0, 1);
        // A list that drops down over the field only while it is active.
        list = vw::Add_Stringlist_to_PS_({60, 120, 130, 170}, 17, 10, 20, &index, 0, -1);
        // An area the program draws into, with a panel shown there at times only.
        panel_area = vw::Add_Escape_Area_to_PS_({150, 120, 240, 175}, 7);
        panel_button = vw::Add_Single_Button_to_PS_({160, 130, 200, 150}, {"Panel", "", -1, ""}, 8, -1);
    }
    const vw::Sheet& sheet() const { return vw::defined_sheets().back(); }
};

TEST_F(Headless, AClickGoesToTheControlOverAnAreaAndAnInactiveControlHidesNoActiveOne) {
    PopupSheet p;
    const struct {
        int x, y, hit;
    } at[] = {
        {70, 90, p.button},        // a button on the sheet's ground takes its click
        {100, 90, p.greyed},       // a greyed one too, and does nothing with it
        {55, 55, p.ground},        // the ground elsewhere
        {70, 125, p.field},        // the inactive list hides nothing of the active field
        {70, 160, p.ground},       // nor takes a click of its own while hidden
        {170, 140, p.panel_area},  // the drawn area lies over its inactive panel
        {300, 300, 0},             // outside the sheet
    };
    for (const auto& a : at) EXPECT_EQ(vw::item_at(p.sheet(), a.x, a.y), a.hit) << a.x << " " << a.y;
    EXPECT_TRUE(vw::item_hidden(p.sheet(), p.list));
    EXPECT_TRUE(vw::item_hidden(p.sheet(), p.panel_button));
    EXPECT_FALSE(vw::item_hidden(p.sheet(), p.greyed));  // the ground covers nothing
    // The list dropped down and the field greyed: the list takes the click there.
    vw::Change_Activity_PS_(p.list, 1);
    vw::Change_Activity_PS_(p.field, -1);
    EXPECT_EQ(vw::item_at(p.sheet(), 70, 125), p.list);
    EXPECT_TRUE(vw::item_hidden(p.sheet(), p.field));
    // The panel up, the area greyed.
    vw::Change_Activity_PS_(p.panel_area, -1);
    vw::Change_Activity_PS_(p.panel_button, 1);
    EXPECT_EQ(vw::item_at(p.sheet(), 170, 140), p.panel_button);

    // Scripts click by the same rule.
    vw::load_script("click 70 90\n");
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 1);
    vw::load_script("click 55 55\n");
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 99);
    vw::load_script("click 100 90\n");
    EXPECT_THROW(vw::Edit_Prop_Sheet_(), ScriptFailure);  // the greyed button takes no press
}

TEST(NumberText, ACommaIsTheDecimalPointAndAnythingElseIsNoNumber) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12,5", 12.5}, {" 12.5 ", 12.5}, {"-0,25", -0.25}, {"8", 8.0},  {"1e3", 1000.0},
        {"1x3", {}},    {"abc", {}},      {"", {}},         {"  ", {}},  {"1,2,3", {}},
        {"12 5", {}},   {"0x1A", {}},     {"inf", {}},      {"nan", {}}, {"1e999", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(vw::number_of_text(c.text), c.value) << c.text;
}

TEST_F(Headless, ANumberFieldRefusesWhatIsNoNumberWithAMessageAndKeepsItsValue) {
    double x = 7.997, z = 0;
    vw::Define_Prop_Sheet_(0, 0, 300, 200, "KNOTEN 1");
    vw::Add_Float_to_PS_({10, 10, 60, 30}, &x, "%8.3f", 0, 1);
    vw::Add_Float_to_PS_({10, 40, 60, 60}, &z, "%8.3f", 0, 1);
    vw::Add_Single_Button_to_PS_({70, 70, 120, 90}, {"OK", "", -1, ""}, 2, 1);
    ListedUser user({"set @1 1x3", "set @2 abc", "set @1 12,5", "set @2 8", "press OK"});
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 2);
    EXPECT_EQ(x, 12.5);
    EXPECT_EQ(z, 8.0);
    ASSERT_EQ(user.messages.size(), 2u);
    EXPECT_EQ(user.messages[0], (std::vector<std::string>{"Keine Zahl: \"1x3\"", "Der Wert bleibt 7.997."}));
    EXPECT_EQ(user.messages[1], (std::vector<std::string>{"Keine Zahl: \"abc\"", "Der Wert bleibt 0.000."}));
}

TEST_F(Headless, AMissingHelpFileIsSaidOnceNamingTheFile) {
    ListedUser user({});
    vw::Init_Helpview_("./no-such-folder/TIKO-DRK.HLP");
    vw::Helpview_("GLOBAL_HELP");
    vw::Helpview_("_GELENKE_SHEET");
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0],
              (std::vector<std::string>{"Die Hilfedatei", "./no-such-folder/TIKO-DRK.HLP", "ist nicht vorhanden."}));
}

}  // namespace

namespace {

// Escape is the sheet's "abbrechen" where it has one and is active; elsewhere it does nothing.
TEST_F(Headless, EscapePressesTheSheetsCancelWhereItHasOne) {
    vw::Define_Prop_Sheet_(0, 0, 300, 200, "TEST");
    const int cancel = vw::Add_Single_Button_to_PS_({10, 10, 80, 30}, {"abbrechen", "", -1, ""}, 7, 1);
    vw::Add_Single_Button_to_PS_({100, 10, 160, 30}, {"OK", "", -1, ""}, 2, 1);
    vw::load_script("escape\n");
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 7);
    vw::Change_Activity_PS_(cancel, -1);
    vw::load_script("escape\npress OK\n");
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 2) << "an inactive cancel takes no Escape";
    vw::Undefine_Prop_Sheet_();
    // A picture button named by its comment counts as well.
    vw::Define_Prop_Sheet_(0, 0, 300, 200, "TEST");
    vw::Add_Single_Button_to_PS_({10, 10, 60, 30}, {"", "rastbuts.bmp", 0, "abbrechen"}, 4, 1);
    vw::load_script("escape\n");
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 4);
}

// The slider of a scrollable area moves its content within its height; the area draws itself
// at the new place.
TEST_F(Headless, AScrolledAreaDrawsItselfAtItsNewPlaceWithinItsContent) {
    std::vector<int> drawn;
    vw::Define_Prop_Sheet_(0, 0, 300, 200, "TEST");
    const int area = vw::Add_Scrollable_Area_to_PS_(
        {10, 10, 110, 109}, 100, 250, [&](int, int, int offset_y, vw::Rect) { drawn.push_back(offset_y); }, 1);
    vw::Name_PS_Item_(area, "area");
    vw::Add_VSlider_to_Scrollable_Area_(area, 5, 1);
    vw::Add_Single_Button_to_PS_({200, 10, 260, 30}, {"OK", "", -1, ""}, 2, 1);
    vw::Activate_Prop_Sheet_();
    drawn.clear();
    vw::load_script("scroll $area 60\nscroll $area 200\nscroll $area -500\npress OK\n");
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 2);
    EXPECT_EQ(drawn, (std::vector<int>{60, 150, 0})) << "250 pixels of content in 100 scroll by at most 150";
}

// A button whose bound value or activity the program changed is drawn anew when the edit goes
// on: a chosen button lies in a black frame.
TEST_F(Headless, AButtonShowsTheValueTheProgramGaveItsGroup) {
    // Colours of their own for the frame and the faces, whatever the slots were.
    const int black = vw::_BLACK_CI, face = vw::_BUTTON_CI, sun = vw::_MENUE_SUN_CI;
    vw::_BLACK_CI = 1, vw::_BUTTON_CI = 2, vw::_MENUE_SUN_CI = 3;
    platform::screen::set_palette(1, 0, 0, 0);
    platform::screen::set_palette(2, 200, 160, 120);
    platform::screen::set_palette(3, 240, 200, 150);
    int kind = 1;
    vw::Define_Prop_Sheet_(0, 0, 300, 200, "TEST");
    vw::Add_Alternativ_Button_to_PS_({10, 10, 50, 50}, {"A", "", -1, ""}, &kind, 1, 11, 1);
    vw::Add_Alternativ_Button_to_PS_({60, 10, 100, 50}, {"B", "", -1, ""}, &kind, 2, 12, 1);
    vw::Add_Single_Button_to_PS_({200, 10, 260, 30}, {"OK", "", -1, ""}, 2, 1);
    vw::Activate_Prop_Sheet_();
    const auto framed = [](int x) {
        const platform::screen::Rgb p = platform::screen::pixel(x, 11);
        return p.r == 0 && p.g == 0 && p.b == 0;
    };
    ASSERT_TRUE(framed(10));
    ASSERT_FALSE(framed(60));
    kind = 2;  // as the section chooser sets the kind a new material allows
    vw::load_script("press OK\n");
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 2);
    EXPECT_FALSE(framed(10));
    EXPECT_TRUE(framed(60));
    vw::_BLACK_CI = black, vw::_BUTTON_CI = face, vw::_MENUE_SUN_CI = sun;
}

}  // namespace
