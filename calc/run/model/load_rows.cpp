/*
 * Builds the load table of the analysis model as one sequence of rows: the line loads of ABSC, the
 * rows generated for every element, and then the node rows of KNOT and STUE. build_load_rows
 * drives the chapters in that fixed order, all read through one KernelRecordReader, and passes one
 * running row index from each chapter to the next. Line loads pass through LineRows. It stores
 * each row, notes the row's object in the row table, and tracks which element the working slot
 * should be left holding. That slot is restored once, at the end of read_line_load_rows.
 */
#include "calc/run/model/load_rows.h"
#include "calc/kernel/entry.h"

#include <algorithm>
#include <cmath>

#include "calc/run/base/entry.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/model/frame_picture.h"
#include "calc/run/model/haunched_segments.h"
#include "calc/run/model/section_values_at_point.h"

namespace calc::run::model {

using namespace calc::kernel;
using namespace calc::run::base;

namespace {

using kernel::word;
namespace ind3_word = kernel::ind3_word;
namespace ind4_word = kernel::ind4_word;

// The float maximum holds the absolute value; the sign of the load does not matter.
void raise(float& maximum, double value) { maximum = std::max(maximum, static_cast<float>(std::fabs(value))); }

// The load maxima by load type (m1..m10 at [0..9]).
void update_maxima(std::array<float, 10>& m, std::int32_t type, const std::array<double, 4>& r) {
    // Maxima follow the values as read, before type 7 is scaled; self weight (type 9) raises m1
    // separately in self_weight_rows.
    switch (type) {
        case 1:
            raise(m[0], r[0]);
            raise(m[1], r[1]);
            break;
        case 2: raise(m[2], r[0]); break;
        case 3: raise(m[3], r[0]); break;
        case 4: raise(m[4], r[1]); break;
        case 5: raise(m[5], r[1]); break;
        case 6:
            raise(m[6], r[0]);
            raise(m[6], r[1]);
            break;
        case 7: raise(m[7], r[0]); break;
        case 8:
            raise(m[8], r[0]);
            raise(m[9], r[2]);
            break;
        default: break;
    }
}

// Only the first letter matters: G gives 2.1, S gives 3.1, and anything else, including an empty
// text, gives 1.1.
double direction_code(const std::string& letter) {
    if (!letter.empty() && letter[0] == 'G') return 2.1;
    if (!letter.empty() && letter[0] == 'S') return 3.1;
    return 1.1;
}

// The elements of member k: the member itself, or its segments in order.
struct Elements {
    std::int32_t first = 0;
    std::int32_t count = 1;
};
// For example, ISEG = 40 and NSEG = 4 give elements 40 to 43; a member without segments is its own
// single element.
Elements elements_of(kernel::Pass& pass, std::int32_t k) {
    if (pass.ISEG(k) > 0) return {pass.ISEG(k), pass.NSEG(k)};
    return {k, 1};
}

}  // namespace

// The final argument of move_element_record chooses the direction: -1 here writes the row, and 1
// in fetch_load_row reads it back into the same fields.
void store_load_row(kernel::Pass& pass, std::int32_t row, const LoadRow& v) {
    const std::int32_t capacity = analysis_blocks().load_row_capacity;
    if (row < 0 || row >= capacity) {
        NumberRecord(kLoadRowsFull, 3).integer(row + 1, 6).integer(capacity, 6).write();
        run_status(kLoadRowsFull);
        return;
    }
    ElementValues e;
    e.integers = {v.object, v.load_case, v.type};
    e.real1 = v.factor;
    e.group1 = v.r;
    e.group2 = v.words9_12;
    e.real2 = v.direction;
    e.group3 = v.words14_17;
    move_element_record(pass, row, e, -1);
}

LoadRow fetch_load_row(kernel::Pass& pass, std::int32_t row) {
    ElementValues e;
    move_element_record(pass, row, e, 1);
    LoadRow v;
    v.object = e.integers[0];
    v.load_case = e.integers[1];
    v.type = e.integers[2];
    v.factor = e.real1;
    v.r = e.group1;
    v.words9_12 = e.group2;
    v.direction = e.real2;
    v.words14_17 = e.group3;
    return v;
}

namespace {

// The line load rows being written: the next row, the rows written and the element the working
// slot is due to hold.
struct LineRows {
    kernel::Pass& pass;
    std::int32_t row = 0;
    std::int32_t count = 0;
    // Rows that need only an element's chord length read it in the element's own record; the
    // working slot is left holding the element it would hold had each been copied into it.
    std::int32_t slot_due = 0;

