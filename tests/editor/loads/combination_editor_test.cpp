// The combination editor and the copying of combinations under scripts.

#include "editor/loads/combination_editor.h"
#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"

#include <gtest/gtest.h>

#include <sstream>

#include "editor/loads/combinations.h"
#include "editor/loads/design_check_sheets.h"
#include "editor/loads/loads_state.h"
#include "tests/editor/loads/sheet_session.h"

namespace {

using namespace editor::model;
using editor::loads::SelectionSettings;
using loadstest::SheetSession;

// Each test starts with one steel base type over Extremierungen at the ultimate limit state, four
// actions and one design check of that type; the fixed factors (1.35 and 1.0 permanent, 1.5 and
// 0.0 variable, 1.2 restraint) and psi values (0.7, 0.5, 0.3) are the numbers the expected rows
// below are built from.
struct CombinationEditor : ::testing::Test {
    void SetUp() override {
        type = new_design_check_type(editortest::test_editor());
        type->is_base = 1;
        type->number = 11;
        type->name = padded("Stahl", kCheckTypeNameLength);
        type->material_mask = steel_bit;
        type->combination_kinds = over_extremisations;
        type->limit_state = kUltimateLimitState;
        type->gamma_g_favourable = 1.0;
        type->gamma_g_unfavourable = 1.35;
        type->gamma_q_favourable = 0.0;
        type->gamma_q_unfavourable = 1.5;
        type->gamma_restraint = 1.2;
        type->psi0.fill(0.7);
        type->psi1.fill(0.5);
        type->psi2.fill(0.3);
        // Index 0 is permanent, 1 variable, 2 restraint and 3 special; renumber_actions then
        // numbers them 1 to 4, and stored rows carry those numbers.
        const std::int32_t kinds[] = {permanent, variable, restraint, special};
        for (std::int32_t k : kinds) {
            Action* a = append_action(editortest::test_editor());
            a->type = k;
            a->category = 1;
        }
        renumber_actions(editortest::test_editor());
        check = new_design_check(editortest::test_editor(), *type);
        editor::loads::state(editortest::test_editor()).check_warning_off = true;
        set_mode_mask(editortest::test_editor(), 0, 0);
        editortest::test_editor().load_model.mode_filter = ModeFilter{};
    }
    Action* action(int index) { return action_by_index(editortest::test_editor(), index); }
    // Clears the mark of every action first, so only the given indices stay marked.
    void mark_actions(std::initializer_list<int> indices) {
        for (Action& a : editortest::test_editor().load_model.actions) a.mark = 0;
        for (int i : indices) action(i)->mark = 1;
    }
    // The last listing of the sheet: its item lines.
    static std::vector<std::string> last_listing(const SheetSession& s, const std::string& title) {
        std::vector<std::string> out;
        bool in = false;
        for (const std::string& l : s.lines()) {
            if (l.rfind("sheet \"" + title + "\"", 0) == 0) {
                out.clear();
                in = true;
            } else if (in && l.rfind("  ", 0) != 0) {
                in = false;
            } else if (in) {
                out.push_back(l);
            }
        }
        return out;
    }
    // Whether the listed item that holds the text is active.
    static bool active(const std::vector<std::string>& listing, const std::string& text) {
        for (const std::string& l : listing)
            if (l.find(text) != std::string::npos) {
                const std::size_t at = l.find(" active");
                const std::size_t off = l.find(" inactive");
                if (at == std::string::npos && off == std::string::npos) ADD_FAILURE() << "no activity: " << l;
                return off == std::string::npos || (at != std::string::npos && at < off);
            }
        ADD_FAILURE() << "no item with " << text;
        return false;
    }
    // The centre of the selection area's row, from the listed escape area.
    static std::string row_pixel(const SheetSession& s, int row, int dx = 60) {
        int x1 = 0, y1 = 0;
        for (const std::string& l : s.lines())
            if (l.rfind("  area #14 ", 0) == 0) std::istringstream(l.substr(11)) >> x1 >> y1;
        return std::to_string(x1 + dx) + " " + std::to_string(y1 + 15 * row + 7);
    }
    DesignCheckType* type = nullptr;
    DesignCheck* check = nullptr;
};

TEST_F(CombinationEditor, TheControlsFollowTheEditorsState) {
    SheetSession session;
    // State 0, then "neu" (state 1), then a table (state 2), then the only one deleted (state 0).
    const char* scripts[] = {"press OK\n", "press neu\npress OK\n", "press #12\npress OK\n",
                             "press #6\nanswer yes\npress OK\n"};
    // in_state is indexed by the editor's state, 0 to 2.
    struct Expect {
        const char* control;
        bool in_state[3];
    };
    const Expect controls[] = {
        {"$combination_name", {false, true, true}},
        {"$combination_position", {false, true, true}},
        {"comment \"aktuelle\\nExtremierung\\nlöschen\"", {false, true, true}},
        {"button #4 \"v\"", {false, false, true}},
        {"\"neu\"", {true, false, true}},
        {"$rule", {false, true, false}},
        {"$selection_kind", {false, true, false}},
        {"comment \"Auswahl beenden,", {false, true, false}},
        {"comment \"Tabelleninhalt aufgeben,", {false, false, true}},
        {"table $combination_rows", {false, false, true}},
    };
    // The state each run's listing must show; all runs share one session, and last_listing reads
    // only the latest sheet.
    const int states[] = {0, 1, 2, 0};
    for (int run = 0; run < 4; ++run) {
        session.script(scripts[run]);
        editor::loads::edit_combinations(editortest::test_editor(), *type, *check);
        const std::vector<std::string> listing = last_listing(session, "Extremierungen");
        for (const Expect& e : controls)
            EXPECT_EQ(active(listing, e.control), e.in_state[states[run]]) << "run " << run << ": " << e.control;
    }
    EXPECT_EQ(check->extremisation_count(), 0) << "the only one was deleted";
}

TEST_F(CombinationEditor, ATableUnderTheOldRuleGreysTheCombinationFactors) {
    Combination& c = *check->extremisations.append();
    // The old rule is what greys the factor columns; the single row only gives the table something
    // to show.
    c.superposition_rule = old_rule;
    c.rows_are_actions = 1;
    c.rows.push_back({1, ' ', 1.0, 1.0, 1.35, 1.35});
    SheetSession session;
    session.script("press OK\n");
    editor::loads::edit_combinations(editortest::test_editor(), *type, *check);
    const std::vector<std::string> listing = last_listing(session, "Extremierungen");
    std::string columns;
    for (const std::string& l : listing)
        if (l.rfind("  table", 0) == 0) columns = l;
    // The transcript shows the symbol bytes 0xB8 and 0xC0 as code page 850 draws them.
    EXPECT_NE(columns.find("\"©dom\"(inactive) \"©sub\"(inactive) \"└sup\" \"└inf\"(inactive) \"Typ\"(inactive)"),
              std::string::npos)
        << columns;
}

TEST_F(CombinationEditor, StoredRowsOfActionsThatAreNotVariableLeadWithOne) {
    SheetSession session;
    // The area's place is known once the sheet is listed: a first run lists it.
    session.script("press neu\npress OK\n");
    editor::loads::edit_combinations(editortest::test_editor(), *type, *check);
    // The combination made by that first run is dropped, so the count below sees only the one
    // built next.
    check->extremisations.clear();
    // Every action marked, a table made, and every row's combination factors typed as 0.8.
    std::string script = "press neu\n";
    // Clicking each of the four rows marks every action.
    for (int i = 0; i < 4; ++i) script += "click " + row_pixel(session, i) + "\n";
    script += "press #12\n";
    // Columns 1 and 2 are the two combination factors checked below, and every row gets 0.8 in
    // both.
    for (int r = 0; r < 4; ++r)
        for (int col : {1, 2})
            script += "cell $combination_rows " + std::to_string(r) + " " + std::to_string(col) + " 0.8\n";
    script += "press OK\n";
    session.script(script);
    editor::loads::edit_combinations(editortest::test_editor(), *type, *check);
    ASSERT_EQ(check->extremisation_count(), 1);
    const Combination& c = *check->extremisations.head();
    ASSERT_EQ(c.row_count(), 4);
    for (int i = 0; i < 4; ++i) {
        const bool is_variable = action(i)->type == variable;
        EXPECT_EQ(c.rows[i].number, i + 1);
        // Only the variable action at index 1 keeps 0.8; the permanent, restraint and special rows
        // store 1.0 in both factors.
        EXPECT_DOUBLE_EQ(c.rows[i].psi_dom, is_variable ? 0.8 : 1.0) << "row " << i;
        EXPECT_DOUBLE_EQ(c.rows[i].psi_sub, is_variable ? 0.8 : 1.0) << "row " << i;
    }
    // The first new combination is named Extremierung 1 and numbered 1, with the name padded to
    // the name length.
    EXPECT_EQ(c.name, padded("Extremierung 1", kCombinationNameLength));
    EXPECT_EQ(c.rows_are_actions, 1);
    EXPECT_EQ(c.number, 1);
}

// Under Eurocode, the permanent row carries 1.35 and 1.0, the type's unfavourable and favourable
// permanent factors, while the variable row carries psi 1.0 and 0.7 with 1.5 and 0.0. The old rule
// differs only in giving the permanent row 1.35 twice. In the Lastkollektiv by Eurocode, the
// variable action leads with 1.0 and the restraint follows with 0.7; DIN 18800 gives both 0.7.
TEST_F(CombinationEditor, FactorsOfTheMarkedRecordsByRuleAndSituation) {
    const struct Case {
        const char* what;
        SelectionSettings settings;
        std::vector<int> marked;
        std::vector<CombinationRow> rows;
        // Expected exactly when a special action is marked and the rule is not the old one. The
        // variable row then takes psi1 0.5 and psi2 0.3 under Eurocode but 0.7 twice under DIN
        // 18800, and DIN also lowers its gamma from 1.5 to 1.0 where Eurocode keeps 1.5.
        bool special_message;
    } cases[] = {
        {"Eurocode, persistent: each action's four factors",
         {false, 1, eurocode, 0, 0},
         {0, 1, 2},
         {{1, ' ', 1.0, 1.0, 1.35, 1.0}, {2, ' ', 1.0, 0.7, 1.5, 0.0}, {3, ' ', 1.0, 0.7, 1.2, 0.0}},
         false},
        {"old rule: permanent favourable = unfavourable, others 0",
         {false, 1, old_rule, 0, 0},
         {0, 1, 2},
         {{1, ' ', 1.0, 1.0, 1.35, 1.35}, {2, ' ', 1.0, 0.7, 1.5, 0.0}, {3, ' ', 1.0, 0.7, 1.2, 0.0}},
         false},
        {"a special load makes the situation accidental",
         {false, 1, eurocode, 0, 0},
         {1, 3},
         {{2, ' ', 0.5, 0.3, 1.5, 0.0}, {4, ' ', 1.0, 1.0, 1.0, 0.0}},
         true},
        {"DIN 18800 accidental",
         {false, 1, din18800, 0, 0},
         {0, 1, 3},
         {{1, ' ', 1.0, 1.0, 1.0, 1.0}, {2, ' ', 0.7, 0.7, 1.0, 0.0}, {4, ' ', 1.0, 1.0, 1.0, 0.0}},
         true},
        {"no message under the old rule", {false, 1, old_rule, 0, 0}, {3}, {{4, ' ', 1.0, 1.0, 1.0, 0.0}}, false},
        {"Lastkollektiv by Eurocode: the leading action leads",
         {true, 1, eurocode, 1, 0},
         {1, 2},
         {{2, 0, 1.0, 1.0, 1.5, 1.0}, {3, 0, 0.7, 1.0, 1.2, 1.0}},
         false},
        {"Lastkollektiv of a DIN 18800 Hauptkombination: every row accompanies",
         {true, 1, din18800, 1, 0},
         {1, 2},
         {{2, 0, 0.7, 1.0, 1.5, 1.0}, {3, 0, 0.7, 1.0, 1.2, 1.0}},
         false},
    };
    // Marks and factor choices are reset for each case, so nothing from the case before reaches
    // it; -1 leaves every action without a chosen factor.
    for (const Case& c : cases) {
        mark_actions({});
        for (int i : c.marked) action(i)->mark = 1;
        for (Action& a : editortest::test_editor().load_model.actions) a.factor_choice = -1;
        // The session opens without a script before the call, so the message check below sees only
        // this case.
        SheetSession session;
        const auto rows = editor::loads::fill_table_from_selection(editortest::test_editor(), *type, c.settings);
        // Every case here must yield a table.
        ASSERT_TRUE(rows) << c.what;
        ASSERT_EQ(rows->size(), c.rows.size()) << c.what;
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const CombinationRow &got = (*rows)[i], &want = c.rows[i];
            EXPECT_EQ(got.number, want.number) << c.what;
            EXPECT_EQ(got.group_letter, want.group_letter) << c.what;
            EXPECT_DOUBLE_EQ(got.psi_dom, want.psi_dom) << c.what << " row " << i;
            EXPECT_DOUBLE_EQ(got.psi_sub, want.psi_sub) << c.what << " row " << i;
            EXPECT_DOUBLE_EQ(got.gamma_sup, want.gamma_sup) << c.what << " row " << i;
            EXPECT_DOUBLE_EQ(got.gamma_inf, want.gamma_inf) << c.what << " row " << i;
        }
        EXPECT_EQ(session
                      .starting("message \"Die Sonderlast bewirkt\" | \"eine außergewöhnliche\" | "
                                "\"Bemesungssituation!\"")
                      .size(),
                  c.special_message ? 1u : 0u)
            << c.what;
    }
}

