/*
 * Splits haunched and bedded members into chains of segment elements and gives each segment its
 * own geometry, nodes and section values. The first call of stvou (izw other than 2, through
 * stvou1) only counts: it reads chapter VOUT and the bedding values of chapter SYST and reserves
 * for each split member NSEG element records after the nstab original ones. It also adds the
 * intermediate nodes and elements to nkn and nel. The second call (izw 2) reads VOUT again in the
 * same file order. It stores the shape values in the VWERT area and the frame picture, then writes
 * every segment record through build_segments. stvou3 later splits a member load onto the
 * segments.
 */
#include "calc/run/model/haunched_segments.h"
#include "calc/kernel/entry.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "calc/run/base/entry.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/model/frame_picture.h"
#include "calc/run/model/model_build.h"
#include "calc/sections/entry.h"

namespace calc::run::model {

using namespace calc::run::conversion;

namespace {

using kernel::word;
namespace inda_word = kernel::inda_word;
namespace indn_word = kernel::indn_word;
namespace dltw_word = kernel::dltw_word;
namespace ind3_word = kernel::ind3_word;
namespace indg_word = kernel::indg_word;
namespace end_word = kernel::end_word;
namespace ind4_word = kernel::ind4_word;
namespace ind5_word = kernel::ind5_word;
using sections::HaunchContext;
using sections::segment_joint_code;
using sections::SegmentLoad;
using sections::ShapeValues;
using sections::split_segment_load;

// What stvou2 takes from the member record.
sections::SegmentMember segment_member(const kernel::MemberRecord& r) {
    sections::SegmentMember m;
    m.concrete = word(r.indn, indn_word::material) == kernel::material_code::concrete;
    // A haunch type of 0 or less is taken as 1.
    m.haunch_type = std::max(1, static_cast<std::int32_t>(word(r.IND4, ind4_word::haunch_type)));
    m.kept_inertia = word(r.IND4, ind4_word::kept_inertia);
    // Eight end values: area, inertia, W top and W bottom at the start, then the same four at the
    // end.
    m.ends = {word(r.IND4, ind4_word::start_area_cm),  word(r.IND4, ind4_word::start_inertia_cm),
              word(r.IND4, ind4_word::start_w_top_cm), word(r.IND4, ind4_word::start_w_bottom_cm),
              word(r.IND4, ind4_word::end_area_cm),    word(r.IND4, ind4_word::end_inertia_cm),
              word(r.IND4, ind4_word::end_w_top_cm),   word(r.IND4, ind4_word::end_w_bottom_cm)};
    return m;
}

// A, I, W top and W bottom at the point.
void store_point_values(kernel::MemberRecord& r, const sections::HaunchValues& v) {
    word(r.IND4, ind4_word::area) = v.area;
    word(r.IND4, ind4_word::inertia) = v.inertia;
    word(r.IND4, ind4_word::point_w_top) = v.w_top;
    word(r.IND4, ind4_word::point_w_bottom) = v.w_bottom;
}

// The values of a steel section: its own values at both ends, then those at the point, the
// plastic block and the shear factor.
void store_steel_values(kernel::MemberRecord& r, const sections::SegmentSection& s) {
    word(r.IND4, ind4_word::start_area_cm) = s.area_cm;
    word(r.IND4, ind4_word::start_inertia_cm) = s.inertia_cm;
    word(r.IND4, ind4_word::start_w_top_cm) = s.w_top_cm;
    word(r.IND4, ind4_word::start_w_bottom_cm) = s.w_bottom_cm;
    // Both plastic words get the same limit, scaled by 1.0e6.
    word(r.IND4, ind4_word::start_plastic_first) = s.w_limit * 1.0e6;
    word(r.IND4, ind4_word::start_plastic_second) = s.w_limit * 1.0e6;
    // A steel section has one section over the whole member, so the end words repeat the start
    // words.
    sections::copy_end_values(std::span<double>(r.IND4), sections::EndCopy::start_to_end);
    store_point_values(r, s.point);
    for (std::int32_t k = 0; k < s.plastic_words; ++k)
        word(r.IND5, ind5_word::plastic_first + k) = s.plastic[static_cast<std::size_t>(k)];
    // Without a shear factor the record keeps the word it was fetched with.
    if (s.shear_factor) word(r.IND4, ind4_word::shear_factor) = *s.shear_factor;
}

// Writes the section values of a segment into its member record.
void store_segment_section(kernel::MemberRecord& r, const sections::SegmentSection& s) {
    // For a section taken from the end values only the four point words change; all other words
    // keep the member record's values.
    if (s.from_end_values) {
        store_point_values(r, s.point);
        return;
    }
    if (s.start_depth) word(r.IND4, ind4_word::start_depth) = *s.start_depth;
    if (s.end_depth) word(r.IND4, ind4_word::end_depth) = *s.end_depth;
    if (s.reinforcement) {
        word(r.IND5, ind5_word::bottom_ratio) = s.reinforcement->bottom_ratio;
        word(r.IND5, ind5_word::top_ratio) = s.reinforcement->top_ratio;
        word(r.IND5, ind5_word::bottom_cover) = s.reinforcement->bottom_cover;
        word(r.IND5, ind5_word::top_cover) = s.reinforcement->top_cover;
    }
    if (s.web_ratio) word(r.IND5, ind5_word::web_ratio) = *s.web_ratio;
    // The area goes to both the area and the point area word, and the inertia also to IND5.
    word(r.IND4, ind4_word::area) = s.area;
    word(r.IND4, ind4_word::inertia) = s.inertia;
    word(r.IND4, ind4_word::uncracked_inertia) = s.uncracked_inertia;
    word(r.IND4, ind4_word::point_area) = s.area;
    word(r.IND5, ind5_word::first_dimension) = s.first_dimension;
    word(r.IND5, ind5_word::second_dimension) = s.second_dimension;
    word(r.IND5, ind5_word::section_inertia) = s.inertia;
    word(r.IND5, ind5_word::upper_strip_width) = s.strips[0];
    word(r.IND5, ind5_word::upper_strip_depth) = s.strips[1];
    word(r.IND5, ind5_word::middle_strip_width) = s.strips[2];
    word(r.IND5, ind5_word::middle_strip_depth) = s.strips[3];
    // Steel values are written last: their point values overwrite the area and inertia written
    // above.
    if (s.steel) store_steel_values(r, s);
}

// Reads the 11 shape values of one VOUT record.
void read_shape(KernelRecordReader& in, ShapeValues& values) {
    // The shape values fill one record; the check after end_record stops the run on a short or
    // malformed record.
    in.begin_record();
    for (double& v : values) in.read(v);
    in.end_record();
    check_kernel_record(in, "VOUT");
}

// One VOUT entry: member number, shape class, segment count, shape values at both ends.
struct VoutEntry {
    std::int32_t member = 0;
    std::int32_t shape_class = 0;
    std::int32_t segments = 0;
    ShapeValues start{}, end{};
};

// Calls `take` for every entry of chapter VOUT in file order (none without the chapter); the
// chapter ends at a member number of 0 or less.
template <typename Take>
void for_each_vout_entry(Take take) {
    // VOUT is optional: without it `take` is never called.
    if (!find_kernel_chapter("VOUT", false)) return;
    KernelRecordReader in(kernel_input());
    for (;;) {
        VoutEntry entry;
        in.read_record(entry.member, entry.shape_class, entry.segments);
        // The end-of-file test comes before the check, so an end at an entry's first record ends
        // the chapter without a stop. A missing shape record after it still stops through
        // read_shape.
        if (in.status() == common::RecordStatus::end_of_file) return;
        check_kernel_record(in, "VOUT");
        // A member number of 0 or less ends the chapter; no shape records follow it.
        if (entry.member <= 0) return;
        read_shape(in, entry.start);
        read_shape(in, entry.end);
        take(entry);
    }
}

// The segment elements of member k.
void build_segments(kernel::Pass& pass, std::int32_t k, std::int32_t shape_class, bool haunched, const ShapeValues& S,
                    const ShapeValues& E, std::int32_t& q) {
    const std::int32_t n = pass.NSEG(k);
    const std::int32_t first = pass.ISEG(k);
    const HaunchContext context = current_haunch_context(pass);
    std::int32_t previous_end = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        // Each segment is fetched afresh from the unsplit record k, so the DLTW ends read below
        // are always the member's own ends.
        fetch_member(pass, k);
        kernel::MemberRecord& r = pass.working_slot();
        // xsi is the segment's midpoint as a fraction of the member, e.g. n = 4, i = 1 gives
        // 0.125.
        const double xsi = (i - 0.5) / n;
        if (haunched) {
            word(r.INDA, inda_word::section_shape) = shape_class;
            word(r.INDA, inda_word::steel_section_kind) = shape_class;
            // Steel members pass the shape class as izw; all others pass it negated.
            fill_segment_section(
                r, S, E, word(r.indn, indn_word::material) == kernel::material_code::steel ? shape_class : -shape_class,
                xsi, context);
        }

        const double xa = word(r.DLTW, dltw_word::start_x), za = word(r.DLTW, dltw_word::start_z);
        // The chord is cut into n equal parts: start (0, 0), end (8, 0) and n = 4 give dx = 2, and
        // segment 2 runs from x = 2 to x = 4.
        const double dx = (word(r.DLTW, dltw_word::end_x) - xa) / n;
        const double dz = (word(r.DLTW, dltw_word::end_z) - za) / n;
        word(r.DLTW, dltw_word::start_x) = xa + (i - 1) * dx;
        word(r.DLTW, dltw_word::start_z) = za + (i - 1) * dz;
        word(r.DLTW, dltw_word::end_x) = xa + i * dx;
        word(r.DLTW, dltw_word::end_z) = za + i * dz;
        word(r.DLTW, dltw_word::dx) = dx;
        word(r.DLTW, dltw_word::dz) = dz;
        word(r.DLTW, dltw_word::chord_dx) = dx;
        word(r.DLTW, dltw_word::chord_dz) = dz;
        const double l = std::sqrt(dx * dx + dz * dz);
        word(r.IND3, ind3_word::length) = l;
        word(r.IND3, ind3_word::chord_length) = l;

        if (n > 1) {
            // l * n is the whole member length, so a is that length times the hinge-position word.
            const double a = l * n * word(r.INDG, indg_word::hinge_position);
            double position = 0.0;
            const std::int32_t code = segment_joint_code(word(r.INDA, inda_word::joint_code), i, n, l, a, position);
            word(r.INDA, inda_word::joint_code) = code;
            // Only joint codes 2, 3 and 6 keep a hinge position and lock; any other code clears
            // both words.
            const bool hinge = code == 2 || code == 3 || code == 6;
            word(r.INDG, indg_word::hinge_position) = hinge ? position : 0.0;
            word(r.INDG, indg_word::span_hinge_lock) = hinge ? 1.0 : 0.0;
        }
        // The 0.05 lets a truncating read of the real give back the integer joint code.
        word(r.INDG, indg_word::joint_code) = word(r.INDA, inda_word::joint_code) + 0.05;

        // The member's end node is read before it is overwritten. With n = 3 and q = 20 the
        // segments run from start node to 21, from 21 to 22, and from 22 to the end node.
        const std::int32_t member_end = word(r.INDA, inda_word::end_node);
        if (i > 1) word(r.INDA, inda_word::start_node) = previous_end;
        if (i < n)
            word(r.INDA, inda_word::end_node) = ++q;
        else
            word(r.INDA, inda_word::end_node) = member_end;
        previous_end = word(r.INDA, inda_word::end_node);

        // Positions are searched among all nkn nodes, which include the intermediate ones.
        const std::int32_t pa = node_position(pass, word(r.INDA, inda_word::start_node), pass.ks.nkn);
        const std::int32_t pe = node_position(pass, word(r.INDA, inda_word::end_node), pass.ks.nkn);
        for (std::int32_t d = 1; d <= 3; ++d) {
            // Node position p carries the equations 3p + 1 .. 3p + 3, e.g. p = 4 gives 13, 14 and
            // 15.
            word(r.LM, end_word::at_start(d)) = 3 * pa + d;
            word(r.LM, end_word::at_end(d)) = 3 * pe + d;
        }
        // The skyline heights of MHT are raised for the six equations of this segment.
        kernel::column_heights(pass.wa, pass.ks.arrays.MHT, 6, r.LM);
        check_member_stiffness(r, pass.ISTNR(k), run::base::rowmax_get_first(k - 1));
        // Segment i goes to record ISEG(k) + i - 1; record k itself is not overwritten.
        store_member(pass, first + i - 1);
    }
}

}  // namespace

