#pragma once
// The section record of one beam evaluation point (`PointSectionRecord`, 100 words of 4
// bytes, 400 bytes in the section extract) and the routines that fill it: setzef, querd2,
// interaction_geometry and concrete_haunch_gradients.
//
// Words are counted from 1 here (word w lies at byte 4 (w - 1)):
//   1 material, 2 and 3 grade indices, 4 profile number, 5 haunch flag, 6 section type,
//   7 shape class (integers); 10 .. interaction values (or the plastic values of a rolled
//   profile); 26 .. the design properties of the beam; 30 .. the section dimensions at the
//   point (or A, I, W top, W bottom of a general or user section, m units); 60 .. 64 the
//   gradients of a haunched concrete beam; 96 .. 100 the name (20 characters). The design
//   properties are written after the dimensions and win where both share words.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "calc/sections/plastic_profile_values.h"
#include "calc/sections/profile_table.h"
#include "calc/sections/section_positions.h"

namespace calc::sections {

class PointSectionRecord {
public:
    static constexpr std::int32_t kWords = 100;
    static constexpr std::size_t kBytes = 4 * kWords;

    std::int32_t integer(std::int32_t word) const;
    float real(std::int32_t word) const;
    void set_integer(std::int32_t word, std::int32_t value);
    void set_real(std::int32_t word, float value);
    // Characters from the first byte of `word` on.
    void set_text(std::int32_t word, std::string_view chars);
    std::string_view text(std::int32_t word, std::size_t length) const;
    // Words 1 .. n become 0.
    void clear(std::int32_t n);

    std::span<const std::byte, kBytes> bytes() const { return bytes_; }

private:
    std::array<std::byte, kBytes> bytes_{};
};

// The values of the beam geometry record that the record needs (cm units).
struct BeamEndValues {
    float inertia_start = 0, area_start = 0, w_top_start = 0, w_bottom_start = 0;
    float inertia_end = 0, area_end = 0, w_top_end = 0, w_bottom_end = 0;
};

// Design yield strength that the record carries with its interaction values (kN/m^2): 360000
// for the first grade index 4, else 240000.
float point_record_yield_strength(std::int32_t grade1);

// querd2: the section dimensions at xsi (steel in cm, scale 100 from the stored metres).
struct PointDimensions {
    std::array<float, 20> values{};
    std::int32_t count = 0;  // nd, 0 when the section has none
};
PointDimensions querd2(const BeamSection& beam, float xsi);

// interaction_geometry: the interaction values of the dimensions (steel divided by 100 into
// m): at most 11 values.
struct InteractionValues {
    std::array<float, 21> values{};
    std::int32_t count = 0;  // na
};
InteractionValues interaction_geometry(const BeamSection& beam, const BeamEndValues& ends, const PointDimensions& dims);

// concrete_haunch_gradients: words 60 .. 64 of a haunched concrete beam of type 1 to 4 and
// non-zero length: gradients of the distances of the top and bottom reinforcement and of the
// centroid along the beam, and the centroid distance from the top at xsi. nullopt-like zeros
// (false) for any other beam.
bool concrete_haunch_gradients(const BeamSection& beam, float xsi, float length, std::span<float, 5> out);

// setzef: fills the record of one point of a beam at relative position xsi (0 .. 1); `n` words
// are cleared first. `design_options` is the beam's row of the design-option table (the
// values as stored, raised by 0.1); `length` the beam length in m (used only for haunched
// concrete beams); `profiles` the lookup of the open profile table (used only for rolled
// profiles without haunch). `shape_class` is the class of the beam's material and section type.
void setzef(PlasticProfileLookup* profiles, const BeamSection& beam, const BeamEndValues& ends,
            std::span<const float> design_options, float xsi, float length, std::int32_t shape_class,
            PointSectionRecord& record, std::int32_t n = PointSectionRecord::kWords);

}  // namespace calc::sections
