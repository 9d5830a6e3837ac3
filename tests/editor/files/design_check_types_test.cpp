// The design-check types: the reader of the installed types, the filter by calculation mode
// and the material factors as the types sheet shows and takes them.

#include "editor/files/check_type_file.h"
#include "editor/model/entry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/entry.h"
#include "platform/kvx/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace editor::model;
using namespace editor::files;

struct CheckTypes : ::testing::Test {
    // Sets the editor's mode index in its settings and then derives the filter from those
    // settings, so the mode-mask tests read load_model.mode_filter only after both steps have run.
    static void global_mode(int index) {
        editortest::test_editor().settings.mode_index = index;
        set_mode_mask_from_settings(editortest::test_editor());
    }
    // Wraps the UTF-8 text in « » and converts the whole string to cp850. read_check_type_text
    // returns the file's leading text, which is "NWHILFE.HLP" in the fixture, so each built text
    // starts with t("") before its first block.
    static std::string t(const char* utf8) { return common::cp850(std::string("«") + utf8 + "»"); }
    // A type block with the given header, options and factor lines.
    static std::string block(const std::string& header, const std::string& options,
                             const std::string& factors = "1 1 1 0 1 1\n1 1 1 1 1 1\n1 1 1 1 1 1\n1 1 1 1 1 1\n") {
        // A block is laid out as a header line, then a line of three delimited texts, then the
        // options ending in -1, then the factor lines. The default gives four factor lines of six
        // numbers each.
        return header + "\n" + t("Typ") + t("Norm") + t("HILFE") + "\n" + options + "\n" + factors;
    }
};

