// The load model and the check definitions as the design checks read them from the calculation
// input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/checks/check_reader.h"
#include "calc/checks/check_records.h"
#include "calc/checks/system_tables.h"
#include "tests/calc/checks/check_fixture.h"

namespace {

using namespace calc::checks;
using check_fixture::CheckScratch;

// Two actions, three load cases.
constexpr const char* kActions =
    "EINWIRK\n 2 /\n  1 0 0 6 'Eigengewicht' /\n  2 1 0 6 'Schnee' /\n"
    "LOADCASES\n 3 /\n  1 0 1 0 'G' /\n  2 0 2 1 'S1' /\n  3 4 2 1 'S2' /\n";

// The beams the checks may name (the descriptors' beam list).
const std::vector<std::int32_t> kBeams{3, 7, 9};

// A constant: every kind's descriptor knows the same three beams.
const CheckKindDescriptors* descriptors_with_beams() {
    // Built once, on the first call, from one descriptor copied into all four kinds.
    static const CheckKindDescriptors d = [] {
        CheckKindDescriptor built;
        built.beam_count = static_cast<std::int32_t>(kBeams.size());
        built.beam_numbers = kBeams;
        return CheckKindDescriptors{built, built, built, built};
    }();
    return &d;
}

// Owns what a read returns. The parameters go before the check tree that points at them, and the
// checks go before the actions their rows refer to.
struct Read {
    bool ok = false;
    ActionTree* actions = nullptr;
    CheckTree* checks = nullptr;
    std::vector<std::string> boxes;
    ~Read() {
        release_check_params(checks);
        release_check_tree(checks);
        release_action_tree(actions);
    }
};

// The scratch lives only for the read, so every box the reader shows is captured, and it is
// collected before the scratch goes.
void read(const std::string& utf8, Read& r) {
    CheckScratch dir;
    auto in = check_fixture::input(utf8);
    r.ok = read_check_definitions(in, r.actions, r.checks, descriptors_with_beams());
    r.boxes = dir.boxes();
}

// Action i, counted from 0, in the tree's pointer array.
ActionNode* action(const Read& r, int i) {
    return static_cast<ActionNode*>(common::ptr_array_item(&r.actions->actions, i));
}

TEST(CheckReader, AnInputListsDesignChecksWhenItsChapterHoldsAnyCheck) {
    struct Case {
        const char* what;
        const char* input;
        bool lists;
    };
    // An unreadable count still counts as listing checks; only a missing chapter or a count of 0
    // does not.
    const Case cases[] = {
        {"no chapter", "GLOBALS\n 0 /\n", false},
        {"an empty list", "GLOBALS\n 0 /\n#NACHWEISE\n 0 /\n", false},
        {"one check", "#NACHWEISE\n 1\n 999 0 1 1 'LK' /\n", true},
        {"a list the reader refuses", "#NACHWEISE\n x\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto in = check_fixture::input(c.input);
        EXPECT_EQ(lists_design_checks(in), c.lists);
    }
}

TEST(CheckReader, AnInputWithoutTheChaptersGivesEmptyTrees) {
    Read r;
    read("GLOBALS\n 0 /\n", r);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(common::ptr_array_size(&r.actions->actions), 0);
    EXPECT_EQ(check_count(r.checks), 0);
    EXPECT_TRUE(r.boxes.empty());
}

TEST(CheckReader, ActionsAndLoadCasesKeepTheirKindsNumbersAndColumns) {
    Read r;
    // Actions 3, 0, -1, 3: the line of action 0 takes a column, the negative one none; the
    // chapter keyword may begin a longer word; ADDLOADS go on counting the columns.
    read(
        "EINWIRKUNGEN\n 1 /\n  3 2 0 6 'Wind' /\n"
        "LOADCASES\n 4 /\n  11 0 3 2 'a' /\n  12 0 0 2 'b' /\n  13 0 -1 2 'c' /\n  14 2 3 2 'd' /\n"
        "ADDLOADS\n 1 /\n  15 0 3 2 'e' /\n",
        r);
    ASSERT_TRUE(r.ok) << (r.boxes.empty() ? "" : r.boxes[0]);
    ActionNode* wind = action(r, 0);
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->header.kind, node_kind::other_action);
    EXPECT_EQ(wind->kind_plus_one, 2);
    ASSERT_EQ(action_load_case_count(wind), 3);
    const LoadCaseNode* a = action_load_case_at(wind, 0);
    const LoadCaseNode* d = action_load_case_at(wind, 1);
    const LoadCaseNode* e = action_load_case_at(wind, 2);
    EXPECT_EQ(a->header.index, 1);
    EXPECT_EQ(d->header.index, 3);
    EXPECT_EQ(e->header.index, 4);
    // d's second field, alternative group 2, is stored added to 29.
    EXPECT_EQ(d->header.kind, 2 + 29);  // alternative group 2
    EXPECT_EQ(d->action, wind);
    EXPECT_EQ(*d->header.name, "d");
}

TEST(CheckReader, LoadCaseGroupsMapTheirTypesAndLinkTheirPartners) {
    Read r;
    read(
        "EINWIRK\n 1 /\n  1 1 0 6 'V' /\n"
        "LOADBOXES\n 3 /\n  7 5 1 0 'a' /\n  1 0 1 1 'b' /\n  2 0 1 9 'c' /\n"
        "LOADCASES\n 2 /\n  1 0 1 1 'x' 2 /\n  2 0 1 1 'y' 0 /\n",
        r);
    ASSERT_TRUE(r.ok) << (r.boxes.empty() ? "" : r.boxes[0]);
    ActionNode* v = action(r, 0);
    ASSERT_EQ(action_group_count(v), 3);
    // Group a is kept with its first field as kind and its second as value. Group b names the
    // group at position 1 as its partner, and c names position 9, where there is none.
    EXPECT_EQ(action_group_at(v, 0)->header.kind, 1);
    EXPECT_EQ(action_group_at(v, 0)->value, 5);
    EXPECT_EQ(action_group_at(v, 1)->header.kind, 30);
    EXPECT_EQ(action_group_at(v, 2)->header.kind, 1000);
    EXPECT_EQ(action_group_at(v, 1)->partner, action_group_at(v, 0));
    EXPECT_EQ(action_group_at(v, 2)->partner, nullptr);  // no group at position 9
    // Load case x's last field 2 picks the action's second group; y's 0 picks none.
    EXPECT_EQ(action_load_case_at(v, 0)->group, action_group_at(v, 1));
    EXPECT_EQ(load_case_class(action_load_case_at(v, 0)), 56);
    EXPECT_EQ(action_load_case_at(v, 1)->group, nullptr);
}

TEST(CheckReader, ChecksKeepTheirParametersRowsAndObjects) {
    Read r;
    read(std::string(kActions) +
             "#NACHWEISE\n"
             " 5\n 11 2 1 2 'Stahl' /\n 1.1 1.35 /\n 3 0x10 /\n"
             "  1 17 1 'EX1' /\n   2 1.5 1.35 1.0 0.7 'Schnee' /\n"
             "  2 16 1 'EX2' /\n   3 1.0 1.0 1.0 1.0 /\n"
             "  4 0 2 'LK' /\n   1 1.35 1.0 /\n   -1001 1.0 1.0 /\n"
             "  9 /\n  3 1 /\n"
             " 0 /\n",
         r);
    ASSERT_TRUE(r.ok) << (r.boxes.empty() ? "" : r.boxes[0]);
    ASSERT_EQ(check_count(r.checks), 1);
    const CheckNode* c = check_at(r.checks, 0);
    // Check 5's kind combines the first three header fields; 11 is the steel kind, which needs a
    // positive first factor.
    EXPECT_EQ(c->header.kind, 0x10000000 | 1 | 2);
    EXPECT_EQ(c->header.number, 5);
    EXPECT_EQ(c->params->reals[0], 1.1);
    // A parameter not given reads as 0.0; the hex field 0x10 arrives as 16.
    EXPECT_EQ(c->params->reals[2], 0.0);
    EXPECT_EQ(c->params->ints[1], 16);
    EXPECT_EQ(c->params->selection, (std::vector<std::uint32_t>{1, 0, 1}));

    const ExtremisationNode* x1 = check_extremisation_at(c, 0);
    EXPECT_EQ(x1->header.kind, 1 + 0x10000);  // type 17: rows are actions, the DIN 18800 rule
    EXPECT_EQ(check_extremisation_at(c, 1)->header.kind, 2 + 0x10000);
    EXPECT_EQ(check_extremisation_at(c, 1)->header.index, 2);
    const ExtremisationRow* row = extremisation_row_at(x1, 0);
    // The four values in reverse order, each as its single-precision value.
    EXPECT_EQ(row->values[0], static_cast<double>(0.7f));
    EXPECT_EQ(row->values[1], 1.0);
    EXPECT_EQ(row->values[2], static_cast<double>(1.35f));
    EXPECT_EQ(row->values[3], 1.5);
    EXPECT_EQ(row->node, action(r, 1));

    const LoadCollectiveNode* k = check_collective_at(c, 0);
    EXPECT_EQ(k->header.kind, 2);
    // The row of load case -1001 is not kept in the collective, so it holds one row.
    EXPECT_EQ(collective_row_count(k), 1);  // the imperfection's row is left out
    EXPECT_EQ(collective_row_at(k, 0)->values[0], 1.0);
    EXPECT_EQ(collective_row_at(k, 0)->values[1], static_cast<double>(1.35f));
}

TEST(CheckReader, EveryErrorShowsItsTextAndFailsTheRead) {
    const std::string a = kActions;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"EINWIRK\n x /\n", "Lesefehler: Anzahl Einwirkungen."},
        {"EINWIRK\n 2 /\n 1 0 0 6 'a' /\n 2 x /\n", "Lesefehler: 2. Einwirkung."},
        {a + "LOADBOXES\n x /\n", "Lesefehler: Anzahl Lastfallgruppen."},
        {a + "LOADBOXES\n 1 /\n 1 0 /\n", "Lesefehler: 1. Lastfallgruppe."},
        {a + "LOADBOXES\n 1 /\n 1 0 8 0 'g' /\n", "Fehler: 1. Lastfallgruppe: Einwirkung 8 existiert nicht."},
        {a + "LOADBOXES\n 2 /\n 1 0 1 0 'g' /\n 1 0 1 2 'h' /\n", "Lesefehler: 2. Lastfallgruppe."},
        {a + "LOADBOXES\n 2 /\n 1 0 1 2 'g' /\n 1 0 1 1 'h' /\n", "Lesefehler: 1. Lastfallgruppe."},
        {"EINWIRK\n 1 /\n 1 0 0 6 'a' /\nLOADCASES\n x /\n", "Lesefehler: Anzahl Lastfälle."},
        {"EINWIRK\n 1 /\n 1 0 0 6 'a' /\nLOADCASES\n 1 /\n 1 0 /\n", "Lesefehler: 1. Lastfall."},
        {"EINWIRK\n 1 /\n 1 0 0 6 'a' /\nLOADBOXES\n 1 /\n 1 0 1 0 'g' /\nLOADCASES\n 1 /\n 1 0 1 0 'x' /\n",
         "Lesefehler: 1. Lastfall: Lastfallgruppe."},
        {"EINWIRK\n 1 /\n 1 0 0 6 'a' /\nLOADCASES\n 1 /\n 1 0 4 0 'x' /\n",
         "Fehler: 1. Lastfall: Einwirkung 4 existiert nicht."},
        {"EINWIRK\n 1 /\n 1 0 0 6 'a' /\nLOADBOXES\n 1 /\n 1 0 1 0 'g' /\nLOADCASES\n 1 /\n 1 0 1 0 'x' 3 /\n",
         "Fehler: 1. Lastfall: 3. Lastfallgruppe in Einwirkung 1 existiert nicht."},
        // an alternative group outside 0 to 10 (the largest integer overflowed its class)
        {"EINWIRK\n 1 /\n 1 0 0 6 'a' /\nLOADCASES\n 1 /\n 1 2147483647 1 0 'x' /\n",
         "Fehler: 1. Lastfall: Alternativgruppe 2147483647 ist nicht 0 bis 10."},
        {"EINWIRK\n 1 /\n 1 0 0 6 'a' /\nLOADCASES\n 1 /\n 1 -1 1 0 'x' /\n",
         "Fehler: 1. Lastfall: Alternativgruppe -1 ist nicht 0 bis 10."},
        {a + "ADDLOADS\n x /\n", "Lesefehler: 4. Lastfall: ADDLOADS."},
        {a + "#NACHWEISE\n 4\n 11 x\n", "Lesefehler: Nachweis 4."},
        {a + "#NACHWEISE\n 4\n 11 0 0 0 'N' /\n", "Lesefehler: Nachweis 4: Nachweisparameter."},
        // Steel and timber checks need a positive gamma_M or factor f.
        {a + "#NACHWEISE\n 1\n 11 0 0 0 'N' /\n 0.0 /\n 0 /\n", "Lesefehler: Nachweis 1: Nachweisparameter."},
        {a + "#NACHWEISE\n 1\n 21 0 0 0 'N' /\n -1.0 /\n 0 /\n", "Lesefehler: Nachweis 1: Nachweisparameter."},
        {a + "#NACHWEISE\n 1\n 25 0 0 0 'N' /\n /\n 0 /\n", "Lesefehler: Nachweis 1: Nachweisparameter."},
        {a + "#NACHWEISE\n 1\n 999 1 0 0 'N' /\n 1.0 /\n 0 /\n 1 0 1 'X' /\n 1 x\n",
         "Lesefehler: Nachweis 1: 1. Extremierung."},
        {a + "#NACHWEISE\n 1\n 999 1 0 0 'N' /\n 1.0 /\n 0 /\n 1 x\n", "Lesefehler: Nachweis 1: 1. Extremierung."},
        {a + "#NACHWEISE\n 1\n 999 1 0 0 'N' /\n 1.0 /\n 0 /\n 6 1 1 'X' /\n 5 1 1 1 1 /\n",
         "Fehler: Nachweis 1: Extremierung 6: Einwirkung 5 existiert nicht."},
        {a + "#NACHWEISE\n 1\n 999 1 0 0 'N' /\n 1.0 /\n 0 /\n 6 0 1 'X' /\n -1001 1 1 1 1 /\n",
         "Fehler: Nachweis 1: Extremierung 6: Lastfall -1001 existiert nicht."},
        {a + "#NACHWEISE\n 1\n 999 0 1 0 'N' /\n 1.0 /\n 0 /\n 6 0 1 'K' /\n 1 x\n",
         "Lesefehler: Nachweis 1: 1. Lastkollektiv."},
        {a + "#NACHWEISE\n 1\n 999 0 1 0 'N' /\n 1.0 /\n 0 /\n 6 1 1 'K' /\n 5 1 1 /\n",
         "Fehler: Nachweis 1: Lastkollektiv 6: Einwirkung 5 existiert nicht."},
        {a + "#NACHWEISE\n 1\n 999 0 1 0 'N' /\n 1.0 /\n 0 /\n 6 0 1 'K' /\n 8 1 1 /\n",
         "Fehler: Nachweis 1: Lastkollektiv 6: Lastfall 8 existiert nicht."},
        {a + "#NACHWEISE\n 1\n 999 0 0 0 'N' 1 /\n 1.0 /\n 0 /\n 1 0 0 'G' /\n",
         "Interner Fehler: Nachweis 1: 1. Lastkollektivgruppe."},
        {a + "#NACHWEISE\n 1\n 999 0 0 0 'N' 1 /\n 1.0 /\n 0 /\n x\n",
         "Lesefehler: Nachweis 1: 1. Lastkollektivgruppe."},
        {a + "#NACHWEISE\n 1\n 999 0 0 1 'N' /\n 1.0 /\n 0 /\n x\n", "Lesefehler: Nachweis 1: 1. Nachweisobjekt."},
        {a + "#NACHWEISE\n 1\n 999 0 0 1 'N' /\n 1.0 /\n 0 /\n 8 /\n",
         "Lesefehler: Nachweis 1: Nachweisobjekt 8 existiert nicht."},
    };
    // Every refused input must leave both trees null and show exactly one box, with the expected
    // text.
    for (const auto& [input, text] : cases) {
        SCOPED_TRACE(text);
        Read r;
        read(input, r);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.actions, nullptr);
        EXPECT_EQ(r.checks, nullptr);
        EXPECT_EQ(r.boxes, std::vector<std::string>{text});
    }
}

