#pragma once
// Thin-walled line models of the rolled profiles and typed steel sections for the section
// library (cm, y across and z down the section), with the width-to-thickness ratio and the
// support code of every wall. The conversion builds its own models of these shapes, with
// another point order and orientation.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace calc::sections {

struct ShapePoint {
    float y = 0, z = 0;
};

struct ShapeWall {
    std::int32_t start = 0, end = 0;  // point numbers from 1
    float thickness = 0;
    double ratio = 0;          // c/t
    std::int32_t support = 0;  // a PlateSupport code
};

struct ShapeModel {
    std::vector<ShapePoint> points;  // numbered 1, 2, ... in this order
    std::vector<ShapeWall> walls;
};

// standard_shape_model: the model of the shape that the name's first letters choose, with the
// dimensions `values` (profiles: h, b, s, t; typed shapes: their dimensions in order). A name
// of no known shape gives an empty model.
ShapeModel standard_shape_model(std::string_view name, std::span<const float> values);

}  // namespace calc::sections
