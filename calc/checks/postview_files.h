#pragma once
// The postview files of the design checks: per check an index file A###.PVW, per
// extremisation an X###.PVW, per load collective an N###.PVW, per check a summary T###.PVW,
// and the block summary BEMS.PVW. Every block writes into the same files: the first block of a
// run creates them with their headers, later blocks append rows.
//
// Rows are numbered from 1 over all beam points of the system; a point inside a beam (raw
// identifier 0 or more) takes two rows with equal values. Values are written " %.5le".

#include <cstdint>
#include <cstdio>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "calc/checks/check_hooks.h"
#include "calc/checks/check_records.h"
#include "calc/checks/postview_rows.h"

namespace calc::checks {

inline constexpr int kPostviewVersion = 200;

// The numbered series of postview files.
enum class PostviewSeries { index = 0, extremisation = 1, collective = 2, summary = 3 };

struct PostviewCounters {
    std::int32_t index = 0, extremisation = 0, collective = 0, summary = 0;
};

class CheckRun;
struct SystemTables;

// Counters of the calculation (its session): the index counter is never set back; the other
// three are saved when `run` is prepared and set back at every block of it.
PostviewCounters& postview_counters();
void save_postview_counters(CheckRun& run);
void restore_postview_counters(CheckRun& run);

// The name of the next file of a series ("A%3.3d.PVW" ...); taking it advances the counter.
std::string next_check_file_name();
std::string next_extremisation_name();
std::string next_collective_name();
std::string next_summary_name();
std::string summary_file_name();  // BEMS.PVW

// The first block of a run: both windows start at the first item.
bool is_first_block(const SystemTables& tables);
// "w" in the first block of a run, else "a".
const char* postview_open_mode(const SystemTables& tables);

// A postview file of the run (prefixed name), closed on destruction.
class PostviewFile {
public:
    PostviewFile() = default;
    PostviewFile(std::string_view name, const char* mode);
    PostviewFile(const PostviewFile&) = delete;
    PostviewFile& operator=(const PostviewFile&) = delete;
    PostviewFile(PostviewFile&& other) noexcept;
    PostviewFile& operator=(PostviewFile&& other) noexcept;
    // Closes as close() does.
    ~PostviewFile() noexcept(false);
    std::FILE* get() const { return file_; }
    explicit operator bool() const { return file_ != nullptr; }
    // True when a write failed since the file was opened, also one still in the stream's buffer.
    bool failed() const;
    // A file that did not take every write, or fails to close, ends the checks with a fatal
    // message naming it (as one that cannot be created does).
    void close();

private:
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;  // the stream's buffer while it is open
    std::string name_;
};

// What the postview writers keep for one run: the counters as the run was prepared, the index
// file of the check in progress, the sections of the index file begun and the node results of
// the current check.
struct PostviewRunState {
    PostviewCounters saved;
    PostviewFile index;
    bool extremisation_section = false;
    bool collective_section = false;
    CheckResult* node_collector = nullptr;
};

// The header: "POSTVIEW 200", the kind number, the name and, when given, the subtitle, each in
// « » (an empty text as one blank). 1 unless the stream reports an error.
int write_postview_header(std::FILE* out, std::int32_t kind, const char* name, const char* subtitle);

// The rows of all points before `point` of the whole table.
std::int32_t rows_before_block(const SystemTables& tables, std::int32_t point);
// 2 for a point inside a beam, else 1.
std::int32_t rows_of_point(const SystemTables& tables, std::int32_t point);

// Appends the lines of every section "#{<position>" .. "#}<position>" of lkex.xtr to `out`.
int copy_extract_section(std::istream& in, std::FILE* out, std::int32_t position);

// The output operations of the engine: the postview writers.
void fill_postview_output(CheckOutputTable& table);

// Removes the component's A, X, N, T and BEMS postview files of an earlier process.
void remove_postview_files();

}  // namespace calc::checks
