#pragma once
// A result picture drawn as an engineer reads it: four panels of the frame with its supports,
// the deformed shape (scaled, the scale written), and the diagrams of M, N and Q along the
// members with their extreme values written where they occur. Every diagram lies on the side of
// the member's dashed fibre (its local +z) for positive values, so a bending moment lies on the
// tension side.

#include <string>
#include <vector>

#include "tests/tools/postview_file.h"

namespace result_picture {

enum class Diagram { moment, normal_force, shear_force };

// A place in the frame's plane: x to the right, z downwards (metres).
struct Place {
    double x = 0, z = 0;
};

// The diagram of one beam: its points on the axis and the tips of their ordinates (the
// ordinate scaled so that the largest value of the picture is `largest` long), and the values.
struct BeamDiagram {
    int beam = 0;
    std::vector<Place> axis, tips;
    std::vector<double> values;
};

// A value written beside its tip.
struct Label {
    Place at;
    double value = 0;
};

// The diagrams of every beam.
std::vector<BeamDiagram> diagrams(const postview::SystemView& system, const postview::ResultPicture& picture,
                                  Diagram which, double largest);
// The values written: per beam the ends and the inner extremes, or one value at the middle of a
// beam where it is constant; values below a thousandth of the largest are left out.
std::vector<Label> labels(const std::vector<BeamDiagram>& diagrams);

// The deformed places of every beam's points, displacements enlarged by `factor`.
std::vector<std::vector<Place>> deformed_shape(const postview::SystemView& system,
                                               const postview::ResultPicture& picture, double factor);
// The enlargement that draws the largest displacement as a twelfth of the frame's size (a round
// number), 1 without displacements.
double deformation_factor(const postview::SystemView& system, const postview::ResultPicture& picture);

// Draws the picture and writes it as PNG; `heading` in code page 850. False when it cannot be
// written.
bool write_picture(const postview::SystemView& system, const postview::ResultPicture& picture,
                   const std::string& heading, const std::string& png);

// Draws one value per beam-point row of the system (a check's utilisation, from row 1 on) as a
// diagram along the members over the frame, beams whose value passes 1 in red, and writes it as
// PNG; `heading` in code page 850. False when the values do not fit the system or the PNG cannot
// be written.
bool write_values_picture(const postview::SystemView& system, const std::vector<double>& values,
                          const std::string& heading, const std::string& png);

}  // namespace result_picture
