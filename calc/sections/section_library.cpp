/*
 * Builds one cross-section from a beam point's section record, keeps it as the run's current
 * section, and turns internal forces into stresses at its stress points. section_values reads the
 * record into a 36-value vector, which may be a general section, a solid rectangle, a typed steel
 * shape, a rolled profile from the table, or a user section read later from the file. It packs
 * type, profile, values and name into a Request and rebuilds only when that key differs from the
 * last one. build fills the line model and results, then the stress points and plate entries.
 * evaluate_section_forces writes sigma, tau and sigma_v into those points, and
 * eval_steel_section_b reads the stored sigma, so an evaluation must come first.
 */
#include "calc/sections/section_library.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "calc/run/base/entry.h"
#include "calc/sections/plastic_interaction.h"
#include "calc/sections/profile_search.h"
#include "calc/sections/shape_models.h"
#include "calc/sections/solid_sections.h"
#include "calc/sections/user_section_file.h"
#include "common/entry.h"

namespace calc::sections {

namespace {

// Words of the point's section record.
constexpr std::int32_t profile_word = 4;
constexpr std::int32_t section_type_word = 6;
constexpr std::int32_t section_part_word = 10;
constexpr std::int32_t dimensions_word = 30;
constexpr std::int32_t text_word = 96;
// Index into PointSectionParts::section, whose element 0 is word 10, so 30 - 10 = 20 makes dims[0]
// record word 30.
constexpr std::size_t dimensions_offset = dimensions_word - section_part_word;
constexpr std::size_t name_offset = 4;  // the name follows the sign character's word
constexpr std::size_t name_length = 15;

constexpr std::int32_t user_type = 99;
constexpr std::int32_t solid_type_turned = 11;  // dimensions (depth, width) turned
constexpr std::int32_t solid_type = 12;
constexpr std::int32_t turned_typed_type = 14;
constexpr std::size_t request_name_length = 24;
constexpr std::size_t state_name_length = 27;
// Eleven positions times three points (centre line and both faces), in the order
// thin_walled_stress_points pushes them; the plate indices below depend on this count.
constexpr std::size_t points_per_wall = 33;
constexpr std::size_t positions_per_wall = 11;

// Returns 0 for a zero divisor, so a missing value gives a zero stress coefficient instead of an
// infinity.
double reciprocal(double d) { return d == 0.0 ? 0.0 : 1.0 / d; }

// Modes 1, 2, 5 and 6 get four corner points in general_or_solid; every other mode gets only the
// two z fibres.
bool full_stress_mode(std::int32_t mode) { return mode == 1 || mode == 2 || mode == 5 || mode == 6; }

std::string request_name(std::string_view text) {
    // Clamping the offset makes a text shorter than four bytes give an empty name instead of
    // throwing.
    std::string_view name = text.substr(std::min(name_offset, text.size()));
    // find returns npos when there is no blank or NUL, so the minimum falls back to 15; for
    // example "xxxxABC DEF" gives "ABC".
    name = name.substr(0, std::min({name.find(' '), name.find('\0'), name_length}));
    return std::string(name);
}

}  // namespace

PointSectionParts PointSectionParts::of(const PointSectionRecord& record) {
    PointSectionParts p;
    // record.integer is 1-based, so header[0] holds word 1 and header[8] holds word 9.
    for (std::int32_t w = 1; w <= header_words; ++w) p.header[static_cast<std::size_t>(w - 1)] = record.integer(w);
    for (std::int32_t w = 0; w < section_words; ++w) {
        // section[w] is word 10 + w, which keeps dimensions_offset valid.
        p.section[static_cast<std::size_t>(w)] = record.real(section_part_word + w);
    }
    const std::string_view text = record.text(text_word, text_bytes);
    // The array starts zeroed, so bytes the record does not supply stay NUL, which request_name
    // treats as an end.
    std::copy(text.begin(), text.end(), p.text.begin());
    return p;
}

std::int32_t report_message(std::ostream* messages, std::int32_t code, std::string_view text) {
    if (messages != nullptr) *messages << ' ' << text << '\n';
    return code;
}

std::int32_t section_type_name(std::int32_t type, std::span<float, 36> values, std::span<const float> dims,
                               std::string& name) {
    // 1-based access that returns 0 past the end, so a short dimension list never reads out of
    // range.
    const auto d = [&](std::size_t i) { return i >= 1 && i <= dims.size() ? dims[i - 1] : 0.0f; };
    const auto copy = [&](std::size_t n) {
        for (std::size_t i = 1; i <= n; ++i) values[i - 1] = d(i);
        return static_cast<std::int32_t>(n);
    };
    switch (type) {
        case 1: name = "I-Querschnitt  "; return copy(4);
        case 2: name = "T-Querschnitt  "; return copy(4);
        case 3: name = "U-Querschnitt  "; return copy(4);
        case 4: name = "M-Querschnitt  "; return copy(4);
        case 5: name = "L-Querschnitt  "; return copy(4);
        case 6:
            name = "Z-Querschnitt  ";
            copy(4);
            // The Z shape's second value is derived from the given dimensions, for example d(2) =
            // 10 and d(3) = 4 give 16.
            values[1] = 2.0f * d(2) - d(3);
            return 4;
        case 7: name = "R-Querschnitt  "; return copy(4);
        case 8: name = "Q31"; return copy(8);
        case 9: name = "Q23"; return copy(8);
        case 10: name = "Q24"; return copy(8);
        case 13: name = "Q22"; return copy(6);
        // An unknown type keeps the caller's name and copies four dimensions.
        default: return copy(4);
    }
}

// request_, request_error_, profile_values_ and profile_number_ are deliberately left alone, so a
// repeated request still matches after a reset.
void SectionLibrary::reset_section_library() {
    model_.clear_section_model();
    wall_ratios_.clear();
    wall_supports_.clear();
    user_section_ = false;
    name_ = " ";
    flags_ = 0;
    results_.clear();
    mode_ = 0;
    plates_.clear();
    stress_points_.clear();
    extremes_ = StressExtremes{};
    alpha_ = 0.0;
    cos_alpha_ = 1.0;
    sin_alpha_ = 0.0;
}

std::int32_t SectionLibrary::section_values(const PointSectionParts& parts, std::int32_t mode,
                                            common::LineReader* section_file, std::ostream* messages,
                                            ProfileSource* profiles) {
    const std::string_view text(parts.text.data(), parts.text.size());
    // The first text byte is the sign character, and '-' turns the shape by 90 degrees in build.
    char sign = text.empty() ? ' ' : text.front();
    std::string name = request_name(text);
    // Header index 5 is word 6, because header[0] is word 1.
    std::int32_t type = parts.header[section_type_word - 1];
    const std::int32_t profile = parts.header[profile_word - 1];
    const std::span<const float> dims = std::span<const float>(parts.section).subspan(dimensions_offset);
    std::array<float, 36> v{};
    if (type < 0) {
        // A general section: A (m^2), I (m^4), W top and W bottom (m^3).
        v[0] = dims[0] * 1.0e4f;
        v[1] = dims[1] * 1.0e8f;
        // Slot 3 becomes the positive (bottom) modulus from W bottom, and slot 4 the negative
        // (top) modulus from W top, following z pointing down.
        v[2] = std::abs(dims[3] * 1.0e6f);
        v[3] = -std::abs(dims[2] * 1.0e6f);
    } else if (type == user_type) {
    } else if (profile <= 0 && (type == solid_type_turned || type == solid_type)) {
        const std::array<float, 2> sides =
            type == solid_type_turned ? std::array{dims[1], dims[0]} : std::array{dims[0], dims[1]};
        std::array<double, solid_result::count> r{};
        eval_timber_section(static_cast<std::int32_t>(SolidForm::rectangle), sides, r);
        using namespace solid_result;
        // The order of the library's value vector.
        constexpr std::array<std::int32_t, 17> order{
            area,       inertia_y, w_top,        w_bottom,        shear_area_z,     inertia_z,
            w_right,    w_left,    shear_area_y, torsion_modulus, torsion_constant, centroid_y,
            centroid_z, least_y,   greatest_y,   least_z,         greatest_z};
        // solid_result indices are 1-based; this loop reorders them into the general-section slot
        // order, so general_or_solid reads both kinds alike.
        for (std::size_t i = 0; i < order.size(); ++i)
            v[i] = static_cast<float>(r[static_cast<std::size_t>(order[i] - 1)]);
        // A negative type sends build to general_or_solid.
        type = -1;
        if (mode == 1 || mode == 2) {
            // Modes 1 and 2 become 5 and 6, the resultant-shear variants that use 1.5 / A for the
            // rectangle.
            mode += 4;
        } else {
            // Other modes clear slots 6 to 12 (v[5] to v[11]), leaving only the values of bending
            // about one axis.
            std::fill(v.begin() + 5, v.begin() + 12, 0.0f);
        }
    } else if (profile <= 0) {
        section_type_name(type, v, dims, name);
        // Type 14 is turned like a '-' sign; section_type_name may also replace the name with the
        // family name that standard_shape_model keys on.
        if (type == turned_typed_type) sign = '-';
    } else {
        // Type 0 makes build overwrite the model's results with the table values in
        // given_profile_values.
        type = 0;
        // Reuses the last lookup only when the previous request was also a rolled profile with
        // this number.
        if (request_.type == 0 && request_.profile == profile && profile_number_ == profile) {
            v = profile_values_;
        } else {
            std::array<float, profile_slot_count> slots{};
            // Preset to an error tag; when the lookup leaves a leading 'E', the message is written
            // and the build still goes on with the slots the lookup left.
            std::array<char, 5> tag{'E', 'R', 'R', '\0', '\0'};
            std::string lookup_name = name;
            profil_lookup(lookup_name, slots, tag, profiles);
            std::copy(slots.begin(), slots.end(), v.begin());
            if (tag[0] == 'E') report_message(messages, 0, "Profil nicht bekannt.");
            // The lookup result is cached even after a failed lookup.
            profile_values_ = v;
            profile_number_ = profile;
        }
    }

    Request request;
    request.type = type;
    request.profile = profile;
    // Comparing bit patterns makes the cache exact: for example 0.0 and -0.0 count as different
    // requests.
    for (std::size_t i = 0; i < v.size(); ++i) request.values[i] = std::bit_cast<std::uint32_t>(v[i]);
    // The name is cut to 24 bytes, and the rest of the key's name stays zero.
    std::copy_n(name.begin(), std::min(name.size(), request_name_length), request.name.begin());
    if (request == request_) {
        // A failed build stays failed: its error comes back, and its mode stays 0.
        if (request_error_ == 0) mode_ = mode;
        // Nothing is rebuilt; only the mode is taken over for the next evaluation.
        return request_error_;
    }
    request_ = request;
    // The key is stored before the reset because the reset does not touch it, and the reset clears
    // the previous section's model, results and points.
    reset_section_library();
    name_ = name.substr(0, state_name_length);
    request_error_ = build(request, v, sign, mode, section_file);
    // Mode 0 after a failure makes evaluate_section_forces zero every force, so stale stress
    // coefficients give no stresses.
    mode_ = request_error_ == 0 ? mode : 0;
    return request_error_;
}

std::int32_t SectionLibrary::build(const Request& request, std::span<const float, 36> v, char sign, std::int32_t mode,
                                   common::LineReader* section_file) {
    if (request.type < 0) {
        // General and solid sections get no line model; their stress points come straight from the
        // value vector.
        general_or_solid(v, mode);
        return 0;
    }
    if (request.type == user_type) {
        user_section_ = true;
        UserSection section;
        if (section_file != nullptr) {
            // Positions the reader at the line that carries the section's name before reading it.
            common::find_keyword_line(*section_file, name_, true);
            read_user_section(*section_file, section);
        }
        // From here on, the file's own section name replaces the requested one.
        name_ = section.name;
        for (const UserSectionNode& n : section.nodes) model_.add_section_point(n.number, n.y, n.z);
        for (const UserSectionLine& l : section.lines) {
            // Lines refer to nodes by vector index, while walls join node numbers.
            model_.add_section_wall(l.number, section.nodes[l.first].number, section.nodes[l.second].number,
                                    l.thickness);
        }
    } else {
        const ShapeModel shape = standard_shape_model(name_, v);
        for (std::size_t i = 0; i < shape.points.size(); ++i) {
            model_.add_section_point(static_cast<std::int32_t>(i + 1), shape.points[i].y, shape.points[i].z);
        }
        for (std::size_t i = 0; i < shape.walls.size(); ++i) {
            const ShapeWall& w = shape.walls[i];
            model_.add_section_wall(static_cast<std::int32_t>(i + 1), w.start, w.end, w.thickness);
            // The ratios and supports are kept per wall in wall order, for the plate entries at
            // the end.
            wall_ratios_.push_back(w.ratio);
            wall_supports_.push_back(w.support);
        }
        const ModelExtents x = model_.model_extents();
        const double cy = (x.least_y + x.greatest_y) / 2.0;
        const double cz = (x.least_z + x.greatest_z) / 2.0;
        // Centres the bounding box on the origin, for example y from -10 to 20 gives cy = 5 and
        // every y moves by -5. A '-' sign also turns the shape by pi/2.
        if (cy != 0.0 || cz != 0.0 || sign == '-') {
            model_.move_section_points(-cy, -cz, sign == '-' ? std::numbers::pi / 2.0 : 0.0);
        }
        // For a rolled profile the table values replace the model's, with the centring offset
        // carried into the centroid.
        if (request.type == 0) given_profile_values(v, sign, cy, cz);
    }
    // thin_wall_values errors are positive and stop the build before any stress points exist.
    if (const std::int32_t error = model_.thin_wall_values(results_, flags_); error > 0) return error;
    if (const std::int32_t error = thin_walled_stress_points(); error > 0) return error;
    if (user_section_) return user_section_plates();
    for (std::size_t w = 0; w < wall_ratios_.size(); ++w) {
        plates_.push_back(
            PlateEntry{wall_supports_[w], points_per_wall * w, points_per_wall * (w + 1) - 3, wall_ratios_[w]});
    }
    return 0;
}

void SectionLibrary::given_profile_values(std::span<const float, 36> s_values, char sign, double cy, double cz) {
    // Table slots are 1-based.
    const auto s = [&](std::size_t slot) { return static_cast<double>(s_values[slot - 1]); };
    SectionResults& r = results_;
    r[result::principal_angle] = std::atan(s(slot_tan_alpha));
    r[result::w1_positive] = std::abs(s(slot_w_m_second));
    r[result::w1_negative] = -std::abs(s(slot_w_m_first));
    r[result::area] = s(slot_area);
    r[result::i1] = s(slot_inertia_m);
    r[result::i2] = s(slot_inertia_n);
    // The table's z value gives the centroid's y and its y value gives the centroid's z, both
    // negated and then shifted by the centring offset.
    r[result::centroid_y] = -s(slot_centroid_z) - cy;
    r[result::centroid_z] = -s(slot_centroid_y) - cz;
    // A negative or missing plastic modulus is stored as 0.
    r[result::plastic_modulus_y] = std::max(s(slot_wpl_m_second), 0.0);
    r[result::plastic_modulus_z] = std::max(s(slot_wpl_n_second), 0.0);
    r[result::w2_positive] = std::abs(s(slot_w_n_second));
    r[result::w2_negative] = -std::abs(s(slot_w_n_first));
    flags_ |= values_given;
    // Only a positive table torsion constant is kept, and the flag stops torsion() from
    // overwriting it.
    if (s(slot_torsion) > 0.0) {
        r[result::torsion_constant] = s(slot_torsion);
        flags_ |= torsion_constant_given;
    }
    // A turned profile swaps the axes: the new y is the old -z, and the inertias and plastic
    // moduli trade places.
    if (sign == '-') {
        const double ys = r[result::centroid_y];
        r[result::centroid_y] = -r[result::centroid_z];
        r[result::centroid_z] = ys;
        std::swap(r[result::i1], r[result::i2]);
        const double w1p = r[result::w1_positive], w1n = r[result::w1_negative];
        // The moduli cross over with their signs flipped, so the positive entries stay positive;
        // for example w2 +5/-3 becomes w1 +3/-5.
        r[result::w1_positive] = -r[result::w2_negative];
        r[result::w1_negative] = -r[result::w2_positive];
        r[result::w2_positive] = w1p;
        r[result::w2_negative] = w1n;
        std::swap(r[result::plastic_modulus_y], r[result::plastic_modulus_z]);
    }
}

void SectionLibrary::general_or_solid(std::span<const float, 36> v, std::int32_t mode) {
    // Slots are 1-based, in the order built in section_values.
    const auto q = [&](std::size_t k) { return static_cast<double>(v[k - 1]); };
    SectionResults& r = results_;
    r[result::area] = q(1);
    // With no product of inertia, the origin, centroidal and principal values coincide.
    r[result::origin_iyy] = r[result::iyy] = r[result::i1] = q(2);
    r[result::w1_positive] = q(3);
    r[result::w1_negative] = q(4);
    r[result::centroid_z] = q(13);
    r[result::least_z] = q(16);
    r[result::greatest_z] = q(17);
    // The smaller extent of a solid section (0 for a general section).
    r[result::greatest_thickness] = std::min(q(15) - q(14), q(17) - q(16));
    const double ra = reciprocal(q(1));
    if (!full_stress_mode(mode)) {
        for (const auto& [z, c1] :
             {std::pair{r[result::greatest_z], reciprocal(q(3))}, std::pair{r[result::least_z], reciprocal(q(4))}}) {
            StressPoint p;
            p.z = z;
            p.c_n = ra;
            p.c_1 = c1;
            p.d_z = reciprocal(q(5));
            stress_points_.push_back(p);
        }
        return;
    }
    r[result::origin_izz] = r[result::izz] = r[result::i2] = q(6);
    r[result::torsion_constant] = q(11);
    r[result::centroid_y] = q(12);
    r[result::least_y] = q(14);
    r[result::greatest_y] = q(15);
    r[result::w2_positive] = q(7);
    r[result::w2_negative] = q(8);
    // 1.5 / A is the peak shear stress of a rectangle per unit resultant shear, and it pairs with
    // the resultant shear force built in evaluate_section_forces for modes 5 and 6.
    const bool resultant_shear = mode == 5 || mode == 6;
    const std::array<std::pair<double, double>, 4> corners{
        std::pair{r[result::greatest_y], r[result::greatest_z]}, std::pair{r[result::least_y], r[result::greatest_z]},
        std::pair{r[result::greatest_y], r[result::least_z]}, std::pair{r[result::least_y], r[result::least_z]}};
    for (std::size_t k = 0; k < corners.size(); ++k) {
        StressPoint p;
        p.y = corners[k].first;
        p.z = corners[k].second;
        p.thickness = r[result::greatest_thickness];
        p.c_n = ra;
        p.c_1 = reciprocal(k % 2 == 0 ? q(3) : q(4));
        p.c_2 = reciprocal(k < 2 ? q(7) : q(8));
        // Slot 10 is the torsion modulus, so its reciprocal is the torsional shear stress per unit
        // torque.
        p.d_t = reciprocal(q(10));
        p.d_y = resultant_shear ? 1.5 * ra : reciprocal(q(9));
        p.d_z = resultant_shear ? 1.5 * ra : reciprocal(q(5));
        stress_points_.push_back(p);
    }
}

std::int32_t SectionLibrary::thin_walled_stress_points() {
    const SectionResults& r = results_;
    const double ra = reciprocal(r[result::area]);
    const double ri1 = reciprocal(r[result::i1]);
    const double ri2 = reciprocal(r[result::i2]);
    const double rit = reciprocal(r[result::torsion_constant]);
    // A warping constant within 1e-10 of zero counts as none, so c_omega becomes 0.
    const double riw = std::abs(r[result::warping_constant]) <= 1.0e-10 ? 0.0 : 1.0 / r[result::warping_constant];
    // The principal angle is kept for evaluate_section_forces to turn the moments and shears.
    alpha_ = r[result::principal_angle];
    cos_alpha_ = std::cos(alpha_);
    sin_alpha_ = std::sin(alpha_);
    const double c = cos_alpha_, s = sin_alpha_;
    const double ys = r[result::centroid_y], zs = r[result::centroid_z];
    const auto& points = model_.points();
    for (const SectionWall& w : model_.walls()) {
        const auto data = model_.wall_stress_data(w.number);
        if (!data) return section_error_wall_data;
        const double t = w.thickness;
        // Zero or negative thickness gives zero shear stresses instead of a division error.
        const double rt = t <= 0.0 ? 0.0 : 1.0 / t;
        const SectionPoint& a = points[w.start];
        const SectionPoint& e = points[w.end];
        const double dy = e.y - a.y, dz = e.z - a.z;
        const double rl = reciprocal(std::hypot(dy, dz));
        // Half-thickness normal to the wall; for example a wall along y of length 10 with t = 2
        // gives ny = 0 and nz = 1.
        const double ny = -dz * t / 2.0 * rl, nz = dy * t / 2.0 * rl;
        for (std::size_t i = 0; i < positions_per_wall; ++i) {
            const double f = static_cast<double>(i) / 10.0;
            // Unit shear flows divided by the thickness give shear stress per unit force; f2 goes
            // with tau1 and f1 with tau2.
            const double tau1 = -data->f2[i] * rt, tau2 = -data->f1[i] * rt, tau3 = -data->f_omega[i] * rt;
            const double cy = a.y + f * dy, cz = a.z + f * dz;
            const double omega = data->omega_start + f * (data->omega_end - data->omega_start);
            // The centre-line point comes first, so index 33w + 3i is the centre line at position
            // i, which the plate entries rely on.
            for (const double side : {0.0, 1.0, -1.0}) {
                StressPoint p;
                p.y = cy + side * ny;
                p.z = cz + side * nz;
                p.thickness = t;
                p.c_n = ra;
                // eta and zeta are the point's coordinates about the centroid in the principal
                // axes.
                const double eta = (p.y - ys) * c + (p.z - zs) * s;
                const double zeta = (p.z - zs) * c - (p.y - ys) * s;
                p.c_1 = zeta * ri1;
                p.c_2 = -eta * ri2;
                p.c_omega = omega * riw;
                p.d_y = tau1 * c - tau2 * s;
                p.d_z = tau1 * s + tau2 * c;
                p.d_omega = tau3;
                // The closed-cell flow is uniform through the wall, while the open-wall part runs
                // from -t/It to +t/It across the thickness and is 0 on the centre line.
                p.d_t = -data->torsion_flow * rt - side * t * rit;
                stress_points_.push_back(p);
            }
        }
    }
    return 0;
}

std::int32_t SectionLibrary::user_section_plates() {
    const auto& walls = model_.walls();
    for (const SectionWall& w : walls) {
        PlateEntry entry;
        const auto plate = model_.find_plate(w.number);
        if (!plate) return section_error_plate;
        switch (plate->support) {
            case 1: entry.support = plate_supported_at_first_end; break;
            case 2: entry.support = plate_supported_at_second_end; break;
            case 3: entry.support = plate_supported_at_both_ends; break;
            // Any other support code leaves the plate unchecked, so eval_steel_section_b skips it.
            default: entry.support = plate_unchecked; break;
        }
        // A zero mean thickness leaves the ratio at 0, which eval_steel_section_b raises to 1.
        if (plate->mean_thickness != 0.0) entry.ratio = std::abs(plate->total_length / plate->mean_thickness);
        const auto end_point = [](std::int32_t wall, bool at_end) {
            // Offset 30 is the centre-line point at position 10, and 0 is the one at position 0.
            return points_per_wall * static_cast<std::size_t>(wall) + (at_end ? 30 : 0);
        };
        entry.first = end_point(plate->first_end_wall, plate->first_end_at_end_point);
        entry.last = end_point(plate->second_end_wall, plate->second_end_at_end_point);
        plates_.push_back(entry);
    }
    return 0;
}

std::int32_t SectionLibrary::evaluate_section_forces(const SectionForces& forces, std::ostream*) {
    // With no stress points the extremes are cleared, which also keeps the [0] below from being
    // read.
    if (stress_points_.empty()) {
        extremes_ = StressExtremes{};
        return 0;
    }
    const double c = cos_alpha_, s = sin_alpha_;
    double n = forces.n, t = forces.t, b = forces.b;
    double m1 = forces.m_y, m2 = forces.m_z, v1 = forces.v_y, v2 = forces.v_z;
    const auto turn_moments = [&](double my, double mz) {
        m1 = c * my + s * mz;
        m2 = c * mz - s * my;
    };
    const auto turn_shears = [&](double vy, double vz) {
        v1 = c * vy + s * vz;
        v2 = c * vz - s * vy;
    };
    switch (mode_) {
        case 1:
        case 3: break;
        case 2:
            // Mode 2 turns the moments and shears into the principal axes by alpha.
            turn_moments(forces.m_y, forces.m_z);
            turn_shears(forces.v_y, forces.v_z);
            break;
        case 4: {
            double mz = forces.m_z, vy = forces.v_y;
            if (std::abs(alpha_) > 0.001) {
                // The section bends in the plane of the frame.
                const double k = results_[result::iyz] * reciprocal(results_[result::iyy]);
                mz = -forces.m_y * k;
                vy = forces.v_z * k;
            }
            turn_moments(forces.m_y, mz);
            turn_shears(vy, forces.v_z);
            break;
        }
        case 5:
        case 6:
            t = std::abs(forces.t);
            if (mode_ == 6) turn_moments(forces.m_y, forces.m_z);
            // The resultant shear, for example v_y = 3 and v_z = 4 give 5, meets d_z = 1.5 / A of
            // a solid rectangle.
            v2 = std::hypot(forces.v_y, forces.v_z);
            v1 = 0.0;
            break;
        // Includes mode 0 after a failed build, so every stress becomes 0.
        default: n = t = b = m1 = m2 = v1 = v2 = 0.0; break;
    }
    for (StressPoint& p : stress_points_) {
        p.sigma = n * p.c_n + m1 * p.c_1 + m2 * p.c_2 + b * p.c_omega;
        p.tau = v1 * p.d_y + v2 * p.d_z + t * p.d_t;
        // Equivalent stress from the normal and shear stress.
        p.sigma_v = std::sqrt(p.sigma * p.sigma + 3.0 * p.tau * p.tau);
    }
    const auto extremes = [&](double StressPoint::*value, Extreme& greatest, Extreme& least, Extreme& largest) {
        // The first point seeds the extremes, and the strict comparisons keep the earliest point
        // on a tie.
        greatest = least = Extreme{stress_points_[0].*value, 0};
        for (std::size_t i = 1; i < stress_points_.size(); ++i) {
            const double x = stress_points_[i].*value;
            if (x < least.value) {
                least = Extreme{x, i};
            } else if (x > greatest.value) {
                greatest = Extreme{x, i};
            }
        }
        // On equal magnitudes the greatest value wins.
        largest = std::abs(least.value) > std::abs(greatest.value) ? least : greatest;
    };
    extremes(&StressPoint::sigma, extremes_.sigma_max, extremes_.sigma_min, extremes_.sigma_abs);
    extremes(&StressPoint::tau, extremes_.tau_max, extremes_.tau_min, extremes_.tau_abs);
    extremes(&StressPoint::sigma_v, extremes_.sigma_v_max, extremes_.sigma_v_min, extremes_.sigma_v_abs);
    return 0;
}

std::int32_t SectionLibrary::eval_steel_section_b(std::int32_t method, double gamma_m, double f_y, double& internal,
                                                  double& outstand, std::ostream*) const {
    // The elastic-elastic method passes gamma_m to plate_width_limit; the others pass f_y.
    const double m = method == static_cast<std::int32_t>(PlateMethod::elastic_elastic) ? gamma_m : f_y;
    internal = outstand = 0.0;
    for (const PlateEntry& plate : plates_) {
        // Plates with a support code outside the checked range, such as plate_unchecked, do not
        // count.
        if (plate.support < plate_tube || plate.support > plate_supported_at_both_ends) continue;
        if (plate.first >= stress_points_.size() || plate.last >= stress_points_.size()) continue;
        // kN/cm^2 to N/mm^2.
        const double s1 = 10.0 * stress_points_[plate.first].sigma;
        const double s2 = 10.0 * stress_points_[plate.last].sigma;
        // The ratio is raised to at least 1 before the check, and the outputs are maxima over
        // plates, 0 when none is checked.
        const PlateUtilisation u = plate_width_limit(std::max(plate.ratio, 1.0), plate.support, s1, s2, m, method);
        internal = std::max(internal, u.internal);
        outstand = std::max(outstand, u.outstand);
    }
    return 0;
}

SectionLibrary& section_library() {
    // One instance per run in progress, so every design check in the run shares the cache and the
    // last section.
    return run::base::run_in_progress().kept<SectionLibrary>(run::base::Run::Kept::section_library);
}

std::int32_t get_section_values(const PointSectionParts& parts, std::int32_t mode, common::LineReader* section_file,
                                std::ostream* messages, ProfileSource* profiles) {
    return section_library().section_values(parts, mode, section_file, messages, profiles);
}

std::int32_t evaluate_section_forces(const SectionForces& forces, std::ostream* messages) {
    return section_library().evaluate_section_forces(forces, messages);
}

std::int32_t eval_steel_section_b(std::int32_t method, double gamma_m, double f_y, double& internal, double& outstand,
                                  std::ostream* messages) {
    return section_library().eval_steel_section_b(method, gamma_m, f_y, internal, outstand, messages);
}

}  // namespace calc::sections
