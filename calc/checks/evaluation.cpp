/*
 * Evaluates the checks of a tree for one block and one item source. For each check, evaluate_check
 * brackets the work with the output table's begin and end operations. It combines either through
 * the detailed point-by-point run, when the family has evaluate_point, or plainly. It then decodes
 * flags, stores into the block summary and frees the result. The plain path takes each
 * extremisation and load collective in turn, combines its forces from the result access, runs the
 * family's row handlers only at beam points that are check objects, and merges each partial result
 * into the check's CheckResult.
 */
#include "calc/checks/evaluation.h"

#include <algorithm>

#include "calc/checks/check_run.h"
#include "calc/checks/detail_steps.h"
#include "calc/checks/superposition.h"
#include "calc/run/base/entry.h"

namespace calc::checks {

namespace {

// Null for a null check or missing params; every caller then returns 0.
const CheckKindDescriptor* descriptor_of(const CheckNode* check) {
    if (check == nullptr || check->params == nullptr) return nullptr;
    return check->params->descriptor;
}

// A descriptor without an output table yields one shared static table, so callers test only the
// table's operations, never the table itself.
const CheckOutputTable& output_of(const CheckKindDescriptor& d) {
    static const CheckOutputTable empty;  // a constant table
    return d.output != nullptr ? *d.output : empty;
}

// A descriptor without ops falls back to default_kind_ops().
const CheckKindOps& ops_of(const CheckKindDescriptor& d) { return d.ops != nullptr ? *d.ops : default_kind_ops(); }

CheckRun& run_of(const CheckKindDescriptor& d) { return *d.run; }

// One item seen as an envelope of its own: data advanced by item*stride and items set to 1, with
// width and offsets unchanged; with stride 12, item 3 starts 36 doubles in.
ResultEnvelope item_envelope(const ResultEnvelope& e, std::int32_t item) {
    ResultEnvelope one = e;
    one.data = e.data + static_cast<std::ptrdiff_t>(item) * e.stride;
    one.items = 1;
    return one;
}

// One combined row through the extremisation handler; a word keeps the value row in the
// point's value envelope.
void check_extremisation_row(CheckRun& run, const CheckKindParams& params, const CheckKindOps& ops,
                             const ExtremisationNode* x, ExtremisationResult& r, std::int32_t i, int bound,
                             std::int32_t j) {
    double* values = extremisation_value_row(r, i, bound, j);
    const std::uint32_t word =
        ops.extremisation_row(run, &params, i, j, bound, envelope_row(r.forces, i, bound, j), values, x, nullptr);
    keep_extremisation_values(r, i, bound, j, word);
}

// Nothing happens without a row handler. Otherwise both bounds of every component j are passed
// through it at each point that is a check object, and the flags are decoded once for the whole
// block afterwards.
void check_extremisation_points(CheckRun& run, const CheckKindParams& params, const CheckKindOps& ops,
                                const ExtremisationNode* x, ExtremisationResult& r) {
    if (ops.extremisation_row == nullptr) return;
    for (std::int32_t i = 0; i < r.forces.items; ++i) {
        if (!is_check_object(params, i)) continue;
        for (std::int32_t j = 0; j < r.forces.width; ++j) {
            check_extremisation_row(run, params, ops, x, r, i, 0, j);
            check_extremisation_row(run, params, ops, x, r, i, 1, j);
        }
    }
    apply_flag_decoder(run, &params, r.block.words, r.value_envelope, ops.decode_flags);
}

// Each checked point's word takes the row handler's result first and then the decoder's. The
// decoder sees the word so far; unlike extremisations, decoding runs per point inside this loop.
void check_collective_points(CheckRun& run, const CheckKindParams& params, const CheckKindOps& ops,
                             const LoadCollectiveNode* k, CollectiveResult& r) {
    if (ops.collective_row == nullptr) return;
    for (std::int32_t i = 0; i < r.forces.rows; ++i) {
        if (!is_check_object(params, i)) continue;
        double* values = matrix_row(r.values, i);
        std::uint32_t& word = r.block.words[static_cast<std::size_t>(i)];
        word |= ops.collective_row(run, &params, i, matrix_row(r.forces, i), values, k, nullptr);
        if (ops.decode_flags != nullptr) word |= ops.decode_flags(run, &params, i, &word, values);
    }
}

}  // namespace

// Offset item*stride, plus min_offset for bound 0 or max_offset for any other bound, plus j*width;
// with stride 40, max_offset 20, width 6, item 2, bound 1 and j 3 it is 80+20+18 = 118 doubles
// into data.
double* envelope_row(const ResultEnvelope& e, std::int32_t item, int bound, std::int32_t j) {
    return e.data + static_cast<std::ptrdiff_t>(item) * e.stride + (bound == 0 ? e.min_offset : e.max_offset) +
           static_cast<std::ptrdiff_t>(j) * e.width;
}

double* matrix_row(const ValueMatrix& m, std::int32_t item) {
    return m.data + static_cast<std::ptrdiff_t>(item) * m.stride;
}

// An item's value row holds 2*w blocks of v values, minimum components first and then maximum, so
// component j of bound b starts at (b*w+j)*v; with w 6, v 4, bound 1 and j 2 that is 32.
double* extremisation_value_row(ExtremisationResult& r, std::int32_t item, int bound, std::int32_t j) {
    const std::int32_t w = r.forces.width, v = r.values.width;
    return matrix_row(r.values, item) + static_cast<std::ptrdiff_t>(bound * w + j) * v;
}

void keep_extremisation_values(ExtremisationResult& r, std::int32_t item, int bound, std::int32_t j,
                               std::uint32_t word) {
    if (word == 0) return;
    const std::int32_t v = r.values.width;
    const ResultMatrix row{extremisation_value_row(r, item, bound, j), 1, v, v};
    ResultEnvelope target = item_envelope(r.value_envelope, item);
    std::uint32_t& item_word = r.block.words[static_cast<std::size_t>(item)];
    // A zero item word means no row of this item was kept yet, so the first kept row initialises
    // the item's value envelope and later rows only widen it. The word is ORed in after this test;
    // doing it first would skip the initialisation.
    if (item_word == 0) {
        envelope_init(row, v, target, 1.0, 1.0);
    } else {
        envelope_update(row, v, target, 1.0, 1.0);
    }
    item_word |= word;
}

// out is reset first, so it is empty whenever false is returned. kPointSource selects the beam
// points; any other source must lie in [0, source_count) and selects the node source.
bool select_item_source(const CheckKindDescriptor& d, int source, SelectedSource& out) {
    out = {};
    if (source == kPointSource) {
        if (d.point_access == nullptr) return false;
        out = {d.point_count, d.point_access};
        return true;
    }
    if (source < 0 || source >= d.source_count || d.node_source.access == nullptr) return false;
    out = {d.node_source.count, d.node_source.access};
    return true;
}

// View callback of the plain run: argument is the ResultAccess, and the block matrix of one load
// case is fetched by number and index. 0 when the case, access, callback or files are missing.
int result_access_view(const LoadCaseNode* load_case, const void* access, ResultMatrix& out) {
    const auto* a = static_cast<const ResultAccess*>(access);
    if (load_case == nullptr || a == nullptr || a->block_load_case == nullptr || a->files == nullptr) return 0;
    return a->block_load_case(*a->files, load_case->header.number, load_case->header.index, out);
}

// When the analysis delivered combination results, they are copied; otherwise the collective is
// superposed from load cases through result_access_view. False when delivery or superposition
// fails or no load case gave data.
bool collective_forces(const LoadCollectiveNode* k, const ResultAccess& access, ValueMatrix& forces) {
    if (has_combination_results(access) && access.block_combination != nullptr) {
        ResultMatrix delivered;
        if (access.block_combination(*access.files, k->header.number, k->header.index, delivered) == 0) return false;
        // Rows and width are clipped to the target, so a larger delivered matrix copies only what
        // forces holds.
        delivered.rows = std::min(delivered.rows, forces.rows);
        matrix_copy_scaled(delivered, std::min(delivered.width, forces.width), forces, 1.0);
        return true;
    }
    CollectiveContext c;
    c.view = result_access_view;
    c.argument = &access;
    c.matrix = forces;
    return superpose_collective(k, &c) != 0 && c.has_data != 0;
}

// Points count as check objects by default: without descriptor or beam index, for an item outside
// the index and for a beam outside beam_count. A valid beam beyond the selection is not checked;
// otherwise bit 0 of its selection entry decides, so selection 3 checks the beam and 2 does not.
bool is_check_object(const CheckKindParams& params, std::int32_t item) {
    const CheckKindDescriptor* d = params.descriptor;
    if (d == nullptr || d->point_beam_index.empty()) return true;
    if (item < 0 || static_cast<std::size_t>(item) >= d->point_beam_index.size()) return true;
    const std::int32_t beam = d->point_beam_index[static_cast<std::size_t>(item)];
    if (beam < 0 || beam >= d->beam_count) return true;
    if (static_cast<std::size_t>(beam) >= params.selection.size()) return false;
    return (params.selection[static_cast<std::size_t>(beam)] & 1u) != 0;
}

// The first failing check ends the loop, and disabled checks leave ok unchanged; a null tree gives
// 0, an empty one 1.
int evaluate_checks(const CheckTree* tree, BlockSummary* summary, int source, CheckFilter filter) {
    if (tree == nullptr) return 0;
    int ok = 1;
    for (std::int32_t i = 0; i < check_count(tree) && ok != 0; ++i) {
        const CheckNode* check = check_at(tree, i);
        if (filter != nullptr && filter->check_enabled(check) == 0) continue;
        ok = evaluate_check(check, summary, source);
    }
    return ok;
}

int evaluate_check(const CheckNode* check, BlockSummary* summary, int source) {
    const CheckKindDescriptor* d = descriptor_of(check);
    if (d == nullptr) return 0;
    const CheckKindParams* params = check->params;
    CheckRun& run = run_of(*d);
    const CheckOutputTable& out = output_of(*d);
    const CheckKindOps& ops = ops_of(*d);
    // A begin operation that returns 0 skips the check entirely: no combination and no end call.
    if (out.begin_check != nullptr && out.begin_check(run, params, check, out.user, source) == 0) return 0;
    CheckResult* result = nullptr;
    // Both paths create the result on first need, so result stays null when nothing was combined.
    int ok = ops.evaluate_point != nullptr ? run_detailed_check(check, result, source)
                                           : combine_plain(check, result, source);
    if (result != nullptr && ops.decode_flags != nullptr)
        apply_flag_decoder(run, params, result->block.words, result->value_envelope, ops.decode_flags);
    // end_check is called even after a failed combination and possibly with a null result; its 0
    // fails the check.
    if (out.end_check != nullptr && out.end_check(run, params, check, result, out.user, source) == 0) ok = 0;
    if (result != nullptr) {
        if (summary != nullptr) store_check_results(run, params, check, result, summary, ops.store_result);
        free_check_result(result);
    }
    return ok;
}

// Checks for a stop request before each item and creates the result only when an item needs it. A
// failure ends its own loop, but the collectives still run after an extremisation failed. With
// neither kind of item, slot stays null and 1 is returned.
int combine_plain(const CheckNode* check, CheckResult*& slot, int source) {
    int ok = 1;
    for (std::int32_t i = 0; i < check_extremisation_count(check); ++i) {
        run::base::stop_on_request();
        if (slot == nullptr) slot = new_check_result(check, source);
        if (evaluate_extremisation(check, check_extremisation_at(check, i), slot, source) == 0) {
            ok = 0;
            break;
        }
    }
    for (std::int32_t i = 0; i < check_collective_count(check); ++i) {
        run::base::stop_on_request();
        if (slot == nullptr) slot = new_check_result(check, source);
        if (evaluate_load_collective(check, check_collective_at(check, i), slot, source) == 0) {
            ok = 0;
            break;
        }
    }
    return ok;
}

int evaluate_extremisation(const CheckNode* check, const ExtremisationNode* x, CheckResult* into, int source) {
    const CheckKindDescriptor* d = descriptor_of(check);
    if (d == nullptr) return 0;
    CheckRun& run = run_of(*d);
    const CheckKindParams& params = *check->params;
    const CheckOutputTable& out = output_of(*d);
    // A begin operation that returns 0 ends with 0 and no end call.
    if (out.begin_extremisation != nullptr && out.begin_extremisation(run, &params, check, x, out.user, source) == 0)
        return 0;
    SelectedSource items;
    ExtremisationResult* r = nullptr;
    int ok = 0;
    // An invalid source leaves r null and ok 0, yet end_extremisation is still called with the
    // null result.
    if (select_item_source(*d, source, items)) r = new_extremisation_result(check, source);
    if (r != nullptr) {
        CombinationContext c;
        c.view = result_access_view;
        c.argument = items.access;
        c.envelope = r->forces;
        c.spares = &run.spares.envelopes;
        ok = combine_extremisation(x, c);
        if (ok == 0) {
            // A failed combination is not merged.
            free_extremisation_result(r);
            r = nullptr;
        } else if (c.has_data != 0) {
            if (source == kPointSource) check_extremisation_points(run, params, ops_of(*d), x, *r);
            r->has_data = 1;
        }
    }
    if (out.end_extremisation != nullptr && out.end_extremisation(run, &params, check, x, r, out.user, source) == 0)
        ok = 0;
    if (r != nullptr) {
        if (into != nullptr) merge_extremisation_result(r, into);
        free_extremisation_result(r);
    }
    return ok;
}

int evaluate_load_collective(const CheckNode* check, const LoadCollectiveNode* k, CheckResult* into, int source) {
    const CheckKindDescriptor* d = descriptor_of(check);
    if (d == nullptr) return 0;
    CheckRun& run = run_of(*d);
    const CheckKindParams& params = *check->params;
    const CheckOutputTable& out = output_of(*d);
    if (out.begin_collective != nullptr && out.begin_collective(run, &params, check, k, out.user, source) == 0)
        return 0;
    SelectedSource items;
    CollectiveResult* r = nullptr;
    int ok = 0;
    if (select_item_source(*d, source, items)) r = new_collective_result(check, source);
    // Forces are delivered before the handlers run, so a failed delivery makes ok 0 and frees r
    // below.
    if (r != nullptr && collective_forces(k, *items.access, r->forces)) {
        if (source == kPointSource) check_collective_points(run, params, ops_of(*d), k, *r);
        r->has_data = 1;
        ok = 1;
    } else if (r != nullptr) {
        // Forces that were not delivered are neither written nor merged: zero rows would
        // otherwise take part in the check's extremes.
        free_collective_result(r);
        r = nullptr;
    }
    if (out.end_collective != nullptr && out.end_collective(run, &params, check, k, r, out.user, source) == 0) ok = 0;
    if (r != nullptr) {
        if (into != nullptr) merge_collective_result(r, into);
        free_collective_result(r);
    }
    return ok;
}

// Every point that is a check object and lies within words is decoded over both bounds and all
// components of its value envelope, and each decoder result is ORed into the point's word.
void apply_flag_decoder(CheckRun& run, const CheckKindParams* params, std::span<std::uint32_t> words,
                        const ResultEnvelope& values, DecodeFlagsOp* decoder) {
    if (decoder == nullptr || params == nullptr) return;
    for (std::int32_t i = 0; i < values.items && static_cast<std::size_t>(i) < words.size(); ++i) {
        if (!is_check_object(*params, i)) continue;
        std::uint32_t& word = words[static_cast<std::size_t>(i)];
        for (int bound = 0; bound < 2; ++bound)
            for (std::int32_t j = 0; j < values.width; ++j)
                word |= decoder(run, params, i, &word, envelope_row(values, i, bound, j));
    }
}

// Folds a check result into the block summary. For each summary row that is a check object, the
// store handler sees every value row of both bounds; first is the summary's has_data on the row's
// first call and 1 afterwards. The check's block word is then ORed into the summary's. A result
// without data changes nothing but still returns 1.
int store_check_results(CheckRun& run, const CheckKindParams* params, const CheckNode* check, const CheckResult* c,
                        BlockSummary* summary, StoreResultOp* handler) {
    if (params == nullptr || check == nullptr || c == nullptr || summary == nullptr || descriptor_of(check) == nullptr)
        return 0;
    if (c->has_data == 0) return 1;
    const ResultEnvelope& v = c->value_envelope;
    for (std::int32_t i = 0; i < summary->values.rows; ++i) {
        std::uint32_t& word = summary->block.words[static_cast<std::size_t>(i)];
        if (handler != nullptr && is_check_object(*params, i) && i < v.items) {
            double* row = matrix_row(summary->values, i);
            int first = summary->has_data;
            for (int bound = 0; bound < 2; ++bound)
                for (std::int32_t j = 0; j < v.width; ++j) {
                    word |= handler(run, first, params, i, envelope_row(v, i, bound, j), row, nullptr, nullptr);
                    first = 1;
                }
        }
        if (static_cast<std::size_t>(i) < c->block.words.size()) word |= c->block.words[static_cast<std::size_t>(i)];
    }
    summary->has_data = 1;
    return 1;
}

// The first data of a check initialises its force and value envelopes from the extremisation's;
// later data is merged into them. Results without data are skipped with 1.
int merge_extremisation_result(const ExtremisationResult* r, CheckResult* c) {
    if (r == nullptr || c == nullptr) return 0;
    if (r->has_data == 0) return 1;
    const std::int32_t w = r->forces.width, v = r->value_envelope.width;
    if (c->has_data != 0) {
        envelope_merge(r->forces, w, c->forces, 1.0, 1.0);
        value_envelope_merge(r->value_envelope, r->block.words, v, c->value_envelope, c->block.words);
    } else {
        envelope_init_from_envelope(r->forces, w, c->forces, 1.0, 1.0);
        value_envelope_copy(r->value_envelope, r->block.words, v, c->value_envelope, c->block.words);
        c->has_data = 1;
    }
    return 1;
}

// A collective's forces and values are plain matrices; matrix_view feeds them as envelopes into
// the check's envelopes, initialising them on first data and updating them afterwards.
int merge_collective_result(const CollectiveResult* r, CheckResult* c) {
    if (r == nullptr || c == nullptr) return 0;
    if (r->has_data == 0) return 1;
    const std::int32_t w = r->forces.width, v = r->values.width;
    if (c->has_data != 0) {
        envelope_update(matrix_view(r->forces), w, c->forces, 1.0, 1.0);
        value_rows_merge(matrix_view(r->values), r->block.words, v, c->value_envelope, c->block.words);
    } else {
        envelope_init(matrix_view(r->forces), w, c->forces, 1.0, 1.0);
        value_rows_init(matrix_view(r->values), r->block.words, v, c->value_envelope, c->block.words);
        c->has_data = 1;
    }
    return 1;
}

}  // namespace calc::checks