void fill_segment_section(kernel::MemberRecord& record, const ShapeValues& S, const ShapeValues& E, std::int32_t izw,
                          double xsi, const HaunchContext& context) {
    store_segment_section(record, sections::stvou2(segment_member(record), S, E, izw, xsi, context));
}

HaunchContext current_haunch_context(kernel::Pass& pass) {
    const AnalysisBlocks& b = analysis_blocks();
    // The cracked context holds only for kmodein 22 or -22 once the iterative analysis has counted
    // cracked steps.
    return {std::abs(pass.ks.kmodein) == 22 && b.cracked_steps > 0};
}

void stvou1(kernel::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    // The counts start from the input model and grow by the segments found below.
    pass.ks.nkn = pass.ks.nknot;
    pass.ks.nel = pass.ks.nstab;
    b.haunched_members = 0;
    for (std::int32_t k = 1; k <= pass.ks.nstab; ++k) {
        pass.IVOUT(k) = pass.IBETT(k) = pass.ISEG(k) = pass.IVNR(k) = 0;
        // A member split without its own segment count gets 4 segments.
        pass.NSEG(k) = 4;
    }
    // e is the last element record reserved so far; segment records follow the nstab original
    // records.
    std::int32_t e = pass.ks.nstab;
    for_each_vout_entry([&](const VoutEntry& entry) {
        b.haunched_members += 1;
        const std::int32_t k = kernel::find_member(pass, entry.member);
        // A second entry of a member would leave the segments of the first without values.
        if (pass.IVOUT(k) != 0) reject_kernel_input("VOUT", "Stab " + std::to_string(entry.member) + " zweimal");
        // IVOUT and ISEG both point to the member's first segment record.
        pass.IVOUT(k) = pass.ISEG(k) = e + 1;
        pass.IVNR(k) = b.haunched_members;
        // A segment count of 0 or less keeps the default of 4.
        if (entry.segments > 0) pass.NSEG(k) = entry.segments;
        e += pass.NSEG(k);
        // A member in n segments adds n - 1 intermediate nodes and n elements, e.g. 3 and 4 for n
        // = 4.
        pass.ks.nkn += pass.NSEG(k) - 1;
        pass.ks.nel += pass.NSEG(k);
    });

    // SYST is mandatory; each of its nstab members takes two records, and only the first is used
    // here.
    find_kernel_chapter("SYST", true);
    b.bedded_members = 0;
    pass.ks.ibett = 0;
    KernelRecordReader in(kernel_input());
    for (std::int32_t i = 1; i <= pass.ks.nstab; ++i) {
        std::array<std::int32_t, 5> ints{};
        std::array<float, 20> values{};  // field 6, then section values 1..19
        in.begin_record();
        for (auto& v : ints) in.read(v);
        for (auto& v : values) in.read(v);
        in.end_record();
        check_kernel_record(in, "SYST");
        float first = 0.0f;
        in.read_record(first);
        check_kernel_record(in, "SYST");
        // values[0] is field 6, so values[13] and values[14] are section values 13 and 14.
        const float c = values[13];
        // The 0.2 guards the truncation against a count read slightly low, e.g. 3.9 gives 4.
        const std::int32_t m = static_cast<std::int32_t>(values[14] + 0.2f);
        // ibett is set only by a positive value, while a member is split for any value beyond
        // 0.001 in magnitude.
        if (c > 0.001f) pass.ks.ibett = 1;
        // A member already split by VOUT is not split again for bedding.
        if (std::fabs(c) > 0.001f && pass.IVOUT(i) == 0) {
            b.bedded_members += 1;
            pass.IBETT(i) = pass.ISEG(i) = e + 1;
            if (m > 0) pass.NSEG(i) = m;
            e += pass.NSEG(i);
            pass.ks.nkn += pass.NSEG(i) - 1;
            pass.ks.nel += pass.NSEG(i);
        }
    }
}

