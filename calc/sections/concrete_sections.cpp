/*
 * Reads the geometry and reinforcement of four concrete section shapes into a section vector and
 * interpolates it along a member. querbe stores a start block and an end block of n = geometry +
 * reinforcement values each; the end block repeats the start block unless the section is haunched.
 * Geometry is converted from cm to m (×0.01), and reinforcement is stored as read. quintb blends
 * the two blocks at xsi and, when asked, passes the dimensions to quer1.
 */
#include "calc/sections/concrete_sections.h"

#include <algorithm>
#include <array>
#include <vector>

#include "calc/sections/standard_shapes.h"

namespace calc::sections {

namespace {

constexpr std::array<const char*, 4> concrete_names{"Rechteck", "Plattenbalke", "Doppel-T", "Kreis(ring)"};

// One geometry line in the stored order of the shape, in cm as read.
std::vector<float> read_geometry(SectionRecords& records, std::int32_t type) {
    switch (type) {
        case 1: return records.reals(2);  // h, b
        case 2: {
            // Type 2 is stored as b, d0, b0 and the web depth d - d0. For example, 100, 60, 30, 15
            // gives 100, 15, 30, 45.
            const std::vector<float> r = records.reals(4);  // b, d, b0, d0
            return {r[0], r[3], r[2], r[1] - r[3]};         // b, d0, b0, d - d0
        }
        case 3: {
            const std::vector<float> r = records.reals(6);  // b_o, d_o, b_m, d_m, b_u, d_u
            // Type 3 swaps each pair, so each depth comes before its width.
            return {r[1], r[0], r[3], r[2], r[5], r[4]};
        }
        default: return records.reals(2);  // D, D_i
    }
}

}  // namespace

std::int32_t concrete_geometry_count(std::int32_t type) {
    constexpr std::array<std::int32_t, 4> counts{2, 4, 6, 2};
    // Counts of types 1..4; any other type gives 0.
    return type >= 1 && type <= 4 ? counts[type - 1] : 0;
}

std::int32_t concrete_reinforcement_count(std::int32_t type) {
    constexpr std::array<std::int32_t, 4> counts{5, 4, 4, 4};
    return type >= 1 && type <= 4 ? counts[type - 1] : 0;
}

void querbe(SectionRecords& records, std::int32_t type, std::int32_t haunched, SectionVector& values,
            SectionName& name) {
    if (type < 1 || type > 4) return;
    const std::size_t g = concrete_geometry_count(type);
    const std::size_t r = concrete_reinforcement_count(type);
    const std::size_t n = g + r;

    // Records are read in a fixed order: start geometry, then end geometry (haunched only), start
    // reinforcement, then end reinforcement (haunched only). A non-haunched section reads half as
    // many records.
    const std::vector<float> geometry_start = read_geometry(records, type);
    const std::vector<float> geometry_end = haunched != 0 ? read_geometry(records, type) : geometry_start;
    const std::vector<float> reinforcement_start = records.reals(r);
    const std::vector<float> reinforcement_end = haunched != 0 ? records.reals(r) : reinforcement_start;

    // Layout for type 1 (g = 2, r = 5, n = 7): indices 0..1 start geometry, 2..6 start
    // reinforcement, 7..8 end geometry and 9..13 end reinforcement.
    for (std::size_t i = 0; i < g; ++i) {
        values[i] = geometry_start[i] * 0.01f;
        values[n + i] = geometry_end[i] * 0.01f;
    }
    for (std::size_t i = 0; i < r; ++i) {
        values[g + i] = reinforcement_start[i];
        values[n + g + i] = reinforcement_end[i];
    }
    name = section_name(concrete_names[type - 1]);
}

std::optional<ShapeAtPosition> quintb(const SectionVector& stored, std::int32_t type, float xsi,
                                      std::int32_t with_values) {
    if (type < 1 || type > 4) return std::nullopt;
    const std::size_t n = concrete_geometry_count(type) + concrete_reinforcement_count(type);
    ShapeAtPosition at;
    at.count = static_cast<std::int32_t>(n);
    // The values that follow the two blocks, as far as the vector holds them; the rest of the
    // 20 stays 0.
    for (std::size_t i = 2 * n; i < stored.size(); ++i) at.dims[i - n] = stored[i];
    for (std::size_t i = 0; i < n; ++i) {
        const float start = stored[i];
        const float end = stored[n + i];
        // Linear blend: xsi 0 gives the start value and 1 the end value. For example, 0.6 and 0.8
        // at xsi 0.5 give 0.7.
        at.dims[i] = start + (end - start) * xsi;
    }
    if (with_values != 0) at.values = quer1(type, at.dims);
    return at;
}

}  // namespace calc::sections
