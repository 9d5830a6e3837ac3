#pragma once
// The installed profile table RADEDE as the editor reads it: records of 160 bytes
// (common/profile_record.h), found by name.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/entry.h"

namespace editor::files {

inline constexpr std::size_t kProfileRecordSize = common::profile_record_size;
inline constexpr std::size_t kProfileValueCount = common::profile_slot_count;

// Positions among the 35 values, counted from 1.
enum ProfileValue : std::size_t {
    profile_height_value = 1,  // extent for bending about y [cm]
    profile_width_value = 2,   // extent for bending about z [cm]
    profile_area_value = 5,    // [cm2]
    centroid_y_value = 7,      // centroid distance for bending about y [cm]
    centroid_z_value = 8,
    principal_angle_value = 9,
    inertia_y_value = 10,  // [cm4]
    inertia_z_value = 11,
};

struct ProfileFileRecord {
    std::string name;  // the record's own 16 characters
    std::array<float, kProfileValueCount> values = {};
    char family = 0;
    float value(std::size_t position) const { return values[position - 1]; }
};

// The first record whose name equals `name` (trailing blanks aside, case ignored); nullopt when
// the table is missing, the name is not in it, or the table ends inside a record.
std::optional<ProfileFileRecord> find_profile_record(const std::filesystem::path& table, std::string_view name);

}  // namespace editor::files