void stvou(kernel::Pass& pass, std::int32_t izw) {
    // Any izw other than 2 only counts and reserves.
    if (izw != 2) {
        stvou1(pass);
        return;
    }
    AnalysisBlocks& b = analysis_blocks();
    run::base::WorkArray& wa = pass.wa;
    // Intermediate nodes are numbered on from the largest end-node number of the members, so they
    // never take an input node's number.
    std::int32_t q = b.largest_member_node;
    std::int32_t h = 0;
    for_each_vout_entry([&](const VoutEntry& entry) {
        const std::int32_t k = kernel::find_member(pass, entry.member);
        if (k <= kPictureCapacity) {
            FramePicture& picture = frame_picture();
            picture.height_start[static_cast<std::size_t>(k - 1)] = picture_height(0.01 * entry.start[1]);
            picture.height_end[static_cast<std::size_t>(k - 1)] = picture_height(0.01 * entry.end[1]);
        }
        // VOUT is read in the same order as in stvou1, so h equals IVNR of the member.
        ++h;
        // Each entry takes two blocks, start then end: h = 2 starts at VWERT + 2 * kVwertBlock.
        const std::int32_t start = pass.ks.arrays.VWERT + kVwertBlock * (2 * h - 2);
        for (std::int32_t j = 0; j < 11; ++j) {
            wa.real(start + j) = entry.start[static_cast<std::size_t>(j)];
            wa.real(start + kVwertBlock + j) = entry.end[static_cast<std::size_t>(j)];
        }
        // The last word of each block holds the shape class plus 0.1, so a truncating read returns
        // the class.
        wa.real(start + kVwertBlock - 1) = entry.shape_class + 0.1;
        wa.real(start + 2 * kVwertBlock - 1) = entry.shape_class + 0.1;
        build_segments(pass, k, entry.shape_class, true, entry.start, entry.end, q);
    });
    // Bedded members are built after all haunched ones and go on numbering nodes from the same q.
    if (b.bedded_members > 0) {
        const ShapeValues none{};
        for (std::int32_t k = 1; k <= pass.ks.nstab; ++k) {
            if (pass.IBETT(k) > 0) build_segments(pass, k, 0, false, none, none, q);
        }
    }
}
SegmentLoad stvou3(kernel::Pass& pass, std::int32_t member, double l0, std::int32_t iz, std::int32_t lb,
                   const std::array<double, 4>& a) {
    const AnalysisBlocks& b = analysis_blocks();
    // Without any split member, or for a member that is not split, the load goes back unchanged.
    if ((b.haunched_members == 0 && b.bedded_members == 0) || (pass.IVOUT(member) <= 0 && pass.IBETT(member) <= 0)) {
        return {lb, a};
    }
    return split_segment_load(pass.NSEG(member), l0, iz, lb, a);
}
}  // namespace calc::run::model