// Reads the installed fixture file and checks one value of each kind. The name comes back padded
// to kCheckTypeNameLength, and the header's mode mask comes back as 0xFF0000. A type with options
// gets a positive options_height, while the steel type, with none, gets 0.
TEST_F(CheckTypes, FixtureTypesAreReadWithTheirHeadersTextsAndFactors) {
    std::ifstream in(std::string(PLANEFRAME_FIXTURES_DIR) + "/editor/check_types/nachweis.def", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(read_check_type_text(editortest::test_editor(), text.str()), "NWHILFE.HLP");
    ASSERT_EQ(editortest::test_editor().load_model.check_types.count(), 3);
    const DesignCheckType& concrete = *check_type_at(editortest::test_editor(), 0);
    EXPECT_EQ(concrete.name, padded("Beton", kCheckTypeNameLength));
    EXPECT_EQ(concrete.regulation, "DIN 1045");
    EXPECT_EQ(concrete.mode_mask, 0xFF0000);
    EXPECT_EQ(concrete.option_count, 3);
    EXPECT_EQ(concrete.options[1].depends_on, 2);
    EXPECT_EQ(concrete.options[2].label, "Innen");
    EXPECT_GT(concrete.options_height, 0);
    const DesignCheckType& steel = *check_type_at(editortest::test_editor(), 1);
    // Putting the fields into vectors reports every mismatched field in one failure message.
    EXPECT_EQ((std::vector<int>{steel.is_base, steel.base_index, steel.superposition_rule, steel.limit_state}),
              (std::vector<int>{1, 1, din18800, kUltimateLimitState}));
    EXPECT_EQ(steel.option_count, 0);
    EXPECT_EQ(steel.options_height, 0);
    EXPECT_EQ((std::vector<double>{steel.gamma_m[0], steel.gamma_m[1], steel.gamma_m[2]}),
              (std::vector<double>{1.35, 1.5, 1.1}));
    EXPECT_EQ(steel.psi0[5], 0.9);
    // Each factor is shown with two decimals and the factors are joined by " / ". The result is
    // padded to 21 characters: " 1.35" (5) + " / 1.50" (12) + " / 1.10" (19) + two spaces gives
    // 21.
    EXPECT_EQ(material_factors_text(*check_type_at(editortest::test_editor(), 1)), " 1.35 / 1.50 / 1.10  ");
    EXPECT_EQ(check_type_at(editortest::test_editor(), 2)->combination_kinds, over_extremisations);
}

// Each case gives the number of types kept and the option count of the last one. Bad option data
// keeps the type with the options read before it: a 21st option leaves 20, an option numbered 11
// leaves the one before it, and a bad indent or space above leaves none. An out-of-range factor
// count of 0 or 11 drops the whole block but keeps the good type before it.
TEST_F(CheckTypes, MalformedOrOversizedBlocksEndTheReadingKeepingWhatCameBefore) {
    const std::string good = block("1 1 2 0 1 0 0", "-1");
    std::string twenty_one;
    // Twenty-one option lines, one more than the 20 that the case expects to be kept.
    for (int i = 0; i < 21; ++i) twenty_one += "1 L 0 # 10 " + t("x") + "\n";
    const struct {
        const char* what;
        std::string text;
        int types;
        int options_of_last;
    } cases[] = {
        {"an empty file", "", 0, 0},
        {"an incomplete header", t("") + "1 1 2", 0, 0},
        {"a type of 21 options", t("") + good + block("2 1 2 0 1 0 0", twenty_one + "-1"), 2, 20},
        {"an option number 11",
         t("") + good + block("2 1 2 0 1 0 0", "3 L 0 # 10 " + t("a") + " 11 L 0 # 10 " + t("b")), 2, 1},
        {"eleven material factors", t("") + good + block("2 1 2 0 11 0 0", "-1"), 1, 0},
        {"no material factor", t("") + good + block("2 1 2 0 0 0 0", "-1"), 1, 0},
        {"a short factor line", t("") + good + block("2 1 2 0 1 0 0", "-1", "1 1 1\n") + good, 2, 0},
        {"an option without indent", t("") + block("2 1 2 0 1 0 0", "4 L 1 # " + t("x") + " -1"), 1, 0},
        // pixel offsets that the dialog's width and height would overflow adding up
        {"an indent of the largest integer", t("") + block("2 1 2 0 1 0 0", "4 L 1 # 2147483647 " + t("x") + " -1"), 1,
         0},
        {"a negative indent", t("") + block("2 1 2 0 1 0 0", "4 L 1 # -5 " + t("x") + " -1"), 1, 0},
        {"a heading's space above of the largest integer",
         t("") + block("2 1 2 0 1 0 0", "0 T 2147483647 1 5 " + t("Kopf") + " -1"), 1, 0},
    };
    // The list is cleared before each case, so each case counts only the types its own text
    // produced.
    for (const auto& c : cases) {
        delete_all_check_types(editortest::test_editor());
        read_check_type_text(editortest::test_editor(), c.text);
        ASSERT_EQ(editortest::test_editor().load_model.check_types.count(), c.types) << c.what;
        // When no type was read there is no tail to look at, so only the count is checked.
        if (c.types > 0) {
            EXPECT_EQ(editortest::test_editor().load_model.check_types.tail()->option_count, c.options_of_last)
                << c.what;
        }
    }
}

// Shows that 0x4 reads as 4 and that the octal 017 is kept as the mode mask 017. The fifth field,
// 1, sits where the malformed cases put the material factor count. The sixth field, 0x21, yields
// both the superposition rule and the limit state.
TEST_F(CheckTypes, HeaderIntegersMayBeHexadecimalOrOctalAndThePackedValueSplits) {
    read_check_type_text(editortest::test_editor(), t("") + block("3 0x4 3 017 1 0x21 4", "-1"));
    ASSERT_EQ(editortest::test_editor().load_model.check_types.count(), 1);
    // This local t hides the fixture's t() helper for the rest of the test.
    const DesignCheckType& t = *editortest::test_editor().load_model.check_types.head();
    EXPECT_EQ((std::vector<int>{t.number, t.material_mask, t.combination_kinds, t.mode_mask, t.superposition_rule,
                                t.limit_state, t.service_combinations}),
              (std::vector<int>{3, 4, 3, 017, old_rule, 1, 4}));
}

// Builds one option of each form: a T heading (space above 12, value 4096, indent 5), two A
// alternatives in group 7, and a Q option. The second alternative gives "(1 9)" where the first
// has "#". That is read as depends_on 1 and depends_extra 9.
TEST_F(CheckTypes, OptionsOfTheThreeKindsWithTheirDependencies) {
    read_check_type_text(
        editortest::test_editor(),
        t("") + block("3 1 3 0 1 0 0", "0 T 12 4096 5 " + t("Kopf") + " 1 A 1 7 2 # 20 " + t("eins") +
                                           " 1 A 0 7 3 (1 9) 20 " + t("zwei") + " 4 Q 25 " + t("sonst") + " -1"));
    const DesignCheckType& type = *editortest::test_editor().load_model.check_types.head();
    ASSERT_EQ(type.option_count, 4);
    const CheckOption& heading = type.options[0];
    EXPECT_EQ((std::vector<int>{heading.kind, heading.space_above, heading.value, heading.indent}),
              (std::vector<int>{text_heading, 12, 4096, 5}));
    const CheckOption& second = type.options[2];
    EXPECT_EQ((std::vector<int>{second.kind, second.default_value, second.group, second.value, second.depends_on,
                                second.depends_extra}),
              (std::vector<int>{alternative_option, 0, 7, 3, 1, 9}));
    // The Q option is read with kind 0 and keeps its label.
    EXPECT_EQ(type.options[3].kind, 0);
    EXPECT_EQ(type.options[3].label, "sonst");
    // 115 + 4 x 19 + the heading's 12 pixels above.
    EXPECT_EQ(type.options_height, 203);
}

// Shows the mask each mode index produces: index 1 gives -1, with all bits set, and index 8 gives
// 0x800080. Calling set_mode_mask directly with index 2 and both combination kinds sets the
// extremisations and collectives masks to 0x2 each.
TEST_F(CheckTypes, TheModeMaskTakesTheBitsOfTheModesEvaluationKind) {
    const struct {
        int mode_index;
        std::int32_t mask;
    } cases[] = {{0, 0x1}, {1, -1}, {2, 0x20002}, {3, 0x40000}, {8, 0x800080}};
    for (const auto& c : cases) {
        global_mode(c.mode_index);
        EXPECT_EQ(editortest::test_editor().load_model.mode_filter.mode_mask, c.mask) << c.mode_index;
    }
    set_mode_mask(editortest::test_editor(), 2, over_extremisations | over_collectives);
    EXPECT_EQ(editortest::test_editor().load_model.mode_filter.extremisations, 0x2);
    EXPECT_EQ(editortest::test_editor().load_model.mode_filter.collectives, 0x2);
}

// The new type's mask 0x40000 is the one that mode index 3 produces in the mask test.
TEST_F(CheckTypes, TheModeDecidesWhichTypesAreAllowedAndOverWhichCombinations) {
    DesignCheckType& t = *new_design_check_type(editortest::test_editor());
    t.mode_mask = 0x40000;  // Lastkollektive in mode index 3
    t.combination_kinds = over_extremisations | over_collectives;
    EXPECT_TRUE(type_allowed(editortest::test_editor(), t));  // no mode set: no filter
    // Mode 3 with only collectives allows the type. It permits the type over collectives, but not
    // over extremisations even though the type lists both.
    set_mode_mask(editortest::test_editor(), 3, over_collectives);
    EXPECT_TRUE(type_allowed(editortest::test_editor(), t));
    EXPECT_FALSE(type_over_extremisations(editortest::test_editor(), t));
    EXPECT_TRUE(type_over_collectives(editortest::test_editor(), t));
    // Mode index 1 refuses this type, even though its mode mask is -1 in the mask test.
    set_mode_mask(editortest::test_editor(), 1, over_extremisations);
    EXPECT_FALSE(type_allowed(editortest::test_editor(), t));
    EXPECT_FALSE(type_over_collectives(editortest::test_editor(), t));
}

// Only material_factor_count factors are taken from the typed text, and entries not taken keep -1,
// the default value of a new type. "1.2 / 1.3" with count 1 takes 1.2 alone. "1,35" gives 1.0,
// because the comma ends the number. "x" takes nothing. "-0.5;2" with count 3 takes -0.5 and 2 and
// leaves the third at -1.
TEST_F(CheckTypes, MaterialFactorsTypedIntoTheFieldReplaceOnlyTheCountTheTypeHas) {
    const struct {
        int count;
        const char* typed;
        std::vector<double> leading;
    } cases[] = {{1, "1,35", {1.0, -1.0}},
                 {1, "1.2 / 1.3", {1.2, -1.0}},
                 {3, " 1.1 / 1.2 / 1.3", {1.1, 1.2, 1.3}},
                 {2, "x", {-1.0, -1.0}},
                 {3, "-0.5;2", {-0.5, 2.0, -1.0}}};
    for (const auto& c : cases) {
        DesignCheckType t;
        t.material_factor_count = c.count;
        take_material_factors_text(t, c.typed);
        EXPECT_EQ(std::vector<double>(t.gamma_m.begin(), t.gamma_m.begin() + c.leading.size()), c.leading) << c.typed;
    }
}

// Formatting also writes the limit back into the type: 12.5 becomes 9.99 and -20 becomes -9.99.
// The text is " 9.99" padded to the usual 21 characters.
TEST_F(CheckTypes, AShownFactorBeyondTheFieldIsKeptAtItsLimit) {
    DesignCheckType t;
    t.gamma_m[0] = 12.5;
    EXPECT_EQ(material_factors_text(t), padded(" 9.99", 21));
    EXPECT_EQ(t.gamma_m[0], 9.99);
    t.gamma_m[0] = -20;
    material_factors_text(t);
    EXPECT_EQ(t.gamma_m[0], -9.99);
}

// The marker is added only once the type has at least one check and the name has room for it. The
// padded name is replaced by the trimmed name, a space and kNameMarker. Removing the marker leaves
// "Stahl" after trimming.
TEST_F(CheckTypes, TheNameMarkerComesWithTheFirstCheckAndGoesAgain) {
    DesignCheckType& t = *new_design_check_type(editortest::test_editor());
    t.name = padded("Stahl", kCheckTypeNameLength);
    add_name_marker(t);
    EXPECT_EQ(t.name, padded("Stahl", kCheckTypeNameLength)) << "no checks, no marker";
    t.checks.append();
    add_name_marker(t);
    EXPECT_EQ(t.name, std::string("Stahl ") + kNameMarker);
    remove_name_marker(t);
    EXPECT_EQ(trimmed(t.name), "Stahl");
    t.name = std::string(kCheckTypeNameLength, 'x');
    add_name_marker(t);
    EXPECT_EQ(t.name, std::string(kCheckTypeNameLength, 'x')) << "a full name has no room";
}

// The environment points the data path at the fixtures and sends UI output to a transcript file. A
// second call returns 1 without reading, while a call after deletion reads the three types again.
// An empty directory gives 0 and one open-failure message. The help file is added once across both
// reads. Because only EXPECTs come before the unsetenv calls, those calls are always reached and
// later tests do not see the variables.
TEST_F(CheckTypes, TheInstalledFileIsReadOnceAndItsHelpFileAddedOncePerRun) {
    testsupport::ScratchDir dir;
    const std::string transcript = (dir.path() / "transcript.txt").string();
    setenv("PLANEFRAME_CUROB_DATAPATH", PLANEFRAME_FIXTURES_DIR "/editor/check_types", 1);
    setenv("PLANEFRAME_UI_TRANSCRIPT", transcript.c_str(), 1);
    EXPECT_EQ(read_check_type_file(editortest::test_editor()), 1);
    EXPECT_EQ(read_check_type_file(editortest::test_editor()), 1);  // types exist: nothing read
    EXPECT_EQ(editortest::test_editor().load_model.check_types.count(), 3);
    delete_all_check_types(editortest::test_editor());
    EXPECT_EQ(read_check_type_file(editortest::test_editor()), 1);
    EXPECT_EQ(editortest::test_editor().load_model.check_types.count(), 3);
    setenv("PLANEFRAME_CUROB_DATAPATH", dir.path().c_str(), 1);
    delete_all_check_types(editortest::test_editor());
    EXPECT_EQ(read_check_type_file(editortest::test_editor()), 0);
    unsetenv("PLANEFRAME_UI_TRANSCRIPT");
    unsetenv("PLANEFRAME_CUROB_DATAPATH");
    std::ifstream in(transcript);
    std::string line;
    int added = 0, open_failures = 0;
    while (std::getline(in, line)) {
        added += line == "help file added " PLANEFRAME_FIXTURES_DIR "/editor/check_types/NWHILFE.HLP";
        // rfind with position 0 matches only at the start of the line, so this counts lines that
        // begin with the message.
        open_failures += line.rfind("message \"Dateieröffnungsfehler:\"", 0) == 0;
    }
    EXPECT_EQ(added, 1);
    EXPECT_EQ(open_failures, 1);
}

}  // namespace
