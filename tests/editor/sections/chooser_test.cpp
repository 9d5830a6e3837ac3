// The section chooser "QUERSCHNITTSANGABEN": what it opens with, what its material buttons do
// to the kind, and what its confirmation and cancellation leave in the beams.

#include "editor/sections/chooser.h"
#include "editor/model/entry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "tests/editor/fresh_editor.h"
#include "tests/editor/sections/section_session.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace editor::model;
using editor::sections::choose_cross_section;
using sectionstest::SectionSession;

// Each case gives a beam's material, kind and mode and what the chooser opens with. For example,
// timber with typed_thick_walled in mode 4 becomes steel with rolled_profile, because the mode
// allows steel only. The checks after the loop show what mode -1 does: no material button can be
// chosen and the general kind can't either, while the imported kind stays selectable.
TEST(ChooserRules, OpeningMovesToWhatTheModeAndMaterialAllow) {
    struct Case {
        int material, kind, mode;
        int expected_material, expected_kind;
        const char* why;
    };
    const Case cases[] = {
        {material_none, general_values, 0, timber, typed_thick_walled, "a new beam opens as typed timber"},
        {timber, typed_thick_walled, 4, steel, rolled_profile, "steel only: kind 4 unfit, kind 1 not in the mode"},
        {concrete, typed_thick_walled, 4, steel, rolled_profile, "concrete passes on to steel"},
        {steel, imported, 2, concrete, imported, "the imported kind stays"},
        {other, typed_thin_walled, 0, other, general_values, "thin-walled needs steel"},
        {material_none, general_values, -1, timber, typed_thick_walled, "without a mode nothing moves the material"},
        {other, general_values, -1, other, general_values, "without a mode no kind fits; it stays"},
    };
    // Material and kind are compared separately, so a failure shows which of the two moved
    // wrongly, with the case's reason attached.
    for (const Case& c : cases) {
        const auto got = editor::sections::opening_material_and_kind(c.material, c.kind, c.mode);
        EXPECT_EQ(got.material, c.expected_material) << c.why;
        EXPECT_EQ(got.kind, c.expected_kind) << c.why;
    }
    // Every material value from timber through other is unselectable when there is no mode (-1).
    for (int m = timber; m <= other; ++m) EXPECT_FALSE(editor::sections::material_selectable(m, -1)) << m;
    EXPECT_FALSE(editor::sections::kind_selectable(general_values, steel, -1));
    EXPECT_TRUE(editor::sections::kind_selectable(imported, other, -1));
}

// kind_after_material_change gives the kind a beam takes when a material button is pressed. Steel
// turns typed_thick_walled into rolled_profile, and other turns every typed or profile kind into
// general_values. Timber and concrete fall back to typed_thick_walled, while general_values and
// imported stay as they are.
TEST(ChooserRules, AnotherMaterialTurnsTheKindsItCannotHave) {
    struct Case {
        int material, kind, expected;
    };
    const Case cases[] = {
        {steel, typed_thick_walled, rolled_profile},     {other, rolled_profile, general_values},
        {other, typed_thin_walled, general_values},      {other, typed_thick_walled, general_values},
        {timber, typed_thin_walled, typed_thick_walled}, {concrete, rolled_profile, typed_thick_walled},
        {steel, general_values, general_values},         {timber, imported, imported},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::sections::kind_after_material_change(c.material, c.kind), c.expected)
            << c.material << " " << c.kind;
}

using Chooser = SectionSession;

// A beam that has never been edited and is confirmed at once gets the opening choice (timber,
// typed thick-walled) and the default grades 2, 2, 2, 2, 3. The sheet's label names the beam by
// its number, 7.
TEST_F(Chooser, ANewBeamConfirmedUnchangedGetsTimberAndTheDefaultGrades) {
    Beam* b = new_beam(7);
    ed.sheet_beam = b;
    // The script only confirms, so every value stored is what the sheet set up on opening.
    run("press OK\n", choose_cross_section);
    EXPECT_EQ(b->material, timber);
    EXPECT_EQ(b->section_kind, typed_thick_walled);
    EXPECT_EQ(
        (std::array<int, 5>{b->timber_grade, b->moisture_class, b->steel_grade, b->concrete_grade, b->rebar_grade}),
        (std::array<int, 5>{2, 2, 2, 2, 3}));
    EXPECT_DOUBLE_EQ(b->section_vals_b[1], 1.0);
    // containing returns the transcript lines that hold the text, so a non-empty result means the
    // label was drawn.
    EXPECT_FALSE(containing("label \"individuelle Bearbeitung Stab 7\"").empty());
}

