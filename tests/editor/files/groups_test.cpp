// Beam groups in the calculation input and in the saved model; the display flags' section.

#include "editor/files/group_files.h"
#include "editor/model/entry.h"

#include <gtest/gtest.h>

#include "editor/files/model_text.h"
#include "editor/files/settings_files.h"
#include "tests/editor/fresh_editor.h"

namespace {

using namespace editor::model;
using namespace editor::files;

struct Groups : ::testing::Test {
    // Keeps member_count in step with the group that the test assigns. A null group leaves the
    // beam ungrouped.
    static Beam* beam(int number, BeamGroup* group) {
        Beam* b = new_beam(editortest::test_editor());
        b->number = number;
        b->group = group;
        if (group) ++group->member_count;
        return b;
    }
    static BeamGroup* group(const char* name, int kind) {
        BeamGroup* g = new_group(editortest::test_editor());
        // Writes the name left-aligned and space-padded to 19 characters into the fixed buffer.
        std::snprintf(g->name.data(), g->name.size(), "%-19s", name);
        g->kind = kind;
        return g;
    }
};

// Loose members are written in list order (3 before 1), while chain members follow chain_beams (4,
// 5). The apostrophe is written as a back quote, and the leading spaces of "  Zug" are dropped.
// The quote is also replaced in the model itself.
TEST_F(Groups, ChapterListsLooseMembersInBeamOrderAndChainsInChainOrder) {
    BeamGroup* loose = group("Riegel's", loose_group);
    BeamGroup* chain = group("  Zug", beam_chain);
    Beam* b5 = beam(5, chain);
    beam(3, loose);
    Beam* b4 = beam(4, chain);
    beam(1, loose);
    chain->chain_beams = {b4, b5};
    EXPECT_EQ(write_groups(editortest::test_editor()),
              "\nGROUPS\n2 /\n 1 2 1 'Riegel`s' /\n 3 /\n 1 /\n 2 2 2 'Zug' /\n 4 /\n 5 /\n");
    EXPECT_EQ(std::string(loose->name.data()), "Riegel`s           ") << "the back quote stays in the model";
}

TEST_F(Groups, SavedGroupsReadBackAndUnmatchedChainsBecomeLooseGroups) {
    BeamGroup* loose = group("lose", loose_group);
    BeamGroup* kept = group("Stabzug", beam_chain);
    BeamGroup* wrong_count = group("zu kurz", beam_chain);
    BeamGroup* missing_beam = group("ohne Stab", beam_chain);
    BeamGroup* unbuilt = group("ungebaut", beam_chain);
    // Numbers the groups 1 to 5 in creation order; the read-back below looks them up by these
    // numbers.
    renumber_groups(editortest::test_editor());
    beam(1, loose);
    Beam* b2 = beam(2, kept);
    Beam* b3 = beam(3, kept);
    Beam* b4 = beam(4, wrong_count);
    Beam* b6 = beam(6, missing_beam);
    beam(7, unbuilt);
    kept->chain_beams = {b3, b2};
    wrong_count->chain_beams = {b4};
    missing_beam->chain_beams = {b6};
    std::string saved = write_groups_saved(editortest::test_editor());
    EXPECT_EQ(saved.substr(0, saved.find('\n', 30) + 1),
              "\nGROUPS 5\n     1 1 " + delimited("lose               ") + "\n");
    // Only chains with beams in chain_beams are listed, each as a negative count followed by beam
    // numbers, and the list ends with 0. "ungebaut" has an empty chain and does not appear.
    EXPECT_NE(saved.find("\nSPECIALGROUPS\n   -2    3 2 \n   -1    4 \n   -1    6 \n    0\n"), std::string::npos);

    // The chain of "zu kurz" names one beam more than it has; "ohne Stab" a beam that is gone.
    const std::size_t at = saved.find("   -1    4 \n");
    // Both strings are 12 characters long. The entry for "zu kurz" now claims two beams, while the
    // group has one member.
    saved.replace(at, 12, "   -2    4 2 \n");
    // Removing beam 6 leaves the chain of "ohne Stab" naming a beam that no longer exists.
    editortest::test_editor().model.beams.remove(b6);
    delete_all_groups(editortest::test_editor());
    ModelText text(saved);
    read_groups(editortest::test_editor(), text);
    ASSERT_EQ(group_count(editortest::test_editor()), 5);
    // Rebuilds membership by beam number: 1 goes to group 1, 2 and 3 to group 2, 4 to group 3, and
    // 7 to group 5. This runs before the special groups are read, which check chains against these
    // members.
    for (Beam& b : editortest::test_editor().model.beams) {
        b.group = find_group(editortest::test_editor(), b.number == 1 ? 1 : b.number <= 3 ? 2 : b.number == 4 ? 3 : 5);
        ++b.group->member_count;
    }
    find_group(editortest::test_editor(), 4)->member_count = 1;  // its beam 6 was read by the body and has gone since
    read_special_groups(editortest::test_editor(), text);
    // Only "Stabzug" stays a chain, in its saved order 3, 2. The mismatched, missing-beam, unbuilt
    // and loose groups all end as loose groups with empty chains.
    EXPECT_EQ(find_group(editortest::test_editor(), 2)->kind, beam_chain);
    EXPECT_EQ(find_group(editortest::test_editor(), 2)->chain_beams, (std::vector<Beam*>{b3, b2}));
    EXPECT_EQ(std::string(find_group(editortest::test_editor(), 2)->name.data()), "Stabzug            ");
    for (int number : {1, 3, 4, 5}) {
        EXPECT_EQ(find_group(editortest::test_editor(), number)->kind, loose_group) << number;
        EXPECT_TRUE(find_group(editortest::test_editor(), number)->chain_beams.empty()) << number;
    }
}

// Six flags are written on one line. Text without a GRAFICPROPS section leaves show_node_numbers
// at 0. A present section is read up to the next section name, and writing it again gives the same
// six values.
TEST_F(Groups, DisplayFlagsKeepTheirValuesWithoutTheirSection) {
    EXPECT_EQ(write_graphic_props(editortest::test_editor()), "\nGRAFICPROPS\n 1 1 1 1 0 1");
    ModelText without("DRAKO\n 0\n");
    editortest::test_editor().display.show_node_numbers = 0;
    read_graphic_props(editortest::test_editor(), without);
    EXPECT_EQ(editortest::test_editor().display.show_node_numbers, 0);
    ModelText with("x\nGRAFICPROPS\n 1 0 0 1 1 0\nLASTWINSIZE\n");
    read_graphic_props(editortest::test_editor(), with);
    EXPECT_EQ(write_graphic_props(editortest::test_editor()), "\nGRAFICPROPS\n 1 0 0 1 1 0");
}

}  // namespace
