#pragma once
// The records of the profile table RADEDE as the calculation reads them: the record itself
// (common/profile_record.h), the slots the calculation reads and the checks of a record's use.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/entry.h"

namespace calc::sections {

using common::decode_profile_record;
using common::encode_profile_record;
using common::profile_record_size;
using common::profile_slot_count;
using common::ProfileRecord;
using common::ProfileRecordBytes;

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
