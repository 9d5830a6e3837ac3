// The design-check sheets and the generation's notices under scripts.

#include "editor/loads/design_check_sheets.h"
#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"

#include <gtest/gtest.h>

#include "editor/loads/generation.h"
#include "editor/loads/loads_state.h"
#include "tests/editor/loads/sheet_session.h"

namespace {

using namespace editor::model;
using namespace editor::files;
using loadstest::SheetSession;

// The fixture's single type is a base steel type for the ultimate limit state, which the tests
// below reuse. It has unfavourable factors of 1.35 for permanent and 1.5 for variable loads, a
// zero favourable variable factor, and every psi0 entry set to 0.7.
struct DesignCheckSheets : ::testing::Test {
    void SetUp() override {
        steel_type = new_design_check_type(editortest::test_editor());
        steel_type->is_base = 1;
        steel_type->number = 11;
        // Type names are held at the fixed width kCheckTypeNameLength, so every name comparison
        // below uses padded or full-width strings.
        steel_type->name = padded("Stahl", kCheckTypeNameLength);
        steel_type->material_mask = steel_bit;
        steel_type->combination_kinds = over_collectives;
        steel_type->limit_state = kUltimateLimitState;
        steel_type->gamma_g_favourable = 1.0;
        steel_type->gamma_g_unfavourable = 1.35;
        steel_type->gamma_q_favourable = 0.0;
        steel_type->gamma_q_unfavourable = 1.5;
        steel_type->psi0.fill(0.7);
        // This flag sits on the editor's loads state, not on the type, so it holds for every sheet
        // the tests open.
        editor::loads::state(editortest::test_editor()).check_warning_off = true;
    }
    // The activity table in the first test shows these options as a chain: the second depends on
    // the first, and the third depends on the second. layout_options_sheet runs last so the
    // sheet's layout matches the three options just set.
    static void chain_options(DesignCheckType& t) {
        t.option_count = 3;
        t.options[0] = {1, logical_option, 0, 0, 1, 0, 0, 10, 0, "erste"};
        t.options[1] = {2, logical_option, 0, 0, 1, 1, 0, 20, 0, "zweite"};
        t.options[2] = {3, logical_option, 0, 0, 1, 2, 0, 30, 0, "dritte"};
        layout_options_sheet(t);
    }
    DesignCheckType* steel_type = nullptr;
};

// An option is active only while every option it hangs on is set. The last option's own value
// never greys anything, so for {1, 1, 0} all three stay active. For {1, 0, 1}, the 0 on "zweite"
// turns only "dritte" off.
TEST_F(DesignCheckSheets, AChainOfDependenciesGreysEveryFollower) {
    chain_options(*steel_type);
    const struct {
        std::array<std::int32_t, kMaxCheckOptions> values;
        std::vector<bool> active;
    } cases[] = {{{1, 1, 1}, {true, true, true}},
                 {{0, 1, 1}, {true, false, false}},
                 {{1, 0, 1}, {true, true, false}},
                 {{1, 1, 0}, {true, true, true}}};
    // The values array is zero beyond the three options, and option_activity returns one flag per
    // defined option.
    for (const auto& c : cases) EXPECT_EQ(editor::loads::option_activity(*steel_type, c.values), c.active);
    DesignCheck& check = *new_design_check(editortest::test_editor(), *steel_type);
    check.option_values = {1, 1, 1};
    SheetSession session;
    // The scripted input is consumed in order by the next sheet call. Unchecking "erste" and
    // pressing OK stores 0.
    session.script("toggle erste\npress OK\n");
    editor::loads::edit_check_options(editortest::test_editor(), *steel_type, &check);
    EXPECT_EQ(check.option_values[0], 0);
    // After the toggle, each rendered row naming one of the two followers must end with
    // "inactive", which makes two rows in all.
    int inactive_followers = 0;
    for (const std::string& l : session.lines())
        if ((l.find("\"zweite\"") != std::string::npos || l.find("\"dritte\"") != std::string::npos) &&
            l.ends_with("inactive"))
            ++inactive_followers;
    EXPECT_EQ(inactive_followers, 2);
    // This toggle would set the value back to 1, but the cancel button throws it away, so the
    // stored 0 remains.
    session.script("toggle erste\npress abbrechen\n");
    editor::loads::edit_check_options(editortest::test_editor(), *steel_type, &check);
    EXPECT_EQ(check.option_values[0], 0) << "cancel keeps the values";
}

// With option_count left at zero and no check passed, the call shows a notice and never opens an
// options sheet.
TEST_F(DesignCheckSheets, ATypeWithoutOptionsHasNoOptionsSheet) {
    SheetSession session;
    editor::loads::edit_check_options(editortest::test_editor(), *steel_type, nullptr);
    EXPECT_EQ(session.starting("message \"Für den aktuell ausgewählten\"").size(), 1u);
}

// The type name fills the whole width with 'S', and one slot below kMaxChecksPerType is left free.
// The first "neu" fills that slot, and the second one only raises the limit notice. Choosing list
// index 1 shows "Holz", whose "neu" adds its first check.
TEST_F(DesignCheckSheets, NewChecksAreNamedAfterTheirTypeAndLimitedToThirty) {
    steel_type->name = std::string(kCheckTypeNameLength, 'S');
    for (int i = 0; i < kMaxChecksPerType - 1; ++i) new_design_check(editortest::test_editor(), *steel_type);
    DesignCheckType& other = *new_design_check_type(editortest::test_editor());
    other.name = padded("Holz", kCheckTypeNameLength);
    SheetSession session;
    session.script("press neu\npress neu\nchoose $check_type 1\npress neu\npress bestätigen\n");
    editor::loads::edit_design_checks(editortest::test_editor());
    EXPECT_EQ(steel_type->check_count(), kMaxChecksPerType);
    // The new check is named after its type: the type name is cut to kCheckNameEditLength and then
    // padded out to kCheckNameLength.
    EXPECT_EQ(steel_type->checks.tail()->name, padded(std::string(kCheckNameEditLength, 'S'), kCheckNameLength));
    EXPECT_EQ(
        session.starting("message \"maximale Anzahl von Nachweisen\" | \"vom aktuellen Nachweistyp erreicht\"").size(),
        1u);
    EXPECT_EQ(other.check_count(), 1);
    EXPECT_EQ(steel_type->name, std::string(kCheckTypeNameLength, 'S')) << "the markers go when the sheet ends";
}

// The first two checks get 1 and 2. Setting the third check to 4 leaves 3 free.
TEST_F(DesignCheckSheets, ATakenNumberIsResolvedByAFreeOneOrASwap) {
    DesignCheck& first = *new_design_check(editortest::test_editor(), *steel_type);
    DesignCheck& second = *new_design_check(editortest::test_editor(), *steel_type);
    DesignCheck& fourth = *new_design_check(editortest::test_editor(), *steel_type);
    fourth.number = 4;
    SheetSession session;
    session.script("press vertauschen\n");
    // Asking for 1, which the first check holds, and pressing "vertauschen" gives 1 to the second
    // check. The function itself moves the first check to 2, while the caller stores the returned
    // number.
    second.number = editor::loads::resolve_check_number_asking(editortest::test_editor(), second, 1);
    EXPECT_EQ(second.number, 1);
    EXPECT_EQ(first.number, 2) << "the other check takes the number of this one";
    session.script("choose $free_numbers 1\npress bestätigen\n");
    EXPECT_EQ(editor::loads::resolve_check_number_asking(editortest::test_editor(), second, 4), 3)
        << "the second free number";
    EXPECT_EQ(session.starting("sheet \"Nummernkonflikt\"").size(), 2u);
    EXPECT_EQ(editor::loads::resolve_check_number_asking(editortest::test_editor(), second, 0), 1)
        << "its own number is no conflict";
    // Zero asks for the smallest free number without a sheet. For the first check, 1 belongs to
    // the second check and its own 2 is free.
    EXPECT_EQ(editor::loads::resolve_check_number_asking(editortest::test_editor(), first, 0), 2)
        << "0: the smallest free one, no question";
}

// The check starts with beams 3 and 4, which do not exist. Beam 1 is steel and beam 2 is timber.
TEST_F(DesignCheckSheets, AnEmptyBeamTableLeavesNoBeams) {
    DesignCheck& check = *new_design_check(editortest::test_editor(), *steel_type);
    check.beams = {3, 4};
    for (int n : {1, 2}) {
        Beam* b = new_beam(editortest::test_editor());
        b->number = n;
        b->material = n == 1 ? steel : timber;
    }
    SheetSession session;
    // Deleting row 0 twice empties the table, and OK stores the empty list.
    session.script("delrow $check_beams 0\ndelrow $check_beams 0\npress OK\n");
    editor::loads::edit_check_beams(editortest::test_editor(), *steel_type, check);
    EXPECT_TRUE(check.beams.empty());
    // "alle" takes every beam, once confirmed, that the type's material mask allows. With
    // steel_bit, only beam 1 qualifies.
    session.script("press alle\nanswer yes\npress OK\n");
    editor::loads::edit_check_beams(editortest::test_editor(), *steel_type, check);
    EXPECT_EQ(check.beams, std::vector<std::int32_t>{1});
}

// Load case 1 belongs to an action left at its default type, and case 2 to a variable action. The
// check already holds one collective, which the warning in the question concerns.
TEST_F(DesignCheckSheets, GenerationOffersItsCandidatesOrExplainsWhyNot) {
    Action* dead = append_action(editortest::test_editor());
    Action* live = append_action(editortest::test_editor());
    live->type = variable;
    renumber_actions(editortest::test_editor());
    DesignCheck& check = *new_design_check(editortest::test_editor(), *steel_type);
    check.collectives.append();
    find_or_create_load_case(editortest::test_editor(), 1)->action = dead;
    find_or_create_load_case(editortest::test_editor(), 2)->action = live;
    {
        SheetSession session;
        session.script("press starten\nanswer yes\n");
        // A return of 1 means generation took place, and the four candidates replace the
        // collective that was there before.
        EXPECT_EQ(editor::loads::start_generation(editortest::test_editor(), *steel_type, check), 1);
        const std::vector<std::string> q = session.starting("question \"Die komplette Liste sämtlicher\"");
        ASSERT_EQ(q.size(), 1u);
        EXPECT_NE(q[0].find("\"4 Lastkollektive.\""), std::string::npos) << q[0];
        EXPECT_NE(q[0].find("\"WARNUNG: Die bereits definierten\""), std::string::npos);
        EXPECT_NE(q[0].find("(yes preset)"), std::string::npos);
        EXPECT_EQ(check.collective_count(), 4);
    }
    // With ten more variable load cases, the candidate count passes 99. Generation refuses with 0
    // and leaves the four collectives untouched.
    for (int n = 3; n <= 12; ++n) find_or_create_load_case(editortest::test_editor(), n)->action = live;
    {
        SheetSession session;
        session.script("press starten\n");
        EXPECT_EQ(editor::loads::start_generation(editortest::test_editor(), *steel_type, check), 0);
        const std::vector<std::string> m = session.starting("message \"Die komplette Liste");
        ASSERT_EQ(m.size(), 1u);
        EXPECT_NE(m[0].find("\"mehr als 99 Lastkollektive.\""), std::string::npos);
        EXPECT_EQ(check.collective_count(), 4) << "nothing changes";
    }
    // With forty ungrouped load cases there are more than the 32 slots generation accepts, so it
    // gives a different notice.
    for (int n = 13; n <= 40; ++n) find_or_create_load_case(editortest::test_editor(), n)->action = live;
    {
        SheetSession session;
        session.script("press starten\n");
        EXPECT_EQ(editor::loads::start_generation(editortest::test_editor(), *steel_type, check), 0);
        EXPECT_EQ(session.starting("message \"Zuviele Lastfälle für eine\" | \"automatische Generierung\"").size(), 1u);
    }
}

// The steel type and its copy "eigener Stahl" each get one check. Choosing index 1 shows the
// copy's check.
TEST_F(DesignCheckSheets, TheMainSheetOpensTheCombinationTypesAndCopySheetsOfTheShownCheck) {
    new_design_check(editortest::test_editor(), *steel_type);
    DesignCheckType& mine = *new_design_check_type(editortest::test_editor());
    copy_check_type(mine, *steel_type, true);
    mine.name = padded("eigener Stahl", kCheckTypeNameLength);
    new_design_check(editortest::test_editor(), mine);
    SheetSession session;
    session.script(
        "choose $check_type 1\n"
        "press #25\npress OK\n"                        // the combination editor
        "press #32\n"                                  // nothing to copy: the other check has no combinations
        "press #24\npress #8\nanswer yes\npress OK\n"  // the shown type deleted in the types sheet
        "press bestätigen\n");
    editor::loads::edit_design_checks(editortest::test_editor());
    EXPECT_EQ(session.starting("sheet \"Lastkollektive\"").size(), 1u);
    EXPECT_EQ(session.starting("message \"Es existieren keine Lastkombinationen,\"").size(), 1u);
    // Deleting the shown type also removed its check, leaving one type and one check.
    EXPECT_EQ(editortest::test_editor().load_model.check_types.count(), 1);
    EXPECT_EQ(count_design_checks(editortest::test_editor()), 1);
    std::string type_list;
    for (const std::string& l : session.lines())
        if (l.find("$check_type") != std::string::npos) type_list = l;
    // The last line listing $check_type is the list's final state. After the deletion it points at
    // index 0.
    EXPECT_NE(type_list.find("index 0 "), std::string::npos) << "the first type is shown: " << type_list;
}

// The copy names the steel type as its base through base_index 0. The panel therefore shows the
// base type's trimmed name and regulation, followed by the check's counts.
TEST_F(DesignCheckSheets, TheInformationPanelShowsTheBaseTypeAndTheShownChecksCombinations) {
    steel_type->regulation = "DIN 18800";
    DesignCheckType& mine = *new_design_check_type(editortest::test_editor());
    copy_check_type(mine, *steel_type, true);
    mine.base_index = 0;
    DesignCheck& check = *new_design_check(editortest::test_editor(), mine);
    check.extremisations.append();
    check.collectives.append();
    check.collectives.append();
    using editor::loads::InfoLine;
    // Red lines get a "red " prefix so that colour and text can be compared together in one
    // vector.
    auto texts = [](const std::vector<InfoLine>& lines) {
        std::vector<std::string> out;
        for (const InfoLine& l : lines) out.push_back((l.red ? "red " : "") + l.text);
        return out;
    };
    EXPECT_EQ(texts(editor::loads::info_panel_lines(editortest::test_editor(), mine, &check)),
              (std::vector<std::string>{"BASISNACHWEIS", "Stahl", "DIN 18800", "DEFINIERTE LASTKOMBINATIONEN",
                                        "1 Extremierungen", "2 Lastkollektive"}));
    // For an inactive check, the panel's last line is a red notice.
    check.active = 0;
    EXPECT_EQ(texts(editor::loads::info_panel_lines(editortest::test_editor(), mine, &check)).back(),
              "red DEAKTIVIERT");
    // With no check, the panel ends with a red line saying none is defined.
    EXPECT_EQ(texts(editor::loads::info_panel_lines(editortest::test_editor(), *steel_type, nullptr)).back(),
              "red kein Nachweis definiert");
}

}  // namespace
