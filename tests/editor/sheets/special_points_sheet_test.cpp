// The sheet of the special design-check points under a script.

#include <gtest/gtest.h>

#include <stdexcept>

#include "editor/model/entry.h"
#include "editor/sheets/special_points_sheet.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"
#include "tests/editor/fresh_editor.h"

namespace {

using namespace editor::model;
using namespace editor::sheets;
namespace vw = platform::vemowin;

// The fixture uses its own Editor, not the shared test editor. kvx failures are turned into
// exceptions so that they stop a test. The store starts with node 7 and one point on beam 2 at
// 0.5.
struct SpecialPointsSheet : ::testing::Test {
    Editor editor;
    void SetUp() override {
        platform::kvx::set_failure_handler([](const std::string& reason) { throw std::runtime_error(reason); });
        vw::_NPIXEL_X = 1024, vw::_NPIXEL_Y = 768;
        store_special_points(editor, {7}, {2}, {0.5});
    }
    // The handler, the sheets and the script are all reset, so no leftover verb or open sheet
    // reaches a later test.
    void TearDown() override {
        platform::kvx::set_failure_handler(nullptr);
        while (vw::Prop_Sheet_Depth_() > 0) vw::Undefine_Prop_Sheet_();
        vw::load_script("");
    }
};

// New rows are appended after the stored ones. The beam 3.7 is stored as 3 and 12.9 as 12, while
// the position 1.25 is kept as given. Knoten switches to the nodes table, and OK then stores both
// tables.
TEST_F(SpecialPointsSheet, ConfirmStoresBothTablesCutToWholeNumbers) {
    vw::load_script(
        "addrow $special_points\ncell $special_points 1 0 3.7\ncell $special_points 1 1 1.25\n"
        "press Knoten\naddrow $special_nodes\ncell $special_nodes 1 0 12.9\npress OK\n");
    edit_special_points(editor);
    EXPECT_EQ(editor.special_points.nodes, (std::vector<std::int32_t>{7, 12}));
    EXPECT_EQ(editor.special_points.point_beams, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(editor.special_points.point_positions, (std::vector<double>{0.5, 1.25}));
}

// Edits made in both tables, an added point and a deleted node, are all dropped by abbrechen.
TEST_F(SpecialPointsSheet, CancelAfterEditingBothTablesKeepsTheStore) {
    vw::load_script(
        "addrow $special_points\ncell $special_points 1 0 4\npress Knoten\ndelrow $special_nodes 0\n"
        "press abbrechen\n");
    edit_special_points(editor);
    EXPECT_EQ(editor.special_points.nodes, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(editor.special_points.point_beams, (std::vector<std::int32_t>{2}));
}

}  // namespace
