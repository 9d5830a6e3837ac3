#pragma once
// One record of the profile table RADEDE, as calc and the editor both read it: 160 bytes, no
// header before the first record.
//
//   bytes   0..15   name, upper case, no embedded blank, blank-padded
//   bytes  16..155  35 little-endian 4-byte IEEE reals, slots 1 to 35
//   bytes 156..159  tag, 4 characters; its last byte is the profile family's letter

#include <array>
#include <cstddef>
#include <span>

namespace common {

inline constexpr std::size_t profile_record_size = 160;
inline constexpr std::size_t profile_slot_count = 35;

struct ProfileRecord {
    std::array<char, 16> name{};
    std::array<float, profile_slot_count> values{};
    std::array<char, 4> tag{};

    // Slot n, counted from 1 as the table documents them.
    float slot(std::size_t n) const { return values[n - 1]; }
    float& slot(std::size_t n) { return values[n - 1]; }
    // The family letter: the last byte of the tag.
    char family() const { return tag[3]; }
};

using ProfileRecordBytes = std::array<unsigned char, profile_record_size>;

ProfileRecordBytes encode_profile_record(const ProfileRecord& record);
ProfileRecord decode_profile_record(std::span<const unsigned char, profile_record_size> bytes);

}  // namespace common
