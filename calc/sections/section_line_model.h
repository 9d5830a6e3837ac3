#pragma once
// The thin-walled line model of the section library: points, and straight walls of constant
// thickness between them (cm, 8-byte reals, at most 50 of each), and the section values that
// follow from it: area, moments of inertia and principal axes, section moduli, closed cells
// with their circulating shear flows and the torsion constant, unit shear flows, the shear
// centre, warping, the plastic neutral axes and moduli, and the plates.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "calc/sections/section_results.h"

namespace calc::sections {

inline constexpr std::size_t line_model_limit = 50;  // points and walls each
inline constexpr std::size_t wall_positions = 11;    // s = k/10, k = 0 .. 10

using WallValues = std::array<double, wall_positions>;

// Errors of thin_wall_values.
enum LineModelError : std::int32_t {
    line_model_ok = 0,
    line_model_empty = 1,
    line_model_zero_length = 2,
    line_model_zero_thickness = 3,
    line_model_not_connected = 4,
    line_model_inertia_too_small = 5,
    line_model_missing_point = 6,
    line_model_cells_incomplete = 7,  // a closed cell could not be walked round
};

struct SectionPoint {
    std::int32_t number = 0;
    std::int32_t wall_count = 0;
    double y = 0, z = 0;
};

// The plate that a wall belongs to.
struct PlateData {
    std::int32_t support = 0;         // 0 both ends free, 1 second end free, 2 first end free, 3 none
                                      // free; -1 on every wall of the plate but its first
    std::int32_t first_end_wall = 0;  // 0-based place in the wall list
    bool first_end_at_end_point = false;
    std::int32_t second_end_wall = 0;
    bool second_end_at_end_point = false;
    double mean_thickness = 0;
    double total_length = 0;
};

struct SectionWall {
    std::int32_t number = 0;
    std::size_t start = 0, end = 0;  // places in the point list
    double thickness = 0;
    double length = 0;
    double area = 0;
    std::int32_t plate = 0;
    PlateData plate_data;
    double omega_start = 0, omega_end = 0;  // warping ordinates, shear-centre pole
    double torsion_flow = 0;                // psi_w, per unit torque
    WallValues s_y{}, s_z{}, s_omega{};     // static moments from start to end
    WallValues f1{}, f2{}, f_omega{};       // unit shear flows
};

// What wall_stress_data gives of a wall.
struct WallStressData {
    double omega_start = 0, omega_end = 0, torsion_flow = 0;
    WallValues f1{}, f2{}, f_omega{};
};

struct ModelExtents {
    double least_y = 0, greatest_y = 0, least_z = 0, greatest_z = 0;
};

// One wall of the static-moment walk.
struct WalkStep {
    std::size_t wall = 0;
    bool from_start = true;       // walked from its start point to its end point
    bool takes_incoming = false;  // starts with the moments gathered at its first point
};

class SectionLineModel {
public:
    // add_section_point: appends a point without walls.
    void add_section_point(std::int32_t number, double y, double z);
    // add_section_wall: appends a wall between the first points with these numbers; a number
    // of no point leaves the wall out and makes thin_wall_values fail with
    // line_model_missing_point.
    void add_section_wall(std::int32_t number, std::int32_t start, std::int32_t end, double thickness);
    // clear_section_model: no points, no walls, no pending error.
    void clear_section_model();

    // model_extents: the bounding box of the walls with half their thickness.
    ModelExtents model_extents() const;
    // move_section_points: shifts every point by (dy, dz), then turns it by `angle`.
    void move_section_points(double dy, double dz, double angle);

    // thin_wall_values: the section values into `results`; with `flags` values_given the
    // area, centroid, inertias and moduli in `results` are kept, with torsion_constant_given a
    // positive I_t. Returns a LineModelError.
    std::int32_t thin_wall_values(SectionResults& results, std::uint8_t flags);

    // The data of the first wall that bears `number`.
    std::optional<WallStressData> wall_stress_data(std::int32_t number) const;
    std::optional<PlateData> find_plate(std::int32_t number) const;

    const std::vector<SectionPoint>& points() const { return points_; }
    const std::vector<SectionWall>& walls() const { return walls_; }
    // The unit torsion flow of each closed cell.
    const std::vector<double>& cell_flows() const { return cell_flows_; }

private:
    struct CellWall {
        std::size_t wall = 0;
        double sign = 1;  // +1 when the walk round the cell enters the wall at its start
    };
    using Cell = std::vector<CellWall>;

    std::int32_t check() const;
    bool find_cells();
    void area_and_extents(SectionResults& r, std::uint8_t flags);
    void moments(SectionResults& r, std::uint8_t flags);
    std::vector<WalkStep> walk_order() const;
    void static_moments(const std::vector<WalkStep>& order, const SectionResults& r);
    void torsion(SectionResults& r, std::uint8_t flags);
    void shear_centre(SectionResults& r) const;
    void warping(SectionResults& r);
    void warping_shear_flows(const std::vector<WalkStep>& order, const SectionResults& r);
    void plastic_values(SectionResults& r, std::uint8_t flags) const;
    void plates();
    // The flexibility matrix of the cells and the solution for the right-hand sides.
    std::vector<std::vector<double>> cell_flexibility() const;
    double cell_integral(const Cell& cell, const WallValues SectionWall::*values) const;

    std::vector<SectionPoint> points_;
    std::vector<SectionWall> walls_;
    bool missing_point_ = false;
    std::vector<Cell> cells_;
    std::vector<double> cell_flows_;
    // Centroidal moments of inertia of the model itself, used by the shear flows also when
    // the values are given.
    double iyy_ = 0, izz_ = 0, iyz_ = 0;
    double model_area_ = 0;
};

// Simpson's rule over the eleven values of a wall of length `length`.
double wall_integral(const WallValues& v, double length);

}  // namespace calc::sections
