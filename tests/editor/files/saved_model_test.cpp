// The saved model's body and sections: what comes back of a file, old ones included.

#include "editor/files/saved_model.h"

#include <gtest/gtest.h>

#include <cstring>

#include "editor/files/imported_store.h"
#include "editor/files/save.h"
#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/saved_model_parts.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace editor::model;
using namespace editor::files;

// Each test reads into editortest::test_editor(). read returns only the names of the parts that
// read_saved_model_text could not read.
struct SavedModel : ::testing::Test {
    // A whole saved model with two nodes, one beam and one load picture, kept as a golden file.
    static std::string simple_beam() {
        return testsupport::read_text(testsupport::golden_file("editor/simple_beam/tragXXTK.EIN"));
    }
    static std::vector<std::string> read(const std::string& text) {
        ModelText model(text);
        return read_saved_model_text(editortest::test_editor(), model).lost;
    }
};

// Each old code on the left becomes the grade on the right: 9 becomes -1, 10 becomes 0, and codes
// of 0 or below become 1.
TEST_F(SavedModel, OldTimberCodesMapOntoTodaysGrades) {
    const int cases[][2] = {{24, 14}, {10, 0}, {9, -1}, {1, 1}, {3, 3}, {4, 12},
                            {5, 13},  {6, 14}, {7, 8},  {8, 9}, {0, 1}, {-3, 1}};
    for (const auto& c : cases) {
        std::int32_t grade = c[0];
        map_old_type_code(&grade);
        EXPECT_EQ(grade, c[1]) << c[0];
    }
}

TEST_F(SavedModel, BodyWritesShortProfileNamesPaddedAndBlankEffectsAsDots) {
    Beam* b = new_beam(editortest::test_editor());
    b->number = 1;
    // Zero-filling first leaves the rest of the array empty behind the copied name, so the writer
    // sees a six-character name.
    std::memset(b->profile_name.data(), 0, b->profile_name.size());
    std::strcpy(b->profile_name.data(), "HEA200");
    LoadPicture* p = new_load_picture(editortest::test_editor());
    p->effect[0] = ' ';
    p->kind = uniform_load;
    const std::string body = write_model_body(editortest::test_editor());
    // The name is written padded to a fixed width, and the uniform load appears as kind 3 after
    // its effect.
    EXPECT_NE(body.find("\n   HEA200           1 0 0.000000 0.000000\n"), std::string::npos);
    EXPECT_NE(body.find("\n . 3 0 0 0.000000"), std::string::npos);
    EXPECT_EQ(p->effect[0], '.') << "the record takes the dot too";
}

// Sections are found by their keywords, so moving the tail of the file to its front still reads
// the same model.
TEST_F(SavedModel, ModelReadsBackWithItsSectionsInAnyOrder) {
    std::string text = simple_beam();
    // The window size section first, the body last.
    const std::size_t body_end = text.find("\n#STBBEM_OPTIONS");
    text = text.substr(body_end) + text.substr(0, body_end);
    read(text);
    EXPECT_EQ(editortest::test_editor().model_is_new, 0);
    ASSERT_EQ(editortest::test_editor().model.nodes.count(), 2);
    ASSERT_EQ(editortest::test_editor().model.beams.count(), 1);
    const Beam& b = *editortest::test_editor().model.beams.head();
    // The beam's node pointers are the first and last records of the node list.
    EXPECT_EQ(b.start_node, editortest::test_editor().model.nodes.head());
    EXPECT_EQ(b.end_node, editortest::test_editor().model.nodes.tail());
    // Code 9 of the file maps to -1, as in OldTimberCodesMapOntoTodaysGrades.
    EXPECT_EQ(b.timber_grade, -1) << "stored as 9";
    EXPECT_DOUBLE_EQ(b.emod_other, 210000);
    EXPECT_EQ(editortest::test_editor().settings.mode_index, 0);
    ASSERT_EQ(editortest::test_editor().load_model.load_pictures.count(), 1);
    EXPECT_DOUBLE_EQ(editortest::test_editor().load_model.load_pictures.head()->values[0], 5.0);
    EXPECT_EQ(editortest::test_editor().frame.last_window_size_known, 1);
    EXPECT_EQ(editortest::test_editor().frame.last_window_width, 1024);
    EXPECT_EQ(std::string(editortest::test_editor().load_model.actions.head()->name.data()), "st\x84ndige Lasten     ");
    // The load case points at the action record read from the same file.
    EXPECT_EQ(editortest::test_editor().load_model.load_cases.head()->action,
              editortest::test_editor().load_model.actions.head());
}

