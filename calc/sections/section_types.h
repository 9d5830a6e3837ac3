#pragma once
// Shared value types of the section routines.
//
// The conversion keeps 20 four-byte reals per beam as its section vector (`qwerte`): the
// dimensions of a typed shape (start block, then end block), or the values of a rolled profile
// or a general section. Wherever a section is evaluated at a position, nine values come out, in
// the order of the thin-walled computation: a, im, in, it, hm, hn, alp, km, kn.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace calc::sections {

enum class Material : std::int32_t { timber = 1, steel = 2, concrete = 3, other = 4 };

// The conversion's section vector of one beam (beam record words 13 to 32).
using SectionVector = std::array<float, 20>;

// Positions of the nine section values (values[SectionValue::im]; `using enum
// SectionValue::Index;` brings the short names into a function).
struct SectionValue {
    enum Index : std::size_t { a = 0, im, in, it, hm, hn, alp, km, kn };
};
using SectionValues = std::array<float, 9>;

// Section name as the beam record keeps it: 16 characters in four 4-character words.
using SectionName = std::array<char, 16>;

// A text cut or padded with blanks to 16 characters.
SectionName section_name(std::string_view text);
// The name without trailing blanks.
std::string trimmed(const SectionName& name);

// Section type code of a general section (area and moment of inertia only).
inline constexpr std::int32_t general_section_type = -1;
// Section type codes of an imported section (99 thin-walled, -99 thick-walled).
inline constexpr std::int32_t user_section_type = 99;

}  // namespace calc::sections