// Each script presses a material button and then confirms or cancels. The kind stored follows
// kind_after_material_change, except in the last case, where abbrechen leaves material and kind as
// they were.
TEST_F(Chooser, MaterialButtonsTurnTheKindAndTheConfirmationStoresIt) {
    struct Case {
        int material, kind;
        const char* script;
        int expected_material, expected_kind;
    };
    const Case cases[] = {
        {timber, typed_thick_walled, "press Stahl\npress OK\n", steel, rolled_profile},
        {steel, rolled_profile, "press sonstiges\npress OK\n", other, general_values},
        {steel, typed_thin_walled, "press sonstiges\npress OK\n", other, general_values},
        {steel, typed_thin_walled, "press Stahlbeton\npress OK\n", concrete, typed_thick_walled},
        {timber, typed_thick_walled, "press Stahl\npress abbrechen\n", timber, typed_thick_walled},
    };
    for (const Case& c : cases) {
        Beam* b = new_beam(1);
        b->material = c.material;
        b->section_kind = c.kind;
        ed.sheet_beam = b;
        run(c.script, choose_cross_section);
        EXPECT_EQ(b->material, c.expected_material) << c.script;
        EXPECT_EQ(b->section_kind, c.expected_kind) << c.script;
        // Emptying the beam list lets the next case create its beam 1 again from a clean model.
        ed.model.beams.clear();
    }
}

// This is the sheet-level form of the rule case for mode 4: the opening move to steel and
// rolled_profile is stored by OK even though no button was pressed.
TEST_F(Chooser, InModeFourATimberBeamOpensAsARolledSteelProfile) {
    ed.settings.mode_index = 4;
    Beam* b = new_beam(1);
    b->material = timber;
    b->section_kind = typed_thick_walled;
    ed.sheet_beam = b;
    run("press OK\n", choose_cross_section);
    EXPECT_EQ(b->material, steel);
    EXPECT_EQ(b->section_kind, rolled_profile);
}

// Mode -1 disables the material buttons, but the sheet still opens, and confirming it stores the
// opening material.
TEST_F(Chooser, WithoutAModeNoMaterialCanBePickedButTheSheetOpens) {
    ed.settings.mode_index = -1;
    Beam* b = new_beam(1);
    ed.sheet_beam = b;
    // Pressing the inactive Stahl button ends the scripted run with std::runtime_error.
    EXPECT_THROW(run("press Stahl\n", choose_cross_section), std::runtime_error);
    // The four material buttons (#4 to #7) and the general section's (#12).
    for (const char* code :
         {"alternative #4 ", "alternative #5 ", "alternative #6 ", "alternative #7 ", "alternative #12 "}) {
        const auto lines = containing(code);
        ASSERT_EQ(lines.size(), 1u) << code;
        EXPECT_TRUE(lines[0].ends_with(" inactive")) << lines[0];
    }
    while (platform::vemowin::Prop_Sheet_Depth_() > 0) platform::vemowin::Undefine_Prop_Sheet_();
    run("press OK\n", choose_cross_section);
    EXPECT_EQ(b->material, timber);
}

// The sub-sheet behind #3 is confirmed with bestätigen, and then the outer sheet is cancelled.
// Neither A_start 55 nor the later emod_other change reaches the beam. Only the second run, which
// ends with OK, stores 55.
TEST_F(Chooser, CancelAfterAConfirmedSubSheetChangesNoBeam) {
    Beam* b = new_beam(1);
    b->material = other;
    b->emod_other = 30000;
    b->area_start = 10;
    ed.sheet_beam = b;
    // The set after bestätigen edits the outer sheet's copy, so abbrechen has to discard both the
    // sub-sheet's result and this change.
    run("press #3\nset $A_start 55\npress bestätigen\nset $emod_other 1\npress abbrechen\n", choose_cross_section);
    EXPECT_DOUBLE_EQ(b->area_start, 10);
    EXPECT_DOUBLE_EQ(b->emod_other, 30000);
    run("press #3\nset $A_start 55\npress bestätigen\npress OK\n", choose_cross_section);
    EXPECT_DOUBLE_EQ(b->area_start, 55);
}

