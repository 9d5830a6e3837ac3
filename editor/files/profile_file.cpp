#include "editor/files/profile_file.h"

#include <cstring>
#include <fstream>

#include "common/entry.h"
#include "editor/model/entry.h"

namespace editor::files {

using namespace model;

namespace {

constexpr std::size_t kNameLength = 16;
constexpr std::size_t kFamilyByte = kProfileRecordSize - 1;

float little_endian_real(const unsigned char* bytes) {
    const std::uint32_t bits = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                               static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A name as a person may type it: "HEB 200" and "heb200" name the profile HEB200.
std::string without_blanks(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != ' ') out += c;
    return out;
}

bool same_name(std::string_view a, std::string_view b) {
    return common::equal_nocase(without_blanks(a), without_blanks(b));
}

ProfileFileRecord decode(const std::array<unsigned char, kProfileRecordSize>& bytes) {
    ProfileFileRecord r;
    r.name.assign(reinterpret_cast<const char*>(bytes.data()), kNameLength);
    for (std::size_t i = 0; i < kProfileValueCount; ++i) r.values[i] = little_endian_real(&bytes[kNameLength + 4 * i]);
    r.family = static_cast<char>(bytes[kFamilyByte]);
    return r;
}

}  // namespace

std::optional<ProfileFileRecord> find_profile_record(const std::filesystem::path& table, std::string_view name) {
    std::ifstream in(common::resolve_for_reading(table), std::ios::binary);
    if (!in || trimmed(name).empty()) return std::nullopt;
    std::array<unsigned char, kProfileRecordSize> bytes{};
    while (in.read(reinterpret_cast<char*>(bytes.data()), kProfileRecordSize)) {
        const std::string_view record_name(reinterpret_cast<const char*>(bytes.data()), kNameLength);
        if (same_name(record_name, name)) return decode(bytes);
    }
    return std::nullopt;
}

}  // namespace editor::files
