// Load pictures: the sign rule of snow-like loads, the chapter of the calculation input and the
// delete operations.

#include "editor/files/load_model_files.h"
#include "editor/model/entry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/entry.h"
#include "tests/editor/fresh_editor.h"

namespace {

using namespace editor::model;
using namespace editor::files;

// The helpers add nodes, beams and load pictures to editortest::test_editor() and cut single
// blocks out of a written chapter. The fixture itself holds no state.
struct LoadPictures : ::testing::Test {
    // Beam 1 from x = x_start to x = x_end.
    static void beam_from(double x_start, double x_end, double z_end = 0) {
        // Nodes 1 and 2 sit at the given x values, and beam 1 joins them. Only the end node gets a
        // z, so beam_from(5, 0, 3) runs from larger to smaller x and rises by 3, while
        // beam_from(2, 2, 3) is vertical.
        Node* a = new_node(editortest::test_editor());
        a->number = 1;
        a->x = x_start;
        Node* e = new_node(editortest::test_editor());
        e->number = 2;
        e->x = x_end;
        e->z = z_end;
        Beam* b = new_beam(editortest::test_editor());
        b->number = 1;
        b->start_node = a;
        b->end_node = e;
    }
    // Only the first effect character is set. Object 1 and load case 1 match the beam that
    // beam_from makes, and the record is returned so it can be checked after the call under test.
    static LoadPicture* picture(int kind, char effect, std::array<double, 4> values, int object = 1, int lc = 1) {
        LoadPicture* p = new_load_picture(editortest::test_editor());
        p->kind = kind;
        p->effect[0] = effect;
        p->object = object;
        p->load_case = lc;
        p->values = values;
        return p;
    }
    // Returns the block from its cp850 title through the newline before the next count line, which
    // is the next " / " after the title. Record lines end in "/\n", so they never match. For the
    // last block no " / " follows, and the rest of the chapter is returned.
    static std::string block(const std::string& chapter, const char* title) {
        const std::size_t at = chapter.find(common::cp850(title));
        const std::size_t end = chapter.find(" / ", at);
        return chapter.substr(at, end == std::string::npos ? std::string::npos : chapter.rfind('\n', end) - at + 1);
    }
};

// Even an empty model writes every block with a count of 0, in this fixed order, after a leading
// newline and the LOADPICTURES keyword.
TEST_F(LoadPictures, ModelWithoutLoadPicturesWritesTenEmptyBlocks) {
    EXPECT_EQ(write_load_pictures(editortest::test_editor()),
              common::cp850("\nLOADPICTURES\n 0 / Knotenlasten\n 0 / Stabeinzellasten\n"
                            " 0 / Stabeinzelmomente\n 0 / Dreieckslast (rechts)\n"
                            " 0 / Dreieckslast (links)\n 0 / Gleichstreckenlast\n"
                            " 0 / Trapezlast\n 0 / Eigengewicht\n 0 / Temperatur\n"
                            " 0 / Stützensenkungen\n"));
}

TEST_F(LoadPictures, SnowLoadsOnRightToLeftBeamsAreStoredWithTheOppositeSign) {
    struct Case {
        const char* name;
        double x_start, x_end;
        int kind;
        char effect;
        int flipped_value;  // -1: never flipped
    };
    // The flipped index depends on the kind: 1 for a point load, 0 for a uniform load, and 1 and 3
    // for a trapezoid. Only snow ('S') loads on a beam running from larger to smaller x are
    // flipped, and never a moment.
    const Case cases[] = {
        {"point load S right to left", 5, 0, point_load, 'S', 1},
        {"uniform S right to left", 5, 0, uniform_load, 'S', 0},
        {"trapezoid S right to left", 5, 0, trapezoid_load, 'S', 1},
        {"point load S left to right", 0, 5, point_load, 'S', -1},
        {"vertical beam", 2, 2, uniform_load, 'S', -1},
        {"G load", 5, 0, uniform_load, 'G', -1},
        {"W load", 5, 0, uniform_load, 'W', -1},
        {"moment is no snow load", 5, 0, point_moment, 'S', -1},
    };
    for (const Case& c : cases) {
        // Every beam rises by 3, so the vertical case differs from the others only by its equal x
        // values.
        beam_from(c.x_start, c.x_end, 3);
        LoadPicture* p = picture(c.kind, c.effect, {1, 2, 3, 4});
        flip_snow_load_direction(editortest::test_editor(), *p);
        std::array<double, 4> expected = {1, 2, 3, 4};
        if (c.flipped_value >= 0) expected[static_cast<std::size_t>(c.flipped_value)] *= -1;
        // For the trapezoid this gives {1, -2, 3, -4}; for the uniform load it gives {-1, 2, 3,
        // 4}.
        if (c.kind == trapezoid_load && c.flipped_value >= 0) expected[3] *= -1;
        EXPECT_EQ(p->values, expected) << c.name;
        flip_snow_load_direction(editortest::test_editor(), *p);
        EXPECT_EQ(p->values, (std::array<double, 4>{1, 2, 3, 4})) << c.name << ": the flip is its own inverse";
        // Each case builds node, beam and picture number 1 again, so the editor is renewed before
        // the next one.
        editortest::renew_editor();
    }
}

TEST_F(LoadPictures, PointLoadsAreWrittenWithTheShownSignOtherKindsWithTheStoredOne) {
    beam_from(5, 0);
    // Shown as P = 10 and q = 4 in their sheets: stored as -10 and -4.
    LoadPicture* point = picture(point_load, 'S', {1.5, 10, 0, 0});
    LoadPicture* uniform = picture(uniform_load, 'S', {4, 0, 0, 0});
    flip_snow_load_direction(editortest::test_editor(), *point);
    flip_snow_load_direction(editortest::test_editor(), *uniform);
    ASSERT_EQ(point->values[1], -10);
    ASSERT_EQ(uniform->values[0], -4);
    const std::string chapter = write_load_pictures(editortest::test_editor());
    // The point load's second value is written as the shown 10, while the uniform load is written
    // with the stored -4.
    EXPECT_EQ(block(chapter, "Stabeinzellasten"), "Stabeinzellasten\n 1 1 'S' 1.500000 10.000000 /\n");
    EXPECT_EQ(block(chapter, "Gleichstreckenlast"), "Gleichstreckenlast\n 1 1 'S' -4.000000 /\n");
    EXPECT_EQ(point->values[1], -10) << "still stored with the opposite sign after the writing";
}

// A record is left out of the chapter when the values its kind writes are all zero, and the
// inclination of load case 1001 does not appear in it. The list still keeps every record.
TEST_F(LoadPictures, RecordsWithoutAWrittenValueAreKeptButNotWritten) {
    picture(point_load, 'G', {2.0, 0, 0, 0});     // a is non-zero: written
    picture(triangle_rising, 'G', {0, 7, 7, 7});  // q is 0, the unused values do not count
    // Negative zeros count as zero, so this node load on node 4 is not written.
    picture(node_load, 'G', {-0.0, 0, -0.0, 0}, 4);
    picture(inclination, 'G', {0.5, 0, 0, 0}, 1, 1001);  // written with the imperfections
    picture(support_settlement, 'G', {0, 0, 1.5, 0}, 3, 2);
    const std::string chapter = write_load_pictures(editortest::test_editor());
    EXPECT_EQ(block(chapter, "Stabeinzellasten"), "Stabeinzellasten\n 1 1 'G' 2.000000 0.000000 /\n");
    EXPECT_EQ(block(chapter, "Dreieckslast (rechts)"), "Dreieckslast (rechts)\n");
    EXPECT_EQ(block(chapter, "Knotenlasten"), "Knotenlasten\n");
    // The settlement record starts with load case 2 and then object 3, writes the first three
    // values and has no effect letter.
    EXPECT_NE(chapter.find(" 1 / " + common::cp850("Stützensenkungen") + "\n 2 3 0.000000 0.000000 1.500000 /\n"),
              std::string::npos);
    EXPECT_EQ(chapter.find("0.500000"), std::string::npos);
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.count(), 5);
}

