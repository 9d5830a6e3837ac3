// The pick index after the sheets that change the model or the view: every object drawn holds
// exactly one item, and no item names an object that is gone.

#include <gtest/gtest.h>

#include <map>

#include "editor/core/entry.h"
#include "editor/sections/chooser.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/sections/section_session.h"

namespace {

using namespace editor::core;
using sectionstest::SectionSession;

struct PickIndex : SectionSession {
    void SetUp() override {
        SectionSession::SetUp();
        register_node_pick(editortest::test_editor());
        set_drawing_area(21, 61, 882, 725);
        init_viewport_stack();
        Node* a = node(1, 0, 0);
        Node* b = node(2, 5, 0);
        Node* c = node(3, 5, -3);
        beam(1, a, b);
        beam(2, b, c);
        compute_model_extents();
        zoom_to_fit();
    }
    static Node* node(int number, double x, double z) {
        Node* n = new_node();
        n->number = number, n->x = x, n->z = z;
        return n;
    }
    Beam* beam(int number, Node* a, Node* b) {
        Beam* r = new_beam(number);
        r->start_node = a, r->end_node = b;
        r->start_node_number = a->number, r->end_node_number = b->number;
        return r;
    }

    // Items per object over the whole tree.
    static void count(const PickNode* n, std::map<const void*, int>& items) {
        if (!n) return;
        for (const PickItem* i = n->items; i; i = i->next) ++items[i->object];
        count(n->low, items);
        count(n->high, items);
    }
    // Every node and beam of the model once, and nothing else.
    static void expect_each_object_once(const char* after) {
        std::map<const void*, int> items;
        count(pick_root(), items);
        std::map<const void*, int> expected;
        for (const Node& n : nodes()) expected[&n] = 1;
        for (const Beam& b : beams()) expected[&b] = 1;
        EXPECT_EQ(items, expected) << "after " << after;
    }
};

TEST_F(PickIndex, EveryObjectHoldsOneItemAfterEachSheet) {
    expect_each_object_once("the first drawing");
    save_component(editortest::test_editor());
    expect_each_object_once("the save");

    select(beams().head());
    run("press OK\n", [] { edit_hinges(editortest::test_editor()); });
    expect_each_object_once("the hinge sheet");

    run("press Ende\n", [] { edit_node_double_click(editortest::test_editor(), nodes().head()); });
    expect_each_object_once("the node sheet");
    run("press Ende\n", [] { edit_beam_double_click(editortest::test_editor(), beams().head()); });
    expect_each_object_once("the beam sheet");

    // With section heights shown the chooser of several beams redraws the view.
    ed.display.show_section_heights = 1;
    select(beams().head()->next);
    run("press OK\n", editor::sections::choose_cross_section);
    expect_each_object_once("the section chooser");

    run("answer yes\n", reload_saved_model);
    EXPECT_EQ(nodes().count(), 3);
    EXPECT_EQ(selection_counts().total(), 0);
    expect_each_object_once("the reload");
}

// Deleting a beam after a save leaves no item of it: a click on its place selects nothing.
TEST_F(PickIndex, ABeamDeletedAfterASaveCannotBeClicked) {
    save_component(editortest::test_editor());
    int ax = 0, ay = 0, bx = 0, by = 0;
    world_to_screen(0, 0, &ax, &ay);
    world_to_screen(5, 0, &bx, &by);
    discard_beam(beams().head(), true);
    push_viewport(kDrawingArea);
    pick_at((ax + bx) / 2, ay);
    pop_viewport();
    EXPECT_EQ(selection_counts().total(), 0);
}

}  // namespace
