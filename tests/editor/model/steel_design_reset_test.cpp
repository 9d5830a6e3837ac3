// A steel beam's requested section checks brought into line with what its section allows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "editor/model/beam_design_props.h"
#include "editor/model/model_store.h"
#include "platform/kvx/entry.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace editor::model;

// Each case sets material, section kind, profile family or typed shape, bending axis and the three
// flags. It then expects the return value, 1 when something was reset and 0 otherwise, and the
// three flags afterwards.
TEST(SteelDesignReset, ChecksASectionCannotTakeAreResetToWhatItAllows) {
    // The comparison below reads design_flags[0], [1] and [2] in this order, so it relies on the
    // three named indexes being 0, 1 and 2.
    struct Flags {
        int plastification, section, elastic;
    };
    const struct {
        const char* what;
        int section_kind;
        int family_or_shape;
        int bending_axis;
        Flags before, after;
        int changed;
    } cases[] = {
        {"rolled L, plastic", rolled_profile, 'L', 1, {0, 5, 1}, {3, 6, 15}, 1},
        {"rolled Z, plastic without limits", rolled_profile, 'Z', 1, {4, 1, 3}, {3, 2, 15}, 1},
        {"rolled T about z, plastic", rolled_profile, 'T', 0, {0, 5, 1}, {3, 6, 15}, 1},
        {"rolled T about y keeps plastic", rolled_profile, 'T', 1, {0, 5, 1}, {0, 5, 1}, 0},
        {"rolled U about y, plastic", rolled_profile, 'U', 1, {0, 1, 1}, {3, 2, 15}, 1},
        {"rolled I keeps plastic", rolled_profile, 'I', 1, {7, 5, 15}, {7, 5, 15}, 0},
        {"profile not found", rolled_profile, 0, 1, {0, 1, 1}, {3, 2, 15}, 1},
        {"typed-in values, elastic with shear", general_values, 0, 1, {7, 6, 3}, {0, 2, 1}, 1},
        {"typed-in values, normal stresses only", general_values, 0, 1, {7, 6, 1}, {7, 2, 1}, 1},
        {"typed-in values, plastic", general_values, 0, 1, {0, 5, 1}, {0, 2, 1}, 1},
        {"open typed shape 9, elastic", typed_thin_walled, 9, 1, {7, 6, 15}, {3, 2, 15}, 1},
        {"typed shape 3 keeps all", typed_thin_walled, 3, 1, {7, 5, 15}, {7, 5, 15}, 0},
        {"imported, elastic", imported, 0, 1, {7, 6, 15}, {3, 6, 15}, 1},
        {"imported, elastic without the I rule", imported, 0, 1, {3, 6, 15}, {3, 6, 15}, 0},
        {"thick-walled typed keeps all", typed_thick_walled, 0, 1, {7, 5, 15}, {7, 5, 15}, 0},
    };
    // A fresh Beam per case keeps one case's flags from reaching the next.
    for (const auto& c : cases) {
        Beam b;
        b.material = steel;
        b.section_kind = c.section_kind;
        // family_or_shape goes into profile_found only for rolled profiles and into steel_shape
        // only for typed thin-walled sections, so "profile not found" is a rolled profile with
        // profile_found 0.
        b.profile_found = c.section_kind == rolled_profile ? c.family_or_shape : 0;
        b.steel_shape = c.section_kind == typed_thin_walled ? c.family_or_shape : 0;
        b.bending_axis = c.bending_axis;
        b.design_flags[steel_plastification] = c.before.plastification;
        b.design_flags[steel_section_check] = c.before.section;
        b.design_flags[steel_elastic_checks] = c.before.elastic;
        // false asks for no message; the message path is tested on its own below.
        EXPECT_EQ(reset_steel_design_options(b, false), c.changed) << c.what;
        EXPECT_EQ((std::vector<int>{b.design_flags[0], b.design_flags[1], b.design_flags[2]}),
                  (std::vector<int>{c.after.plastification, c.after.section, c.after.elastic}))
            << c.what;
    }
    // A timber beam returns 0 without its flags being set for the case, so the material is checked
    // first.
    Beam timber_beam;
    timber_beam.material = timber;
    timber_beam.section_kind = general_values;
    EXPECT_EQ(reset_steel_design_options(timber_beam, false), 0) << "only steel beams are reset";
}

// The first reset reports the beam by its number; the second finds nothing to change, returns 0
// and writes nothing more to the transcript.
TEST(SteelDesignReset, TheMessageNamesTheBeam) {
    testsupport::ScratchDir dir;
    const std::filesystem::path transcript = dir / "transcript.txt";
    setenv("PLANEFRAME_UI_TRANSCRIPT", transcript.c_str(), 1);
    Beam b;
    b.number = 12;
    b.material = steel;
    b.section_kind = rolled_profile;
    b.profile_found = 'L';
    // Plastic with limit values is what an L profile cannot take, as the first case of the table
    // shows.
    b.design_flags[steel_section_check] = kPlastic | kLimitValues;
    EXPECT_EQ(reset_steel_design_options(b, true), 1);
    EXPECT_EQ(reset_steel_design_options(b, true), 0) << "nothing left to reset, no message";
    unsetenv("PLANEFRAME_UI_TRANSCRIPT");
    const std::string text = testsupport::read_text(transcript);
    // Position 0 means the transcript begins with this message.
    EXPECT_EQ(text.find("message \"Nachweise für Stab 12:\" | \"Die geforderten Nachweise können\""), 0u) << text;
    // Searching from position 1 finds no second message, so the second call wrote none.
    EXPECT_EQ(text.find("message", 1), std::string::npos);
}

}  // namespace
