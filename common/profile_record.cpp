/*
 * Converts a profile record to and from its 160 bytes. The name goes raw into bytes 0..15, the 35
 * slot reals go as little-endian IEEE words from byte 16, and the tag goes raw into bytes
 * 156..159. The byte order is built with shifts, so the layout is the same whatever the host's
 * byte order.
 */
#include "common/profile_record.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace common {

namespace {

// Writes the float's bit pattern low byte first, so 1.0f (bits 0x3F800000) becomes the bytes 00 00
// 80 3F.
void put_float(unsigned char* out, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

float get_float(const unsigned char* in) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return std::bit_cast<float>(bits);
}

}  // namespace

ProfileRecordBytes encode_profile_record(const ProfileRecord& record) {
    ProfileRecordBytes bytes{};
    std::memcpy(bytes.data(), record.name.data(), 16);
    for (std::size_t i = 0; i < profile_slot_count; ++i) put_float(bytes.data() + 16 + 4 * i, record.values[i]);
    std::memcpy(bytes.data() + 156, record.tag.data(), 4);
    return bytes;
}

ProfileRecord decode_profile_record(std::span<const unsigned char, profile_record_size> bytes) {
    ProfileRecord record;
    std::memcpy(record.name.data(), bytes.data(), 16);
    for (std::size_t i = 0; i < profile_slot_count; ++i) record.values[i] = get_float(bytes.data() + 16 + 4 * i);
    std::memcpy(record.tag.data(), bytes.data() + 156, 4);
    return record;
}

}  // namespace common
