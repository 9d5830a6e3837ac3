// The load-picture tables under scripts: what a line becomes as a record (numbers, effect
// letters, imperfection numbers, the sign rule), which empty lines are dropped, and what the
// register sheet does differently.

#include "editor/loads/load_picture_tables.h"
#include "tests/editor/fresh_editor.h"

#include <sstream>

#include "editor/model/entry.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
namespace loads = editor::loads;
namespace vw = platform::vemowin;
using editortest::TranscriptCapture;
using editortest::ViewScene;

struct LoadPictureTables : ViewScene {
    void SetUp() override {
        ViewScene::SetUp();
        beam(1, node(1, 0, 0), node(2, 5, 0));
        beam(2, node(3, 5, 4), node(4, 0, 4));  // from right to left
        show();
    }
    struct Record {
        int kind, object, load_case;
        char effect;
        std::array<double, 4> values;
        bool operator==(const Record&) const = default;
    };
    static std::vector<Record> records() {
        std::vector<Record> out;
        for (const LoadPicture& p : editortest::test_editor().load_model.load_pictures)
            out.push_back({p.kind, p.object, p.load_case, p.effect[0], p.values});
        return out;
    }
};

TEST_F(LoadPictureTables, AnUnchangedTableRebuildsTheSameRecordsAtTheTail) {
    load(point_load, 1, {2, 10}, 'W', 3);
    load(uniform_load, 1, {4}, 'G', 1);
    load(point_load, 2, {1, -5}, 'S', 2);
    vw::load_script("press bestätigen\n");
    loads::edit_load_table(editortest::test_editor(), point_load);
    EXPECT_EQ(records(), (std::vector<Record>{{uniform_load, 1, 1, 'G', {4, 0, 0, 0}},
                                              {point_load, 1, 3, 'W', {2, 10, 0, 0}},
                                              {point_load, 2, 2, 'S', {1, -5, 0, 0}}}));
}

TEST_F(LoadPictureTables, TheLinesOfAPerKindTableBecomeTheseRecords) {
    const struct {
        const char* what;
        const char* cells;  // beam, case, R, a, P
        Record record;
    } cases[] = {
        {"lower-case s", "2 1 s 1 4", {point_load, 2, 1, 'S', {1, -4, 0, 0}}},
        {"an x stays", "1 1 x 1 4", {point_load, 1, 1, 'X', {1, 4, 0, 0}}},
        {"an empty letter is G", "1 1 \"\" 1 4", {point_load, 1, 1, 'G', {1, 4, 0, 0}}},
        {"numbers truncated", "3.9 -1.5 G 0 1", {point_load, 3, -1, 'G', {0, 1, 0, 0}}},
    };
    for (const auto& c : cases) {
        editortest::test_editor().load_model.load_pictures.clear();
        std::istringstream cells(c.cells);
        std::string script = "addrow $loads\n", cell;
        for (int column = 0; cells >> cell; ++column)
            script += "cell $loads 0 " + std::to_string(column) + " " + cell + "\n";
        vw::load_script(script + "press bestätigen\n");
        loads::edit_point_load_table(editortest::test_editor());
        EXPECT_EQ(records(), std::vector<Record>{c.record}) << c.what;
    }
}

TEST_F(LoadPictureTables, ASnowTriangleOnARightToLeftBeamShowsItsShownValueAndKeepsTheStoredOne) {
    load(triangle_rising, 2, {-5}, 'S');
    TranscriptCapture transcript;
    vw::load_script("press bestätigen\n");
    loads::edit_line_load_table(editortest::test_editor(), triangle_rising);
    EXPECT_TRUE(transcript.has("\"   5.000\""));
    EXPECT_DOUBLE_EQ(editortest::test_editor().load_model.load_pictures.head()->values[0], -5);
}

TEST_F(LoadPictureTables, OnlyATrailingEmptyLineIsDropped) {
    vw::load_script(
        "addrow $loads\ncell $loads 0 0 1\ncell $loads 0 1 1\ncell $loads 0 2 3\naddrow $loads\naddrow $loads\n"
        "cell $loads 2 0 2\ncell $loads 2 1 1\naddrow $loads\npress bestätigen\n");
    loads::edit_self_weight_table(editortest::test_editor(), self_weight);
    EXPECT_EQ(records(), (std::vector<Record>{{self_weight, 1, 1, 'G', {3, 0, 0, 0}},
                                              {self_weight, 0, 0, 'G', {0, 0, 0, 0}},
                                              {self_weight, 2, 1, 'G', {0, 0, 0, 0}}}));
}

TEST_F(LoadPictureTables, ImperfectionKindsAreNumberedByTheirImperfection) {
    TranscriptCapture transcript;
    vw::load_script("addrow $loads\ncell $loads 0 0 1\ncell $loads 0 1 2\ncell $loads 0 2 0.5\npress bestätigen\n");
    loads::edit_self_weight_table(editortest::test_editor(), inclination);
    ASSERT_EQ(editortest::test_editor().load_model.load_pictures.count(), 1);
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.head()->load_case, 1002);
    vw::load_script("press abbrechen\n");
    loads::edit_self_weight_table(editortest::test_editor(), inclination);
    EXPECT_TRUE(transcript.has("row id 1: \"   1\" \"   2\" \"   0.500\""));
}

TEST_F(LoadPictureTables, TheRegisterKnowsThreeLettersAndDropsThePreCurvaturesReferenceLength) {
    load(pre_curvature, 1, {12, 6}, 'G', 1001);
    load(uniform_load, 1, {2}, 'W');
    const std::vector<Record> before = records();
    vw::load_script("press #4\ncell $tab4 0 2 \"\"\npress abbrechen\n");
    loads::edit_all_load_pictures(editortest::test_editor());
    EXPECT_EQ(records(), before) << "cancel keeps everything";

    vw::load_script("press bestätigen\n");
    loads::edit_precurvature_table(editortest::test_editor());
    EXPECT_DOUBLE_EQ(editortest::test_editor().load_model.load_pictures.tail()->values[1], 6)
        << "the per-kind table keeps it";

    // Tab 4 holds the uniform loads (LF, Stab, R, q).
    vw::load_script(
        "press #4\ncell $tab4 0 2 x\naddrow $tab4\ncell $tab4 1 0 1\ncell $tab4 1 1 2\ncell $tab4 1 2 \"\"\n"
        "addrow $tab4\ncell $tab4 2 0 1\ncell $tab4 2 1 1\ncell $tab4 2 2 w\naddrow $tab4\npress OK\n");
    loads::edit_all_load_pictures(editortest::test_editor());
    EXPECT_EQ(records(), (std::vector<Record>{{uniform_load, 1, 1, 'G', {2, 0, 0, 0}},
                                              {uniform_load, 2, 1, 'G', {0, 0, 0, 0}},
                                              {uniform_load, 1, 1, 'W', {0, 0, 0, 0}},
                                              {pre_curvature, 1, 1001, 'G', {12, 0, 0, 0}}}));
}

}  // namespace
