#pragma once
// Haunched members and general sections: values between the two ends of a member.

#include <array>
#include <cstdint>
#include <span>

#include "calc/sections/section_types.h"

namespace calc::sections {

// Section values of a haunched member at relative position xsi from its start, in m units.
struct HaunchValues {
    double area = 0;      // m^2
    double inertia = 0;   // m^4
    double w_bottom = 0;  // m^3
    double w_top = 0;     // m^3
};

// The end values a haunched member keeps (cm units, as the member record holds them).
struct HaunchEnds {
    double area_start = 0, inertia_start = 0, w_top_start = 0, w_bottom_start = 0;
    double area_end = 0, inertia_end = 0, w_top_end = 0, w_bottom_end = 0;
};

// Interpolation rule 1 or less: all four values linear. 2 or more: area linear, radius of
// gyration linear, section moduli reciprocal-linear (an end whose modulus is not positive
// contributes nothing).
HaunchValues haunch_section_values(const HaunchEnds& ends, double xsi, std::int32_t type);

// The same on the member's working slot (8-byte words counted from 1: reads the end blocks of
// words 6 to 15, writes A, I, W top and W bottom to words 1, 3, 4 and 5).
HaunchValues haunch_section_values(std::span<double> slot, double xsi, std::int32_t type);

// Copies the values of one end of the member's working slot (words counted from 1: the block of
// A, I and the section moduli in cm units and the two plastic moduli) to the other end.
enum class EndCopy { start_to_end, end_to_start };
void copy_end_values(std::span<double> slot, EndCopy direction);

// Angle of the vector (x, y) in degrees, -180 .. 180 (-180 along the negative x axis).
float vector_angle(float x, float y);
// Angle of (x, -z): the frame's z axis points down, so the angle counts towards up.
float vector_angle_degrees(float x, float z);

// A general section: the section vector of a beam given by area and moment of inertia at
// both ends (cm^2, cm^4). Entries 4, 5 (start) and 13, 14 (end) hold A and I in m^2 and m^4.
// The profile number of such a beam is -1.
SectionVector init_general_section(float inertia_start, float area_start, float inertia_end, float area_end);

// values(i) = xsi end(i) + (1 - xsi) start(i) for the first count values.
void interpolate_haunch(std::span<const float> start, std::span<const float> end, std::span<float> values,
                        std::int32_t count, float xsi);

// The nine values of a value block at xsi: its six start values (entries 4..9) interpolated
// towards its six end values (entries 13..18), then its entries 10..12 unchanged.
SectionValues haunch_values_at(std::span<const float, 20> block, float xsi);

}  // namespace calc::sections