TEST_F(CombinationEditor, LoadCaseRowsCarryTheirGroupAndImperfectionsOnlyInLastkollektive) {
    // Load cases 1 and 2 belong to the permanent and the variable action, 3 has no action, and
    // 1002 has no action either; all four are marked below.
    LoadCase* dead = find_or_create_load_case(editortest::test_editor(), 1);
    dead->action = action(0);
    LoadCase* live = find_or_create_load_case(editortest::test_editor(), 2);
    live->action = action(1);
    // Group 3 shows as the letter C, while a load case without a group shows '-'.
    live->group = 3;
    LoadCase* loose = find_or_create_load_case(editortest::test_editor(), 3);
    LoadCase* imperfection = find_or_create_load_case(editortest::test_editor(), 1002);
    for (LoadCase* c : {dead, live, loose, imperfection}) c->mark = 1;
    dead->factor_choice = 0;  // the user chose the favourable factor
    live->factor_choice = 1;
    loose->factor_choice = imperfection->factor_choice = -1;
    SheetSession session;
    const auto extremes =
        editor::loads::fill_table_from_selection(editortest::test_editor(), *type, {false, 0, eurocode, 0, 0});
    ASSERT_TRUE(extremes);
    ASSERT_EQ(extremes->size(), 3u) << "no imperfection in an Extremierung";
    EXPECT_EQ((*extremes)[0].group_letter, '-');
    EXPECT_EQ((*extremes)[1].group_letter, 'C');
    EXPECT_DOUBLE_EQ((*extremes)[2].gamma_sup, 1.0) << "a load case without action takes 1.0";
    const auto collective =
        editor::loads::fill_table_from_selection(editortest::test_editor(), *type, {true, 0, eurocode, 1, 0});
    ASSERT_TRUE(collective);
    ASSERT_EQ(collective->size(), 4u);
    // dead's choice of 0 picks the favourable permanent factor, 1.0 rather than 1.35.
    EXPECT_DOUBLE_EQ((*collective)[0].gamma_sup, 1.0) << "the favourable factor of the permanent load";
    // In the Lastkollektiv the variable action leads, and its load case with it, taking psi_dom
    // 1.0 and gamma 1.5.
    EXPECT_DOUBLE_EQ((*collective)[1].psi_dom, 1.0) << "the leading action's load case leads";
    EXPECT_DOUBLE_EQ((*collective)[1].gamma_sup, 1.5);
    EXPECT_EQ((*collective)[3].number, -2);
    EXPECT_DOUBLE_EQ((*collective)[3].psi_dom, 1.0);
}

