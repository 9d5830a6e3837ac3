// The sheet of the check types and their partial factors under scripts.

#include "editor/loads/check_type_sheets.h"
#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"

#include <gtest/gtest.h>

#include "tests/editor/loads/sheet_session.h"

namespace {

using namespace editor::model;
using loadstest::SheetSession;

// Title that opens each listing of the types sheet; listed() restarts its collection at every line
// beginning with it.
const char* const kTypesSheet = "Überlagerungsparameter der Nachweistypen";

// Each test starts with two base types, steel (number 11, index 0) and timber (number 21, index
// 1), whose differing factors show where a copied value came from; TearDown deletes every check
// type from the test's editor.
struct CheckTypeSheet : ::testing::Test {
    void SetUp() override {
        steel = base("Stahl", 11, 1.35, 1.5);
        timber = base("Holz", 21, 1.2, 1.4);
    }
    void TearDown() override { delete_all_check_types(editortest::test_editor()); }
    // Creates a base type whose base_index is its own index in the editor's list, looked up after
    // new_design_check_type has added it, so steel gets 0 and timber 1.
    static DesignCheckType* base(const char* name, int number, double g, double q) {
        DesignCheckType* t = new_design_check_type(editortest::test_editor());
        t->is_base = 1;
        t->number = number;
        t->base_index = check_type_index(editortest::test_editor(), t);
        t->name = padded(name, kCheckTypeNameLength);
        // The regulation text carries the base's name, so a derived type's regulation tells which
        // base it was copied from.
        t->regulation = std::string("Norm ") + name;
        t->gamma_g_favourable = 1.0;
        t->gamma_g_unfavourable = g;
        t->gamma_q_favourable = 0.0;
        t->gamma_q_unfavourable = q;
        t->gamma_restraint = 1.0;
        t->psi0.fill(0.7);
        t->psi1.fill(0.5);
        t->psi2.fill(0.3);
        return t;
    }
    // Copies a base into a new type and numbers it by the type count, which already includes the
    // new type: the first derived type after the two bases gets 3.
    static DesignCheckType* derived(const DesignCheckType& from, const char* name) {
        DesignCheckType* t = new_design_check_type(editortest::test_editor());
        copy_check_type(*t, from, true);
        t->name = padded(name, kCheckTypeNameLength);
        t->number = editortest::test_editor().load_model.check_types.count();
        return t;
    }
    // The item lines of the sheet's last listing that hold the text.
    static std::vector<std::string> listed(const SheetSession& s, const std::string& text) {
        // Only the sheet's last listing is kept: every title line clears the items gathered so
        // far, and gathering stops at the first line not indented by two spaces.
        std::vector<std::string> listing, out;
        bool in = false;
        for (const std::string& l : s.lines()) {
            // rfind from position 0 tests only whether the line starts with the title.
            if (l.rfind(std::string("sheet \"") + kTypesSheet + "\"", 0) == 0) {
                listing.clear();
                in = true;
            } else if (in && l.rfind("  ", 0) == 0) {
                listing.push_back(l);
            } else {
                in = false;
            }
        }
        // From that last listing, every item line that contains the text is returned, in listed
        // order.
        for (const std::string& l : listing)
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }
    // Expects exactly one matching item and reports a non-fatal failure otherwise, then judges the
    // first one; it counts as active when " active" appears and " inactive" is absent or comes
    // later, since " inactive" itself holds no " active".
    static bool active(const SheetSession& s, const std::string& text) {
        const std::vector<std::string> lines = listed(s, text);
        if (lines.size() != 1) ADD_FAILURE() << lines.size() << " items with " << text;
        if (lines.empty()) return false;
        const std::size_t off = lines.front().find(" inactive"), on = lines.front().find(" active");
        return on != std::string::npos && (off == std::string::npos || on < off);
    }
    DesignCheckType* steel = nullptr;
    DesignCheckType* timber = nullptr;
};

TEST_F(CheckTypeSheet, ANewTypeCopiesTheChosenBaseAndKeepsTheFactorsTypedIn) {
    SheetSession session;
    // Shown on a base type, "neu" derives from that type.
    session.script(
        "press neu\n"
        "set $type_name \"eigener Holznachweis\"\npress OK\n"
        "set $gamma_g_unfavourable 1.4\nset $psi0_4 0.6\n"
        "press OK\n");
    // The call returns 1 here after the sheet's OK; the timber base is the type shown when the
    // sheet opens.
    EXPECT_EQ(editor::loads::edit_check_types(editortest::test_editor(), timber), 1);
    ASSERT_EQ(editortest::test_editor().load_model.check_types.count(), 3);
    const DesignCheckType& t = *editortest::test_editor().load_model.check_types.tail();
    EXPECT_EQ(t.name, padded("eigener Holznachweis", kCheckTypeNameLength));
    EXPECT_EQ(t.is_base, 0);
    EXPECT_EQ(t.number, 3) << "the type count at its creation";
    // base_index 1 is timber's index, taken from the type that was shown when neu was pressed.
    EXPECT_EQ(t.base_index, 1);
    EXPECT_EQ(base_type_of(editortest::test_editor(), t), timber);
    EXPECT_EQ(t.regulation, "Norm Holz");
    EXPECT_DOUBLE_EQ(t.gamma_g_unfavourable, 1.4);
    // Only gamma_g_unfavourable was typed in, so gamma_q_unfavourable keeps the 1.4 copied from
    // timber.
    EXPECT_DOUBLE_EQ(t.gamma_q_unfavourable, 1.4) << "copied from the base";
    // $psi0_4 writes psi0[3]: the control names count from 1 and the array from 0, while the
    // neighbouring psi0[2] keeps 0.7.
    EXPECT_DOUBLE_EQ(t.psi0[3], 0.6);
    EXPECT_DOUBLE_EQ(t.psi0[2], 0.7);
    EXPECT_DOUBLE_EQ(timber->gamma_g_unfavourable, 1.2) << "the base type stays";
    // The name is asked for in a separate sheet, which opens once.
    EXPECT_EQ(session.starting("sheet \"neuer Nachweis\"").size(), 1u);
}

TEST_F(CheckTypeSheet, OnlyUserDefinedTypesMayBeChangedDeletedOrRenamed) {
    // The derived type takes index 2, after both bases.
    derived(*steel, "eigener Stahl");
    // For each control, whether it is active with a base type shown and with the user type shown;
    // gamma_q_favourable is inactive in both, and neu is active in both.
    const struct {
        const char* item;
        bool on_base, on_user;
    } items[] = {
        {"$gamma_g_favourable", false, true},
        {"$gamma_g_unfavourable", false, true},
        {"$gamma_q_favourable", false, false},
        {"$gamma_q_unfavourable", false, true},
        {"$gamma_restraint", false, true},
        {"$psi2_6", false, true},
        {"$material_factors", false, true},
        {"$base_types", false, true},
        {"comment \"aktuell gewählten\\nNachweis löschen\"", false, true},
        {"comment \"aktuell gewählten\\nNachweis umbenennen\"", false, true},
        {"\"neu\"", true, true},
    };
    // Index 0 shows the steel base and index 2 the derived type; each run has its own session and
    // only presses OK.
    for (int shown : {0, 2}) {
        SheetSession session;
        session.script("press OK\n");
        editor::loads::edit_check_types(editortest::test_editor(), check_type_at(editortest::test_editor(), shown));
        for (const auto& i : items) EXPECT_EQ(active(session, i.item), shown ? i.on_user : i.on_base) << i.item;
        // Exactly one item of the listing holds the string chosen for the kind of type shown.
        EXPECT_EQ(listed(session, shown ? "#edicall.RPC" : "rudevudu.dur").size(), 1u);
    }
}

TEST_F(CheckTypeSheet, DeletingAUserTypeWithChecksWarnsAndTakesItsChecks) {
    // Only mine gets checks, two of them, and bare has none, so the two deletions below differ in
    // whether a warning comes.
    DesignCheckType* mine = derived(*steel, "eigener Stahl");
    DesignCheckType* bare = derived(*steel, "ohne Nachweise");
    new_design_check(editortest::test_editor(), *mine);
    new_design_check(editortest::test_editor(), *mine);
    {
        SheetSession session;
        // First attempt: #8 brings the question, and the answer no refuses the deletion.
        session.script("press #8\nanswer no\npress OK\n");
        editor::loads::edit_check_types(editortest::test_editor(), mine);
        const std::vector<std::string> q = session.starting("question \"WARNUNG:\"");
        ASSERT_EQ(q.size(), 1u);
        EXPECT_NE(q[0].find("\"Der Nachweistyp:\" | \"eigener Stahl\" | \"soll gelöscht werden?\""), std::string::npos)
            << q[0];
        // The question has no preset answer, so the script has to give one.
        EXPECT_NE(q[0].find("(no preset)"), std::string::npos) << q[0];
        EXPECT_EQ(mine->check_count(), 2) << "refused";
    }
    SheetSession session;
    session.script("press #8\nanswer yes\npress OK\n");
    editor::loads::edit_check_types(editortest::test_editor(), mine);
    // Four types before, three after: steel, timber and bare.
    EXPECT_EQ(editortest::test_editor().load_model.check_types.count(), 3);
    // Its two checks went with it, and no other type had any.
    EXPECT_EQ(count_design_checks(editortest::test_editor()), 0);
    // bare becomes the tail, and the order of the remaining types is kept.
    EXPECT_EQ(editortest::test_editor().load_model.check_types.tail(), bare);
    // The type before it is shown next.
    const std::vector<std::string> lists = listed(session, "$types");
    ASSERT_EQ(lists.size(), 1u);
    // mine was at index 2, so the type shown after its deletion is index 1, timber.
    EXPECT_NE(lists[0].find("index 1 "), std::string::npos) << lists[0];
    SheetSession again;
    again.script("press #8\nanswer yes\npress OK\n");
    editor::loads::edit_check_types(editortest::test_editor(), bare);
    EXPECT_EQ(again.starting("question \"WARNUNG:\"").size(), 0u) << "no warning without checks";
    // Deleting bare leaves only the two bases.
    EXPECT_EQ(editortest::test_editor().load_model.check_types.count(), 2);
}

TEST_F(CheckTypeSheet, AnotherBaseTypeBringsItsFactorsOnlyWhenTheUserAgrees) {
    DesignCheckType* mine = derived(*steel, "eigener Stahl");
    // 1.45 belongs to neither base, so it shows whether timber's factors replaced it.
    mine->gamma_g_unfavourable = 1.45;
    // The no run comes first and keeps 1.45; the yes run then replaces it with timber's 1.2. Both
    // runs switch the base and the regulation.
    for (const char* answer : {"no", "yes"}) {
        SheetSession session;
        // Index 1 in $base_types is timber.
        session.script(std::string("choose $base_types 1\nanswer ") + answer + "\npress OK\n");
        editor::loads::edit_check_types(editortest::test_editor(), mine);
        EXPECT_EQ(session.starting("question \"Überlagerungsparameter\" | \"des gewählten Basisnachweises\"").size(),
                  1u);
        EXPECT_EQ(base_type_of(editortest::test_editor(), *mine), timber);
        EXPECT_EQ(mine->regulation, "Norm Holz");
        EXPECT_EQ(trimmed(mine->name), "eigener Stahl") << "the name stays";
        EXPECT_DOUBLE_EQ(mine->gamma_g_unfavourable, *answer == 'y' ? 1.2 : 1.45) << answer;
    }
}

TEST_F(CheckTypeSheet, FactorsTypedIntoAUserTypeSurviveShowingAnotherType) {
    DesignCheckType* mine = derived(*steel, "eigener Stahl");
    SheetSession session;
    // The restraint and material factors are typed in, then index 0 (steel) is shown before OK;
    // the values typed into mine must be stored even though it is no longer the type on screen.
    session.script("set $gamma_restraint 1.25\nset $material_factors \"1,35\"\nchoose $types 0\npress OK\n");
    editor::loads::edit_check_types(editortest::test_editor(), mine);
    EXPECT_DOUBLE_EQ(mine->gamma_restraint, 1.25);
    // Read as two numbers, "1,35" puts 1 into gamma_m[0], not 1.35.
    EXPECT_DOUBLE_EQ(mine->gamma_m[0], 1.0) << "the comma separates two numbers";
    // Steel, shown last, keeps its own 1.0.
    EXPECT_DOUBLE_EQ(steel->gamma_restraint, 1.0);
}

TEST_F(CheckTypeSheet, RenamingKeepsTheMarkerOfATypeWithChecks) {
    DesignCheckType* mine = derived(*steel, "eigener Stahl");
    new_design_check(editortest::test_editor(), *mine);
    // A type with checks carries the marker after its name, separated by one space, and renaming
    // must keep it at the end.
    add_name_marker(*mine);
    const struct {
        const char* script;
        const char* name;
    } cases[] = {{"set $type_name \"Stahl neu\"\npress OK\n", "Stahl neu"},
                 {"set $type_name \"verworfen\"\npress abbrechen\n", "Stahl neu"}};
    for (const auto& c : cases) {
        SheetSession session;
        session.script(c.script);
        editor::loads::edit_type_name(editortest::test_editor(), *mine, false);
        EXPECT_EQ(mine->name, std::string(c.name) + " " + kNameMarker) << c.script;
        // Each run opens the sheet of the current type exactly once.
        EXPECT_EQ(session.starting("sheet \"aktueller Nachweis\"").size(), 1u);
    }
}

}  // namespace