// Without the version line, the text from the version to the options keyword is cut away. The beam
// gets no group, the group count comes from the GROUPS section alone, and the graphics size factor
// set to 3 beforehand is reset to 1.
TEST_F(SavedModel, FileWithoutVersionLoadsWithoutSectionsAndGroupsOnTheBeams) {
    std::string text = simple_beam();
    const std::size_t version = text.find("\nV2.0");
    text = text.substr(0, version) + "\n" + text.substr(text.find("\n#STBBEM_OPTIONS"));
    // "GROUPS 0\n" is 9 characters long and is replaced by a section with one group.
    text.replace(text.find("GROUPS 0\n"), 9, "GROUPS 1\n     1 1 \xAElose               \xAF\n");
    editortest::test_editor().print_options.graphics_size_factor = 3;
    read(text);
    ASSERT_EQ(editortest::test_editor().model.beams.count(), 1);
    EXPECT_EQ(editortest::test_editor().model.beams.head()->group, nullptr);
    EXPECT_EQ(group_count(editortest::test_editor()), 1) << "the groups themselves come from their own section";
    EXPECT_EQ(editortest::test_editor().print_options.graphics_size_factor, 1.0);
}

TEST_F(SavedModel, TruncatedBodyKeepsWhatWasReadAndMissingBodyIsANewModel) {
    const std::string text = simple_beam();
    // The cut falls just before the beam record: both nodes are kept, no beam is read, and the
    // model does not count as new.
    read(text.substr(0, text.find(" 1 0 1 2 0")));
    EXPECT_EQ(editortest::test_editor().model.nodes.count(), 2);
    EXPECT_EQ(editortest::test_editor().model.beams.count(), 0);
    EXPECT_EQ(editortest::test_editor().model_is_new, 0);
    editortest::renew_editor();
    // A text without the body gives a new model with one default action and mode index -1.
    read("\nGROUPS 0\n");
    EXPECT_EQ(editortest::test_editor().model_is_new, 1);
    EXPECT_EQ(count_actions(editortest::test_editor()), 1) << "the default action";
    EXPECT_EQ(editortest::test_editor().settings.mode_index, -1);
}

