// Actions, load cases and imperfections: their chapters of the calculation input, their saved
// sections, the conversion of old models and the data check's lines.

#include "editor/model/entry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/entry.h"
#include "editor/files/load_model_files.h"
#include "editor/files/model_text.h"
#include "tests/editor/fresh_editor.h"

namespace {

using namespace editor::model;
using namespace editor::files;

struct LoadCases : ::testing::Test {
    // Names are written left-aligned and padded to the 20-character field; the category defaults
    // to 6.
    static Action* action(const char* name, int type, int category = 6) {
        Action* a = append_action(editortest::test_editor());
        std::snprintf(a->name.data(), a->name.size(), "%-20s", name);
        a->type = type;
        a->category = category;
        return a;
    }
    // Finds the case by number or creates it, then sets the action, the group and a name padded to
    // 32 characters.
    static LoadCase* load_case(int number, Action* a, int group = 0, const char* name = "") {
        LoadCase* c = find_or_create_load_case(editortest::test_editor(), number);
        c->action = a;
        c->group = group;
        std::snprintf(c->name.data(), c->name.size(), "%-32s", name);
        return c;
    }
    static LoadPicture* picture(int kind, int load_case, int object, double value = 1) {
        LoadPicture* p = new_load_picture(editortest::test_editor());
        p->kind = kind;
        p->load_case = load_case;
        p->object = object;
        p->values[0] = value;
        return p;
    }
    static std::string pad(const char* text, std::size_t width) { return padded(text, width); }
};

// Actions are numbered from 1 in list order, and each case names its action by that number, or 0
// when it has none. Cases are listed in creation order (2, 1, 3). Case 1001, an imperfection, is
// left out of LOADCASES. Only the named alternative group is written, and index 9 is written as
// group 10.
TEST_F(LoadCases, ChaptersNumberTheActionsAndGiveAnUnboundCaseNoAction) {
    Action* dead = action("Eigengewicht", permanent);
    Action* snow = action("Schnee's", variable, 5);
    load_case(2, snow, 10, "Schnee voll");
    load_case(1, dead);
    load_case(3, nullptr);
    load_case(1001, dead)->group = manual_imperfection;
    std::snprintf(editortest::test_editor().load_model.alt_group_names[9].data(), kAltGroupNameLength + 1, "%s",
                  "Gruppe J");
    EXPECT_EQ(write_action_sections(editortest::test_editor()),
              "\nEINWIRK\n 2 /\n  1 0 0 6 '" + pad("Eigengewicht", 20) + "' /\n  2 1 0 5 '" + pad("Schnee`s", 20) +
                  "' /\n\nLOADCASES\n 3 /\n  2 10 2 1 '" + pad("Schnee voll", 32) + "' /\n  1 0 1 0 '" + pad("", 32) +
                  "' /\n  3 0 0 0 '" + pad("", 32) + "' /\n\nALTGROUPS\n 1 /\n 10 'Gruppe J' /\n");
}

// Imperfections are numbered by their case number less 1000, so 1002 is written as 2 and 1003 as
// 3. The manual one lists its inclinations and pre-curvatures with counts. The eigenmode one
// writes beam 7, mode 2 and eccentricity 0.01.
TEST_F(LoadCases, ImperfectionsCarryTheirLoadPicturesOrTheirEigenmodeValues) {
    Node* a = new_node(editortest::test_editor());
    a->number = 1;
    Node* e = new_node(editortest::test_editor());
    e->number = 2;
    e->x = 3, e->z = 4;
    Beam* b = new_beam(editortest::test_editor());
    b->number = 7, b->start_node_number = 1, b->end_node_number = 2;
    load_case(1002, nullptr, manual_imperfection, "schief");
    LoadCase* eigen = load_case(1003, nullptr, eigenmode_imperfection, "Eigenform");
    eigen->beam = 7, eigen->mode = 2, eigen->eccentricity = 0.01;
    picture(inclination, 1002, 7, 0.5);
    picture(pre_curvature, 1002, 7, 12);
    picture(inclination, 1004, 7, 0.7);  // another imperfection's
    EXPECT_EQ(write_imperfections(editortest::test_editor()),
              "\nIMPERFEKTIONEN\n 2 /\n  2 0 '" + pad("schief", 32) +
                  "' /\n 1 / Schiefstellungen\n 7 0.500000 /\n 1 / " + common::cp850("Vorverkrümmungen") +
                  "\n 7 12.000000 5.000000/\n  3 1 '" + pad("Eigenform", 32) + "' /\n7 2 0.010000 2.500000 /\n0 /\n");
}

// An unbound case is saved with action index -1 ("2 3 -1"). Clearing the actions, cases and group
// names before reading means everything checked afterwards came from the saved text. Writing again
// reproduces that text exactly, including the imperfection's two factors.
TEST_F(LoadCases, SavedSectionsReadBackWithUnboundCasesAndGroupJ) {
    Action* dead = action("Eigengewicht", permanent);
    Action* live = action("Nutzlast", variable, 1);
    load_case(1, dead, 0, "eins");
    load_case(2, nullptr, 3, "ungebunden");
    load_case(3, live, 0, "drei");
    LoadCase* eigen = load_case(1001, dead, eigenmode_imperfection, "Knicken");
    eigen->factors = {{1, 1.35}, {3, 1.5}};
    std::snprintf(editortest::test_editor().load_model.alt_group_names[9].data(), kAltGroupNameLength + 1, "%s",
                  "letzte Gruppe");
    const std::string saved = write_action_sections_saved(editortest::test_editor());
    EXPECT_NE(saved.find("\n#LASTFAELLE\n1 0 0 " + delimited(pad("eins", 32)) + "\n2 3 -1 "), std::string::npos);

    editortest::test_editor().load_model.load_cases.clear();
    editortest::test_editor().load_model.actions.clear();
    editortest::test_editor().load_model.alt_group_names = {};
    ModelText text(saved);
    read_action_sections(editortest::test_editor(), text);
    ASSERT_EQ(count_actions(editortest::test_editor()), 2);
    EXPECT_EQ(std::string(action_by_index(editortest::test_editor(), 1)->name.data()), pad("Nutzlast", 20));
    EXPECT_EQ(find_or_create_load_case(editortest::test_editor(), 1)->action,
              action_by_index(editortest::test_editor(), 0));
    EXPECT_EQ(find_or_create_load_case(editortest::test_editor(), 2)->action, nullptr)
        << "an unbound case stays unbound";
    EXPECT_EQ(find_or_create_load_case(editortest::test_editor(), 3)->action,
              action_by_index(editortest::test_editor(), 1));
    EXPECT_EQ(std::string(editortest::test_editor().load_model.alt_group_names[9].data()), "letzte Gruppe");
    const LoadCase* read = find_or_create_load_case(editortest::test_editor(), 1001);
    ASSERT_EQ(read->factors.size(), 2u);
    EXPECT_EQ(read->factors[1].load_case, 3);
    EXPECT_DOUBLE_EQ(read->factors[1].factor, 1.5);
    EXPECT_EQ(write_action_sections_saved(editortest::test_editor()), saved);
}

TEST_F(LoadCases, ActionIndexNamingNoActionReadsAsUnbound) {
    // The third field is a zero-based action index. With a single action, index 0 binds, while 1
    // and -4 name no action.
    ModelText text("\n#EINWIRKUNGEN\n0 0 6 " + delimited("G") + "\n\n#LASTFAELLE\n1 0 0 \n2 0 1 \n3 0 -4 \n");
    read_action_sections(editortest::test_editor(), text);
    EXPECT_NE(find_or_create_load_case(editortest::test_editor(), 1)->action, nullptr);
    EXPECT_EQ(find_or_create_load_case(editortest::test_editor(), 2)->action, nullptr);
    EXPECT_EQ(find_or_create_load_case(editortest::test_editor(), 3)->action, nullptr);
    EXPECT_EQ(std::string(action_by_index(editortest::test_editor(), 0)->name.data()), pad("G", 20));
}

// Old cases are read from number, type code and name. Reading a text without the new sections
// converts them. Case 7, the only live-load case, has no load pictures, so its action and the case
// are dropped. Case 4 holds only an inclination and becomes imperfection 1004 under the dead-load
// action. Case 5, group A, gets group 1.
TEST_F(LoadCases, OldModelGetsActionsByItsTypeCodesAndImperfectionsFromItsInclinations) {
    // Old load cases with their type codes: 1 dead load, 30 and 31 groups A and B, 2 live load.
    ModelText body(" 1 1 Eigenlast\n 5 30 Gruppe A\n 6 31 Gruppe B\n 7 2 Verkehr\n 4 1 alt\n 0\n");
    read_old_load_cases(editortest::test_editor(), body);
    picture(uniform_load, 1, 1);
    picture(uniform_load, 5, 1);
    picture(uniform_load, 6, 1);
    picture(inclination, 4, 1);  // the only load of old case 4; case 7 has none
    ModelText without_sections("DRAKO\n");
    read_action_sections(editortest::test_editor(), without_sections);
    std::vector<std::string> names;
    for (const Action& a : editortest::test_editor().load_model.actions) names.push_back(a.name.data());
    EXPECT_EQ(names, (std::vector<std::string>{pad("Eigengewicht", 20), pad("Lasten in Gruppe A", 20),
                                               pad("Lasten in Gruppe B", 20)}))
        << "the live-load action goes with its only, empty case";
    std::vector<int> numbers;
    for (const LoadCase& c : editortest::test_editor().load_model.load_cases) numbers.push_back(c.number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 5, 6, 1004}));
    EXPECT_EQ(find_or_create_load_case(editortest::test_editor(), 5)->group, 1);
    EXPECT_EQ(find_or_create_load_case(editortest::test_editor(), 6)->action,
              action_by_index(editortest::test_editor(), 2));
    const LoadCase* imperfection = find_or_create_load_case(editortest::test_editor(), 1004);
    EXPECT_EQ(std::string(imperfection->name.data()), pad("Imperfektion aus ehem. LF 4", 32));
    EXPECT_EQ(imperfection->action, action_by_index(editortest::test_editor(), 0));
    EXPECT_EQ(imperfection->group, manual_imperfection);
    EXPECT_EQ(std::string(find_or_create_load_case(editortest::test_editor(), 1)->name.data()), pad("Eigenlast", 32));
}

