#include "calc/sections/steel_sections.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/sections/profile_search.h"
#include "calc/sections/section_messages.h"
#include "calc/sections/standard_shapes.h"
#include "calc/sections/thin_walled_values.h"

namespace calc::sections {

namespace {

struct ShapeInfo {
    std::int32_t type;
    const char* name;        // the beam's section name
    const char* model_name;  // the short name that selects the thin-walled model
    std::int32_t read;       // values read per line
    std::int32_t kept;       // values kept per end
};

constexpr ShapeInfo shapes[] = {
    {1, "I-Querschnitt", "I", 4, 4}, {2, "M-Querschnitt", "MSH", 4, 4}, {7, "R-Querschnitt", "R", 2, 4},
    {8, "Q31", "Q31", 5, 8},         {9, "Q23", "Q23", 8, 8},           {10, "Q24", "Q24", 7, 8},
    {11, "Blech", "", 2, 2},         {12, "Vollkreis", "", 1, 2},       {13, "Q22", "Q22", 6, 6},
    {14, "I--", "I***", 4, 4},
};

const ShapeInfo* shape_info(std::int32_t type) {
    for (const ShapeInfo& shape : shapes) {
        if (shape.type == type) return &shape;
    }
    return nullptr;
}

// One line of a typed shape in its stored order (cm as read).
std::vector<float> read_dimensions(SectionRecords& records, const ShapeInfo& shape) {
    const std::vector<float> d = records.reals(static_cast<std::size_t>(shape.read));
    switch (shape.type) {
        case 1:
        case 2: return {d[0], d[1], d[3], d[2]};  // ha ba ta sa -> ha ba sa ta
        case 7: return {d[0], -d[1], d[1], 0.0f};
        case 8: return {d[2], d[0], d[4], 1.0f, d[2], d[0], 2.0f * d[1], d[3]};
        case 9: return {d[2], d[5], d[6], d[7], d[1], d[4], 2.0f * d[3], d[0]};
        case 10: return {d[1] - 2.0f * d[5], d[4], d[5], d[6], d[1], d[3], 2.0f * d[2], d[0]};
        case 12: return {d[0], 0.0f};
        case 13: return {d[0], d[3], d[4], d[5], d[1], d[2]};
        default: return d;  // 11 h b, 14 ha ba ta sa
    }
}

SteelSection read_rolled_profile(ProfileSource& table, SectionRecords& records) {
    SteelSection section;
    const ProfileLine line = records.profile_line();
    section.sign = line.axis_flag != 0 ? '+' : '-';
    std::string name = line.name.substr(0, 15);
    name.resize(15, ' ');
    if (name.compare(0, 3, "1/2") == 0) {
        if (name[6] == 'v') name[6] = 'V';
        if (name[6] == 'l') name[6] = 'L';
    }
    section.name = section_name(name);
    section.name[15] = section.sign;

    // "unknown-Profil" is what the input program writes for a profile it does not know: it
    // stays not found under its own name instead of standing in for another profile.
    const bool unknown = name.compare(0, 14, "unknown-Profil") == 0;
    const ProfileFound found = unknown ? ProfileFound{} : search_profile(name, table);
    section.profile_number = found.number;
    if (found.number == 0) return section;

    // A turned profile (sign "-") bends about its minor axis: the vector keeps the values about
    // the bending axis first, so the two moments of inertia and the two extents change places.
    const ProfileRecord& r = found.record;
    const bool turned = section.sign == '-';
    SectionVector& q = section.values;
    q[0] = r.slot(slot_area) * 1e-4f;
    q[1] = r.slot(turned ? slot_inertia_n : slot_inertia_m) * 1e-8f;
    q[2] = r.slot(turned ? slot_inertia_m : slot_inertia_n) * 1e-8f;
    q[3] = r.slot(slot_torsion) * 1e-8f;
    q[4] = r.slot(turned ? slot_depth : slot_width) * 0.01f;
    q[5] = r.slot(turned ? slot_width : slot_depth) * 0.01f;
    q[6] = std::atan(r.slot(slot_tan_alpha)) * 57.2958f;
    q[17] = r.slot(slot_flange) * 0.01f;
    q[18] = r.slot(slot_web) * 0.01f;

    // km, kn and a torsion constant the table does not give come from the thin-walled model;
    // the sign turns its axes so that km belongs to the shear in the plane of bending.
    const std::array<float, 4> dims{r.slot(slot_depth) * 0.01f, r.slot(slot_width) * 0.01f, r.slot(slot_web) * 0.01f,
                                    r.slot(slot_flange) * 0.01f};
    SectionValues values{};
    values[SectionValue::it] = q[3];
    h0011(section.sign, name, dims, values, ThinWalledMode::shear_and_missing_torsion);
    q[3] = values[SectionValue::it];
    q[7] = values[SectionValue::km];
    q[8] = values[SectionValue::kn];
    return section;
}

// The model's x axis runs along the depth of the shape, so in normal position its first
// principal axis is the one along the depth: im is then the moment about that axis and hm the
// extent along it, and km the correction of the shear along the depth. The beam takes im about
// the axis along the width (the axis of bending in the frame's plane) and hm as the width, as
// the profile table and the standard shapes give them; km stays with the shear in the plane
// of bending. The turned I ("I--") bends about the axis along its depth: its moments and
// extents stay, and its shear in the plane of bending is the one along the width.
SectionValues to_beam_axes(SectionValues v, bool turned) {
    using enum SectionValue::Index;
    if (turned) {
        std::swap(v[km], v[kn]);
    } else {
        std::swap(v[im], v[in]);
        std::swap(v[hm], v[hn]);
    }
    return v;
}

}  // namespace

std::string_view steel_shape_name(std::int32_t type) {
    const ShapeInfo* shape = shape_info(type);
    return shape ? shape->name : "";
}

std::int32_t steel_position_count(std::int32_t type) {
    if ((type >= 1 && type <= 7) || type == 14) return 4;
    if (type >= 8 && type <= 10) return 8;
    if (type == 11 || type == 12) return 2;
    if (type == 13) return 6;
    return 0;
}

SteelSection querst(ProfileSource& table, SectionRecords& records, std::int32_t type, std::int32_t haunch,
                    std::int32_t /*beam*/) {
    if (type == static_cast<std::int32_t>(SteelShape::rolled)) return read_rolled_profile(table, records);

    SteelSection section;
    section.name = section_name(steel_shape_name(type));
    const ShapeInfo* shape = shape_info(type);
    if (shape == nullptr) return section;

    const std::vector<float> start = read_dimensions(records, *shape);
    const std::vector<float> end = haunch != 0 ? read_dimensions(records, *shape) : start;
    if (type == static_cast<std::int32_t>(SteelShape::i_section)) records.integer();  // not used

    const std::size_t n = static_cast<std::size_t>(shape->kept);
    for (std::size_t i = 0; i < n; ++i) {
        section.values[i] = start[i] * 0.01f;
        section.values[n + i] = end[i] * 0.01f;
    }
    return section;
}

std::optional<SteelShapeAtPosition> quints(const SectionVector& stored, std::int32_t type, float xsi,
                                           std::int32_t with_values, std::int32_t /*beam*/) {
    if (type < 1 || type > 15) return std::nullopt;
    SteelShapeAtPosition at;
    at.count = steel_position_count(type);
    const std::size_t n = static_cast<std::size_t>(at.count);
    for (std::size_t i = 0; i < n; ++i) {
        const float a = stored[i];
        const float e = stored[n + i];
        at.dims[i] = a + (e - a) * xsi;
    }
    if (with_values == 0) return at;

    if (type == static_cast<std::int32_t>(SteelShape::plate)) {
        at.values = quer1(static_cast<std::int32_t>(StandardShape::rectangle), at.dims);
    } else if (type == static_cast<std::int32_t>(SteelShape::round_bar)) {
        at.values = quer1(static_cast<std::int32_t>(StandardShape::circle), at.dims);
    } else {
        const ShapeInfo* shape = shape_info(type);
        SectionValues values{};
        h0011('+', shape ? shape->model_name : "", std::span<const float>(at.dims.data(), n), values,
              ThinWalledMode::all);
        at.values = to_beam_axes(values, type == static_cast<std::int32_t>(SteelShape::i_minus));
    }
    return at;
}

}  // namespace calc::sections
