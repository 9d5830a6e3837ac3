// The files of the design checks' postview series: their names and counters, the stream that
// ends the checks when a write fails, the header, the rows a point takes, the iteration
// sections copied from lkex.xtr and the removal of an earlier run's files. The text of the rows
// is written in postview_rows.cpp, the engine's output operations in postview_output.cpp.
#include "calc/checks/postview_files.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <istream>
#include <new>
#include <string_view>
#include <system_error>

#include "calc/checks/check_run.h"
#include "calc/checks/check_session.h"
#include "calc/checks/messages.h"
#include "calc/checks/run_files.h"
#include "calc/checks/system_tables.h"
#include "calc/run/base/entry.h"
#include "common/entry.h"

namespace calc::checks {

namespace {

constexpr std::size_t kPostviewBufferBytes = 64 * 1024;

PostviewCounters& counters() { return current_session().postview_counters; }

std::string numbered(char letter, std::int32_t& counter) {
    char name[16];
    std::snprintf(name, sizeof name, "%c%3.3d.PVW", letter, static_cast<int>(counter));
    ++counter;
    return name;
}

// "«text»" with an empty or missing text as one blank.
std::string guillemets(const char* text) { return format_text("«%s»", text != nullptr && *text != '\0' ? text : " "); }

}  // namespace

PostviewCounters& postview_counters() { return counters(); }
void save_postview_counters(CheckRun& run) { run.postview.saved = run.session().postview_counters; }
void restore_postview_counters(CheckRun& run) {
    PostviewCounters& c = run.session().postview_counters;
    const std::int32_t index = c.index;
    c = run.postview.saved;
    c.index = index;
}

std::string next_check_file_name() { return numbered('A', counters().index); }
std::string next_extremisation_name() { return numbered('X', counters().extremisation); }
std::string next_collective_name() { return numbered('N', counters().collective); }
std::string next_summary_name() { return numbered('T', counters().summary); }
std::string summary_file_name() { return "BEMS.PVW"; }

bool is_first_block(const SystemTables& tables) {
    return tables.point_window.first == 0 && tables.node_window.first == 0;
}

const char* postview_open_mode(const SystemTables& tables) { return is_first_block(tables) ? "w" : "a"; }

PostviewFile::PostviewFile(std::string_view name, const char* mode) {
    if (name.empty()) return;
    const std::filesystem::path path = common::resolve_for_writing(std::filesystem::path(std::string(name)));
    name_ = path.string();
    file_ = std::fopen(name_.c_str(), mode);
    if (file_ == nullptr) stop_file_not_written(name_);
    // A check's result files run to megabytes: a buffer larger than the default block hands
    // them to the system in a sixteenth of the calls.
    buffer_.reset(new (std::nothrow) char[kPostviewBufferBytes]);
    if (buffer_ && std::setvbuf(file_, buffer_.get(), _IOFBF, kPostviewBufferBytes) != 0) buffer_.reset();
}
PostviewFile::PostviewFile(PostviewFile&& other) noexcept
    : file_(other.file_), buffer_(std::move(other.buffer_)), name_(std::move(other.name_)) {
    other.file_ = nullptr;
}
PostviewFile& PostviewFile::operator=(PostviewFile&& other) noexcept {
    if (this != &other) {
        close();
        file_ = other.file_;
        buffer_ = std::move(other.buffer_);
        name_ = std::move(other.name_);
        other.file_ = nullptr;
    }
    return *this;
}
PostviewFile::~PostviewFile() noexcept(false) {
    // While a stop unwinds, the file is only let go.
    if (std::uncaught_exceptions() > 0) {
        if (file_ != nullptr) std::fclose(file_);
        file_ = nullptr;
        return;
    }
    close();
}
// The stream's buffer holds up to 64 KiB that no write has handed on yet: flushed first, a
// write that fails there counts too.
bool PostviewFile::failed() const { return file_ == nullptr || std::fflush(file_) != 0 || std::ferror(file_) != 0; }
void PostviewFile::close() {
    if (file_ == nullptr) return;
    const bool complete = run::base::close_output(file_);
    file_ = nullptr;
    buffer_.reset();
    if (!complete) stop_file_not_written(name_);
}

int write_postview_header(std::FILE* out, std::int32_t kind, const char* name, const char* subtitle) {
    std::fprintf(out, "%s %d\n", "POSTVIEW", kPostviewVersion);
    std::fprintf(out, "%s\n", format_text("«%d»", static_cast<int>(kind)).c_str());
    std::fprintf(out, "%s\n", guillemets(name).c_str());
    if (subtitle != nullptr) std::fprintf(out, "%s\n", guillemets(subtitle).c_str());
    return std::ferror(out) == 0 ? 1 : 0;
}

std::int32_t rows_of_point(const SystemTables& tables, std::int32_t point) {
    const auto& raw = tables.point_raw;
    if (point < 0 || static_cast<std::size_t>(point) >= raw.size()) return 1;
    return raw[static_cast<std::size_t>(point)] >= 0 ? 2 : 1;
}

std::int32_t rows_before_block(const SystemTables& tables, std::int32_t point) {
    std::int32_t rows = 0;
    for (std::int32_t p = 0; p < point && p < tables.point_count(); ++p) rows += rows_of_point(tables, p);
    return rows;
}

int copy_extract_section(std::istream& in, std::FILE* out, std::int32_t position) {
    char open[16], close[16];
    std::snprintf(open, sizeof open, "#{%10.10d", static_cast<int>(position));
    std::snprintf(close, sizeof close, "#}%10.10d", static_cast<int>(position));
    in.clear();
    in.seekg(0, std::ios::beg);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!inside) {
            inside = line.rfind(open, 0) == 0;
            continue;
        }
        if (line.rfind(close, 0) == 0) {
            inside = false;
            continue;
        }
        std::fprintf(out, "%s\n", line.c_str());
    }
    in.clear();
    return 1;
}

namespace {

// "A###.PVW", "X###.PVW", "N###.PVW", "T###.PVW" or "BEMS.PVW", whatever the case.
bool is_postview_name(std::string_view name) {
    if (common::equal_nocase(name, "BEMS.PVW")) return true;
    if (name.size() != 8 || !common::equal_nocase(name.substr(4), ".PVW")) return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter != 'A' && letter != 'X' && letter != 'N' && letter != 'T') return false;
    for (std::size_t i = 1; i < 4; ++i)
        if (std::isdigit(static_cast<unsigned char>(name[i])) == 0) return false;
    return true;
}

}  // namespace

void remove_postview_files() {
    const std::string prefix = file_prefix();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || !common::equal_nocase(name.substr(0, prefix.size()), prefix)) continue;
        if (!is_postview_name(name.substr(prefix.size()))) continue;
        std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace calc::checks