// 50 is 5 away from both 55 and 45, and 55, created first, wins. 200 reaches 170 at distance 30.
// Once 55 and 45 are removed, 170 is 120 away from 50, beyond the limit, so no case is returned.
TEST_F(LoadCases, NearestLoadCaseTakesTheFirstOfEqualDistancesWithinAHundred) {
    load_case(55, nullptr);
    load_case(45, nullptr);
    load_case(170, nullptr);
    EXPECT_EQ(nearest_load_case(editortest::test_editor(), 50)->number, 55);
    EXPECT_EQ(nearest_load_case(editortest::test_editor(), 46)->number, 45);
    EXPECT_EQ(nearest_load_case(editortest::test_editor(), 200)->number, 170);
    editortest::test_editor().load_model.load_cases.remove(editortest::test_editor().load_model.load_cases.head());
    editortest::test_editor().load_model.load_cases.remove(editortest::test_editor().load_model.load_cases.head());
    EXPECT_EQ(nearest_load_case(editortest::test_editor(), 50), nullptr);
}

// The expected messages are compared as a vector, so their order is part of the check. Pictures
// for the undefined cases 8 and 1005 come first. Then come the unbound and empty case 3, which is
// also alone in group B, and the imperfections 1001 and 1002. Next is the clash of cases 1 and 2,
// which share group 1 but have different actions, and last the unused action 3.
TEST_F(LoadCases, DataCheckReportsWhatTheCalculationWouldMiss) {
    Action* dead = action("G", permanent);
    Action* live = action("Q", variable);
    action("leer", variable);
    Beam* b = new_beam(editortest::test_editor());
    b->number = 1;
    load_case(1, dead, 1);
    load_case(2, live, 1);
    load_case(3, nullptr, 2);
    load_case(1001, nullptr, manual_imperfection);
    load_case(1002, nullptr, eigenmode_imperfection)->beam = 9;
    picture(uniform_load, 1, 1);
    picture(uniform_load, 2, 1);
    picture(uniform_load, 8, 1);
    picture(inclination, 1005, 1);
    const std::vector<std::string> expected = {
        "M:Lastfall 8 ist nicht definiert, enth\x84lt jedoch Lastbilder\n",
        "M:Imperfektion 5 ist nicht definiert, enth\x84lt jedoch Lastbilder\n",
        "M:\x9a"
        "berpr\x81"
        "fen Sie die Einwirkungszuordnung von Lastfall 3\n",
        "M:Der definierte Lastfall 3 enth\x84lt keine Lastbilder\n",
        "M:Die alternative Verkehrslastgruppe B enth\x84lt nur einen Lastfall\n",
        "M:Die Imperfektion 1 enth\x84lt keine Lastbilder\n",
        "M:Der in der Imperfektion 2 angegebene Stab 9 existiert nicht\n",
        "M:Imperfektion 2: Es sind keine Lastf\x84lle angegeben\n",
        "M:Die Lastf\x84lle 1 und 2 sind der selben alternativen Gruppe,\n",
        "M:... jedoch unterschiedlichen Einwirkungen zugeordnet.\n",
        "M:Der Einwirkung 3 ist kein Lastfall zugeordnet\n",
    };
    EXPECT_EQ(check_loads(editortest::test_editor()), expected);
}

}  // namespace
