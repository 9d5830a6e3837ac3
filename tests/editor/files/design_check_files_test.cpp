// The design checks in the calculation input, the saved model, the result-selection list and
// the data check.

#include "editor/files/design_check_files.h"
#include "editor/files/check_type_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"

namespace {

using namespace editor::model;
using namespace editor::files;

// SetUp points PLANEFRAME_CUROB_DATAPATH at the fixture folder and reads the check types from
// there. It takes positions 0, 1 and 2 as the concrete, steel and timber types, so it depends on
// the order in that file. TearDown removes the variable again.
struct DesignCheckFiles : ::testing::Test {
    void SetUp() override {
        setenv("PLANEFRAME_CUROB_DATAPATH", PLANEFRAME_FIXTURES_DIR "/editor/check_types", 1);
        read_check_type_file(editortest::test_editor());
        concrete_type = check_type_at(editortest::test_editor(), 0);
        steel_type = check_type_at(editortest::test_editor(), 1);
        timber_type = check_type_at(editortest::test_editor(), 2);
    }
    void TearDown() override { unsetenv("PLANEFRAME_CUROB_DATAPATH"); }
    // The actions are renumbered after each append, so a load case or combination row can refer to
    // the new action's number at once.
    static Action* action(int type) {
        Action* a = append_action(editortest::test_editor());
        a->type = type;
        renumber_actions(editortest::test_editor());
        return a;
    }
    // The action may be nullptr, as used later for a load case without one.
    static LoadCase* load_case(int number, Action* a) {
        LoadCase* c = find_or_create_load_case(editortest::test_editor(), number);
        c->action = a;
        return c;
    }
    static Beam* beam(int number, int material, int section_kind = general_values) {
        Beam* b = new_beam(editortest::test_editor());
        b->number = number;
        b->material = material;
        b->section_kind = section_kind;
        return b;
    }
    // The name is padded to kCombinationNameLength, which is why the written quoted name always
    // has the same width, e.g. 'K' and 19 spaces.
    static Combination& combination(RecordList<Combination>& list, int rows_are_actions, int rule,
                                    std::vector<CombinationRow> rows) {
        Combination& c = *list.append();
        c.name = padded("K", kCombinationNameLength);
        c.rows_are_actions = rows_are_actions;
        c.superposition_rule = rule;
        c.rows = std::move(rows);
        return c;
    }
    static DesignCheck& check(DesignCheckType& type) {
        DesignCheck& c = *new_design_check(editortest::test_editor(), type);
        c.name = padded("N", kCheckNameLength);
        return c;
    }
    // The lines of the calculation input's chapter between its keyword and the closing " 0 /".
    static std::string chapter() {
        const std::string all = write_design_checks(editortest::test_editor());
        return all.substr(std::string("\n#NACHWEISE\n").size(),
                          all.size() - std::string("\n#NACHWEISE\n").size() - std::string(" 0 /\n").size());
    }
    DesignCheckType* concrete_type = nullptr;
    DesignCheckType* steel_type = nullptr;
    DesignCheckType* timber_type = nullptr;
};

// option_values gives 1 for options 2 and 6, so the six-position row has 1 in its second and sixth
// places. The row for load case 7, which does not exist, is not written, and the combination
// counts 1 row.
TEST_F(DesignCheckFiles, ACheckIsWrittenWithItsFactorsOptionsCombinationsAndObjects) {
    Action* dead = action(permanent);
    load_case(1, dead);
    beam(4, concrete);
    DesignCheck& c = check(*concrete_type);
    c.option_values = {1, 0, 1};  // options numbered 2, 5 and 6
    Combination& k = combination(c.collectives, 0, eurocode, {{1, ' ', 1.0, 1.0, 1.35, 1.0}, {7, ' ', 1, 1, 1, 1}});
    k.is_collective = 1;
    EXPECT_EQ(chapter(),
              " 1 1 0 1 1 'N                                  ' /\n"
              "     1.750000 /\n"
              "     0 1 0 0 0 1 /\n"
              "     1 0 1 'K                   ' /\n"
              "         1 1.000000 1.350000 /\n"
              "     4 /\n");
}

// The first extremisation has action rows, but action 3 does not exist, so it writes 2 rows. Its
// load cases are created after the combinations, so they are looked up when writing. Under
// old_rule, both rows write 1 for their first two factors. The fourth factor becomes 1.35 for the
// permanent action and 0 for the variable one.
TEST_F(DesignCheckFiles, ExtremisationRowsByRule) {
    Action* dead = action(permanent);
    Action* live = action(variable);
    beam(1, steel);
    DesignCheck& c = check(*steel_type);
    combination(c.extremisations, 1, din18800,
                {{1, ' ', 1, 1, 1.35, 1.0}, {2, ' ', 1, 0.9, 1.5, 0}, {3, ' ', 1, 1, 1, 1}});
    combination(c.extremisations, 0, old_rule, {{10, '-', 0.7, 0.5, 1.35, 0.2}, {11, 'A', 0.7, 0.5, 1.5, 0.3}});
    combination(c.extremisations, 0, eurocode, {});  // empty: left out and not counted
    load_case(10, dead);
    load_case(11, live);
    EXPECT_EQ(chapter(),
              " 1 11 2 0 1 'N                                  ' /\n"
              "     1.350000 1.500000 1.100000 /\n"
              "     /\n"
              "     1 17 2 'K                   ' /\n"
              "         1 1.000000 1.000000 1.350000 1.000000 ' ' /\n"
              "         2 1.000000 0.900000 1.500000 0.000000 ' ' /\n"
              "     2 0 2 'K                   ' /\n"
              "         10 1.000000 1.000000 1.350000 1.350000 '-' /\n"
              "         11 1.000000 1.000000 1.500000 0.000000 'A' /\n"
              "     1 /\n");
}

// Each check lacks one thing: being active, combination rows, beams or any combination. None
// enters the calculation chapter. The saved text still holds each number, and the list and the
// count include all four.
TEST_F(DesignCheckFiles, ChecksThatCannotBeComputedAreLeftOutOfTheInputButSavedAndListed) {
    load_case(1, action(permanent));
    beam(1, steel);
    const std::vector<CombinationRow> one_row = {{1, '-', 1, 1, 1, 1}};
    DesignCheck& inactive = check(*steel_type);
    combination(inactive.extremisations, 0, eurocode, one_row);
    inactive.active = 0;
    DesignCheck& empty = check(*steel_type);
    combination(empty.extremisations, 0, eurocode, {});
    DesignCheck& without_objects = check(*steel_type);
    combination(without_objects.extremisations, 0, eurocode, one_row);
    without_objects.explicit_beams = 1;
    DesignCheck& no_combinations = check(*steel_type);
    EXPECT_EQ(chapter(), "");
    const std::string saved = write_design_checks_saved(editortest::test_editor());
    for (const DesignCheck* c : {&inactive, &empty, &without_objects, &no_combinations})
        EXPECT_NE(saved.find(format_text("        %d ", c->number)), std::string::npos) << c->number;
    const std::string psl = write_psl_checks(editortest::test_editor());
    EXPECT_NE(psl.find(common::cp850(format_text("0 %d 33 0 %d «N", no_combinations.number, no_combinations.number))),
              std::string::npos);
    EXPECT_NE(psl.find(common::cp850("»\n1 0\n15 15 -1 15 0 «Zusammenfassung» 1\n")), std::string::npos);
    EXPECT_EQ(count_design_checks(editortest::test_editor()), 4);
}

// The user type has number 4, yet the header begins "1 11", the base number that a plain steel
// check writes in ExtremisationRowsByRule.
TEST_F(DesignCheckFiles, AUserTypeIsWrittenWithTheNumberOfItsBaseType) {
    DesignCheckType& user = *new_design_check_type(editortest::test_editor());
    user.name = "eigener Stahl";
    copy_check_type(user, *steel_type, true);
    user.number = 4;
    load_case(1, action(permanent));
    beam(2, steel);
    combination(check(user).extremisations, 0, eurocode, {{1, '-', 1, 1, 1, 1}});
    EXPECT_EQ(chapter().substr(0, 10), " 1 11 1 0 ");
}

// The 45 saved beam numbers are written 20 per line. After reading back there are the three file
// types plus the user type. Writing again gives the same text, which covers every field that was
// set.
TEST_F(DesignCheckFiles, SavedChecksAndUserTypesReadBackAsTheyWere) {
    DesignCheckType& user = *new_design_check_type(editortest::test_editor());
    copy_check_type(user, *concrete_type, true);
    user.name = "Beton eigen";
    user.number = 4;
    user.material_factor_count = 2;
    user.gamma_m[1] = 1.5;
    DesignCheck& c = check(user);
    for (int b = 1; b <= 45; ++b) c.beams.push_back(b);
    c.explicit_beams = 1;
    c.option_values = {1, 1, 0};
    Combination& x = combination(c.extremisations, 0, din18800, {{3, 'B', 0.7, 0.5, 1.5, 0}});
    x.combination_kind = 1;
    Combination& l = combination(c.collectives, 0, eurocode, {{-1, ' ', 1, 1, 1, 1}});
    l.is_collective = 1;
    l.leading_action = 2;
    check(*steel_type).active = 0;
    const std::string saved = write_design_checks_saved(editortest::test_editor());
    EXPECT_NE(saved.find("\n        1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n        21 "),
              std::string::npos);
    EXPECT_NE(saved.find(" 41 42 43 44 45\n"), std::string::npos);
    ModelText text(saved);
    read_design_checks(editortest::test_editor(), text);
    EXPECT_EQ(editortest::test_editor().load_model.check_types.count(), 4);
    EXPECT_EQ(write_design_checks_saved(editortest::test_editor()), saved);
}

// The head holds one item of type 11 with check 5. Each case appends a faulty item, and the reader
// is expected to keep everything before it. The types count goes back to 3 in the last case after
// 4 in the ones before, so each read replaces what the previous case read.
TEST_F(DesignCheckFiles, ReadingEndsAtAMalformedItemAndKeepsWhatCameBefore) {
    const std::string head = "\n#NACHWEISE\n11 1\n    " + common::cp850("«A»") + "\n        5 1 0 0 0 0\n\n";
    const std::string user = "0 0\n" + common::cp850("«U» «R» «H»") + "\n 0 11 2 3 %d 1 0 0 0 1 17 0\n" +
                             " 1 1 1 1 1 1\n 1 1 1 1 1 1\n 1 1 1 1 1 1\n 1 1 1 1 1 1\n";
    const struct {
        const char* what;
        std::string rest;
        int types;
        int checks;
    } cases[] = {
        {"an unknown base number", "77 1\n", 3, 1},
        {"a beam count beyond the file", "11 1\n    " + common::cp850("«B»") + "\n 6 1 1 0 0 999999\n 1 2\n", 3, 2},
        {"a row count beyond the file",
         "11 1\n    " + common::cp850("«B»") + "\n 6 1 0 1 0 0\n\n " + common::cp850("«E»") + " 1 99999 0 0 0\n", 3, 2},
        {"a user option numbered 11", format_text(user.c_str(), 1) + " 11 1 0 0 0 0 0 10 0 " + common::cp850("«x»"), 4,
         1},
        {"a user type of 21 options", format_text(user.c_str(), 21), 4, 1},
        {"an empty user text", "0 0\n" + common::cp850("«U» «» «H»"), 4, 1},
        {"a two-letter group",
         "11 1\n    " + common::cp850("«B»") + "\n 6 1 0 1 0 0\n\n " + common::cp850("«E»") +
             " 1 1 0 0 0\n 1 1 1 1 1 " + common::cp850("«AB»"),
         3, 2},
    };
    for (const auto& c : cases) {
        ModelText text(head + c.rest);
        read_design_checks(editortest::test_editor(), text);
        EXPECT_EQ(editortest::test_editor().load_model.check_types.count(), c.types) << c.what;
        EXPECT_EQ(count_design_checks(editortest::test_editor()), c.checks) << c.what;
        // Check 5 from the head survives every faulty tail as the first check of the steel type.
        EXPECT_EQ(check_type_at(editortest::test_editor(), 1)->checks.head()->number, 5) << c.what;
    }
}

// The steel check gets 1 and the timber check 2. The third is set to 4, so the concrete check
// takes 3, the smallest number still free.
TEST_F(DesignCheckFiles, CheckNumbersTakeTheSmallestFreeOne) {
    EXPECT_EQ(check(*steel_type).number, 1);
    check(*timber_type);
    check(*steel_type).number = 4;
    EXPECT_EQ(check(*concrete_type).number, 3);
    const struct {
        double wanted;
        int result;
    } cases[] = {{0, 5}, {-3, 5}, {2.9, 5}, {7.6, 7}, {4, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(resolve_check_number(editortest::test_editor(), nullptr, c.wanted), c.result) << c.wanted;
    EXPECT_EQ(free_check_numbers(editortest::test_editor(), nullptr, 3), (std::vector<int>{5, 6, 7}));
}

TEST_F(DesignCheckFiles, TheDataCheckReportsEveryInconsistencyOfACheck) {
    // The mode filter is reset so that no mode restriction applies until set_mode_mask is called
    // in the later blocks.
    editortest::test_editor().load_model.mode_filter = ModeFilter{};
    Action* dead = action(permanent);
    load_case(1, dead);
    load_case(2, nullptr);
    beam(1, steel);
    beam(2, concrete, imported);
    beam(3, timber);
    const std::vector<CombinationRow> good = {{1, '-', 1, 1, 1, 1}};
    // Each block deletes its check at the end, so the next check is numbered 1 again. lines_of
    // keeps only the lines that name that number.
    auto lines_of = [](const DesignCheck& c) {
        std::vector<std::string> mine;
        for (const std::string& l : check_design_checks(editortest::test_editor()))
            if (l.find(format_text("Nachweis %d", c.number)) != std::string::npos) mine.push_back(l);
        return mine;
    };
    // The report lines come in code page 850. They are converted to UTF-8 to compare with the
    // literals here.
    auto utf8 = [](std::vector<std::string> lines) {
        for (std::string& l : lines) l = common::to_utf8(l, common::CodePage::cp850);
        return lines;
    };
    {
        DesignCheck& c = check(*steel_type);  // over both kinds, none defined
        EXPECT_EQ(
            utf8(lines_of(c)),
            (std::vector<std::string>{"M:Nachweis 1: Es sind weder Extremierungen noch Lastkollektive definiert\n"}));
        delete_design_check(*steel_type, &c);
    }
    {
        DesignCheck& c = check(*timber_type);  // Extremierungen only
        combination(c.collectives, 0, eurocode, good).is_collective = 1;
        c.explicit_beams = 1;
        EXPECT_EQ(utf8(lines_of(c)),
                  (std::vector<std::string>{"M:Nachweis 1: Es sind keine Extremierungen definiert\n",
                                            "M:Nachweis 1: Lastkollektive unzulässig beim gegebenen Nachweistyp\n",
                                            "M:Nachweis 1: Stabauswahl -> keine Stäbe definiert\n"}));
        delete_design_check(*timber_type, &c);
    }
    {
        // Load case 2 exists but has no action, and it is still reported as missing, just like
        // load case 9. Row 1 of extremisation 3 names action 1, which exists, so only row 2 is
        // reported. Of the beams, 8 does not exist and beams 2 and 3 are concrete and timber, not
        // steel.
        DesignCheck& c = check(*steel_type);
        combination(c.extremisations, 0, eurocode, {});
        combination(c.extremisations, 0, eurocode, {{1, '-', 1, 1, 1, 1}, {2, '-', 1, 1, 1, 1}, {9, '-', 1, 1, 1, 1}});
        combination(c.extremisations, 1, eurocode, {{1, ' ', 1, 1, 1, 1}, {3, ' ', 1, 1, 1, 1}});
        Combination& l = combination(c.collectives, 0, eurocode, {{-1, ' ', 1, 1, 1, 1}, {1, ' ', 1, 1, 1, 1}});
        l.is_collective = 1;
        c.explicit_beams = 1;
        c.beams = {1, 8, 2, 3};
        EXPECT_EQ(utf8(lines_of(c)),
                  (std::vector<std::string>{"M:Nachweis 1: Extremierung 1 ohne Angaben\n",
                                            "M:Nachweis 1, Extremierung 2, Zeile 2: Lastfall 2 existiert nicht\n",
                                            "M:Nachweis 1, Extremierung 2, Zeile 3: Lastfall 9 existiert nicht\n",
                                            "M:Nachweis 1, Extremierung 3, Zeile 2: Einwirkung 3 existiert nicht\n",
                                            "M:Nachweis 1, Lastkollektiv 1, Zeile 1: Lastfall -1 existiert nicht\n",
                                            "M:Nachweis 1, Stabauswahl Zeile 2: Stab 8 existiert nicht.\n",
                                            "M:Nachweis 1, Stabauswahl Zeile 3, Stab 2: falscher Materialtyp.\n",
                                            "M:Nachweis 1, Stabauswahl Zeile 4, Stab 3: falscher Materialtyp.\n"}));
        delete_design_check(*steel_type, &c);
    }
    {
        // Beam 2 is a concrete beam with an imported section, which gives the single line compared
        // below in raw code page 850.
        DesignCheck& c = check(*concrete_type);
        combination(c.collectives, 0, eurocode, good).is_collective = 1;
        c.explicit_beams = 1;
        c.beams = {2};
        const std::vector<std::string> lines = lines_of(c);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0],
                  "M:Nachweis 1, Stabauswahl Zeile 1, Stab 2: keine Stahlbetonbemessung f\x81r importierte "
                  "Querschnitte.\n");
        c.active = 0;
        EXPECT_TRUE(lines_of(c).empty()) << "an inactive check is skipped";
        c.active = 1;
        // Mode mask 1 restricted to extremisations makes the concrete check, which uses a
        // collective, impossible in that mode.
        set_mode_mask(editortest::test_editor(), 1, over_extremisations);
        EXPECT_EQ(utf8(lines_of(c)),
                  (std::vector<std::string>{
                      "M:Nachweis 1: Der Nachweis kann im gegebenen Rechenmodus nicht geführt werden\n"}));
        delete_design_check(*concrete_type, &c);
    }
    {
        // Under mode mask 3 with collectives, the steel check's extremisation is reported as
        // pointless. Once all beams are gone, the last line reports that no beam of steel exists.
        set_mode_mask(editortest::test_editor(), 3, over_collectives);
        DesignCheck& c = check(*steel_type);
        combination(c.extremisations, 0, eurocode, good);
        combination(c.collectives, 0, eurocode, good).is_collective = 1;
        EXPECT_EQ(utf8(lines_of(c)),
                  (std::vector<std::string>{"M:Nachweis 1: Extremierungen unsinnig im gegebenen Rechenmodus\n"}));
        editortest::test_editor().model.beams.clear();
        EXPECT_EQ(utf8(lines_of(c)).back(), "M:Nachweis 1: Es existieren keine Stäbe vom entsprechenden Materialtyp\n");
        delete_design_check(*steel_type, &c);
    }
}

// The check has no explicit beam list, so it covers every beam of its material. Only a steel beam
// with a thin-walled section (flags 1) goes unreported. Each case expects the line exactly once or
// not at all.
TEST_F(DesignCheckFiles, ImportedSectionsAStressCheckCannotTakeAreReported) {
    ImportedSection& thin = *editortest::test_editor().model.imported_sections.append();
    thin.type_flags = 1;
    ImportedSection& thick = *editortest::test_editor().model.imported_sections.append();
    thick.type_flags = 2;
    load_case(1, action(permanent));
    const struct {
        int material;
        ImportedSection* section;
        bool reported;
    } cases[] = {{steel, &thin, false}, {steel, &thick, true}, {timber, &thin, true}, {timber, &thick, true}};
    for (const auto& c : cases) {
        editortest::test_editor().model.beams.clear();
        beam(7, c.material, imported)->imported_section = c.section;
        DesignCheckType& type = c.material == steel ? *steel_type : *timber_type;
        DesignCheck& check_of_all = check(type);
        combination(check_of_all.extremisations, 0, eurocode, {{1, '-', 1, 1, 1, 1}});
        const std::vector<std::string> lines = check_design_checks(editortest::test_editor());
        const std::string line =
            "M:Nachweis 1, Stab 7: kein Spannungsnachweis f\x81r importierte Querschnitte dieser Art.\n";
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), c.reported ? 1 : 0)
            << c.material << c.section->type_flags;
        delete_design_check(type, &check_of_all);
    }
}

}  // namespace
