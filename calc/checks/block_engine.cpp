/*
 * Drives the evaluation of the check blocks. prepare_check_run sets up the progress bars and the
 * postview state once for the run. run_check_block then evaluates one block and writes its
 * summary. The postview counters saved during preparation are restored at the start of every
 * block, so each block starts from the same counters. Every block's summary goes into one postview
 * file: the first block creates it with its header, and later blocks append to it.
 */
#include "calc/checks/block_engine.h"

#include "calc/checks/check_hooks.h"
#include "calc/checks/check_reader.h"
#include "calc/checks/check_run.h"
#include "calc/checks/detail_steps.h"
#include "calc/checks/evaluation.h"
#include "calc/checks/messages.h"
#include "calc/checks/point_records.h"
#include "calc/checks/postview_files.h"
#include "calc/checks/progress_sheet.h"
#include "calc/checks/run_files.h"
#include "calc/checks/system_tables.h"

namespace calc::checks {

namespace {

bool has_details(const SystemTables& t) { return t.detail_points > 0 || t.detail_nodes > 0; }

// A failed block is shown and goes on; the warning keeps the run from ending as if clean.
void report_block_failure() {
    const std::string text = common::cp850(kBlockEvaluationFailed);
    show_message(text);
    report_message(0, kWarning, text);
}

}  // namespace

void prepare_check_run(CheckRun& run, std::int32_t blocks) {
    progress_open();
    const float checks = static_cast<float>(check_count(run.model.checks));
    // For each block, bar 0 gets one step per check plus one more. write_block_summary advances it
    // once per block.
    progress_set_range(0, 0.0f, static_cast<float>(blocks) * (checks + 1.0f));
    progress_set_range(1, 0.0f, 1.0f);
    progress_set_range(2, 0.0f, 1.0f);
    save_postview_counters(run);
    fill_postview_output(run.output_table);
    if (has_details(run.tables)) prepare_detail_output(run);
}

void run_check_block(CheckRun& run) {
    // Sized for the points of the current point window, with kSummaryValues values each.
    BlockSummary* summary = new_block_summary(run.tables.point_window.count, kSummaryValues, &run.spares);
    restore_postview_counters(run);
    if (has_details(run.tables)) write_block_details(run);
    // A failed evaluation is reported, and the block goes on: its summary is still written when it
    // holds data.
    if (evaluate_checks(run.model.checks, summary, kPointSource, run.hooks.data) == 0) report_block_failure();
    release_spare_blocks(run.spares);
    if (summary != nullptr && summary->has_data != 0) {
        write_block_summary(run, *summary);
        if (has_details(run.tables)) print_block_summary_tables(run, *summary);
    }
    // Freed on every path, including when the summary never received data.
    free_block_summary(summary);
}

void write_block_summary(const CheckRun& run, const BlockSummary& summary) {
    if ((run.hooks.data->output_filter(nullptr) & 1) != 0) return;
    const SystemTables& t = run.tables;
    const PointWindow& w = t.point_window;
    // Only the block at the start of both windows creates the file and writes the header; every
    // other block appends.
    const bool first = t.point_window.first == 0 && t.node_window.first == 0;
    PostviewFile file(prefixed_name(summary_file_name()), first ? "w" : "a");
    if (!file) return;
    if (first) write_postview_header(file.get(), 0, "Zusammenfassung", "");
    int count = 0;
    const ColumnEntry* table = nullptr;
    run.hooks.data->kind_columns(kSummaryLayout, 0, &count, &table);
    // Without a layout table the column list is empty, whatever count says.
    const std::span<const ColumnEntry> columns(table, table != nullptr ? static_cast<std::size_t>(count) : 0);
    // Rows are numbered from 1 across the whole file, continuing after the rows of the earlier
    // blocks.
    std::int32_t row = rows_before_block(t, w.first) + 1;
    progress_advance(0);
    progress_caption(0, "Zusammenfassung");
    progress_caption_writing();
    progress_set_range(2, 0.0f, static_cast<float>(w.count));
    PostviewRowText text;
    for (std::int32_t i = 0; i < w.count && i < summary.values.rows; ++i) {
        const double* values = summary.values.data + static_cast<std::ptrdiff_t>(i) * summary.values.stride;
        const std::uint32_t word = summary.block.words[static_cast<std::size_t>(i)];
        text.summary(columns, values);
        // A point may span several file rows, and each of them gets the same text and item word.
        for (std::int32_t k = 0; k < rows_of_point(t, w.first + i); ++k) text.write(file.get(), row++, word);
        progress_step(2, static_cast<float>(i + 1));
    }
}

}  // namespace calc::checks
