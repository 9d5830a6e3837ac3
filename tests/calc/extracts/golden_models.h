#pragma once
// The two small models of the golden files below tests/fixtures/extracts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/entry.h"
#include "tests/calc/extracts/extract_fixture.h"
#include "tests/support/golden.h"

namespace golden {

using extract_fixture::Beam;
using extract_fixture::Group;
using extract_fixture::Model;
using extract_fixture::Node;

// A frame of three beams without groups: a steel column (one segment, step 5), a concrete beam
// with an end zone (three segments: no step, steps 10 and 2), a timber column with a hinge
// (one segment, step 1); fixed, partly fixed and spring supports; detail points and nodes,
// one of each naming nothing.
inline Model frame_without_groups() {
    Model m;
    m.nodes = {{1, 0.0f, 0.0f, {-1.0f, -1.0f, -1.0f}},
               {2, 0.0f, -3.0f, {0.0f, 0.0f, 0.0f}},
               {3, 4.0f, -3.0f, {0.0f, 0.0f, 0.0f}},
               {4, 4.0f, 0.0f, {5000.0f, -1.0f, 0.0f}}};
    Beam column;
    column.number = 1, column.start = 1, column.end = 2, column.material = 2, column.type = 1;
    column.name = "I-Querschnitt";
    column.values = {0.30f, 0.15f, 0.0071f, 0.0107f, 0.30f, 0.15f, 0.0071f, 0.0107f};
    column.start_values = column.end_values = {8360.0f, 53.8f, 557.0f, 557.0f};
    column.steps = {5};
    column.items = {{15.0f, 30.0f}};
    column.options = {1.1f, 2.1f, 0.1f, 0.1f};
    Beam girder;
    girder.number = 2, girder.start = 2, girder.end = 3, girder.material = 3, girder.grade1 = 3, girder.grade2 = 1;
    girder.type = 1;
    girder.name = "Rechteck";
    // Geometry (2 values), reinforcement (5 values) at the start, then the same at the end.
    girder.values = {0.5f, 0.3f, 0.03f, 0.03f, 0.05f, 0.05f, 0.0f, 0.5f, 0.3f, 0.03f, 0.03f, 0.05f, 0.05f, 0.0f};
    girder.start_values = girder.end_values = {312500.0f, 1500.0f, 12500.0f, 12500.0f};
    girder.xa = 0.4f;
    girder.xsi = {0.0f, 0.1f, 0.5f, 1.0f};
    girder.steps = {-1, 10, 2};
    girder.items = {{30.0f, 50.0f}};
    girder.options = std::vector<float>(16, 0.1f);
    girder.options[0] = 1.1f;
    Beam post;
    post.number = 3, post.start = 3, post.end = 4, post.material = 1, post.grade1 = 2, post.type = 1;
    post.name = "Rechteck";
    post.values = {0.1f, 0.2f, 0.1f, 0.2f};
    post.start_values = post.end_values = {6666.667f, 200.0f, 666.667f, 666.667f};
    post.hinge = 2, post.hinge_position = 1.5f;
    post.steps = {1};
    post.items = {{10.0f, 20.0f}};
    post.options = {1.1f, 0.1f};
    m.beams = {column, girder, post};
    // Beam 2: end of segment 2 (0-based 1) and start of segment 3 (0-based 2), both at 2.0 m;
    // beam 9 does not exist.
    m.detail_points = {
        {2.1f, 2.0f, 1.1f, 1.1f, -1.0f}, {2.1f, 2.0f, 2.1f, 0.1f, -1.0f}, {9.1f, 1.0f, 0.1f, 0.1f, -1.0f}};
    m.detail_nodes = {3.1f, 7.1f};
    return m;
}

// Groups: a beam chain of two beams (4 m and 3 m), a loose group of one beam, an empty group,
// then one beam of no group (haunched, two segments of steps 5 and 10).
inline Model frame_with_groups() {
    Model m;
    m.nodes = {{1, 0.0f, 0.0f, {-1.0f, -1.0f, 0.0f}},
               {2, 4.0f, 0.0f, {0.0f, 0.0f, 0.0f}},
               {3, 7.0f, 0.0f, {0.0f, -1.0f, 0.0f}},
               {4, 7.0f, -2.0f, {0.0f, 0.0f, 0.0f}},
               {5, 0.0f, -2.0f, {0.0f, 0.0f, -2500.0f}}};
    const auto steel = [](std::int32_t number, std::int32_t a, std::int32_t e) {
        Beam b;
        b.number = number, b.start = a, b.end = e, b.material = 2, b.grade1 = 4, b.type = 2;
        b.name = "M-Querschnitt";
        b.values = {0.2f, 0.1f, 0.008f, 0.012f, 0.2f, 0.1f, 0.008f, 0.012f};
        b.start_values = b.end_values = {1943.0f, 38.4f, 194.3f, 194.3f};
        b.steps = {10};
        b.items = {{10.0f, 20.0f}};
        b.options = {1.1f, 1.1f, 0.1f, 2.1f};
        return b;
    };
    Beam b1 = steel(11, 1, 2);
    b1.steps = {2};
    Beam b2 = steel(12, 2, 3);
    Beam b3 = steel(13, 3, 4);
    Beam b4 = steel(14, 5, 4);
    b4.haunch = 1, b4.type = 1, b4.grade1 = 0;
    b4.name = "I-Querschnitt";
    b4.values = {0.30f, 0.15f, 0.0071f, 0.0107f, 0.50f, 0.15f, 0.0071f, 0.0107f};
    b4.start_values = {8360.0f, 53.8f, 557.0f, 557.0f};
    b4.end_values = {25170.0f, 68.0f, 1007.0f, 1007.0f};
    b4.xsi = {0.0f, 0.5f, 1.0f};
    b4.steps = {5, 10};
    b4.items = {{15.0f, 30.0f}, {15.0f, 40.0f}, {15.0f, 40.0f}, {15.0f, 50.0f}};
    m.beams = {b1, b2, b3, b4};
    m.groups = {{7, 2, "Riegelzug", {11, 12}}, {8, 1, common::cp850("Stütze"), {13}}, {9, 1, "", {}}};
    return m;
}

// The golden models by the folder name of their files.
struct Case {
    const char* name;
    Model (*model)();
};
inline const Case kCases[] = {{"without_groups", frame_without_groups}, {"with_groups", frame_with_groups}};

}  // namespace golden
