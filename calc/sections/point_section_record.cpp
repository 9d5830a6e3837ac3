/*
 * Packs the section data of one beam point into a fixed record of 4-byte words and reads them
 * back. PointSectionRecord addresses its words from 1 and stores them little-endian, as integers,
 * floats or text. setzef fills one record: it clears the first n words and writes the name. It
 * then chooses, by haunch, profile number and type, between user values, a profile's plastic
 * vector, or querd2's dimensions with interaction_geometry's values. It ends with the header
 * integers, the design options and, for haunched concrete, the gradients. interaction_geometry
 * reads the dimensions querd2 produced, so querd2 runs first.
 */
#include "calc/sections/point_section_record.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "calc/sections/concrete_sections.h"
#include "calc/sections/haunch.h"
#include "calc/sections/plastic_profile_values.h"
#include "calc/sections/steel_sections.h"
#include "calc/sections/timber_sections.h"

namespace calc::sections {

// ---- The record ------------------------------------------------------------------------------

std::int32_t PointSectionRecord::integer(std::int32_t word) const {
    std::uint32_t u = 0;
    // Bytes are read highest first, so byte 4(word-1) is the least significant: bytes 01 00 00 00
    // give 1 whatever the host order.
    for (int i = 3; i >= 0; --i) u = (u << 8) | std::to_integer<std::uint32_t>(bytes_[4 * (word - 1) + i]);
    return static_cast<std::int32_t>(u);
}

// Reinterprets the word's bits, so set_real followed by real returns the same float.
float PointSectionRecord::real(std::int32_t word) const { return std::bit_cast<float>(integer(word)); }

void PointSectionRecord::set_integer(std::int32_t word, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    // Mirrors integer: the lowest byte of the value goes first.
    for (int i = 0; i < 4; ++i) bytes_[4 * (word - 1) + i] = static_cast<std::byte>((u >> (8 * i)) & 0xFFu);
}

void PointSectionRecord::set_real(std::int32_t word, float value) {
    set_integer(word, std::bit_cast<std::int32_t>(value));
}

void PointSectionRecord::set_text(std::int32_t word, std::string_view chars) {
    const std::size_t first = 4 * static_cast<std::size_t>(word - 1);
    // The copy stops at the record's end and writes no padding; bytes after the text keep their
    // values.
    const std::size_t n = std::min(chars.size(), kBytes - first);
    std::memcpy(bytes_.data() + first, chars.data(), n);
}

std::string_view PointSectionRecord::text(std::int32_t word, std::size_t length) const {
    const std::size_t first = 4 * static_cast<std::size_t>(word - 1);
    // The view points into the record's bytes and holds only while the record lives and those
    // words are not rewritten.
    return {reinterpret_cast<const char*>(bytes_.data()) + first, std::min(length, kBytes - first)};
}

void PointSectionRecord::clear(std::int32_t n) {
    // n is clamped to 0..kWords; only the first n words are zeroed, and the rest keep their
    // contents.
    const std::size_t words = static_cast<std::size_t>(std::clamp(n, 0, kWords));
    std::fill(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(4 * words), std::byte{0});
}

// ---- Section routines ------------------------------------------------------------------------

namespace {

constexpr float kScale = 100.0f;  // stored metres to centimetres

// setzef writes these types from the end values (area, inertia, moduli) rather than from
// dimensions.
bool is_user_or_general(std::int32_t type) { return type == -1 || type == 99 || type == -99; }

// The number of design options that setzef copies to words 26 onward.
std::int32_t design_property_count(Material material) {
    switch (material) {
        case Material::timber: return 2;
        case Material::steel: return 4;
        case Material::concrete: return 16;
        default: return 0;
    }
}

}  // namespace

// Yield strength in kN/m^2: grade 4 gives 360000 (360 N/mm^2), every other grade 240000.
float point_record_yield_strength(std::int32_t grade1) { return grade1 == 4 ? 360000.0f : 240000.0f; }

PointDimensions querd2(const BeamSection& beam, float xsi) {
    PointDimensions out;
    auto& g = out.values;
    const auto q = [&](const auto& dims, std::size_t i) { return dims[i - 1]; };
    // Material other and type -1 take the haunch values at xsi, nine values.
    if (beam.material == Material::other || beam.type == -1) {
        const SectionValues v = haunch_values_at(std::span<const float, 20>(beam.values), xsi);
        std::copy(v.begin(), v.end(), g.begin());
        out.count = 9;
        return out;
    }
    switch (beam.material) {
        case Material::steel: {
            // A steel section with a profile number gets no dimensions here.
            if (beam.profile_number > 0) return out;
            const auto at = quints(beam.values, beam.type, xsi, 0, beam.beam_number);
            if (!at) return out;
            out.count = at->count;
            const auto& d = at->dims;
            const auto put = [&](std::initializer_list<float> values) {
                std::size_t i = 0;
                // Scales each listed value from stored metres to centimetres, in the listed order.
                for (const float v : values) g[i++] = kScale * v;
            };
            switch (beam.type) {
                case 1: put({q(d, 1), q(d, 2), q(d, 3), q(d, 4)}); break;
                // Type 14 swaps the third and fourth dimensions.
                case 14: put({q(d, 1), q(d, 2), q(d, 4), q(d, 3)}); break;
                case 2: put({q(d, 1), q(d, 2), q(d, 3), q(d, 4)}); break;
                case 13: put({q(d, 1), q(d, 2), q(d, 3), q(d, 4), q(d, 5), q(d, 6)}); break;
                case 8:
                case 9:
                case 10: put({q(d, 1), q(d, 2), q(d, 3), q(d, 4), q(d, 5), q(d, 6), q(d, 7), q(d, 8)}); break;
                // For type 7 the second value is the first minus the third.
                case 7: put({q(d, 1), q(d, 1) - q(d, 3), q(d, 3), q(d, 4)}); break;
                case 11:
                case 12: put({q(d, 1), q(d, 2)}); break;
                default: break;
            }
            return out;
        }
        case Material::concrete: {
            const auto at = quintb(beam.values, beam.type, xsi, 0);
            if (!at) return out;
            out.count = at->count;
            const auto& d = at->dims;
            std::size_t k = 0;
            switch (beam.type) {
                case 1:
                    g[0] = kScale * q(d, 2);
                    g[1] = kScale * q(d, 1);
                    k = 2;
                    break;
                case 2:
                    g[0] = kScale * q(d, 1);
                    g[1] = kScale * (q(d, 2) + q(d, 4));
                    g[2] = kScale * q(d, 3);
                    g[3] = kScale * q(d, 2);
                    k = 4;
                    break;
                case 3:
                    for (std::size_t i = 1; i <= 6; ++i) g[i - 1] = kScale * q(d, i);
                    k = 6;
                    break;
                case 4:
                    g[0] = kScale * q(d, 1);
                    g[1] = kScale * q(d, 2);
                    k = 2;
                    break;
                default: break;
            }
            // The reinforcement values that follow the geometry, unscaled.
            for (std::size_t i = 0; i < 4; ++i) g[6 + i] = d[k + i];
            return out;
        }
        case Material::timber: {
            const auto at = quinth(beam.values, beam.type, xsi, 0);
            if (!at) return out;
            out.count = at->count;
            const auto& d = at->dims;
            switch (beam.type) {
                case 1:
                    g[0] = kScale * q(d, 2);
                    g[1] = kScale * q(d, 1);
                    break;
                case 2:
                    for (std::size_t i = 1; i <= 4; ++i) g[i - 1] = kScale * q(d, i);
                    break;
                case 3:
                    for (std::size_t i = 1; i <= 6; ++i) g[i - 1] = kScale * q(d, i);
                    break;
                case 4:
                    g[0] = kScale * q(d, 1);
                    g[1] = kScale * q(d, 2);
                    break;
                default: break;
            }
            return out;
        }
        default: return out;
    }
}

InteractionValues interaction_geometry(const BeamSection& beam, const BeamEndValues& ends,
                                       const PointDimensions& dims) {
    InteractionValues out;
    out.count = 5;
    auto& a = out.values;
    const bool steel = beam.material == Material::steel;
    // Steel dimensions go back to metres; other materials use the values as querd2 gave them.
    const auto d = [&](std::size_t i) { return steel ? dims.values[i - 1] / kScale : dims.values[i - 1]; };
    const auto set = [&](std::initializer_list<float> values) {
        std::size_t i = 0;
        for (const float v : values) a[i++] = v;
    };
    if (steel) {
        switch (beam.type) {
            case 1: {
                // hw is the clear web. Example h 0.3, b 0.15, s 0.01, t 0.02: hw 0.26, A = 0.006 +
                // 0.0026 = 0.0086 m^2, h - t = 0.28, W_pl = 0.01*0.0676/4 + 0.28*0.003 = 0.001009
                // m^3.
                const float hw = d(1) - 2.0f * d(4);
                set({2.0f * d(2) * d(4) + hw * d(3), d(1) - d(4), d(3),
                     d(3) * hw * hw / 4.0f + (hw + d(4)) * d(2) * d(4)});
                break;
            }
            // Types 2, 13, 9 and 10 fill the two-flange layout: two flange areas, the web area and
            // the distance between flange centres.
            case 2: set({d(2) * d(4), 0.0f, (d(1) - d(4)) * d(3), d(1) - d(4) / 2.0f}); break;
            case 13: set({d(2) * d(5), d(3) * d(6), (d(1) - d(2) - d(3)) * d(4), d(1) - (d(2) + d(3)) / 2.0f}); break;
            case 9:
                set({d(5) * d(6), 2.0f * d(1) * d(2), (d(8) - d(2) - d(6)) * d(7), d(8) - (d(2) + d(6)) / 2.0f});
                break;
            case 10:
                set({d(5) * d(6), d(2) * (d(1) - d(7) / 2.0f), (d(8) - d(6)) * d(7),
                     d(8) - (d(2) + d(6)) / 2.0f - d(4)});
                break;
            case 8: set({2.0f * d(1) * d(2) + (d(8) - 2.0f * d(2)) * d(6), d(6) * (d(8) - d(2)), d(8) - d(2)}); break;
            case 14: set({d(2) * d(4), (d(1) - 2.0f * d(4)) * d(3), d(2)}); break;
            case 7: set({d(1), d(3)}); break;
            case 11: set({d(1), d(2)}); break;
            case 12: set({d(1) / 2.0f, d(2) / 2.0f}); break;
            default: break;
        }
        // Values five and six are the yield strength and the start's top modulus for every type,
        // so the steel count is always 6.
        a[4] = point_record_yield_strength(beam.grade1);
        a[5] = ends.w_top_start;
        out.count = 6;
        return out;
    }
    if (beam.material == Material::timber || beam.material == Material::concrete) {
        // Counts follow the type; for type 4, timber gets 0 as second value.
        switch (beam.type) {
            case 1:
                set({d(1), d(2)});
                out.count = 2;
                break;
            case 2:
                set({d(1), d(2), d(3), d(4)});
                out.count = 4;
                break;
            case 3:
                set({d(1), d(2), d(3), d(4), d(5), d(6)});
                out.count = 6;
                break;
            case 4:
                set({d(1) / 2.0f, beam.material == Material::timber ? 0.0f : d(2) / 2.0f});
                out.count = 2;
                break;
            default: break;
        }
        if (beam.material == Material::concrete) {
            // Concrete adds dimension values 7 to 11, which begin with the reinforcement values
            // querd2 placed there, making the count 11.
            for (std::size_t i = 7; i <= 11; ++i) a[i - 1] = d(i);
            out.count = 11;
        }
    }
    // Any other material returns count 5 with no value set.
    return out;
}

namespace {

// Distances of the centroid from the top and the bottom edge and of the two reinforcement
// layers from them, at one end of a concrete section (m).
struct ConcreteEnd {
    float top = 0, bottom = 0;  // zo, zu
    float reinforcement_top = 0, reinforcement_bottom = 0;
};

ConcreteEnd concrete_end(const BeamSection& beam, float xsi) {
    ConcreteEnd e;
    const auto at = quintb(beam.values, beam.type, xsi, 0);
    if (!at) return e;
    const auto q = [&](std::size_t i) { return at->dims[i - 1]; };
    // Type 4 takes half of its first two values as the top and bottom distances.
    if (beam.type == 4) {
        e.top = q(1) / 2.0f;
        e.bottom = q(2) / 2.0f;
    } else {
        // The other types stack up to three rectangles of height t and width b from the top;
        // unused rectangles stay zero and add nothing.
        float t[3] = {}, b[3] = {};
        if (beam.type == 1) {
            t[0] = q(1), b[0] = q(2);
        } else if (beam.type == 2) {
            t[0] = q(2), b[0] = q(1), t[1] = q(4), b[1] = q(3);
        } else {
            t[0] = q(1), b[0] = q(2), t[1] = q(3), b[1] = q(4), t[2] = q(5), b[2] = q(6);
        }
        const float height = t[0] + t[1] + t[2];
        const float a1 = t[0] * b[0], a2 = t[1] * b[1], a3 = t[2] * b[2];
        const float area = a1 + a2 + a3;
        if (area != 0.0f) {
            // Centroid depth from the top by first moments: one 0.6 by 0.3 rectangle gives top 0.3
            // and bottom 0.3. A zero area leaves both at 0.
            e.top = (a1 * t[0] / 2.0f + a2 * (t[0] + t[1] / 2.0f) + a3 * (height - t[2] / 2.0f)) / area;
            e.bottom = height - e.top;
        }
    }
    // The reinforcement words follow the geometry: word 4 for types 1 and 4, 6 for type 2, 8 for
    // type 3. The bottom value is two words later, converted from cm to m.
    const std::size_t top_word = beam.type == 2 ? 6 : beam.type == 3 ? 8 : 4;
    e.reinforcement_top = 0.01f * q(top_word);
    e.reinforcement_bottom = 0.01f * q(top_word + 2);
    return e;
}

}  // namespace

bool concrete_haunch_gradients(const BeamSection& beam, float xsi, float length, std::span<float, 5> out) {
    // On false, out is left unwritten.
    if (beam.material != Material::concrete || length == 0.0f || beam.type < 1 || beam.type > 4) return false;
    // Both ends are taken at xsi 0 and 1; xsi only places the interpolated top distance in out[4].
    const ConcreteEnd a = concrete_end(beam, 0.0f);
    const ConcreteEnd e = concrete_end(beam, 1.0f);
    // The changes per length of the distances from centroid to reinforcement (top, bottom) and
    // from centroid to edge (top, bottom).
    out[0] = ((e.top - e.reinforcement_top) - (a.top - a.reinforcement_top)) / length;
    out[1] = ((e.bottom - e.reinforcement_bottom) - (a.bottom - a.reinforcement_bottom)) / length;
    out[2] = (e.top - a.top) / length;
    out[3] = (e.bottom - a.bottom) / length;
    out[4] = a.top + (e.top - a.top) * xsi;
    return true;
}

void setzef(PlasticProfileLookup* profiles, const BeamSection& beam, const BeamEndValues& ends,
            std::span<const float> design_options, float xsi, float length, std::int32_t shape_class,
            PointSectionRecord& record, std::int32_t n) {
    record.clear(n);
    // The first 15 name characters plus a blank fill words 97-100; word 96 starts as four blanks.
    std::string name15(beam.name.data(), 15);
    record.set_text(96, "    ");
    record.set_text(97, name15 + " ");

    const auto write_dimensions_and_interaction = [&] {
        const PointDimensions dims = querd2(beam, xsi);
        const InteractionValues a = interaction_geometry(beam, ends, dims);
        for (std::int32_t i = 0; i < dims.count && i < 20; ++i) record.set_real(30 + i, dims.values[i]);
        for (std::int32_t i = 0; i < a.count; ++i) record.set_real(10 + i, a.values[i]);
    };
    const auto write_user_values = [&](float area, float inertia, float w_top, float w_bottom) {
        // Converts cm^2, cm^4 and cm^3 to m^2, m^4 and m^3.
        record.set_real(30, area * 1.0e-4f);
        record.set_real(31, inertia * 1.0e-8f);
        record.set_real(32, w_top * 1.0e-6f);
        record.set_real(33, w_bottom * 1.0e-6f);
    };

    std::int32_t record_class = shape_class;
    if (beam.haunch != 0) {
        // The start and end arrays are ordered inertia, area, moduli, so at[1] is passed as the
        // area.
        if (is_user_or_general(beam.type)) {
            const std::array<float, 4> start{ends.inertia_start, ends.area_start, ends.w_top_start,
                                             ends.w_bottom_start};
            const std::array<float, 4> end{ends.inertia_end, ends.area_end, ends.w_top_end, ends.w_bottom_end};
            std::array<float, 4> at{};
            interpolate_haunch(start, end, at, 4, xsi);
            write_user_values(at[1], at[0], at[2], at[3]);
        } else {
            write_dimensions_and_interaction();
        }
    } else if (beam.profile_number > 0) {
        // The sign is name character 16; it replaces the first blank of word 96.
        const char sign = beam.name[15];
        record.set_text(96, std::string_view(&sign, 1));
        std::array<float, 50> q{};
        std::int32_t family = 0;
        // Without a lookup, q stays zero and family stays 0.
        if (profiles) {
            profiles->values(sign, std::string_view(beam.name.data(), 16), q, family);
        }
        for (std::size_t i = 0; i < q.size(); ++i) record.set_real(10 + static_cast<std::int32_t>(i), q[i]);
        // Words 14 and 15 are vector entries 5 and 6. Words 10-15 thus hold the six values
        // eval_steel_section takes: the plastic block, the yield strength and the top modulus.
        record.set_real(14, point_record_yield_strength(beam.grade1));
        record.set_real(15, ends.w_top_start);
        // The record's shape class becomes the plastic family, whose numbers match
        // InteractionKind; it is 0 when the profile was not found.
        record_class = family;
    } else if (is_user_or_general(beam.type)) {
        write_user_values(ends.area_start, ends.inertia_start, ends.w_top_start, ends.w_bottom_start);
    } else {
        write_dimensions_and_interaction();
    }

    // Header words 1-7 are written in every branch.
    record.set_integer(1, static_cast<std::int32_t>(beam.material));
    record.set_integer(2, beam.grade1);
    record.set_integer(3, beam.grade2);
    record.set_integer(4, beam.profile_number);
    record.set_integer(5, beam.haunch);
    record.set_integer(6, beam.type);
    record.set_integer(7, record_class);

    // These are written after the section values, so words 26 onward hold the design options
    // whichever branch ran.
    const std::int32_t m = design_property_count(beam.material);
    for (std::int32_t i = 0; i < m && static_cast<std::size_t>(i) < design_options.size(); ++i)
        record.set_real(26 + i, design_options[static_cast<std::size_t>(i)]);

    // Words 60-64 receive the gradients only when concrete_haunch_gradients succeeds.
    if (beam.material == Material::concrete && beam.haunch != 0) {
        std::array<float, 5> gradients{};
        if (concrete_haunch_gradients(beam, xsi, length, gradients)) {
            for (std::int32_t i = 0; i < 5; ++i) record.set_real(60 + i, gradients[static_cast<std::size_t>(i)]);
        }
    }
}

}  // namespace calc::sections
