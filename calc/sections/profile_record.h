#pragma once
// One record of the profile table RADEDE: 160 bytes, no header before the first record.
//
//   bytes   0..15   name, upper case, no embedded blank, blank-padded
//   bytes  16..155  35 little-endian 4-byte IEEE reals, slots 1 to 35
//   bytes 156..159  tag, 4 characters; its last byte is the profile family's letter

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace calc::sections {

inline constexpr std::size_t profile_record_size = 160;
inline constexpr std::size_t profile_slot_count = 35;

// Slots of a record that the programs read (1-based as the table documents them).
enum ProfileSlot : std::size_t {
    slot_depth = 1,          // h (tube: outer diameter), cm
    slot_width = 2,          // b, cm
    slot_web = 3,            // s (tube: wall thickness), cm
    slot_flange = 4,         // t, cm
    slot_area = 5,           // A, cm^2
    slot_centroid_y = 7,     // e_y from the edge in the depth direction, cm
    slot_centroid_z = 8,     // e_z from the edge in the width direction, cm
    slot_tan_alpha = 9,      // tan of the angle between y and the principal axis m
    slot_inertia_y = 10,     // I_y, cm^4
    slot_inertia_z = 11,     // I_z, cm^4
    slot_inertia_m = 14,     // I_m, cm^4
    slot_w_m_first = 15,     // W_m, first fibre, cm^3
    slot_w_m_second = 16,    // W_m, second fibre, cm^3
    slot_wpl_m_first = 17,   // plastic modulus about m, first side (0 = none given), cm^3
    slot_wpl_m_second = 18,  // ... second side
    slot_inertia_n = 19,     // I_n, cm^4
    slot_w_n_first = 20,
    slot_w_n_second = 21,
    slot_wpl_n_first = 22,
    slot_wpl_n_second = 23,
    slot_torsion = 24,  // I_t, cm^4
};

struct ProfileRecord {
    std::array<char, 16> name{};
    std::array<float, profile_slot_count> values{};
    std::array<char, 4> tag{};

    float slot(std::size_t n) const { return values[n - 1]; }
    float& slot(std::size_t n) { return values[n - 1]; }
    // The family letter: the last byte of the tag.
    char family() const { return tag[3]; }
};

using ProfileRecordBytes = std::array<unsigned char, profile_record_size>;

ProfileRecordBytes encode_profile_record(const ProfileRecord& record);
ProfileRecord decode_profile_record(std::span<const unsigned char, profile_record_size> bytes);

// True when a record name is one name as the table keeps it: at least one character, no
// control byte, and blanks only as the padding after it.
bool profile_name_usable(const std::array<char, 16>& name);

// True when the slots the programs read are finite, 0 or of a magnitude from 1e-12 to 1e15,
// the dimensions from 1e-3 to 1e5 cm, and the dimensions, the area and the two principal
// moments of inertia positive.
bool profile_values_usable(const ProfileRecord& record);

// A name cut or blank-padded to the 16 characters of the record.
std::array<char, 16> profile_record_name(std::string_view name);

}  // namespace calc::sections