// After load case 1003 goes, three records remain. The deletes below then remove one kind of
// object or one load case at a time.
TEST_F(LoadPictures, DeletingKeepsWhatBelongsToOtherCasesAndObjects) {
    picture(uniform_load, 'G', {1, 0, 0, 0}, 7, 3);
    picture(inclination, 'G', {1, 0, 0, 0}, 7, 1003);
    picture(node_load, 'G', {1, 0, 0, 0}, 7, 3);
    picture(uniform_load, 'G', {1, 0, 0, 0}, 8, 4);
    delete_load_case_load_pictures(editortest::test_editor(), 1003);
    ASSERT_EQ(editortest::test_editor().load_model.load_pictures.count(), 3);
    // Beam 7's uniform load goes, while the node load whose object is also 7 stays.
    delete_beam_load_pictures(editortest::test_editor(), 7);
    ASSERT_EQ(editortest::test_editor().load_model.load_pictures.count(), 2);
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.head()->kind, node_load);
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.tail()->object, 8);
    // Node 7's load goes, leaving no record of load case 3, so the last delete changes nothing and
    // only the load on object 8 in load case 4 remains.
    delete_node_load_pictures(editortest::test_editor(), 7);
    delete_load_case_load_pictures(editortest::test_editor(), 3);
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.count(), 1);
}

}  // namespace