    double chord_length(std::int32_t e) {
        slot_due = e;
        return word(pass.member_record(e).IND3, ind3_word::chord_length);
    }
    // Besides storing the row, the object is also entered in the row table of the work array at
    // the same row index.
    void add(const LoadRow& v) {
        store_load_row(pass, row, v);
        pass.wa.integer(pass.ks.arrays.row_table + row) = v.object;
        ++row;
        ++count;
    }
};

// One line load as read from its record.
struct LineLoad {
    std::int32_t k = 0, load_case = 0, type = 0;
    std::array<double, 4> r{};
    double direction = 0.0;
};

// Self weight g: a trapezoid per element from the area at its ends.
void self_weight_rows(kernel::Pass& pass, const LineLoad& load, std::array<float, 10>& maxima, LineRows& rows) {
    const std::int32_t k = load.k;
    const double g = load.r[0];
    const Elements el = elements_of(pass, k);
    for (std::int32_t s = 1; s <= el.count; ++s) {
        const std::int32_t e = el.first + s - 1;
        const kernel::MemberRecord& element = pass.member_record(e);
        double a_start = word(element.IND4, ind4_word::area), a_end = a_start;
        const double length = word(element.IND3, ind3_word::chord_length);
        // The element is recorded as due in the working slot even when only its own record is
        // read.
        rows.slot_due = e;
        if (pass.ISEG(k) > 0) {
            // The section values at the segment's ends are made in the working slot.
            fetch_member(pass, e);
            // The working slot has now been overwritten by section values. A zero means the final
            // restore in read_line_load_rows is skipped, unless a later row sets another element.
            rows.slot_due = 0;
            std::int32_t entry = 0;
            // The segment's ends lie at (s - 1)/n and s/n along the member; with n = 4, segment 2
            // uses 0.25 and 0.5.
            section_values_at_point(pass, entry, k, static_cast<double>(s - 1) / el.count);
            a_start = word(pass.working_slot().IND4, ind4_word::area);
            section_values_at_point(pass, entry, k, static_cast<double>(s) / el.count);
            a_end = word(pass.working_slot().IND4, ind4_word::area);
        }
        LoadRow v;
        v.object = e;
        v.load_case = load.load_case;
        v.type = 8;
        v.factor = 1.0;
        // The self weight becomes a type 8 trapezoid whose intensities are area times g at each
        // end, over the element's chord length, with direction code 2.1.
        v.r = {0.0, a_start * g, length, a_end * g};
        v.direction = 2.1;
        raise(maxima[0], v.r[1]);
        raise(maxima[0], v.r[3]);
        rows.add(v);
    }
}

// The row of a line load on one object (a member or an element) with the type and values it
// takes there.
LoadRow line_row(std::int32_t object, const LineLoad& load, std::int32_t type, const std::array<double, 4>& r) {
    LoadRow v;
    v.object = object;
    v.load_case = load.load_case;
    v.type = type;
    v.factor = 1.0;
    v.r = r;
    v.direction = load.direction;
    return v;
}

// A load on a divided member: its part on each element.
void segment_rows(kernel::Pass& pass, const LineLoad& load, LineRows& rows) {
    const Elements el = elements_of(pass, load.k);
    for (std::int32_t s = 1; s <= el.count; ++s) {
        const std::int32_t e = el.first + s - 1;
        const double l0 = rows.chord_length(e);
        const sections::SegmentLoad part = stvou3(pass, load.k, l0, s, load.type, load.r);
        // A negative type from stvou3 means this segment gets no part of the load.
        if (part.type < 0) continue;
        rows.add(line_row(e, load, part.type, part.values));
        // For types 4 and 5, the first segment that receives a part of type 1 or more takes the
        // whole load, and no later segment gets a row.
        if ((load.type == 4 || load.type == 5) && part.type >= 1) break;
    }
}

// Rows of every element for the iterative analysis: the imperfection sets, then the
// foundation pressure (load case 100).
void iteration_rows(kernel::Pass& pass, LineRows& rows) {
    // A negative set count is treated as zero. With two sets, a member of three segments gets 3 ×
    // (2 + 1) = 9 rows. These rows keep factor 0 and direction 1.1.
    const std::int32_t sets = std::max(pass.ks.nschi, 0);
    for (std::int32_t k = 1; k <= pass.ks.nstab; ++k) {
        const Elements el = elements_of(pass, k);
        for (std::int32_t s = 0; s < el.count; ++s) {
            const std::int32_t e = el.first + s;
            for (std::int32_t l = 1; l <= sets; ++l) {
                LoadRow v;
                v.object = e;
                v.load_case = 100 + l;
                v.type = 7;
                rows.add(v);
            }
            LoadRow v;
            v.object = e;
            v.load_case = 100;
            v.type = 8;
            v.r[2] = rows.chord_length(e);
            rows.add(v);
        }
    }
}

}  // namespace

void read_line_load_rows(kernel::Pass& pass, KernelRecordReader& in, std::int32_t& largest, std::int32_t& first,
                         std::int32_t& count, std::int32_t found) {
    std::array<float, 10> maxima{};
    count = 0;
    LineRows rows{pass};
    rows.row = first;
    const MemberNumberIndex members(pass);

    while (found > 0) {
        std::int32_t member = -1;
        LineLoad load;
        std::string letter;
        // `member` starts at -1, so a record that gives no values ends the chapter at the check
        // below.
        in.read_record(member, load.load_case, load.type, load.r[0], load.r[1], load.r[2], load.r[3], letter);
        if (in.status() == common::RecordStatus::end_of_file) break;
        check_kernel_record(in, "ABSC");
        if (member < 0) break;
        update_maxima(maxima, load.type, load.r);
        // Load case 0 is stored as load case 1.
        if (load.load_case == 0) load.load_case = 1;
        // A type 7 value is divided by 100 after the maxima have already taken it unscaled.
        if (load.type == 7) load.r[0] /= 100.0;
        load.direction = direction_code(letter);
        load.k = members.find(member);
        largest = std::max(largest, load.load_case);

        // Self weight goes through its own path whether the member is divided or not.
        if (load.type == 9) {
            self_weight_rows(pass, load, maxima, rows);
        } else if (pass.ISEG(load.k) <= 0) {
            // A member of one element: the load as it stands.
            rows.add(line_row(load.k, load, load.type, load.r));
        } else {
            segment_rows(pass, load, rows);
        }
    }
    // The generated rows are added even when ABSC is missing (`found` <= 0).
    iteration_rows(pass, rows);
    // The working slot is restored once, to the element the rows would have left in it.
    if (rows.slot_due > 0) fetch_member(pass, rows.slot_due);
    count = rows.count;
    first = rows.row;
    frame_picture().load_maxima = maxima;
}

void read_node_load_rows(kernel::Pass& pass, KernelRecordReader& in, std::int32_t& largest, std::int32_t& first,
                         std::int32_t& count) {
    count = 0;
    for (;;) {
        std::int32_t node = -1, load_case = 0;
        std::array<double, 4> values{};
        in.read_record(node, load_case, values[0], values[1], values[2], values[3]);
        if (in.status() == common::RecordStatus::end_of_file) break;
        check_kernel_record(in, "KNOT/STUE");
        if (node < 0) break;
        const std::int32_t p = node_position(pass, node, pass.ks.nkn);
        // A record whose node has no position is skipped and produces no row.
        if (p < 0) continue;
        if (load_case == 0) load_case = 1;
        LoadRow v;
        v.object = p;
        v.load_case = load_case;
        v.type = 0;
        v.factor = 1.0;
        v.r = values;
        v.direction = 1.1;
        // Node rows are stored directly, without an entry in the row table, and their object is
        // the node's position counted from 0.
        store_load_row(pass, first, v);
        largest = std::max(largest, load_case);
        ++first;
        ++count;
    }
}

// The reader holds the kernel input's cursor by reference, so each chapter's records are read from
// wherever that cursor stands. Each first_*_row marks where that chapter's rows begin in the
// shared sequence.
void build_load_rows(kernel::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    b.largest_load_case = 0;
    std::int32_t row = 0;
    KernelRecordReader in(kernel_input());

    b.first_absc_row = row;
    const std::int32_t absc = find_kernel_chapter("ABSC", false) ? 1 : 0;
    // ABSC is processed even when it is not found, because the generated rows for every element
    // come from this call.
    read_line_load_rows(pass, in, b.largest_load_case, row, b.absc_rows, absc);

    b.first_knot_row = row;
    b.knot_rows = 0;
    if (find_kernel_chapter("KNOT", false)) read_node_load_rows(pass, in, b.largest_load_case, row, b.knot_rows);

    b.first_stue_row = row;
    b.stue_rows = 0;
    if (find_kernel_chapter("STUE", false)) read_node_load_rows(pass, in, b.largest_load_case, row, b.stue_rows);
}

}  // namespace calc::run::model