// The type is taken off the ultimate limit state. With one serviceability combination allowed, the
// factor follows from it without a question: 0.5 for frequent and 0.3 for quasi-permanent, the
// type's psi1 and psi2. With two allowed, the Zusatzinformation sheet asks: OK alone gives 1.0,
// the button picks quasi-permanent's 0.3, and abbrechen gives no rows.
TEST_F(CombinationEditor, ServiceabilityAsksWhichCombinationUnlessTheTypeAllowsOne) {
    type->limit_state = 2;
    // Only the variable action is marked, so the first row's psi_dom is its factor.
    mark_actions({1});
    const struct {
        int allowed;
        const char* script;
        bool rows;
        double psi_dom;
    } cases[] = {
        {frequent_combination, "", true, 0.5},
        {quasi_permanent, "", true, 0.3},
        {rare_combination | quasi_permanent, "press OK\n", true, 1.0},
        {rare_combination | quasi_permanent, "press \"quasi-ständige Kombination\"\npress OK\n", true, 0.3},
        {rare_combination | frequent_combination, "press abbrechen\n", false, 0},
    };
    for (const auto& c : cases) {
        type->service_combinations = c.allowed;
        SheetSession session;
        session.script(c.script);
        const auto rows =
            editor::loads::fill_table_from_selection(editortest::test_editor(), *type, {false, 1, eurocode, 0, 0});
        ASSERT_EQ(rows.has_value(), c.rows) << c.allowed << " " << c.script;
        if (rows) {
            EXPECT_DOUBLE_EQ(rows->front().psi_dom, c.psi_dom) << c.allowed << " " << c.script;
        }
        // The question sheet opens exactly in the cases that are given a script.
        EXPECT_EQ(session.starting("sheet \"Zusatzinformation\"").size(), *c.script ? 1u : 0u);
    }
}

