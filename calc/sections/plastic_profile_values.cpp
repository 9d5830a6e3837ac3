/*
 * Derives a rolled profile's plastic values from its table record and delivers them in two forms.
 * plastic_values reads the record once into PlasticValues: the family from the first letter and
 * the sign, the limited moduli, kappa and the four-value plastic block. plastic_profile_vector
 * packs those values into the 50-entry vector, which plastic_profile_values returns after a table
 * search; PlasticProfileLookup keeps that answer for a repeated sign and name.
 * fill_member_plastic_values writes the same PlasticValues into a member's section and plastic
 * blocks instead. Lengths, areas and block moduli leave cm units by the factors 0.01, 1e-4 and
 * 1e-6.
 */
#include "calc/sections/plastic_profile_values.h"

#include <algorithm>

#include "calc/kernel/entry.h"
#include "calc/sections/profile_search.h"

namespace calc::sections {

namespace {

// A plastic modulus of 0 means "none given": it must not limit anything.
constexpr float kNoModulus = 1.0e8f;
// A missing plastic modulus loses every std::min against 1.25 W_el: W_el 100 cm^3 with no W_pl
// gives min(125, 1e8) = 125.
float given_or_unlimited(float modulus) { return modulus == 0.0f ? kNoModulus : modulus; }

bool i_like(char c) { return c == 'I' || c == 'S' || c == 'H' || c == 'D' || c == 'W'; }

}  // namespace

// Turned C or U sections share family 2 with normal T sections. M and R give 3 and 5 in either
// position. Any other letter or combination, such as a normal U or a turned T, gives 0.
std::int32_t plastic_family(char first_letter, char sign) {
    const bool normal = sign != '-';
    if (i_like(first_letter)) return normal ? 1 : 4;
    if ((first_letter == 'T' || first_letter == '1') && normal) return 2;
    if ((first_letter == 'C' || first_letter == 'U') && !normal) return 2;
    if (first_letter == 'M') return 3;
    if (first_letter == 'R') return 5;
    return 0;
}

PlasticValues plastic_values(const ProfileRecord& r, char sign, char first_letter) {
    PlasticValues v;
    // The moduli about the turned axis sit five slots after those about the normal axis. Slots j+1
    // and j+2 hold the elastic moduli, j+3 and j+4 the plastic ones.
    const std::size_t j = sign == '-' ? 19 : 14;
    v.depth = r.slot(slot_depth);
    v.width = r.slot(slot_width);
    v.web = r.slot(slot_web);
    v.flange = r.slot(slot_flange);
    v.area = r.slot(slot_area);
    v.family = plastic_family(first_letter, sign);
    v.first_elastic = r.slot(j + 1);
    v.second_elastic = r.slot(j + 2);

    // Each limit is the smaller of 1.25 times the first elastic modulus and the given plastic
    // modulus; W_el 100 with W_pl 114 gives 114.
    const float elastic_limit = 1.25f * r.slot(j + 1);
    v.limit1 = std::min(elastic_limit, given_or_unlimited(r.slot(j + 3)));
    v.limit2 = std::min(elastic_limit, given_or_unlimited(r.slot(j + 4)));

    // Area over the web area between the flange centre lines. A record without web gives no
    // factor rather than an infinite one.
    const float web_area = (v.depth - v.flange) * v.web;
    // Families 3, 4 and 5 overwrite this factor with fixed values below.
    v.kappa = web_area != 0.0f ? v.area / web_area : 0.0f;

    const float h = v.depth, b = v.width, s = v.web, t = v.flange, a = v.area;
    v.has_block = v.family != 0;
    // Each family fills the block in the order of the InteractionKind with the same number,
    // converted from cm to m.
    switch (v.family) {
        case 1: v.block = {a * 1.0e-4f, (h - t) * 0.01f, s * 0.01f, r.slot(slot_wpl_m_first) * 1.0e-6f}; break;
        case 2:
            if (first_letter == 'C' || first_letter == 'U') {
                const float web_part = (h - t) * s * 1.0e-4f;
                // Turned C or U: no first flange area, the web between the flange centres as
                // second area, the rest of A in the third slot, and b - s/2 as the distance.
                v.block = {0.0f, web_part, a * 1.0e-4f - web_part, (b - s / 2.0f) * 0.01f};
            } else {
                // T: the flange b*t, no second flange, the remaining area as web, and h - t/2 as
                // the distance.
                v.block = {b * t * 1.0e-4f, 0.0f, (a - b * t) * 1.0e-4f, (h - t / 2.0f) * 0.01f};
            }
            break;
        case 3:
            v.block = {a * 1.0e-4f, (a - 2.0f * b * t) * 1.0e-4f, (h - t) * 0.01f, 0.0f};
            v.kappa = 2.3f;
            break;
        case 4:
            v.block = {
                b * t * 1.0e-4f, (a - 2.0f * b * t) * 1.0e-4f, b * 0.01f,
                std::min(1.25f * r.slot(slot_w_n_first), given_or_unlimited(r.slot(slot_wpl_n_first))) * 1.0e-6f};
            v.kappa = 1.2f;
            break;
        case 5: {
            // Plastic modulus of the thin tube of diameter h and wall s (cm^3).
            const float thin_tube = (h - s) * (h - s) * s;
            // Example h 10, s 0.5: 9.5 * 9.5 * 0.5 = 45.1 cm^3, taken when it is below 1.25 W_el.
            v.block = {(h - s) * 0.01f, s * 0.01f, 0.0f, std::min(1.25f * r.slot(slot_w_m_first), thin_tube) * 1.0e-6f};
            v.kappa = 1.9f;
            break;
        }
        default: break;
    }
    // The tube's modulus is already limited and in m^3; the other families convert L1 from cm^3.
    v.limited_modulus = v.family == 5 ? v.block[3] : v.limit1 * 1.0e-6f;
    return v;
}

std::array<float, 50> plastic_profile_vector(const PlasticValues& v) {
    std::array<float, 50> q{};
    const auto at = [&](std::size_t entry) -> float& { return q[entry - 1]; };
    // Family 0 leaves entries 1-4 zero.
    if (v.has_block) {
        for (std::size_t i = 0; i < 4; ++i) at(1 + i) = v.block[i];
    }
    at(18) = v.limit1;
    at(19) = v.limit2;
    at(21) = v.depth * 0.01f;
    at(22) = v.width * 0.01f;
    at(23) = v.web * 0.01f;
    at(24) = v.flange * 0.01f;
    at(34) = v.kappa;
    at(35) = v.area * 1.0e-4f;
    at(36) = v.limited_modulus;
    return q;
}

bool plastic_profile_values(ProfileSource& table, char sign, std::string_view name16, std::span<float, 50> q,
                            std::int32_t& family) {
    // q is zeroed first, so a failed search leaves it all zero.
    std::fill(q.begin(), q.end(), 0.0f);
    const ProfileFound found = search_profile(name16, table);
    if (found.number <= 0) return false;
    // An empty name gives the letter ' ' and so family 0.
    const char first = name16.empty() ? ' ' : name16[0];
    const PlasticValues v = plastic_values(found.record, sign, first);
    const std::array<float, 50> values = plastic_profile_vector(v);
    std::copy(values.begin(), values.end(), q.begin());
    family = v.family;
    return true;
}

bool PlasticProfileLookup::values(char sign, std::string_view name16, std::span<float, 50> q, std::int32_t& family) {
    // Only a change of sign or name searches again; the answer, found or not, is kept together
    // with its vector.
    if (!asked_ || sign != sign_ || name16 != name16_) {
        found_ = plastic_profile_values(table_, sign, name16, q_, family_);
        asked_ = true;
        sign_ = sign;
        name16_.assign(name16);
    }
    std::copy(q_.begin(), q_.end(), q.begin());
    // A miss leaves the caller's family untouched, as plastic_profile_values does.
    if (found_) family = family_;
    return found_;
}

std::int32_t fill_member_plastic_values(const PlasticValues& v, char sign, std::int32_t mode, std::span<double> section,
                                        std::span<double, 4> plastic) {
    namespace w = kernel::ind4_word;
    const auto word = [&](std::int32_t n) -> double& { return section[static_cast<std::size_t>(n - 1)]; };
    // Any mode other than 2 writes the start words.
    const std::int32_t limit_word = mode == 2 ? w::end_plastic_first : w::start_plastic_first;
    word(limit_word) = v.limit1;
    word(limit_word + 1) = v.limit2;
    word(w::profile_depth) = v.depth * 0.01f;
    word(w::profile_width) = v.width * 0.01f;
    word(w::profile_web) = v.web * 0.01f;
    word(w::profile_flange) = v.flange * 0.01f;
    // In the turned position the section bends about its width.
    const float bending_depth = (sign == '-' ? v.width : v.depth) * 0.01f;
    word(w::start_depth) = bending_depth;
    word(w::end_depth) = bending_depth;
    word(w::shear_factor) = v.kappa;
    if (v.has_block) {
        for (std::size_t i = 0; i < 4; ++i) plastic[i] = v.block[i];
    }
    // This runs after the general write, so a tube's limits become 1.3 times its elastic moduli
    // instead of L1 and L2.
    if (v.family == 5) {
        word(limit_word) = 1.3f * v.first_elastic;
        word(limit_word + 1) = 1.3f * v.second_elastic;
    }
    return v.family;
}

}  // namespace calc::sections
