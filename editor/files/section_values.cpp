/*
 * Computes area, second moment and section moduli for each beam. Typed shapes are built from up to
 * three stacked rectangles, or as rings and solid circles. Rolled profiles come from a record of
 * the RADEDE table in the data directory, and imported sections from the keyed reals of their
 * text. section_values_of picks the source by the beam's section kind and modulus_of picks the
 * modulus by material. store_effective_section_values writes both into every beam that has a
 * material, computing end values only for haunched beams.
 */
#include "editor/files/section_values.h"
#include "editor/model/entry.h"

#include <array>
#include <cstring>
#include <sstream>
#include <string>

#include "editor/files/model_text.h"
#include "editor/files/profile_file.h"

namespace editor::files {

using namespace model;

namespace {

// The constants of the round sections as the section values have always been computed.
constexpr double kPi = 3.141592654;
constexpr double kQuarterPi = 0.7853981635;

constexpr double kSteelModulus = 210000;  // [MN/m2], divided by the beam's divisor

// One rectangle of a stacked section and the height of its centroid above the bottom.
struct Part {
    double width = 0, height = 0, centroid = 0;
};

// Up to three rectangles from the bottom; `total_height` is the height W top is taken over.
SectionValues stacked(const std::array<Part, 3>& parts, double total_height) {
    SectionValues v;
    double moment = 0;
    for (const Part& p : parts) {
        v.area += p.width * p.height;
        moment += p.width * p.height * p.centroid;
    }
    // With no area the zero values are returned before anything is divided by it.
    if (!(v.area > 0)) return v;
    const double zs = moment / v.area;
    for (const Part& p : parts) {
        const double a = p.width * p.height;
        v.inertia += p.width * p.height * p.height * p.height / 12 + a * (p.centroid - zs) * (p.centroid - zs);
    }
    v.w_bottom = v.inertia / zs;
    v.w_top = v.inertia / (total_height - zs);
    return v;
}

// Bottom, middle and top part stacked one on the other.
SectionValues stack(Part bottom, Part middle, Part top) {
    // The centroids the caller passes are replaced: each part sits on the ones below it, so only
    // the width and height of the arguments count.
    bottom.centroid = bottom.height / 2;
    middle.centroid = bottom.height + middle.height / 2;
    top.centroid = bottom.height + middle.height + top.height / 2;
    return stacked({bottom, middle, top}, bottom.height + middle.height + top.height);
}

SectionValues ring(double outer, double inner) {
    SectionValues v;
    // outer and inner enter as radii (πr²); outer 10 and inner 0 give A 314.16, I 7853.98 and W
    // 785.4 on both sides.
    v.area = kPi * (outer * outer - inner * inner);
    v.inertia = kQuarterPi * (outer * outer * outer * outer - inner * inner * inner * inner);
    v.w_top = v.w_bottom = outer > 0 ? v.inertia / outer : 0;
    return v;
}

template <std::size_t N>
double dim(const std::array<EndPair, N>& dims, std::size_t k, int end) {
    // end 0 reads the start value of dimension k; any other end reads the end value.
    return end ? dims[k].end : dims[k].start;
}

// Steel dimensions s1 .. s11: s1 and s2 are elements 1 and 2, s3 to s11 elements 6 to 14.
double steel_dim(const Beam& b, int s, int end) {
    // Example: s3 reads element 6 and s11 reads element 14.
    const std::size_t element = s <= 2 ? static_cast<std::size_t>(s) : static_cast<std::size_t>(s + 3);
    return dim(b.steel_dims, element, end);
}

SectionValues steel_with_plate(double s1, double s2, double s3, double s4, double s6, double s9, double s11) {
    // The bottom plate lies between the webs; its centroid is given, the webs start at the bottom.
    const Part plate{s3 - 2 * s9 - s2, s6, s11};
    const Part webs{2 * s2, s1 - s4, (s1 - s4) / 2};
    const Part top{s3, s4, (s1 - s4) + s4 / 2};
    // W top is taken over s1 alone, the webs plus the top flange; the plate's height does not add
    // to it.
    return stacked({plate, webs, top}, webs.height + top.height);
}

bool fits_material(const Beam& b, const ImportedSection* s) {
    // Steel needs a thin-walled import (flag 1), timber and concrete need a thick-walled one (flag
    // 2), and any other material takes either; a missing section never fits.
    constexpr int kThin = 1, kThick = 2;
    if (!s) return false;
    switch (b.material) {
        case steel: return s->type_flags == kThin;
        case other: return true;
        case timber:
        case concrete: return s->type_flags == kThick;
        default: return false;
    }
}

SectionValues imported_values(const Beam& b) {
    SectionValues v;
    // An unfitting import gives all zero values. The values do not depend on the end, so a
    // haunched beam gets the same values at both ends. A key missing from the text leaves its
    // value at 0.
    if (!fits_material(b, b.imported_section)) return v;
    section_value(b.imported_section, ".A__", &v.area);
    section_value(b.imported_section, ".IMM", &v.inertia);
    section_value(b.imported_section, ".W1+", &v.w_bottom);
    // The program gives the top modulus with its sign.
    if (section_value(b.imported_section, ".W1-", &v.w_top)) v.w_top = -v.w_top;
    return v;
}

SectionValues stored_values(const Beam& b, int end) {
    if (end) return {b.area_end, b.inertia_end, b.w_top_end, b.w_bottom_end};
    return {b.area_start, b.inertia_start, b.w_top_start, b.w_bottom_start};
}

std::string profile_name_of(const Beam& b, int end) {
    return std::string(end ? b.profile_name_end.data() : b.profile_name.data());
}

SectionValues section_values_of(Editor& editor, const Beam& b, int end) {
    switch (b.section_kind) {
        case general_values: return stored_values(b, end);
        case rolled_profile: return read_profile_file_record(editor, profile_name_of(b, end), b.bending_axis);
        // A thin-walled section with section_int5 1 keeps its stored start values for both ends
        // instead of computing them from the steel dimensions.
        case typed_thin_walled: return b.section_int5 == 1 ? stored_values(b, 0) : thin_section_values(b, end);
        case typed_thick_walled: return thick_section_values(b, end);
        case imported: return imported_values(b);
        default: return {};
    }
}

double concrete_modulus(int grade) {
    constexpr double kModuli[] = {26000, 30000, 34000, 37000, 39000};
    // Grades 1 to 5 index the table in order, so grade 3 gives 34000; any other grade gives 0.
    return grade >= 1 && grade <= 5 ? kModuli[grade - 1] : 0;
}

double modulus_of(Beam& b) {
    switch (b.material) {
        case timber: return timber_modulus(b.timber_grade, b.moisture_class);
        case steel:
            // A non-positive divisor is set to 1 in the beam itself, so the beam keeps that value
            // from then on. A divisor of 1.1 gives 210000 / 1.1 ≈ 190909.
            if (!(b.section_vals_b[1] > 0)) b.section_vals_b[1] = 1.0;
            return kSteelModulus / b.section_vals_b[1];
        case concrete: return concrete_modulus(b.concrete_grade);
        // For other materials the beam's own emod_other is returned, so storing it back leaves it
        // unchanged.
        default: return b.emod_other;
    }
}

void store_start(Beam& b, const SectionValues& v) {
    b.area_start = v.area, b.inertia_start = v.inertia, b.w_top_start = v.w_top, b.w_bottom_start = v.w_bottom;
}
void store_end(Beam& b, const SectionValues& v) {
    b.area_end = v.area, b.inertia_end = v.inertia, b.w_top_end = v.w_top, b.w_bottom_end = v.w_bottom;
}

}  // namespace

SectionValues thick_section_values(const Beam& b, int end) {
    auto d = [&](std::size_t k) { return dim(b.shape_dims, k, end); };
    switch (b.typed_shape) {
        // Shape 1 is one rectangle of width d1 and height d0. Shapes 2 and 3 put flanges of the
        // given thickness on a web whose height is the total less those thicknesses, e.g. d2 − d3
        // for shape 2.
        case 1: return stack({}, {}, {d(1), d(0)});
        case 2: return stack({}, {d(5), d(2) - d(3)}, {d(4), d(3)});
        case 3: return stack({d(11), d(8)}, {d(9), d(6) - d(7) - d(8)}, {d(10), d(7)});
        case 4: return ring(d(13), d(12));
        default: return {};
    }
}

SectionValues thin_section_values(const Beam& b, int end) {
    auto s = [&](int n) { return steel_dim(b, n, end); };
    switch (b.steel_shape) {
        // Each shape lists its parts from bottom to top. Shapes 1 and 6 have equal flanges of
        // width s3 and thickness s4, with shape 6 having two webs; shape 4 doubles the bottom
        // flange and the web.
        case 1: return stack({s(3), s(4)}, {s(2), s(1) - 2 * s(4)}, {s(3), s(4)});
        case 2: return stack({}, {s(2), s(1) - s(4)}, {s(3), s(4)});
        case 3: return stack({s(5), s(6)}, {s(2), s(1) - s(4) - s(6)}, {s(3), s(4)});
        case 4: return stack({2 * s(5), s(6)}, {2 * s(2), s(1) - s(4) - s(6)}, {s(3), s(4)});
        case 5: return steel_with_plate(s(1), s(2), s(3), s(4), s(6), s(9), s(11));
        case 6: return stack({s(3), s(4)}, {2 * s(2), s(1) - 2 * s(4)}, {s(3), s(4)});
        case 7: {
            // The doubly symmetric I bent about its weak axis.
            SectionValues v = stack({s(3), s(4)}, {s(2), s(1) - 2 * s(4)}, {s(3), s(4)});
            v.inertia = (s(2) * s(2) * s(2) * (s(1) - 2 * s(4)) + 2 * s(3) * s(3) * s(3) * s(4)) / 12;
            v.w_top = v.w_bottom = s(3) > 0 ? v.inertia / (s(3) / 2) : 0;
            return v;
        }
        case 8: return ring(s(7), s(8));
        case 9: {
            SectionValues v;
            // s1 is the height and s2 the width of a solid rectangle, so W = s2·s1²/6 and I =
            // W·s1/2 = s2·s1³/12.
            v.area = s(1) * s(2);
            v.w_top = v.w_bottom = v.area * s(1) / 6;
            v.inertia = v.w_top * s(1) / 2;
            return v;
        }
        case 10: {
            // Here s7 is the diameter of a solid circle, while shape 8 passes s7 and s8 to ring as
            // radii.
            const double d = s(7);
            return {kPi * d * d / 4, kPi * d * d * d * d / 64, kPi * d * d * d / 32, kPi * d * d * d / 32};
        }
        default: return {};
    }
}

SectionValues read_profile_file_record(Editor& editor, std::string_view profile_name, int about_y) {
    const auto record = find_profile_record(std::filesystem::path(editor.frame.data_dir) / "RADEDE", profile_name);
    if (!record) return {};
    SectionValues v;
    const auto value = [&](std::size_t n) { return static_cast<double>(record->value(n)); };
    v.area = value(profile_area_value);
    if (about_y) {
        v.inertia = value(inertia_y_value);
        // About y, centroid_y is the distance from the bottom, so the top distance is the height
        // less it; about z, the width and centroid_z play these roles.
        v.w_top = v.inertia / (value(profile_height_value) - value(centroid_y_value));
        v.w_bottom = v.inertia / value(centroid_y_value);
    } else {
        v.inertia = value(inertia_z_value);
        v.w_top = v.inertia / (value(profile_width_value) - value(centroid_z_value));
        v.w_bottom = v.inertia / value(centroid_z_value);
    }
    return v;
}

double timber_modulus(int grade, int moisture_class) {
    constexpr double kModuli[] = {8000,  10000, 10500, 8000,  10000, 11500, 12500, 11000,
                                  12000, 13000, 14000, 12500, 13000, 17000, 13000};
    constexpr int kUnreducedGrade = 14;
    // Grade 14 is never reduced. Moisture class 2 takes off a sixth and class 3 a quarter, so
    // grade 2 gives 10000·5/6 ≈ 8333.3 in class 2 and 7500 in class 3; any other class keeps the
    // table value.
    if (grade < 1 || grade > 15) return 0;
    const double e = kModuli[grade - 1];
    if (grade == kUnreducedGrade) return e;
    if (moisture_class == 2) return e * (1 - 1.0 / 6);
    if (moisture_class == 3) return e * (1 - 1.0 / 4);
    return e;
}

int section_value(const ImportedSection* section, std::string_view key, double* value) {
    if (!section || section->text.empty()) return 0;
    std::istringstream in(section->text);
    std::string line;
    bool in_values = false;
    constexpr std::size_t kValueColumn = 5;  // the real stands from the sixth character on
    while (std::getline(in, line)) {
        // Lines up to and including the first one starting with VALUES are skipped; only the lines
        // after it are searched for the key.
        if (!in_values) {
            in_values = line.starts_with("VALUES");
            continue;
        }
        if (!line.starts_with(key) || line.size() <= kValueColumn) continue;
        ModelText number(line.substr(kValueColumn));
        double v = 0;
        // A matching line whose number cannot be read is passed over, so a later line with the
        // same key can still supply the value. *value is untouched unless 1 is returned.
        if (!number.read(v)) continue;
        *value = v;
        return 1;
    }
    return 0;
}

void store_effective_section_values(Editor& editor) {
    for (Beam& b : editor.model.beams) {
        // A negative material marks a beam without material, and its values stay as they are.
        if (b.material < 0) continue;
        b.emod_other = modulus_of(b);
        const SectionValues start = section_values_of(editor, b, 0);
        store_start(b, start);
        // A beam that is not haunched gets its start values at the end as well, without a second
        // computation.
        store_end(b, b.haunched ? section_values_of(editor, b, 1) : start);
    }
}

}  // namespace editor::files
