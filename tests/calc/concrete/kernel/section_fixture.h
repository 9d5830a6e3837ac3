#pragma once
// Builds kernel sections for the tests the way the section model fills the kernel storage.

#include <array>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/section.h"

namespace kerneltest {

using calc::concrete::kernel::korven_common;
using calc::concrete::kernel::KorvenCommon;

using Line = std::array<double, 7>;  // BETA, EPS.D, EPS.U, EPS.V, EPS.Z, EXPONENT, slope

// The grades of the material table: B25 and BSt 500 S.
inline constexpr Line kB25{17500, -2, -3.5, 0, 0, 2, 0};
inline constexpr Line kBSt500{500000, -2.381, 5, 0, 2.381, 1, 0};

struct Bar {
    double y, z, area;
};

class SectionBuilder {
public:
    SectionBuilder() : c_(korven_common()) {
        c_ = KorvenCommon{};
        c_.trace_level = -1;
        c_.output_unit = -1;
    }

    int add_line(const Line& values) {
        const int slot = lines_++;
        c_.line_table[static_cast<std::size_t>(slot)] = values;
        const bool concrete = std::fabs(values[1]) > values[4];
        c_.line_is_concrete[static_cast<std::size_t>(slot)] = concrete ? 1 : 0;
        if (concrete && !have_concrete_) {
            have_concrete_ = true;
            c_.concrete_eps_u = values[2];
            c_.concrete_eps_d = values[1];
        }
        if (!concrete && !have_steel_) {
            have_steel_ = true;
            c_.steel_eps_u = values[2];
        }
        return slot + 1;
    }

    int add_polygon(int line, const std::vector<std::pair<double, double>>& vertices) {
        const int g = open_group(line, calc::concrete::kernel::kPolygonGroup, static_cast<int>(vertices.size()));
        for (const auto& [y, z] : vertices) add_point(y, z, 0.0);
        return g;
    }

    int add_bars(int line, const std::vector<Bar>& bars) {
        const int g = open_group(line, calc::concrete::kernel::kPointGroup, static_cast<int>(bars.size()));
        for (const auto& b : bars) add_point(b.y, b.z, b.area);
        return g;
    }

    // Wall lines: consecutive pairs of points, thickness at both ends.
    int add_walls(int line, const std::vector<std::pair<double, double>>& ends, double thickness) {
        const int g = open_group(line, calc::concrete::kernel::kLineGroup, static_cast<int>(ends.size()));
        for (const auto& [y, z] : ends) add_point(y, z, thickness);
        return g;
    }

    // Section values as the section model has them derived (report off).
    KorvenCommon& finish(int reference_option = calc::concrete::kernel::kOrigin) {
        c_.reference_option = reference_option;
        calc::concrete::kernel::section_report(-1, 0);
        c_.mue = 1.0;
        return c_;
    }

    KorvenCommon& common() { return c_; }

private:
    int open_group(int line, int kind, int points) {
        const int g = c_.group_count++;
        const auto s = static_cast<std::size_t>(g);
        c_.group_kind[s] = kind;
        c_.group_line[s] = line;
        c_.group_points[s] = points;
        c_.group_factor[s] = 1.0;
        c_.design_flag[s] = 0;
        return g + 1;
    }

    void add_point(double y, double z, double area) {
        const auto s = static_cast<std::size_t>(points_++);
        c_.point_y[s] = y;
        c_.point_z[s] = z;
        c_.point_area[s] = area;
    }

    KorvenCommon& c_;
    int lines_ = 0;
    int points_ = 0;
    bool have_concrete_ = false;
    bool have_steel_ = false;
};

// Rectangle b x h centred on the origin, counter-clockwise (from +y towards +z).
inline std::vector<std::pair<double, double>> rectangle(double b, double h) {
    return {{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}};
}

// The test rectangle 0.30 x 0.50 m of B25 about its centre (origin as reference point) with
// bars of BSt 500 S.
inline KorvenCommon& rectangle_with_bars(const std::vector<Bar>& bars) {
    SectionBuilder b;
    const int concrete = b.add_line(kB25);
    const int steel = b.add_line(kBSt500);
    b.add_polygon(concrete, rectangle(0.30, 0.50));
    b.add_bars(steel, bars);
    return b.finish(calc::concrete::kernel::kOrigin);
}

}  // namespace kerneltest
