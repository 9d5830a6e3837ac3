// The nodes of the model build: chapter KOOR into KNNR and the coordinates, the supports of
// chapter FEST, and the renumbering of the nodes that keeps the skyline small.

#include "calc/kernel/entry.h"
#include "calc/run/model/model_build.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "calc/run/base/entry.h"
#include "calc/run/conversion/convert_model.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/model/model_build_parts.h"
#include "calc/solver/entry.h"

namespace calc::run::model {

using namespace calc::kernel;
using namespace calc::run::base;
using namespace calc::run::conversion;

// Clears the first neq reals of FEST, then reads chapter FEST one record per node (node, x,
// rotation, z) and writes the three values into the support words of the node's position. A later
// record for the same node overwrites an earlier one, so the last record wins. Node positions are
// looked up among the nknot input nodes only.
void read_supports(kernel::Pass& pass) {
    std::fill_n(&pass.wa.real(pass.ks.arrays.FEST), pass.ks.neq, 0.0);
    find_kernel_chapter("FEST", true);
    KernelRecordReader in(kernel_input());
    for (;;) {
        std::int32_t node = -1;
        double x = 0.0, rotation = 0.0, z = 0.0;
        in.read_record(node, x, rotation, z);
        if (in.status() == common::RecordStatus::end_of_file) break;
        check_kernel_record(in, "FEST");
        // A negative node number ends the chapter, just as end of file does.
        if (node < 0) break;
        const std::int32_t p = node_position(pass, node, pass.ks.nknot);
        // A node number with no input position is skipped without a message, so its supports are
        // dropped.
        if (p < 0) continue;
        fest(pass, p, 1) = x;
        fest(pass, p, 2) = rotation;
        fest(pass, p, 3) = z;
    }
}

// Each KOOR record produces the nodes first, first + step, … up to last, and each new node's
// coordinates move on by (ddx, ddz). Example: first 1, last 7, step 3, x 0, ddx 2.5 gives nodes 1,
// 4, 7 at x 0, 2.5 and 5.0. Node numbers are appended to KNNR in input order, duplicates included.
// Coordinate word 3 is never written here and keeps the 0 from the fill.
void read_kernel_nodes(kernel::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    const kernel::PassArrays& a = pass.ks.arrays;
    std::fill_n(&pass.wa.real(a.KOOR), 3 * pass.ks.nkn, 0.0);
    b.largest_node_number = 0;
    find_kernel_chapter("KOOR", true);
    KernelRecordReader in(kernel_input());
    std::int32_t entered = 0;
    for (;;) {
        std::int32_t first = -1, last = 0, step = 0;
        double x = 0.0, z = 0.0, ddx = 0.0, ddz = 0.0;
        in.read_record(first, last, step, x, z, ddx, ddz);
        if (in.status() == common::RecordStatus::end_of_file) break;
        check_kernel_record(in, "KOOR");
        // A negative first node ends the chapter, just as end of file does.
        if (first < 0) break;
        for (std::int32_t n = first;;) {
            // The check comes before the write, so the node that would make the count exceed
            // allg_node_count is reported before it reaches KNNR.
            if (entered >= b.allg_node_count) {
                // KNNR holds the node count of ALLG; more nodes would overwrite the lists behind it.
                NumberRecord(kTooManyNodes, 4).integer(n, 6).integer(b.allg_node_count, 6).write();
                run_status(kTooManyNodes);
            }
            pass.wa.integer(a.KNNR + entered++) = n;
            const std::int32_t p = node_position(pass, n, pass.ks.nknot);
            if (p >= 0) {
                koor(pass, p, 1) = x;
                koor(pass, p, 2) = z;
            }
            b.largest_node_number = std::max(b.largest_node_number, n);
            x += ddx;
            z += ddz;
            // Step 0 gives exactly one node, and last is then ignored.
            if (step == 0) break;
            n += step;
            // The direction of the comparison follows the sign of step, so descending ranges work.
            // Example: first 10, last 4, step -3 gives 10, 7, 4. A last on the wrong side of first
            // still yields the first node, because the test follows the write.
            if (step > 0 ? n > last : n < last) break;
        }
    }
}

// Builds the position pairs of all member ends and segment chains, asks the solver for a
// profile-reducing order, and permutes inkno, KOOR and FEST into that order. Coordinates and
// supports move with their nodes, so read_kernel_nodes and read_supports must have filled them
// before this call. Afterwards every node position refers to the new order.
void renumber_model_nodes(kernel::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    WorkArray& wa = pass.wa;
    // The member pairs of positions.
    find_kernel_chapter("SYST", true);
    KernelRecordReader in(kernel_input());
    std::vector<std::int32_t> pairs;
    pairs.reserve(2 * static_cast<std::size_t>(pass.ks.nel));
    std::int32_t largest_position = -1, largest_node = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> ends(static_cast<std::size_t>(pass.ks.nstab) + 1);
    for (std::int32_t i = 1; i <= pass.ks.nstab; ++i) {
        std::int32_t n1 = 0, n2 = 0, na = 0, nb = 0;
        in.read_record(n1, n2, na, nb);
        check_kernel_record(in, "SYST");
        // The second SYST record of each member is passed over unread; only the end node numbers
        // of the first record matter here.
        in.begin_record();
        in.end_record();
        check_kernel_record(in, "SYST");
        const std::int32_t pa = node_position(pass, na, pass.ks.nknot);
        const std::int32_t pb = node_position(pass, nb, pass.ks.nknot);
        // A member end that is not among the nknot input nodes stops the run, naming the node
        // number.
        if (pa < 0) stop_with(kStartNodeUnknown, na);
        if (pb < 0) stop_with(kEndNodeUnknown, nb);
        // largest_position is the base from which the intermediate positions of the segments are
        // counted.
        largest_position = std::max({largest_position, pa, pb});
        largest_node = std::max({largest_node, na, nb});
        pairs.push_back(pa);
        pairs.push_back(pb);
        ends[static_cast<std::size_t>(i)] = {pa, pb};
    }
    b.input_node_count = pass.ks.nknot;
    b.largest_member_node = largest_node;

    // Intermediate nodes and the segment pairs, in the order of the segment elements.
    if (b.haunched_members + b.bedded_members > 0) {
        // Intermediate positions get numbers above the largest member node. Example: largest node
        // 40 and nknot 30 give position 30 the number 41 and position 31 the number 42.
        for (std::int32_t p = pass.ks.nknot; p < pass.ks.nkn; ++p)
            pass.inkno(p) = largest_node + (p - pass.ks.nknot) + 1;
        std::vector<std::pair<std::int32_t, std::int32_t>> segmented;  // (first element, member)
        for (std::int32_t k = 1; k <= pass.ks.nstab; ++k) {
            if (pass.ISEG(k) > 0) segmented.emplace_back(pass.ISEG(k), k);
        }
        // Sorting by first segment element hands out the intermediate positions in element order.
        // Members with ISEG 0 have no segments and add no pairs.
        std::sort(segmented.begin(), segmented.end());
        std::int32_t counter = largest_position;
        for (const auto& [first, k] : segmented) {
            const std::int32_t n = pass.NSEG(k);
            std::int32_t from = ends[static_cast<std::size_t>(k)].first;
            // A member with n segments adds n pairs and takes n - 1 new positions. Example: ends 3
            // and 8, NSEG 3 and counter 29 give the pairs (3,30), (30,31) and (31,8).
            for (std::int32_t s = 1; s <= n; ++s) {
                // Both ends are positions found above or counted on from the largest of them:
                // never negative.
                const std::int32_t to = s == n ? ends[static_cast<std::size_t>(k)].second : ++counter;
                pairs.push_back(from);
                pairs.push_back(to);
                from = to;
            }
        }
    }

    // The new order.
    const std::int32_t nodes = pass.ks.nkn;
    // Elements counts the member pairs and the segment pairs together.
    const std::int32_t elements = static_cast<std::int32_t>(pairs.size() / 2);
    solver::NodeAdjacency adjacency;
    solver::build_node_adjacency(nodes, pairs, elements, 2, adjacency);
    const solver::NodeNumbering numbering =
        solver::renumber_nodes(adjacency, nodes, static_cast<std::int32_t>(solver::RenumberCriterion::profile), 0);
    // With tracing on, records the skyline size of the unchanged (identity) order under
    // nwk_incoming, for comparison with the new order.
    if (phase_trace_enabled()) {
        std::vector<std::int32_t> incoming(static_cast<std::size_t>(nodes));
        for (std::int32_t p = 0; p < nodes; ++p) incoming[static_cast<std::size_t>(p)] = p;
        phase_count("nwk_incoming", solver::skyline_size(pairs, incoming));
    }

    // Move the node numbers, coordinates and supports to their new positions.
    if (static_cast<std::int32_t>(numbering.old_by_new.size()) != nodes) return;
    // Copies are taken first because the permutation is applied in place: writing position i could
    // overwrite values that another position still has to read.
    std::vector<std::int32_t> numbers(static_cast<std::size_t>(nodes));
    std::vector<double> coords(3 * static_cast<std::size_t>(nodes)), supports(3 * static_cast<std::size_t>(nodes));
    for (std::int32_t p = 0; p < nodes; ++p) {
        numbers[static_cast<std::size_t>(p)] = pass.inkno(p);
        for (int w = 1; w <= 3; ++w) {
            coords[static_cast<std::size_t>(3 * p + w - 1)] = koor(pass, p, w);
            supports[static_cast<std::size_t>(3 * p + w - 1)] = fest(pass, p, w);
        }
    }
    // old_by_new[i] names the old position that moves to new position i. Example: {2, 0, 1} puts
    // old position 2's number, coordinates and supports at position 0.
    for (std::int32_t i = 0; i < nodes; ++i) {
        const std::int32_t old = numbering.old_by_new[static_cast<std::size_t>(i)];
        pass.inkno(i) = numbers[static_cast<std::size_t>(old)];
        for (int w = 1; w <= 3; ++w) {
            koor(pass, i, w) = coords[static_cast<std::size_t>(3 * old + w - 1)];
            fest(pass, i, w) = supports[static_cast<std::size_t>(3 * old + w - 1)];
        }
    }
    (void)wa;
}

}  // namespace calc::run::model
