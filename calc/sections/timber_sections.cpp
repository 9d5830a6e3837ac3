#include "calc/sections/timber_sections.h"

#include <array>
#include <vector>

#include "calc/sections/standard_shapes.h"

namespace calc::sections {

namespace {

constexpr std::array<const char*, 4> timber_names{"Rechteck", "Plattenbalke", "Doppel T", "Rundholz"};

// One line in the stored order of the shape, in cm as read.
std::vector<float> read_line(SectionRecords& records, std::int32_t type) {
    switch (type) {
        case 1: return records.reals(2);  // h, b
        case 2: {
            const std::vector<float> r = records.reals(4);  // b, d, b0, d0
            return {r[0], r[1] - r[3], r[2], r[3]};         // b, d - d0, b0, d0
        }
        case 3: {
            const std::vector<float> r = records.reals(6);  // b_o, d_o, b_m, d_m, b_u, d_u
            return {r[1], r[0], r[3], r[2], r[5], r[4]};
        }
        default: return {records.reals(1)[0], 0.0f};  // D
    }
}

}  // namespace

std::int32_t timber_value_count(std::int32_t type) {
    constexpr std::array<std::int32_t, 6> counts{2, 4, 6, 2, 3, 6};
    return type >= 1 && type <= 6 ? counts[type - 1] : 0;
}

void querho(SectionRecords& records, std::int32_t type, std::int32_t haunched, SectionVector& values,
            SectionName& name) {
    values.fill(0.0f);
    if (type < 1 || type > 4) return;
    const std::size_t n = timber_value_count(type);
    const std::vector<float> start = read_line(records, type);
    const std::vector<float> end = haunched != 0 ? read_line(records, type) : start;
    for (std::size_t i = 0; i < n; ++i) {
        values[i] = start[i] * 0.01f;
        values[n + i] = end[i] * 0.01f;
    }
    name = section_name(timber_names[type - 1]);
}

std::optional<ShapeAtPosition> quinth(const SectionVector& stored, std::int32_t type, float xsi,
                                      std::int32_t with_values) {
    if (type < 1 || type > 6) return std::nullopt;
    const std::size_t n = timber_value_count(type);
    ShapeAtPosition at;
    at.count = static_cast<std::int32_t>(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float start = stored[i];
        const float end = stored[n + i];
        at.dims[i] = start + (end - start) * xsi;
    }
    if (with_values == 1) {
        if (type == 2) {
            // The T-beam keeps its web height second; the shape values take the concrete order.
            const std::array<float, 6> t_beam{at.dims[0], at.dims[3], at.dims[2], at.dims[1], 0, 0};
            at.values = quer1(type, t_beam);
        } else {
            at.values = quer1(type, at.dims);
        }
    }
    return at;
}

}  // namespace calc::sections
