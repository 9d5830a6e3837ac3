/*
 * Static helpers that create records through the new_* functions, which append them to the
 * editor's lists, and then fill in only the fields a test names. beam() stores both the node
 * pointers and copies of their numbers. load() writes the given values into the picture's values
 * from index 0, with effect 'G' and load case 1 unless given.
 */
#pragma once
// A model built by numbers and coordinates in the editor of the running test, without drawing:
// nodes, beams and load pictures.

#include <gtest/gtest.h>

#include <initializer_list>

#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"

namespace editortest {

struct ModelScene : ::testing::Test {
    static editor::model::Node* node(int number, double x, double z) {
        editor::model::Node* n = editor::model::new_node(editortest::test_editor());
        n->number = number;
        n->x = x;
        n->z = z;
        return n;
    }
    static editor::model::Beam* beam(int number, editor::model::Node* a, editor::model::Node* b) {
        editor::model::Beam* r = editor::model::new_beam(editortest::test_editor());
        r->number = number;
        r->start_node = a;
        r->end_node = b;
        // The numbers are copied at creation; renumbering a node later does not update them.
        r->start_node_number = a->number;
        r->end_node_number = b->number;
        return r;
    }
    static editor::model::LoadPicture* load(int kind, int object, std::initializer_list<double> values,
                                            char effect = 'G', int load_case = 1) {
        editor::model::LoadPicture* p = editor::model::new_load_picture(editortest::test_editor());
        p->kind = kind;
        p->object = object;
        p->load_case = load_case;
        p->effect[0] = effect;
        std::size_t i = 0;
        // No bound check: the list must not hold more values than p->values has room for.
        for (double v : values) p->values[i++] = v;
        return p;
    }
};

}  // namespace editortest
