#include "calc/checks/detailed_run.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "calc/checks/check_run.h"
#include "calc/checks/combination_rules.h"
#include "calc/checks/evaluation.h"
#include "calc/checks/messages.h"
#include "calc/checks/point_buffer.h"
#include "calc/checks/run_files.h"
#include "calc/checks/superposition.h"
#include "common/entry.h"

namespace calc::checks {

namespace {

constexpr const char* kScratchName = "temp.xtr";
constexpr std::uint32_t kHasForces = 1;
constexpr int kMinimum = 0, kMaximum = 1;

// The view argument of the point phase: one point of the block and its result access.
struct PointView {
    std::int32_t point = 0;
    const ResultAccess* access = nullptr;
};

int point_load_case_view(const LoadCaseNode* load_case, const void* argument, ResultMatrix& out) {
    const auto* v = static_cast<const PointView*>(argument);
    if (load_case == nullptr || v == nullptr || v->access == nullptr || v->access->item_load_case == nullptr ||
        v->access->files == nullptr)
        return 0;
    return v->access->item_load_case(*v->access->files, load_case->header.number, load_case->header.index, v->point,
                                     out);
}

// The analysis computed the load collectives itself when the combination extract holds entries.
bool has_combination_view(const ResultAccess& a) {
    return has_combination_results(a) && a.block_combination != nullptr;
}

struct DetailedRun {
    CheckRun* context = nullptr;  // the run whose operations are called
    const CheckNode* check = nullptr;
    const CheckKindParams* params = nullptr;
    const CheckKindOps* ops = nullptr;
    const CheckOutputTable* out = nullptr;
    int source = kPointSource;
    SelectedSource items;
    std::int32_t width = 0;
    PointBuffer buffer;
    PointRecordBytes record;   // the bytes of one temp.xtr record, reused for every point
    PointRecordReader reader;  // the records of the read-back passes
    std::unique_ptr<std::fstream> file;
    PointView view;

