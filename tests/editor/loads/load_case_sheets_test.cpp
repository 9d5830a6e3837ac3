// The sheets of load cases, imperfections and actions under scripts.

#include "editor/loads/load_case_sheets.h"

#include <gtest/gtest.h>

#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/loads/sheet_session.h"

namespace {

using namespace editor::model;
using loadstest::SheetSession;

// Drives the load-case, imperfection and action sheets through SheetSession scripts and checks the
// resulting load-case list, the action bindings and the transcript lines. The fixture helpers
// build state in the shared test editor. action appends a named, typed action and renumbers the
// actions. load_case finds or creates a case by number and binds it to an action. numbers reads
// the load-case numbers back in list order. Tests that loop over rows call renew_editor first so
// each row starts from a fresh editor, and a session's script is set before the sheet call that
// consumes it.
struct LoadCaseSheets : ::testing::Test {
    static Action* action(const char* name, int type = permanent) {
        Action* a = append_action(editortest::test_editor());
        // Padding to kActionNameLength gives the name the fixed width that trimmed() strips again
        // when later checks compare names.
        const std::string text = padded(name, kActionNameLength);
        std::copy(text.begin(), text.end(), a->name.begin());
        a->type = type;
        // Renumbering after each append keeps the action positions in step with the list; the
        // action-deleting test reads such a position back from the sheet.
        renumber_actions(editortest::test_editor());
        return a;
    }
    static LoadCase* load_case(int number, Action* a) {
        LoadCase* c = find_or_create_load_case(editortest::test_editor(), number);
        // Binding after the lookup lets a test pass nullptr to leave a case unbound, as the cancel
        // test does with case 3.
        c->action = a;
        return c;
    }
    static std::vector<int> numbers() {
        std::vector<int> out;
        // The numbers come in list order, so comparing with an expected vector also checks where
        // each case sits.
        for (const LoadCase& c : editortest::test_editor().load_model.load_cases) out.push_back(c.number);
        return out;
    }
};

// Each row opens the sheet on case 2 and presses #3 to delete it. A question is expected only when
// pictures point at case 2, worded for one picture or for several. In the first row case 2 is the
// only case, so instead of deleting it the sheet shows a message.
TEST_F(LoadCaseSheets, DeletingALoadCaseAsksOnlyWhenItHoldsLoadPictures) {
    const struct {
        const char* what;
        int pictures;
        const char* script;
        std::vector<int> left;
        const char* question;
    } cases[] = {
        {"the last one", 0, "press #3\npress OK\n", {2}, nullptr},
        {"one without pictures", 0, "press #3\npress OK\n", {5}, nullptr},
        {"one with a picture, no",
         1,
         "press #3\nanswer no\npress OK\n",
         {2, 5},
         "question \"Der Lastfall 2 enthält ein Lastbild\""},
        {"one with two pictures, yes",
         2,
         "press #3\nanswer yes\npress OK\n",
         {5},
         "question \"Der Lastfall 2 enthält 2 Lastbilder\""},
    };
    for (const auto& c : cases) {
        // A fresh editor per row keeps the cases and pictures of one row from leaking into the
        // next.
        editortest::renew_editor();
        Action* a = action("G");
        load_case(2, a);
        // Only the first row leaves case 2 without a second case, making it the last load case.
        if (std::string(c.what) != "the last one") load_case(5, a);
        // Each new picture is attached to case 2, the case the sheet is opened on.
        for (int p = 0; p < c.pictures; ++p) new_load_picture(editortest::test_editor())->load_case = 2;
        SheetSession session;
        session.script(c.script);
        editor::loads::edit_load_case_props(editortest::test_editor(), 2);
        EXPECT_EQ(numbers(), c.left) << c.what;
        // Only lines that begin with "question" are collected, so messages and other transcript
        // lines do not count.
        const std::vector<std::string> questions = session.starting("question");
        if (c.question) {
            ASSERT_EQ(questions.size(), 1u) << c.what;
            // rfind at position 0 holds only when the question begins with the expected text.
            EXPECT_EQ(questions[0].rfind(c.question, 0), 0u) << questions[0];
            // The question must also state that it offers no preset answer.
            EXPECT_NE(questions[0].find("(no preset)"), std::string::npos);
        } else {
            EXPECT_TRUE(questions.empty()) << c.what;
        }
        if (std::string(c.what) == "the last one") {
            // The refusal message is matched by the start of its line, which holds both of its
            // quoted lines.
            EXPECT_EQ(session.starting("message \"Der letzte Lastfall kann\" | \"nicht aufgegeben werden!\"").size(),
                      1u);
        }
        // Pictures of case 2 vanish only when the case itself went, that is, when only case 5 is
        // left. For example, the yes row ends with {5} and 0 pictures, while the no row keeps its
        // 1.
        EXPECT_EQ(count_pictures_of(editortest::test_editor(), 2), numbers() == std::vector<int>{5} ? 0 : c.pictures)
            << c.what;
    }
}

TEST_F(LoadCaseSheets, AMissingNumberIsCreatedSilentlyOnlyWhenItWouldBeTheOnlyLoadCase) {
    action("G");
    {
        SheetSession session;
        session.script("press OK\n");
        // The return value is the case number the sheet ends on; with no load case yet, 4 is
        // created without a question.
        EXPECT_EQ(editor::loads::edit_load_case_props(editortest::test_editor(), 4), 4);
        EXPECT_TRUE(session.starting("question").empty());
        EXPECT_EQ(numbers(), std::vector<int>{4});
    }
    {
        SheetSession session;
        session.script("answer no\n");
        // Refusing to create case 7 returns 4, the nearest existing case, and adds nothing.
        EXPECT_EQ(editor::loads::edit_load_case_props(editortest::test_editor(), 7), 4) << "refused: the nearest one";
        EXPECT_EQ(numbers(), std::vector<int>{4});
    }
    {
        SheetSession session;
        // After the yes, the script goes on into the new case's sheet and names it Wind before OK.
        session.script("answer yes\nset $load_case_name Wind\npress OK\n");
        EXPECT_EQ(editor::loads::edit_load_case_props(editortest::test_editor(), 7), 7);
        // The created case is expected at the tail of the list.
        EXPECT_EQ(trimmed(editortest::test_editor().load_model.load_cases.tail()->name.data()), "Wind");
    }
}

// Unlike the load-case sheet, which refuses to delete the last case, the imperfection sheet
// deletes it after a yes, returns 0 and leaves the list empty.
TEST_F(LoadCaseSheets, TheImperfectionSheetMayDeleteTheLastOne) {
    find_or_create_load_case(editortest::test_editor(), 1003);
    SheetSession session;
    session.script("press #3\nanswer yes\n");
    EXPECT_EQ(editor::loads::edit_imperfections(editortest::test_editor(), 3), 0);
    EXPECT_TRUE(editortest::test_editor().load_model.load_cases.empty());
}

TEST_F(LoadCaseSheets, DeletingAnActionBindsItsLoadCasesToTheFirstOrTheSecond) {
    const struct {
        int deleted;  // position
        int heir;     // position of the action that then holds the load case, before the delete
        int shown;    // number field after the delete
    } cases[] = {{1, 2, 1}, {2, 1, 2}, {4, 1, 3}};
    for (const auto& c : cases) {
        editortest::renew_editor();
        std::vector<Action*> a = {action("A"), action("B"), action("C"), action("D")};
        // The single load case is bound to exactly the action that will be deleted.
        LoadCase* lc = load_case(1, a[static_cast<std::size_t>(c.deleted - 1)]);
        SheetSession session;
        // The sheet starts on the first action; the one to delete is chosen in the drop-down list.
        session.script(format_text("press #3\nchoose $action_list %d\npress #6\npress OK\n", c.deleted - 1));
        editor::loads::edit_actions(editortest::test_editor(), nullptr);
        ASSERT_EQ(editortest::test_editor().load_model.actions.count(), 3);
        // The heir is recognised by its one-letter name: position 2 is 'B'.
        EXPECT_EQ(trimmed(lc->action->name.data()), std::string(1, static_cast<char>('A' + c.heir - 1))) << c.deleted;
        bool shown = false;
        // Any transcript line showing the position field with the expected value counts; %3d
        // matches the field's own three-wide format.
        for (const std::string& l : session.lines())
            if (l.find("float #5 $action_position \"%3.0f\" = " + format_text("%3d", c.shown)) != std::string::npos)
                shown = true;
        EXPECT_TRUE(shown) << c.deleted;
    }
}

// After adding and naming a new action, cancelling must bring back both actions in their order,
// all three bindings including the unbound case, and B's variable type.
TEST_F(LoadCaseSheets, CancelRestoresTheFormerActionsAndEveryBinding) {
    Action* a = action("A");
    Action* b = action("B", variable);
    LoadCase* one = load_case(1, a);
    LoadCase* two = load_case(2, b);
    // Case 3 has no action, so cancel must also leave it unbound.
    LoadCase* free = load_case(3, nullptr);
    SheetSession session;
    session.script("press #6\npress neu\nset $action_name Neu\npress abbrechen\n");
    editor::loads::edit_actions(editortest::test_editor(), a);
    ASSERT_EQ(editortest::test_editor().load_model.actions.count(), 2);
    EXPECT_EQ(editortest::test_editor().load_model.actions.head(), a);
    EXPECT_EQ(editortest::test_editor().load_model.actions.tail(), b);
    EXPECT_EQ(one->action, a);
    EXPECT_EQ(two->action, b);
    EXPECT_EQ(free->action, nullptr);
    EXPECT_EQ(b->type, variable);
}

// Each transcript line naming category K=4 ends with that category's state. The three lines, for
// the initial, the variable and the restraint choice, must read inactive, active, inactive, and
// the last choice becomes the action's type.
TEST_F(LoadCaseSheets, CategoriesAreActiveOnlyForVariableLoads) {
    action("A");
    SheetSession session;
    session.script("press \"veränderliche Lasten\"\npress \"Zwangslasten\"\npress OK\n");
    editor::loads::edit_actions(editortest::test_editor(), nullptr);
    std::vector<std::string> category_states;
    for (const std::string& l : session.lines())
        if (l.find("K=4 Windlasten") != std::string::npos) category_states.push_back(l.substr(l.rfind(' ') + 1));
    ASSERT_EQ(category_states.size(), 3u);
    EXPECT_EQ(category_states, (std::vector<std::string>{"inactive", "active", "inactive"}));
    EXPECT_EQ(editortest::test_editor().load_model.actions.head()->type, restraint);
}

}  // namespace
