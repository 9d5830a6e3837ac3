#pragma once
// The straight line through two points (a strain plane given by its strains at two levels).

namespace calc::concrete::model {

// Stands for an unbounded value.
inline constexpr double kUnbounded = 1e100;

// The value at x of the line through (x1, y1) and (x2, y2). When x1 and x2 coincide the line is
// vertical: -1e100 for a negative x, +1e100 otherwise.
inline double line_through(double x1, double y1, double x2, double y2, double x) {
    if (x1 == x2) return x < 0.0 ? -kUnbounded : kUnbounded;
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

}  // namespace calc::concrete::model