    ~DetailedRun() {
        if (file) file->close();
        free_point_buffer(buffer);
    }
};

const CheckOutputTable& output_table(const CheckKindDescriptor& d) {
    static const CheckOutputTable empty;  // a constant table
    return d.output != nullptr ? *d.output : empty;
}

bool open_scratch(DetailedRun& run) {
    remove_prefixed(kScratchName);
    run.file = open_prefixed(kScratchName, OpenMode::update);
    return run.file != nullptr;
}

// Step of the point phase: the extremisations of the check at the current point.
bool combine_point_extremisations(DetailedRun& run) {
    bool any = false;
    const std::int32_t w = run.width;
    for (std::int32_t e = 0; e < check_extremisation_count(run.check); ++e) {
        BufferRow& first = extremisation_buffer_row(run.buffer, w, e, 0, kMinimum);
        CombinationContext c;
        c.view = point_load_case_view;
        c.argument = &run.view;
        c.envelope = {first.forces, 1, w, 0, 0, w * w};
        c.spares = run.context != nullptr ? &run.context->spares.envelopes : nullptr;
        if (combine_extremisation(check_extremisation_at(run.check, e), c) == 0 || c.has_data == 0) continue;
        for (std::int32_t j = 0; j < w; ++j)
            for (int bound : {kMinimum, kMaximum})
                extremisation_buffer_row(run.buffer, w, e, j, bound).words[row_word::has_forces] = kHasForces;
        any = true;
    }
    return any;
}

bool collective_at_point(DetailedRun& run, const LoadCollectiveNode* k, BufferRow& row) {
    const ResultAccess& a = *run.items.access;
    if (has_combination_view(a)) {
        ResultMatrix delivered;
        if (a.item_combination == nullptr ||
            a.item_combination(*a.files, k->header.number, k->header.index, run.view.point, delivered) == 0 ||
            delivered.data == nullptr)
            return false;
        std::copy_n(delivered.data, std::min(delivered.width, run.width), row.forces);
        return true;
    }
    CollectiveContext c;
    c.view = point_load_case_view;
    c.argument = &run.view;
    c.matrix = {row.forces, 1, run.width, run.width};
    return superpose_collective(k, &c) != 0 && c.has_data != 0;
}

// Step of the point phase: the load collectives of the check at the current point.
bool combine_point_collectives(DetailedRun& run) {
    bool any = false;
    const std::int32_t extremisations = check_extremisation_count(run.check);
    for (std::int32_t i = 0; i < check_collective_count(run.check); ++i) {
        const LoadCollectiveNode* k = check_collective_at(run.check, i);
        BufferRow& row = collective_buffer_row(run.buffer, run.width, extremisations, i);
        row.collective_number = k->header.number;
        row.collective_index = k->header.index;
        if (!collective_at_point(run, k, row)) continue;
        row.words[row_word::has_forces] = kHasForces;
        any = true;
    }
    return any;
}

bool point_phase(DetailedRun& run) {
    for (std::int32_t p = 0; p < run.items.count; ++p) {
        clear_point_buffer(run.buffer);
        run.buffer.point = p;
        run.view.point = p;
        const bool extremised = combine_point_extremisations(run);
        const bool collected = combine_point_collectives(run);
        if (!extremised && !collected) continue;
        if (is_check_object(*run.params, p)) run.ops->evaluate_point(*run.context, run.params, p, &run.buffer);
        if (!write_point_buffer(*run.file, run.buffer, run.record)) return false;
    }
    return true;
}

bool rewind(DetailedRun& run) {
    run.file->clear();
    run.file->seekg(0);
    run.reader.restart();
    return static_cast<bool>(*run.file);
}

PointRecordView current_record(const DetailedRun& run) { return run.reader.record(run.buffer); }

// The next record of a point of the block, read in place: a pass needs the rows of one
// extremisation or load collective of it only.
bool next_record(DetailedRun& run) {
    while (run.reader.next(*run.file, run.buffer)) {
        const std::int32_t q = current_record(run).point();
        if (q >= 0 && q < run.items.count) return true;
    }
    return false;
}

// The stored rows of extremisation e at the record's point into its result.
void gather_extremisation(DetailedRun& run, std::int32_t e, const PointRecordView& record, ExtremisationResult& r) {
    const std::int32_t w = run.width, v = r.values.width, q = record.point();
    for (int bound : {kMinimum, kMaximum}) {
        for (std::int32_t m = 0; m < w; ++m) {
            const BufferRow& row = extremisation_buffer_row(run.buffer, w, e, m, bound);
            if (record.word(row, row_word::has_forces) == 0) continue;
            record.copy_forces(row, w, envelope_row(r.forces, q, bound, m));
            r.has_data = 1;
            const std::uint32_t word = record.word(row, row_word::flags);
            if (word == 0) continue;
            record.copy_values(row, v, extremisation_value_row(r, q, bound, m));
            keep_extremisation_values(r, q, bound, m, word);
        }
    }
}

int read_back_extremisation(DetailedRun& run, std::int32_t e, CheckResult& result) {
    const ExtremisationNode* x = check_extremisation_at(run.check, e);
    const CheckOutputTable& out = *run.out;
    if (out.begin_extremisation != nullptr &&
        out.begin_extremisation(*run.context, run.params, run.check, x, out.user, run.source) == 0)
        return -1;
    ExtremisationResult* r = new_extremisation_result(run.check, run.source);
    if (r != nullptr && rewind(run)) {
        while (next_record(run)) gather_extremisation(run, e, current_record(run), *r);
        apply_flag_decoder(*run.context, run.params, r->block.words, r->value_envelope, run.ops->decode_flags);
    }
    int ok = 1;
    if (out.end_extremisation != nullptr &&
        out.end_extremisation(*run.context, run.params, run.check, x, r, out.user, run.source) == 0)
        ok = 0;
    if (r != nullptr) {
        merge_extremisation_result(r, &result);
        free_extremisation_result(r);
    }
    return ok;
}

// The stored row of load collective k at the record's point into its result.
void gather_collective(DetailedRun& run, std::int32_t k, const PointRecordView& record, CollectiveResult& r) {
    const BufferRow& row = collective_buffer_row(run.buffer, run.width, check_extremisation_count(run.check), k);
    if (record.word(row, row_word::has_forces) == 0) return;
    const std::int32_t q = record.point();
    record.copy_forces(row, run.width, matrix_row(r.forces, q));
    if (const std::uint32_t word = record.word(row, row_word::flags); word != 0) {
        record.copy_values(row, r.values.width, matrix_row(r.values, q));
        r.block.words[static_cast<std::size_t>(q)] |= word;
    }
    r.has_data = 1;
}

void decode_collective_flags(const DetailedRun& run, CollectiveResult& r) {
    const auto decode = run.ops->decode_flags;
    if (decode == nullptr) return;
    for (std::int32_t i = 0; i < r.forces.rows; ++i) {
        if (!is_check_object(*run.params, i)) continue;
        std::uint32_t& word = r.block.words[static_cast<std::size_t>(i)];
        word |= decode(*run.context, run.params, i, &word, matrix_row(r.values, i));
    }
}

int read_back_collective(DetailedRun& run, std::int32_t k, CheckResult& result) {
    const LoadCollectiveNode* node = check_collective_at(run.check, k);
    const CheckOutputTable& out = *run.out;
    if (out.begin_collective != nullptr &&
        out.begin_collective(*run.context, run.params, run.check, node, out.user, run.source) == 0)
        return -1;
    CollectiveResult* r = new_collective_result(run.check, run.source);
    if (r != nullptr && rewind(run)) {
        while (next_record(run)) gather_collective(run, k, current_record(run), *r);
        decode_collective_flags(run, *r);
    }
    if (r != nullptr && r->has_data == 0) {
        // A collective that no point delivered is neither written nor merged, as in the plain run.
        free_collective_result(r);
        r = nullptr;
    }
    int ok = 1;
    if (out.end_collective != nullptr &&
        out.end_collective(*run.context, run.params, run.check, node, r, out.user, run.source) == 0)
        ok = 0;
    if (r != nullptr) {
        merge_collective_result(r, &result);
        free_collective_result(r);
    }
    return ok;
}

// The read-back phase; -1 when a begin operation stopped the run.
int read_back(DetailedRun& run, CheckResult& result) {
    int ok = 1;
    for (std::int32_t e = 0; e < check_extremisation_count(run.check); ++e) {
        const int one = read_back_extremisation(run, e, result);
        if (one < 0) return -1;
        ok &= one;
    }
    for (std::int32_t k = 0; k < check_collective_count(run.check); ++k) {
        const int one = read_back_collective(run, k, result);
        if (one < 0) return -1;
        ok &= one;
    }
    return ok;
}

bool prepare(const CheckNode* check, int source, DetailedRun& run) {
    if (check == nullptr || check->params == nullptr || check->params->descriptor == nullptr) return false;
    const CheckKindDescriptor& d = *check->params->descriptor;
    if (d.run == nullptr || d.ops == nullptr || d.ops->evaluate_point == nullptr || d.point_access == nullptr)
        return false;
    run.context = d.run;
    run.check = check;
    run.params = check->params;
    run.ops = d.ops;
    run.out = &output_table(d);
    run.source = source;
    if (!select_item_source(d, source, run.items)) return false;
    run.width = d.point_access->values_per_item;
    run.view.access = run.items.access;
    init_point_buffer(run.buffer);
    return layout_point_buffer(check, run.buffer);
}

}  // namespace

int combine_detailed(const CheckNode* check, CheckResult*& slot, int source) {
    // Only the beam points are checked; the items of a further source are combined plainly.
    if (source != kPointSource) return combine_plain(check, slot, source);
    DetailedRun run;
    if (!prepare(check, source, run)) return 0;
    // The scratch file is no result: a disk that takes none of it ends the checks as failed,
    // never as a block without results.
    if (!open_scratch(run) || !point_phase(run) || !run.file->flush())
        stop_file_not_written(prefixed_name(kScratchName));
    // The passes read the records in place from a map of the file (the stream when it cannot).
    run.reader.map_file(common::resolve_for_reading(prefixed_name(kScratchName)));
    if (slot == nullptr) slot = new_check_result(check, source);
    if (slot == nullptr) return 0;
    const int ok = read_back(run, *slot);
    return ok < 0 ? 0 : ok;
}

}  // namespace calc::checks