TEST_F(Chooser, CancelFreesTheSectionTakenOverMeanwhileAndKeepsTheSharedOne) {
    install_program("seka.sh", "Q7-SEKA/Q.EXE");
    setenv("SEKA_RESULT", (sectionstest::section_fixtures() / "thick_walled.txt").c_str(), 1);
    ImportedSection* shared = new_imported_section(ed);
    shared->type_flags = 2;
    shared->text = "OBJECT 2 0 0\nVALUES\n.A__ 1.0\n";
    shared->text_length = static_cast<int>(shared->text.size()) + 1;
    // The name is a fixed-width field padded with blanks, copied to its full length of
    // kImportedNameLength bytes.
    std::memcpy(shared->name.data(), "shared section          ", kImportedNameLength);
    // A use_count of 2 matches the two beams that point at the section below.
    shared->use_count = 2;
    Beam* a = new_beam(1);
    Beam* other_user = new_beam(2);
    for (Beam* b : {a, other_user}) {
        b->material = timber;
        b->section_kind = imported;
        b->imported_section = shared;
    }
    ed.sheet_beam = a;
    testing::internal::CaptureStdout();
    run("press #3\npress abbrechen\n", choose_cross_section);
    testing::internal::GetCapturedStdout();
    // A timber beam asks for thick-walled sections and hands its own section over.
    const std::vector<std::string> arguments = recorded_arguments();
    ASSERT_EQ(arguments.size(), 4u);
    EXPECT_EQ(arguments[1], "2");
    EXPECT_EQ(testsupport::read_text(dir / "standin.log.handed"), shared->text);
    // One section left means the one taken over during the cancelled run was removed again.
    ASSERT_EQ(count_imported_sections(ed), 1);
    EXPECT_EQ(ed.model.imported_sections.head(), shared);
    EXPECT_EQ(shared->text, "OBJECT 2 0 0\nVALUES\n.A__ 1.0\n") << "the other beam's section stays";
    EXPECT_EQ(shared->use_count, 2);
    EXPECT_EQ(a->imported_section, shared);
}

// Twelve selected concrete beams, eight of them on a former imported section, all get one new
// section. The former one is dropped once its eight uses have moved, leaving a single section used
// 12 times.
TEST_F(Chooser, TwelveSelectedBeamsGetOneSectionAndMoveTheirUsesToIt) {
    install_program("seka.sh", "Q7-SEKA/Q.EXE");
    setenv("SEKA_RESULT", (sectionstest::section_fixtures() / "thick_walled.txt").c_str(), 1);
    ImportedSection* former = new_imported_section(ed);
    former->type_flags = 2;
    former->text = "OBJECT 2 0 0\n";
    former->text_length = static_cast<int>(former->text.size()) + 1;
    for (int n = 1; n <= 12; ++n) {
        Beam* b = new_beam(n);
        b->material = concrete;
        b->section_kind = imported;
        b->imported_section = n <= 8 ? former : nullptr;
        // use_count climbs to 8, one for each beam pointing at the former section, so moving all
        // uses leaves it unused.
        if (n <= 8) ++former->use_count;
        // Each beam gets its own number as shape_dims[0], so the check further down shows which
        // beam's fields were copied to all: beam 1's value, 1.
        b->shape_dims[0] = {static_cast<double>(n), static_cast<double>(n)};
        select(b);
    }
    testing::internal::CaptureStdout();
    run("press #3\npress OK\n", choose_cross_section);
    const std::string listed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(count_imported_sections(ed), 1) << "the former section is used no more";
    const ImportedSection* taken = ed.model.imported_sections.head();
    EXPECT_EQ(taken->use_count, 12);
    EXPECT_EQ(std::string(taken->name.data()), "Rechteck 30x50          ");
    for (const Beam& b : ed.model.beams) {
        EXPECT_EQ(b.imported_section, taken) << b.number;
        // A height of 50 comes from the .HZ_ value of the section that was taken.
        EXPECT_DOUBLE_EQ(b.section_height_start, 50) << "the section's .HZ_";
        EXPECT_DOUBLE_EQ(b.shape_dims[0].start, 1) << "every beam takes the first one's fields";
    }
    // The console listing is a blank line, then the padded section name and its number of uses.
    EXPECT_EQ(listed, "\n" + std::string(taken->name.data()) + " 12\n");
    EXPECT_FALSE(containing("label \"Es sind 12 Stäbe ausgewählt.\"").empty());
}