// Damaged copies of a whole file: each names every part that could not be read: the body's part
// where its reading ended with the rest of the body, a section that could not be read whole,
// and the sections a cut file no longer has. What came before the damage is kept and the
// sections behind the body are read all the same.
TEST_F(SavedModel, DamagedFileNamesWhatCouldNotBeReadAndKeepsWhatCameBefore) {
    const std::string whole = simple_beam();
    // Each damaged text comes from the whole one by a single replacement or a cut, so every case
    // differs from the whole file in one place.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = whole;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    auto cut_before = [&](const std::string& at) { return whole.substr(0, whole.find(at)); };
    using Parts = std::vector<std::string>;
    const Parts rest_of_body = editortest::saved_model_parts_from("die Systemangaben mit dem Berechnungsmodus",
                                                                  "die Bemessungsparameter der Stäbe");
    const Parts sections = editortest::saved_model_parts_from("die Bemessungsparameter der Stäbe");
    auto parts = [](std::initializer_list<Parts> lists) {
        Parts out;
        for (const Parts& l : lists) out.insert(out.end(), l.begin(), l.end());
        return out;
    };
    // A failure in one body part loses that part and every later one, so each list is the next
    // list with its own name in front.
    const Parts from_settings = parts({rest_of_body});
    const Parts from_load_pictures = parts({{"die Lastbilder"}, rest_of_body});
    const Parts from_beams = parts({{"die Stäbe"}, from_load_pictures});
    const Parts from_nodes = parts({{"die Knoten"}, from_beams});
    struct Case {
        const char* name;
        std::string text;
        Parts lost;
        // nodes, beams and load_pictures are the counts kept. is_new is 1 in the two cases where
        // no body keyword is found.
        int nodes, beams, load_pictures, is_new;
    } cases[] = {
        {"whole", whole, {}, 2, 1, 1, 0},
        {"node count too large", replaced("DRAKO\n2\n", "DRAKO\n99999\n"), from_nodes, 0, 0, 0, 0},
        {"negative node count", replaced("DRAKO\n2\n", "DRAKO\n-2\n"), from_nodes, 0, 0, 0, 0},
        {"a coordinate not a number", replaced(" 2 5.000000 0.000000", " 2 nan 0.000000"), from_nodes, 1, 0, 0, 0},
        {"an infinite coordinate", replaced(" 2 5.000000 0.000000", " 2 5.000000 -inf"), from_nodes, 1, 0, 0, 0},
        {"beam count too large", replaced("\n1\n 1 0 1 2 0", "\n2147483647\n 1 0 1 2 0"), from_beams, 2, 0, 0, 0},
        {"an infinite section value", replaced("210000.000000", "infinity"), from_beams, 2, 1, 0, 0},
        {"cut inside the beam", cut_before("   0 8 1 1 1"), parts({from_beams, sections}), 2, 1, 0, 0},
        {"garbage in a load picture", replaced(" G 3 1 1 5.0", " G 3 x 1 5.0"), from_load_pictures, 2, 1, 1, 0},
        {"cut before the star", cut_before(" *\n"), parts({from_load_pictures, sections}), 2, 1, 1, 0},
        {"cut in the settings", cut_before(" 0.000100 0.010000"), parts({from_settings, sections}), 2, 1, 1, 0},
        {"garbage in the beam tails", replaced(" 1 1 1.000000\n", " 1 ? 1.000000\n"),
         Parts(from_settings.begin() + 1, from_settings.end()), 2, 1, 1, 0},
        {"cut in the references", cut_before("\n#STBBEM_OPTIONS").substr(0, whole.find("V2.0") + 6),
         parts({{"die Querschnitts- und Gruppennummern der Stäbe"}, sections}), 2, 1, 1, 0},
        {"a concrete option out of its range",
         replaced("\n#STBBEM_OPTIONS\n 0 1 2 1 0 0 1 0", "\n#STBBEM_OPTIONS\n 0 1 2 1 0 0 1 2147483647"),
         {"die Bemessungsparameter der Stäbe"},
         2,
         1,
         1,
         0},
        {"cut in the window size", whole.substr(0, whole.find("LASTWINSIZE") + 17), {"die Fenstergröße"}, 2, 1, 1, 0},
        {"keyword of the body damaged", replaced("\nDRAKO\n", "\nDRAK0\n"), {"der Abschnitt DRAKO"}, 0, 0, 0, 1},
        {"empty", "", {"der Abschnitt DRAKO"}, 0, 0, 0, 1},
        // A mode index with no bit of the mode masks (found by fuzzing: an undefined shift).
        {"mode index too large", replaced("\n 0\n 0   0 0 0 0 0 0\n", "\n 387\n 0   0 0 0 0 0 0\n"), {}, 2, 1, 1, 0},
    };
    for (const Case& c : cases) {
        // Each case reads into a freshly renewed editor. The cut cases also lose the sections
        // list, and the beam-tails case loses the settings list without its first name.
        editortest::renew_editor();
        EXPECT_EQ(read(c.text), c.lost) << c.name;
        EXPECT_EQ(editortest::test_editor().model.nodes.count(), c.nodes) << c.name;
        EXPECT_EQ(editortest::test_editor().model.beams.count(), c.beams) << c.name;
        EXPECT_EQ(editortest::test_editor().load_model.load_pictures.count(), c.load_pictures) << c.name;
        EXPECT_EQ(editortest::test_editor().model_is_new, c.is_new) << c.name;
    }
    // The beam whose option is out of its range keeps the options it had.
    editortest::renew_editor();
    // The out-of-range value 2147483647 is not taken, so index 7 keeps its 0.
    read(replaced("\n#STBBEM_OPTIONS\n 0 1 2 1 0 0 1 0", "\n#STBBEM_OPTIONS\n 0 1 2 1 0 0 1 2147483647"));
    ASSERT_EQ(editortest::test_editor().model.beams.count(), 1);
    EXPECT_EQ(editortest::test_editor().model.beams.head()->design_int_options[7], 0);
}

TEST_F(SavedModel, DamagedFileIsKeptUnderTheFirstFreeName) {
    testsupport::ScratchDir dir;
    const std::string model = (dir / "tragXXTK.EIN").string();
    EXPECT_EQ(damaged_copy_name(model), model + ".DEFEKT");
    testsupport::write_text(dir / "tragXXTK.EIN.DEFEKT", "earlier");
    testsupport::write_text(dir / "tragXXTK.EIN.DEFEKT2", "earlier");
    EXPECT_EQ(damaged_copy_name(model), model + ".DEFEKT3");
}

// Values the editor does not use are written and read back unchanged, except flags[0], which comes
// back as 0. The mode index 2 also survives the round trip.
TEST_F(SavedModel, PassThroughValuesComeBackUnchangedButTheFirstFlag) {
    editortest::test_editor().pass_through.ints_b[7] = 8;
    editortest::test_editor().pass_through.flags = {5, 1, 2, 3, 4, 5, 6};
    editortest::test_editor().pass_through.table[97] = {3, 0.5};
    editortest::test_editor().settings.mode_index = 2;
    Node* n = new_node(editortest::test_editor());
    n->number = 1;
    const std::string written = saved_model_text(editortest::test_editor());
    editortest::renew_editor();  // the text is read into an editor of its own
    read(written);
    EXPECT_EQ(editortest::test_editor().pass_through.ints_b[7], 8);
    EXPECT_EQ(editortest::test_editor().pass_through.flags, (std::array<std::int32_t, 7>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(editortest::test_editor().pass_through.table[97].i, 3);
    EXPECT_EQ(editortest::test_editor().settings.mode_index, 2);
}

}  // namespace
