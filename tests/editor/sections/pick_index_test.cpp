// The pick index after the sheets that change the model or the view: every object drawn holds
// exactly one item, and no item names an object that is gone.

#include <gtest/gtest.h>

#include <map>

#include "editor/core/entry.h"
#include "editor/model/entry.h"
#include "editor/sections/chooser.h"
#include "editor/sheets/entry.h"
#include "editor/view/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/sections/section_session.h"

namespace {

using namespace editor::model;
using namespace editor::view;
using namespace editor::sheets;
using namespace editor::core;
using sectionstest::SectionSession;

struct PickIndex : SectionSession {
    void SetUp() override {
        SectionSession::SetUp();
        register_node_pick(ed);
        set_drawing_area(ed, 21, 61, 882, 725);
        init_viewport_stack(ed);
        Node* a = node(1, 0, 0);
        Node* b = node(2, 5, 0);
        Node* c = node(3, 5, -3);
        beam(1, a, b);
        beam(2, b, c);
        compute_model_extents(ed);
        zoom_to_fit(ed);
    }
    Node* node(int number, double x, double z) {
        Node* n = new_node(ed);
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
    void expect_each_object_once(const char* after) {
        std::map<const void*, int> items;
        count(pick_root(ed), items);
        std::map<const void*, int> expected;
        for (const Node& n : ed.model.nodes) expected[&n] = 1;
        for (const Beam& b : ed.model.beams) expected[&b] = 1;
        EXPECT_EQ(items, expected) << "after " << after;
    }
};

TEST_F(PickIndex, EveryObjectHoldsOneItemAfterEachSheet) {
    expect_each_object_once("the first drawing");
    save_component(ed);
    expect_each_object_once("the save");

    select(ed.model.beams.head());
    run("press OK\n", [this] { edit_hinges(ed); });
    expect_each_object_once("the hinge sheet");

    run("press Ende\n", [this] { edit_node_double_click(ed, ed.model.nodes.head()); });
    expect_each_object_once("the node sheet");
    run("press Ende\n", [this] { edit_beam_double_click(ed, ed.model.beams.head()); });
    expect_each_object_once("the beam sheet");

    // With section heights shown the chooser of several beams redraws the view.
    ed.display.show_section_heights = 1;
    select(ed.model.beams.head()->next);
    run("press OK\n", editor::sections::choose_cross_section);
    expect_each_object_once("the section chooser");

    run("answer yes\n", reload_saved_model);
    EXPECT_EQ(ed.model.nodes.count(), 3);
    EXPECT_EQ(ed.selection_counts.total(), 0);
    expect_each_object_once("the reload");
}

// Deleting a beam after a save leaves no item of it: a click on its place selects nothing.
TEST_F(PickIndex, ABeamDeletedAfterASaveCannotBeClicked) {
    save_component(ed);
    int ax = 0, ay = 0, bx = 0, by = 0;
    world_to_screen(ed, 0, 0, &ax, &ay);
    world_to_screen(ed, 5, 0, &bx, &by);
    discard_beam(ed, ed.model.beams.head(), true);
    push_viewport(ed, kDrawingArea);
    pick_at(ed, (ax + bx) / 2, ay);
    pop_viewport(ed);
    EXPECT_EQ(ed.selection_counts.total(), 0);
}

}  // namespace
