#pragma once
// The values of the section library's current section (`SectionResults`): 49 values numbered
// from 1, in cm, cm^2, cm^3, cm^4 and cm^6, angles in radians; z points down the section.

#include <array>
#include <cstdint>

namespace calc::sections {

namespace result {
inline constexpr std::int32_t area = 1;
inline constexpr std::int32_t centroid_y = 2;
inline constexpr std::int32_t centroid_z = 3;
inline constexpr std::int32_t first_moment_y = 4;  // integral of y dA about the origin
inline constexpr std::int32_t first_moment_z = 5;  // integral of z dA
inline constexpr std::int32_t origin_iyy = 6;      // integral of z^2 dA
inline constexpr std::int32_t origin_izz = 7;      // integral of y^2 dA
inline constexpr std::int32_t origin_iyz = 8;
inline constexpr std::int32_t torsion_constant = 9;
inline constexpr std::int32_t iyy = 10;  // about the centroidal axes
inline constexpr std::int32_t izz = 11;
inline constexpr std::int32_t iyz = 12;
inline constexpr std::int32_t principal_angle = 14;
inline constexpr std::int32_t i1 = 15;
inline constexpr std::int32_t i2 = 16;
inline constexpr std::int32_t w1_positive = 17;
inline constexpr std::int32_t w1_negative = 18;
inline constexpr std::int32_t w2_positive = 19;
inline constexpr std::int32_t w2_negative = 20;
inline constexpr std::int32_t shear_centre_y = 23;
inline constexpr std::int32_t shear_centre_z = 24;
inline constexpr std::int32_t warping_product_z = 27;  // I_z omega
inline constexpr std::int32_t warping_product_y = 28;  // I_y omega
inline constexpr std::int32_t warping_constant = 30;
inline constexpr std::int32_t plastic_axis_y = 31;
inline constexpr std::int32_t plastic_axis_z = 32;
inline constexpr std::int32_t plastic_modulus_y = 35;  // bending about the y axis
inline constexpr std::int32_t plastic_modulus_z = 36;
inline constexpr std::int32_t least_y = 45;
inline constexpr std::int32_t greatest_y = 46;
inline constexpr std::int32_t least_z = 47;
inline constexpr std::int32_t greatest_z = 48;
inline constexpr std::int32_t greatest_thickness = 49;
inline constexpr std::int32_t count = 49;
}  // namespace result

class SectionResults {
public:
    double operator[](std::int32_t n) const { return values_[static_cast<std::size_t>(n)]; }
    double& operator[](std::int32_t n) { return values_[static_cast<std::size_t>(n)]; }
    void clear() { values_.fill(0.0); }

private:
    std::array<double, result::count + 1> values_{};  // [0] unused
};

// Flags of the current section.
inline constexpr std::uint8_t values_given = 2;  // area, centroid, inertias, moduli kept
inline constexpr std::uint8_t torsion_constant_given = 4;

}  // namespace calc::sections
