#pragma once
// Plastic values of a rolled profile from its profile-table record: the plastic family, the
// limited plastic moduli, the shear factor kappa and the four values of the plastic block
// from which the plastic interaction of normal force, bending and shear is built.
//
// Both sides use the same rules: the conversion takes the 50-value vector of
// plastic_profile_values for the section extract, the analysis writes the values into the
// member's section and plastic blocks (fill_member_plastic_values). All values are 4-byte reals
// as the table holds them.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calc/sections/profile_record.h"
#include "calc/sections/profile_table.h"

namespace calc::sections {

// Plastic families: 0 none, 1 I-like about the major axis, 2 T or U-like (U turned), 3 M, 4 I-like
// about the minor axis, 5 tube.
std::int32_t plastic_family(char first_letter, char sign);

struct PlasticValues {
    std::int32_t family = 0;
    float depth = 0, width = 0, web = 0, flange = 0;  // h, b, s, t (cm)
    float area = 0;                                   // A (cm^2)
    float limit1 = 0, limit2 = 0;                     // L1, L2 (cm^3, not converted)
    float kappa = 0;                                  // shear factor
    bool has_block = false;                           // false for family 0
    std::array<float, 4> block{};                     // P1 .. P4 (m^2, m, m^3)
    float limited_modulus = 0;                        // m^3: L1 * 1e-6, the tube's P4
    float first_elastic = 0, second_elastic = 0;      // the elastic moduli about the bending axis
};

// The rules for a profile record bent in the position of `sign` ("+" normal, "-" turned); the
// family follows from the first letter of the profile's name.
PlasticValues plastic_values(const ProfileRecord& record, char sign, char first_letter);

// The 50 values of the conversion (entries 1-based as documented): 1-4 the plastic block, 18, 19
// L1, L2, 21-24 h, b, s, t in m, 34 kappa, 35 A in m^2, 36 the limited modulus in m^3; the rest 0.
std::array<float, 50> plastic_profile_vector(const PlasticValues& values);

// plastic_profile_values: looks the first 15 characters of the 16-character name up in the
// table; found: q receives the 50 values and `family` the plastic family; not found: q is all
// zero and `family` stays as it is. Returns true when the profile was found.
bool plastic_profile_values(ProfileSource& table, char sign, std::string_view name16, std::span<float, 50> q,
                            std::int32_t& family);

// plastic_profile_values over one table, keeping the last answer: the points of a beam all ask
// for the beam's profile, so a repeat of the last sign and name takes the values found then
// (the same values and family; a search that stopped the run is never repeated).
class PlasticProfileLookup {
public:
    explicit PlasticProfileLookup(ProfileSource& table) : table_(table) {}
    bool values(char sign, std::string_view name16, std::span<float, 50> q, std::int32_t& family);

private:
    ProfileSource& table_;
    bool asked_ = false;
    char sign_ = ' ';
    std::string name16_;
    bool found_ = false;
    std::array<float, 50> q_{};
    std::int32_t family_ = 0;
};

// The analysis' target: words 18, 19 (mode 1, the member's start) or 20, 21 (mode 2, its end)
// of the section block receive L1, L2 (the tube 1.3 times its elastic moduli), words 22-25 h, b,
// s, t in m, words 29 and 30 the depth in the bending plane in m, word 34 kappa (1-based words);
// the four plastic words receive the plastic block unless the family is 0. Returns the family.
std::int32_t fill_member_plastic_values(const PlasticValues& values, char sign, std::int32_t mode,
                                        std::span<double> section_block, std::span<double, 4> plastic_block);

}  // namespace calc::sections