TEST(CheckReader, OnlySteelAndTimberChecksNeedAPositiveFirstFactor) {
    // Kinds 11, 21 and 25 refuse a first factor of 0, -1 or none; these kinds accept 0.0.
    for (const char* kind : {"3", "999", "12", "26"}) {
        SCOPED_TRACE(kind);
        Read r;
        read(std::string(kActions) + "#NACHWEISE\n 1\n " + kind + " 0 0 0 'N' /\n 0.0 /\n 0 /\n 0 /\n", r);
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(r.boxes.empty());
    }
}

// A chapter that ends before its count is read fails without showing any box.
TEST(CheckReader, AMissingCheckNumberFailsWithoutAMessage) {
    Read r;
    read(std::string(kActions) + "#NACHWEISE\n", r);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.boxes.empty());
}

TEST(CheckReader, ChecksNeedAnActionTree) {
    CheckScratch dir;
    auto in = check_fixture::input("#NACHWEISE\n 0 /\n");
    CheckTree* tree = nullptr;
    // Reading checks without an action tree fails and shows a box.
    EXPECT_FALSE(read_checks(in, nullptr, tree, nullptr));
    EXPECT_EQ(dir.boxes(), std::vector<std::string>{"Unzulässige Einwirkungsgruppe"});
}

}  // namespace