// Permanent with variable, and variable with special, pass; adding the restraint, or marking only
// the permanent action, brings the warning. The rows returned are not checked.
TEST_F(CombinationEditor, Din18800SecondaryCombinationsWantOneVariableAction) {
    const struct {
        std::vector<int> marked;
        bool warned;
    } cases[] = {{{0, 1}, false}, {{0, 1, 2}, true}, {{0}, true}, {{1, 3}, false}};
    for (const auto& c : cases) {
        mark_actions({});
        for (int i : c.marked) action(i)->mark = 1;
        SheetSession session;
        editor::loads::fill_table_from_selection(editortest::test_editor(), *type, {true, 1, din18800, 0, 1});
        EXPECT_EQ(session.starting("message \"Nach DIN 18800 sollte bei\"").size(), c.warned ? 1u : 0u)
            << c.marked.size();
    }
}

// choose_combination_kind returns 0 for Extremierung, 1 for Lastkollektiv and -1 when cancelled. A
// type that allows one kind opens it without asking, and so does a mode that allows one; only when
// both allow both does it ask, and the script answers.
TEST_F(CombinationEditor, TheKindOpenedFollowsTheTypeAndTheMode) {
    const int both = over_extremisations | over_collectives;
    const struct {
        int kinds;
        int mode_index, mode_kind;
        const char* script;
        int expected;
    } cases[] = {
        {over_extremisations, 2, both, "", 0},
        {over_collectives, 2, both, "", 1},
        {both, 2, over_extremisations, "", 0},
        {both, 2, over_collectives, "", 1},
        {both, 2, both, "press Extremierung\npress OK\n", 0},
        {both, 2, both, "press abbrechen\n", -1},
    };
    type->mode_mask = 0x20002;
    for (const auto& c : cases) {
        type->combination_kinds = c.kinds;
        set_mode_mask(editortest::test_editor(), c.mode_index, c.mode_kind);
        SheetSession session;
        session.script(c.script);
        EXPECT_EQ(editor::loads::choose_combination_kind(editortest::test_editor(), *type), c.expected)
            << c.kinds << " " << c.mode_kind;
    }
    type->combination_kinds = both;
    type->mode_mask = 0x2;  // the mode allows only Extremierungen of this type
    set_mode_mask(editortest::test_editor(), 2, both);
    EXPECT_EQ(editor::loads::choose_combination_kind(editortest::test_editor(), *type), 0);
    type->mode_mask = 0x4;  // neither half
    EXPECT_EQ(editor::loads::choose_combination_kind(editortest::test_editor(), *type), 1);
}

