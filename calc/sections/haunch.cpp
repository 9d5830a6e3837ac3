/*
 * Interpolates section values between the two ends of a member, converting cm-unit end values to m
 * units. haunch_section_values works either on a HaunchEnds record or directly on a member's
 * working slot of doubles, whose words it reads and writes through the kernel's ind4_word indices.
 * copy_end_values mirrors one end block of that slot onto the other, vector_angle gives a 2D
 * direction in degrees, and the float helpers build and interpolate the 20-entry section vectors.
 */
#include "calc/sections/haunch.h"

#include <cmath>

#include "calc/kernel/entry.h"

namespace calc::sections {

namespace {

// Runs from start at xsi 0 to end at xsi 1; e.g. 10 and 20 at xsi 0.25 give 10 - (-10) * 0.25 =
// 12.5.
double linear(double start, double end, double xsi) { return start - (start - end) * xsi; }

// Reciprocal-linear section modulus; an end without a positive modulus adds nothing.
double reciprocal(double start, double end, double xsi) {
    double s = 0;
    if (start > 0) s += (1.0 - xsi) / start;
    if (end > 0) s += xsi / end;
    // s sums the flexibilities, and 1e-6 turns cm^3 into m^3; e.g. 100 and 200 cm^3 at xsi 0.5
    // give s = 0.0075 and about 1.33e-4 m^3. Both ends at 0 give 0.
    return s > 0 ? 1e-6 / s : 0.0;
}

}  // namespace

HaunchValues haunch_section_values(const HaunchEnds& e, double xsi, std::int32_t type) {
    HaunchValues v;
    v.area = linear(e.area_start, e.area_end, xsi) * 1e-4;
    if (type <= 1) {
        v.inertia = linear(e.inertia_start, e.inertia_end, xsi) * 1e-8;
        v.w_top = linear(e.w_top_start, e.w_top_end, xsi) * 1e-6;
        v.w_bottom = linear(e.w_bottom_start, e.w_bottom_end, xsi) * 1e-6;
        return v;
    }
    const double ra = std::sqrt(e.inertia_start / e.area_start);
    const double re = std::sqrt(e.inertia_end / e.area_end);
    const double r = ra + (re - ra) * xsi;
    // r is in cm and v.area is already in m^2, so 1e-4 converts only r^2 from cm^2 to m^2.
    v.inertia = r * r * v.area * 1e-4;
    v.w_top = reciprocal(e.w_top_start, e.w_top_end, xsi);
    v.w_bottom = reciprocal(e.w_bottom_start, e.w_bottom_end, xsi);
    return v;
}

HaunchValues haunch_section_values(std::span<double> slot, double xsi, std::int32_t type) {
    namespace w = kernel::ind4_word;
    // Words are counted from 1, so word n is slot index n - 1.
    auto word = [&](std::int32_t n) -> double& { return slot[static_cast<std::size_t>(n - 1)]; };
    const HaunchEnds ends{word(w::start_area_cm),     word(w::start_inertia_cm), word(w::start_w_top_cm),
                          word(w::start_w_bottom_cm), word(w::end_area_cm),      word(w::end_inertia_cm),
                          word(w::end_w_top_cm),      word(w::end_w_bottom_cm)};
    const HaunchValues v = haunch_section_values(ends, xsi, type);
    word(w::area) = v.area;
    word(w::inertia) = v.inertia;
    word(w::point_w_top) = v.w_top;
    word(w::point_w_bottom) = v.w_bottom;
    return v;
}

void copy_end_values(std::span<double> slot, EndCopy direction) {
    namespace w = kernel::ind4_word;
    auto word = [&](std::int32_t n) -> double& { return slot[static_cast<std::size_t>(n - 1)]; };
    auto copy = [&](std::int32_t start_word, std::int32_t end_word) {
        if (direction == EndCopy::start_to_end)
            word(end_word) = word(start_word);
        else
            word(start_word) = word(end_word);
    };
    for (std::int32_t k = w::start_area_cm; k <= w::start_w_bottom_cm; ++k) copy(k, k + w::end_block_offset);
    copy(w::start_plastic_first, w::end_plastic_first);
    copy(w::start_plastic_second, w::end_plastic_second);
}

float vector_angle(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    if (r == 0.0f) return 0.0f;
    if (std::fabs(y) < 0.01f) return x >= 0.0f ? 0.0f : -180.0f;
    if (std::fabs(x) < 0.01f) return y > 0.0f ? 90.0f : -90.0f;
    // 57.2958 is degrees per radian. atan covers only -90..90, so a negative x adds 180 and wraps
    // results above 180; e.g. (-1, -1) gives 45 + 180 = 225, then -135.
    float angle = std::atan(y / x) * 57.2958f;
    if (x < 0.0f) {
        angle += 180.0f;
        if (angle > 180.0f) angle -= 360.0f;
    }
    return angle;
}

float vector_angle_degrees(float x, float z) { return vector_angle(x, -z); }

SectionVector init_general_section(float inertia_start, float area_start, float inertia_end, float area_end) {
    SectionVector values{};
    // Zero-based 3, 4 and 12, 13 are entries 4, 5 and 13, 14.
    values[3] = area_start * 1e-4f;
    values[4] = inertia_start * 1e-8f;
    values[12] = area_end * 1e-4f;
    values[13] = inertia_end * 1e-8f;
    return values;
}

void interpolate_haunch(std::span<const float> start, std::span<const float> end, std::span<float> values,
                        std::int32_t count, float xsi) {
    for (std::int32_t i = 0; i < count; ++i) {
        values[i] = xsi * end[i] + (1.0f - xsi) * start[i];
    }
}

SectionValues haunch_values_at(std::span<const float, 20> block, float xsi) {
    SectionValues values{};
    interpolate_haunch(block.subspan(3, 6), block.subspan(12, 6), values, 6, xsi);
    values[6] = block[9];
    values[7] = block[10];
    values[8] = block[11];
    return values;
}

}  // namespace calc::sections