// Without a sheet_beam the chooser draws nothing at all.
TEST_F(Chooser, NoBeamNoSheet) {
    run("", choose_cross_section);
    EXPECT_TRUE(transcript().empty());
}

// Section heights -----------------------------------------------------------------------

TEST(SectionHeights, FollowTheKindAndShape) {
    using editor::sections::derive_section_heights;
    using editor::sections::SectionFields;
    ImportedSection with_height;
    with_height.text = "OBJECT 2 0 0\nVALUES\n.HZ_ 42.5\n";
    ImportedSection without_height;
    without_height.text = "OBJECT 2 0 0\nVALUES\n.A__ 1.0\n";
    struct Case {
        const char* what;
        void (*set)(SectionFields&);
        double expected;
    };
    // Lambdas without captures convert to function pointers and can still refer to static-storage
    // variables, which is why these pointers are static.
    static ImportedSection* with = &with_height;
    static ImportedSection* without = &without_height;
    const Case cases[] = {
        {"general section", [](SectionFields& s) { s.section_kind = general_values; }, 0},
        {"profile about y",
         [](SectionFields& s) { s.section_kind = rolled_profile, s.profile_height = 20, s.profile_width = 10; }, 20},
        {"profile about z",
         [](SectionFields& s) {
             s.section_kind = rolled_profile, s.bending_axis = 0, s.profile_height = 20, s.profile_width = 10;
         },
         10},
        {"steel shape 1: h", [](SectionFields& s) { s.section_kind = typed_thin_walled, s.steel_shape = 1; }, 31},
        {"steel shape 9: h", [](SectionFields& s) { s.section_kind = typed_thin_walled, s.steel_shape = 9; }, 31},
        {"steel shape 7: b", [](SectionFields& s) { s.section_kind = typed_thin_walled, s.steel_shape = 7; }, 36},
        {"steel shape 8: 2 ra", [](SectionFields& s) { s.section_kind = typed_thin_walled, s.steel_shape = 8; }, 80},
        {"steel shape 10: d", [](SectionFields& s) { s.section_kind = typed_thin_walled, s.steel_shape = 10; }, 40},
        {"steel shape 11", [](SectionFields& s) { s.section_kind = typed_thin_walled, s.steel_shape = 11; }, 0},
        {"rectangle: h", [](SectionFields& s) { s.section_kind = typed_thick_walled, s.typed_shape = 1; }, 50},
        {"T-beam: h", [](SectionFields& s) { s.section_kind = typed_thick_walled, s.typed_shape = 2; }, 52},
        {"double T: h", [](SectionFields& s) { s.section_kind = typed_thick_walled, s.typed_shape = 3; }, 56},
        {"round: 2 r", [](SectionFields& s) { s.section_kind = typed_thick_walled, s.typed_shape = 4; }, 126},
        {"no shape: unchanged", [](SectionFields& s) { s.section_kind = typed_thick_walled, s.typed_shape = 0; }, -1},
        {"imported: .HZ_", [](SectionFields& s) { s.section_kind = imported, s.imported_section = with; }, 42.5},
        {"imported without .HZ_: unchanged",
         [](SectionFields& s) { s.section_kind = imported, s.imported_section = without; }, -1},
    };
    // Each case starts with both heights at -1, so an "unchanged" case expects -1. Only the dims
    // that the shapes read are filled. Steel shapes 1 and 9 read steel_dims[1] (31), shape 7 reads
    // [6] (36), shape 10 reads [10] (40), and shape 8 doubles [10] to 80. The typed round shape
    // doubles shape_dims[13] (63) to 126.
    for (const Case& c : cases) {
        SectionFields s;
        s.section_height_start = s.section_height_end = -1;
        s.steel_dims[1] = {31, 31}, s.steel_dims[6] = {36, 36}, s.steel_dims[10] = {40, 40};
        s.shape_dims[0] = {50, 50}, s.shape_dims[2] = {52, 52}, s.shape_dims[6] = {56, 56}, s.shape_dims[13] = {63, 63};
        c.set(s);
        // Start and end dims are equal, so both heights are expected to have the same value.
        derive_section_heights(s);
        EXPECT_DOUBLE_EQ(s.section_height_start, c.expected) << c.what;
        EXPECT_DOUBLE_EQ(s.section_height_end, c.expected) << c.what;
    }
}

}  // namespace