TEST_F(CombinationEditor, ClicksDragsAndTheMenuMarkTheRowsAndTheGiveUpMarksTheTableAgain) {
    SheetSession session;
    // A first run lists the area so the row pixels can be read; the same pixels are reused for
    // every later run.
    session.script("press neu\npress OK\n");
    editor::loads::edit_combinations(editortest::test_editor(), *type, *check);
    const std::string rows[] = {row_pixel(session, 0), row_pixel(session, 1), row_pixel(session, 2),
                                row_pixel(session, 3)};
    mark_actions({});
    // A click marks row 1 only.
    session.script("click " + rows[1] + "\npress OK\n");
    editor::loads::edit_combinations(editortest::test_editor(), *type, *check);
    EXPECT_EQ(action(1)->mark, 1);
    // Starting from the marks 0 1 0 0, the drag from row 3 up to row 0 toggles all four rows,
    // giving 1 0 1 1.
    session.script("drag " + rows[3] + " " + rows[0] + "\npress OK\n");
    editor::loads::edit_combinations(editortest::test_editor(), *type, *check);
    EXPECT_EQ((std::vector<int>{action(0)->mark, action(1)->mark, action(2)->mark, action(3)->mark}),
              (std::vector<int>{1, 0, 1, 1}))
        << "a drag toggles every row from the pressed to the released one";
    // Deselect all, then select all, then a click on row 2 unmarks it, so #12 builds a table of
    // three rows.
    session.script("rclick " + rows[0] + "\nmenu alle abwählen\nrclick " + rows[0] + "\nmenu alle auswählen\nclick " +
                   rows[2] + "\npress #12\npress OK\n");
    editor::loads::edit_combinations(editortest::test_editor(), *type, *check);
    ASSERT_EQ(check->extremisations.head()->row_count(), 3);
    mark_actions({});
    // With every mark cleared, #13 empties the table and marks its three records again.
    session.script("press #13\npress OK\n");
    editor::loads::edit_combinations(editortest::test_editor(), *type, *check);
    EXPECT_EQ((std::vector<int>{action(0)->mark, action(1)->mark, action(2)->mark, action(3)->mark}),
              (std::vector<int>{1, 1, 0, 1}))
        << "the give-up marks the rows' records";
    EXPECT_EQ(check->extremisations.head()->row_count(), 0);
}

