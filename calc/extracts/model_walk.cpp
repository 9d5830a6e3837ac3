/*
 * Gives the extract writers one shared order over groups, beams and their records in the
 * conversion's work array. The constructor maps each beam number to its first beam-table position,
 * while division records, which differ in length, are located lazily and cached as they are asked
 * for. beam() gathers a beam's record indices from the parallel tables, and walk() calls back for
 * each group and then for each beam. Any lookup that the tables cannot satisfy stops the run
 * through stop_table_inconsistent.
 */
#include "calc/extracts/model_walk.h"

#include <algorithm>

#include "calc/extracts/extract_files.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"

namespace calc::extracts {

namespace {

// Both helpers read the same work array, through its integer view and its 4-byte real view. A
// division record holds n at its word 0, L at word 1 and xsi(j) at word 1 + j.
std::int32_t& word(run::base::WorkArray& wa, std::int32_t index) { return wa.integer(index); }
float& real(run::base::WorkArray& wa, std::int32_t index) { return wa.real4(index); }

}  // namespace

std::int32_t WalkedBeam::division_count() const { return word(*array, division); }
float WalkedBeam::length() const { return real(*array, division + 1); }
float WalkedBeam::xsi(std::int32_t j) const { return real(*array, division + 1 + j); }

float WalkedBeam::segment_length(std::int32_t k) const {
    // With n <= 2 there is at most one segment, so its length is L itself; otherwise L = 5 with
    // xsi(1) = 0 and xsi(2) = 0.4 gives 2.0 for segment 1.
    if (segment_count() <= 1) return length();
    return (xsi(k + 1) - xsi(k)) * length();
}

// Step 3 gives 0, 3, 6, 9, 10 and step 5 gives 0, 5, 10; the min caps the last point at 10.
std::vector<std::int32_t> segment_tenths(std::int32_t step) {
    if (!has_step(step)) return {0, 10};
    std::vector<std::int32_t> tenths{0};
    for (std::int32_t u = 0; u < 10;) {
        u = std::min(10, u + step);
        tenths.push_back(u);
    }
    return tenths;
}

std::int32_t ModelWalk::step(std::int32_t segment) const {
    const auto& steps = t_.segments.step;
    // Any segment index outside the step table stops the run instead of reading out of bounds.
    if (segment < 0 || static_cast<std::size_t>(segment) >= steps.size()) {
        stop_table_inconsistent(
            "Das Segment " + std::to_string(segment) + " fehlt in der Segmenttabelle der Stabteilung.", segment);
    }
    return steps[static_cast<std::size_t>(segment)];
}

ModelWalk::ModelWalk(const ConversionTableView& tables) : t_(tables) {
    position_.reserve(static_cast<std::size_t>(std::max(0, t_.beam_count)));
    // try_emplace keeps the first position of a number that appears more than once, so a duplicate
    // resolves to its earliest record.
    for (std::int32_t i = 0; i < t_.beam_count; ++i)
        position_.try_emplace(word(*t_.array, t_.beam_table + i * t_.beam_stride),
                              i + 1);  // the first record of a number
    // The start of record 0 seeds the cache of record starts that division_record extends.
    division_starts_.push_back(t_.divisions);
}

std::int32_t ModelWalk::division_record(std::int32_t i) const {
    // A record holds n, L and n xsi words, so the next record starts n + 2 words later: a record
    // at 100 with n = 3 puts the next one at 105. The cache only grows, which is why a const call
    // may extend it.
    while (static_cast<std::int32_t>(division_starts_.size()) <= i) {
        const std::int32_t r = division_starts_.back();
        division_starts_.push_back(r + word(*t_.array, r) + 2);
    }
    return division_starts_[static_cast<std::size_t>(i)];
}

WalkedBeam ModelWalk::beam(std::int32_t number, float start_abscissa) const {
    WalkedBeam b;
    b.number = number;
    b.start_abscissa = start_abscissa;
    const auto found = position_.find(number);
    b.position = found == position_.end() ? -1 : found->second;
    if (b.position < 1) {
        stop_table_inconsistent("Der Stab " + std::to_string(number) + " fehlt in der Stabtabelle.", number);
    }
    // The 0-based position indexes every parallel table with that table's own stride, so all
    // records found belong to the same beam.
    const std::int32_t i = b.position - 1;
    b.array = t_.array;
    b.record = t_.beam_table + i * t_.beam_stride;
    b.geometry = t_.beam_geometry + i * t_.beam_geometry_stride;
    b.design_option = t_.design_options + i * t_.design_option_stride;
    // The entry of the beam table that holds the number also gives the end nodes.
    b.start_node = word(*t_.array, b.record + 1);
    b.end_node = word(*t_.array, b.record + 2);
    b.division = division_record(i);
    // A beam needs at least two division points, one segment, and a division record at word 1 or
    // later.
    if (b.division < 1 || b.division_count() < 2) {
        stop_table_inconsistent("Der Stab " + std::to_string(number) + " hat keine Teilungspunkte.", number);
    }
    const auto& first = t_.segments.first_segment;
    if (static_cast<std::size_t>(i) >= first.size()) {
        stop_table_inconsistent("Der Stab " + std::to_string(number) + " fehlt in der Segmenttabelle.", number);
    }
    b.first_segment = first[static_cast<std::size_t>(i)];
    return b;
}

void ModelWalk::walk(const std::function<void(const WalkedGroup&)>& on_group,
                     const std::function<void(const WalkedBeam&)>& on_beam) const {
    // A group record holds its number, beam count and kind at words 0..2, a packed name from word
    // 3 and the beam numbers from word 11. The next group starts 11 + count words on.
    std::int32_t index = t_.groups;
    for (std::int32_t g = 0; g < t_.group_count; ++g) {
        WalkedGroup group;
        group.index = index;
        group.number = word(*t_.array, index);
        group.beam_count = word(*t_.array, index + 1);
        group.kind = word(*t_.array, index + 2);
        std::string name;
        std::int32_t length = 0;
        kernel::pack_text(*t_.array, index + 3, name, length, 1);
        // The name is cut to the packed length, clamped to 0..28 characters.
        group.name = name.substr(0, static_cast<std::size_t>(std::clamp(length, 0, 28)));
        on_group(group);
        float offset = 0;
        for (std::int32_t k = 0; k < group.beam_count; ++k) {
            // In a beam chain each beam starts where the lengths of the beams before it end, so
            // lengths 4 and 6 give abscissas 0 and 4; a loose group (kind 1) always passes 0.
            const WalkedBeam b = beam(word(*t_.array, index + 11 + k), group.kind == 1 ? 0.0f : offset);
            on_beam(b);
            offset += b.length();
        }
        index += 11 + std::max(0, group.beam_count);
    }
    // U only gates the scan. Which beams are ungrouped is taken from word 59 of each beam record,
    // and each of them is looked up again by number, which resolves to the number's first record.
    if (t_.ungrouped_count <= 0) return;
    for (std::int32_t i = 0; i < t_.beam_count; ++i) {
        const std::int32_t record = t_.beam_table + i * t_.beam_stride;
        if (word(*t_.array, record + beam_word::grouped) == 0) on_beam(beam(word(*t_.array, record), 0.0f));
    }
}

}  // namespace calc::extracts
