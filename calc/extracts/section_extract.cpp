/*
 * Turns the conversion's beam tables into the bytes of the section extract. build_section_extract
 * walks the beams in the model walk's order. For every tenth of every segment it fills one
 * PointSectionRecord through sections::setzef, from the beam's section words, end values, design
 * options and the point's relative position, and appends the record's bytes. A first walk counts
 * the points so the buffer is reserved once. The profile lookup is made only when a profile source
 * is given and lives across all beams.
 */
#include "calc/extracts/section_extract.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"

namespace calc::extracts {

namespace {

std::int32_t& word(run::base::WorkArray& wa, std::int32_t index) { return wa.integer(index); }
float& real(run::base::WorkArray& wa, std::int32_t index) { return wa.real4(index); }

// The records of the extract: one per evaluation point of every segment, as the walk below
// visits them, so that the bytes are placed once instead of growing in copies.
std::size_t section_record_count(const ModelWalk& walk) {
    std::size_t records = 0;
    walk.walk([](const WalkedGroup&) {},
              [&](const WalkedBeam& b) {
                  // The segments and their tenths are visited exactly as build_section_extract
                  // visits them, so the count equals the records that function appends.
                  for (std::int32_t k = 1; k <= b.segment_count(); ++k)
                      records += segment_tenths(walk.step(b.first_segment + k - 1)).size();
              });
    return records;
}

}  // namespace

sections::BeamSection beam_section_at(run::base::WorkArray& wa, std::int32_t record) {
    sections::BeamSection s;
    s.beam_number = word(wa, record + beam_word::number);
    s.material = static_cast<sections::Material>(word(wa, record + beam_word::material));
    s.grade1 = word(wa, record + beam_word::grade1);
    s.grade2 = word(wa, record + beam_word::grade2);
    s.profile_number = word(wa, record + beam_word::profile);
    s.haunch = word(wa, record + beam_word::haunch);
    s.type = word(wa, record + beam_word::type);
    // The name's characters lie byte for byte in consecutive words from the name word on, so
    // s.name.size() raw bytes are copied, not converted word by word.
    std::memcpy(s.name.data(), &word(wa, record + beam_word::name), s.name.size());
    // The section's reals start at word 13 of the record and its position values at word 33, one
    // 4-byte real per word.
    for (std::size_t i = 0; i < s.values.size(); ++i)
        s.values[i] = real(wa, record + 13 + static_cast<std::int32_t>(i));
    for (std::size_t i = 0; i < s.position_values.size(); ++i)
        s.position_values[i] = real(wa, record + 33 + static_cast<std::int32_t>(i));
    return s;
}

sections::BeamEndValues beam_end_values_at(run::base::WorkArray& wa, std::int32_t g) {
    sections::BeamEndValues e;
    e.inertia_start = real(wa, g + geometry_word::inertia_start);
    e.area_start = real(wa, g + geometry_word::area_start);
    e.w_top_start = real(wa, g + geometry_word::w_top_start);
    e.w_bottom_start = real(wa, g + geometry_word::w_bottom_start);
    e.inertia_end = real(wa, g + geometry_word::inertia_end);
    e.area_end = real(wa, g + geometry_word::area_end);
    e.w_top_end = real(wa, g + geometry_word::w_top_end);
    e.w_bottom_end = real(wa, g + geometry_word::w_bottom_end);
    return e;
}

// Stops at the first beam with a profile number above zero and no haunch; an empty table, or one
// whose profiled beams are all haunched, gives false.
bool needs_profile_table(const ConversionTableView& t) {
    run::base::WorkArray& wa = *t.array;
    for (std::int32_t i = 0; i < t.beam_count; ++i) {
        const std::int32_t record = t.beam_table + i * t.beam_stride;
        if (word(wa, record + beam_word::profile) > 0 && word(wa, record + beam_word::haunch) == 0) return true;
    }
    return false;
}

std::vector<std::byte> build_section_extract(const ConversionTableView& t, sections::ProfileSource* profiles,
                                             std::int32_t (*shape_class)(std::int32_t, std::int32_t)) {
    std::vector<std::byte> out;
    run::base::WorkArray& wa = *t.array;
    const ModelWalk walk(t);
    // The points of a beam ask for the same profile: the lookup keeps the last one found.
    std::optional<sections::PlasticProfileLookup> lookup;
    // Without a profile source, setzef is handed a null lookup.
    if (profiles) lookup.emplace(*profiles);
    out.reserve(section_record_count(walk) * sections::PointSectionRecord::kBytes);
    walk.walk([](const WalkedGroup&) {},
              [&](const WalkedBeam& b) {
                  const sections::BeamSection section = beam_section_at(wa, b.record);
                  const sections::BeamEndValues ends = beam_end_values_at(wa, b.geometry);
                  const std::span<const float> options(&real(wa, b.design_option),
                                                       static_cast<std::size_t>(t.design_option_stride));
                  const std::int32_t cls = shape_class(static_cast<std::int32_t>(section.material), section.type);
                  const kernel::NodePair nodes =
                      kernel::dxdydz(wa, t.node_numbers, t.node_coordinates, t.node_count, b.start_node, b.end_node);
                  // chord is the distance of the two nodes in the x-z plane; the positions of a
                  // beam with several segments are fractions of it, while those of a one-segment
                  // beam are just the tenths.
                  const float chord = std::sqrt(nodes.dx * nodes.dx + nodes.dz * nodes.dz);
                  const float length = b.length();
                  const std::int32_t segments = b.segment_count();
                  float before = 0;  // a_c, the length of the segments before
                  for (std::int32_t k = 1; k <= segments; ++k) {
                      const float lk = (b.xsi(k + 1) - b.xsi(k)) * length;
                      const std::int32_t step = walk.step(b.first_segment + k - 1);
                      for (const std::int32_t j : segment_tenths(step)) {
                          // Example: two segments, length = chord = 10, xsi = 0, 0.4, 1, so lk is
                          // 4 then 6; tenth 5 of the first gives (0 + 2) / 10 = 0.2, tenth 5 of
                          // the second (4 + 3) / 10 = 0.7, and tenth 5 of a one-segment beam 0.5.
                          const float xsi = segments == 1 ? static_cast<float>(j) / 10.0f
                                                          : (before + static_cast<float>(j) * lk / 10.0f) / chord;
                          sections::PointSectionRecord record;
                          sections::setzef(lookup ? &*lookup : nullptr, section, ends, options, xsi, length, cls,
                                           record);
                          // A segment without a step still gets its records, but with integer word
                          // 1 cleared to 0.
                          if (!has_step(step)) record.set_integer(1, 0);
                          out.insert(out.end(), record.bytes().begin(), record.bytes().end());
                      }
                      // before sums the segment lengths so the next segment's points start where
                      // this one ends.
                      before += lk;
                  }
              });
    return out;
}

}  // namespace calc::extracts