TEST_F(CombinationEditor, ASymbolClickChoosesTheFavourableFactorOfALastkollektivRow) {
    // Only Lastkollektive are allowed; load cases 1 and 2 stand for the permanent and the variable
    // action.
    type->combination_kinds = over_collectives;
    find_or_create_load_case(editortest::test_editor(), 1)->action = action(0);
    find_or_create_load_case(editortest::test_editor(), 2)->action = action(1);
    SheetSession session;
    session.script("press neu\npress OK\n");
    // Opening the editor sets the factor choices from the type's factors.
    editor::loads::edit_combinations(editortest::test_editor(), *type, *check);
    EXPECT_EQ(action(0)->factor_choice, 1) << "the permanent factors differ";
    EXPECT_EQ(action(1)->factor_choice, -1) << "a favourable factor of 0 leaves one factor";
    // dx 15 hits the row's symbol and switches row 0 to the favourable factor; the other two
    // clicks mark rows 0 and 1 before #12 stores the table.
    session.script("click " + row_pixel(session, 0, 15) + "\nclick " + row_pixel(session, 0) + "\nclick " +
                   row_pixel(session, 1) + "\npress #12\npress OK\n");
    editor::loads::edit_combinations(editortest::test_editor(), *type, *check);
    const Combination& c = *check->collectives.head();
    ASSERT_EQ(c.row_count(), 2);
    // 1.0 is the favourable permanent factor, in place of the 1.35 that went with choice 1.
    EXPECT_DOUBLE_EQ(c.rows[0].gamma_sup, 1.0) << "favourable";
    EXPECT_DOUBLE_EQ(c.rows[1].gamma_sup, 1.5);
    EXPECT_DOUBLE_EQ(c.rows[1].psi_dom, 1.0) << "the first variable action leads by default";
    EXPECT_EQ(c.is_collective, 1);
    EXPECT_EQ(c.leading_action, 1);
}

