// The desktop symbol of the component that a save writes: the model drawn into two rasters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/files/save.h"
#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"

namespace {

using namespace editor::model;
using namespace editor::files;

std::string words(const std::vector<std::string>& rows) {
    std::string out;
    for (const auto& r : rows) out += r;
    return out;
}

TEST(ComponentSymbol, BeamAndNodesOnAVerticalLineFillColumn32) {
    Node* a = new_node(editortest::test_editor());
    a->number = 1;
    Node* b = new_node(editortest::test_editor());
    b->number = 2;
    b->z = 12;
    Beam* beam = new_beam(editortest::test_editor());
    beam->start_node_number = 1;
    beam->end_node_number = 2;
    Beam* dangling = new_beam(editortest::test_editor());
    dangling->start_node_number = 1;
    dangling->end_node_number = 9;  // no such node: left out
    const auto text = component_symbol_text(editortest::test_editor());
    ASSERT_TRUE(text);
    std::vector<std::string> beam_rows(64, "0 0 0 0 "), node_rows(64, "0 0 0 0 ");
    for (int r = 8; r <= 56; ++r) beam_rows[r] = "0 0 80 0 ";
    node_rows[8] = node_rows[56] = "0 0 80 0 ";
    EXPECT_EQ(*text, "12\n" + words(beam_rows) + "\n 0\n" + words(node_rows));

    // One node: no scale, both rasters empty, the file is still written.
    editortest::test_editor().model.beams.clear();
    free_node(editortest::test_editor(), b);
    const std::string empty = words(std::vector<std::string>(64, "0 0 0 0 "));
    EXPECT_EQ(component_symbol_text(editortest::test_editor()), "12\n" + empty + "\n 0\n" + empty);
    editortest::test_editor().model.nodes.clear();
    EXPECT_FALSE(component_symbol_text(editortest::test_editor()));
}

}  // namespace
