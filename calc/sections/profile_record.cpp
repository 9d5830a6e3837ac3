#include "calc/sections/profile_record.h"

#include <algorithm>
#include <cmath>

namespace calc::sections {

bool profile_name_usable(const std::array<char, 16>& name) {
    std::size_t length = 0;
    while (length < name.size() && name[length] != ' ') {
        const auto c = static_cast<unsigned char>(name[length]);
        if (c < 0x20 || c == 0x7F) return false;
        ++length;
    }
    if (length == 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(length), name.end(), [](char c) { return c == ' '; });
}

bool profile_values_usable(const ProfileRecord& record) {
    // Slots 6, 7, 8, 10 to 13 and 25 to 35 are read by no routine of the calculation.
    static constexpr std::size_t kRead[] = {
        slot_depth,     slot_width,      slot_web,         slot_flange,       slot_area,         slot_tan_alpha,
        slot_inertia_m, slot_w_m_first,  slot_w_m_second,  slot_wpl_m_first,  slot_wpl_m_second, slot_inertia_n,
        slot_w_n_first, slot_w_n_second, slot_wpl_n_first, slot_wpl_n_second, slot_torsion};
    static constexpr std::size_t kPositive[] = {slot_depth, slot_width,     slot_web,      slot_flange,
                                                slot_area,  slot_inertia_m, slot_inertia_n};
    // The kernel forms E·A, E·I, the moduli and powers of the depth in 4-byte reals: a value
    // that is not 0 stays within a range whose products neither overflow nor underflow there
    // (lengths in cm, the others in powers of cm).
    static constexpr std::size_t kLengths[] = {slot_depth, slot_width, slot_web, slot_flange};
    constexpr float kSmallestLength = 1e-3f, kLargestLength = 1e5f;
    constexpr float kSmallestValue = 1e-12f, kLargestValue = 1e15f;
    for (std::size_t slot : kRead) {
        const float v = std::abs(record.slot(slot));
        if (!std::isfinite(v)) return false;
        if (v != 0.0f && (v < kSmallestValue || v > kLargestValue)) return false;
    }
    for (std::size_t slot : kPositive)
        if (!(record.slot(slot) > 0.0f)) return false;
    for (std::size_t slot : kLengths)
        if (record.slot(slot) < kSmallestLength || record.slot(slot) > kLargestLength) return false;
    return true;
}

std::array<char, 16> profile_record_name(std::string_view name) {
    std::array<char, 16> out;
    out.fill(' ');
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 16), out.begin());
    return out;
}

}  // namespace calc::sections