TEST_F(CombinationEditor, NewMovedAndDeletedCombinationsKeepTheListInOrder) {
    mark_actions({0});  // each "neu" gets a row, so the next "neu" and the drop-down are active
    SheetSession session;
    // Each neu followed by #12 stores a one-row table, since action 0 stays marked.
    session.script(
        "press neu\npress #12\npress neu\npress #12\npress neu\npress #12\n"
        "set $combination_position 1\n"  // the third goes first
        "press OK\n");
    editor::loads::edit_combinations(editortest::test_editor(), *type, *check);
    std::vector<std::string> names;
    for (const Combination& c : check->extremisations) names.push_back(std::string(trimmed(c.name)));
    // The names keep the numbers they got at creation while the list order changes.
    EXPECT_EQ(names, (std::vector<std::string>{"Extremierung 3", "Extremierung 1", "Extremierung 2"}));
    // The last entry, Extremierung 2, carries number 3, so the numbers follow the new order rather
    // than the order of creation.
    EXPECT_EQ(check->extremisations.tail()->number, 3);
    // Deleting the first shows the following one; deleting another shows the one before it.
    session.script("press #6\nanswer yes\npress OK\n");
    editor::loads::edit_combinations(editortest::test_editor(), *type, *check);
    const std::vector<std::string> listing = last_listing(session, "Extremierungen");
    EXPECT_TRUE(std::any_of(listing.begin(), listing.end(), [](const std::string& l) {
        return l.find("$combination_name = \"Extremierung 1") != std::string::npos;
    }));
    // "v" opens the list, index 1 picks the second remaining entry, Extremierung 2, and deleting
    // it leaves only Extremierung 1.
    session.script("press v\nchoose $combination_list 1\npress #6\nanswer yes\npress OK\n");
    editor::loads::edit_combinations(editortest::test_editor(), *type, *check);
    ASSERT_EQ(check->extremisation_count(), 1);
    EXPECT_EQ(trimmed(check->extremisations.head()->name), "Extremierung 1");
}

TEST_F(CombinationEditor, ACopyKeepsEveryFieldAndOnlyAllowedKindsAreCopied) {
    // The source check holds one Extremierung with every field set and one Lastkollektiv, while
    // the target starts with a Lastkollektiv of its own.
    Combination& e = *check->extremisations.append();
    e.name = padded("Auto", kCombinationNameLength);
    e.superposition_rule = din18800;
    e.combination_kind = 1;
    e.rows_are_actions = 1;
    e.rows.push_back({2, ' ', 0.7, 0.5, 1.5, 0.0});
    check->collectives.append()->is_collective = 1;
    DesignCheck& target = *new_design_check(editortest::test_editor(), *type);
    target.collectives.append();
    SheetSession session;
    // Index 0 picks the fixture's check as the source, and the toggle deletes the target's
    // combinations before copying.
    session.script("choose $copy_source 0\ntoggle $copy_delete_first\npress OK\n");
    EXPECT_EQ(editor::loads::copy_combinations(editortest::test_editor(), *type, target), 1);
    ASSERT_EQ(target.extremisation_count(), 1);
    EXPECT_EQ(target.collective_count(), 0) << "deleted first; the type takes no Lastkollektive";
    const Combination& copy = *target.extremisations.head();
    EXPECT_EQ(copy.name, e.name);
    EXPECT_EQ(copy.superposition_rule, din18800);
    EXPECT_EQ(copy.combination_kind, 1);
    ASSERT_EQ(copy.row_count(), 1);
    EXPECT_DOUBLE_EQ(copy.rows[0].psi_sub, 0.5);
    // The check itself is no source, and one without anything to copy shows why.
    check->extremisations.clear();
    session.script("");
    EXPECT_EQ(editor::loads::copy_combinations(editortest::test_editor(), *type, target), 0);
    EXPECT_EQ(session.starting("message \"Es existieren keine Lastkombinationen,\"").size(), 1u);
}

// Copying a list onto its own check copies only the three entries present at the call, not the
// ones it appends: 1 2 3 becomes 1 2 3 1 2 3.
TEST(CombinationList, CopyingAListOntoItsOwnCheckCopiesItOnce) {
    DesignCheck check;
    for (int i = 0; i < 3; ++i) check.collectives.append()->number = i + 1;
    editor::loads::append_combination_copies(check, check, editor::loads::CombinationKind::collectives);
    std::vector<int> numbers;
    for (const Combination& c : check.collectives) numbers.push_back(c.number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

}  // namespace
