#pragma once
// Block-wise reading of the four result extracts (last.xtr, lkom.xtr, klst.xtr, klkm.xtr) and
// the views of one load case or combination over the loaded block.
//
// Header of an extract (six little-endian int32 words, calc/extracts/extract_files.h): entries,
// (unused), items, values per item, values per entry row, data offset; then the entry
// identifiers (group x 100000 + number); at the data offset, per entry, items x values 8-byte
// reals, entry after entry at a distance of a row of values.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace calc::extracts {
class ResultExtractFiles;
class ResultImage;
class ResultImages;
}  // namespace calc::extracts

namespace calc::checks {

class CheckRun;

// Words of the extract header.
namespace result_word {
inline constexpr int entries = 0;
inline constexpr int highest = 1;
inline constexpr int items = 2;
inline constexpr int values = 3;
inline constexpr int row_length = 4;
inline constexpr int data_offset = 5;
}  // namespace result_word

// An identifier is group x kIdentifierGroup + number.
inline constexpr std::int32_t kIdentifierGroup = 100000;

// A view of rows of values; it owns nothing.
struct ResultMatrix {
    const double* data = nullptr;
    std::int32_t rows = 0;
    std::int32_t width = 0;   // values the caller regards as one row
    std::int32_t stride = 0;  // values from one row to the next
};

// Where the bytes of one result extract come from: the image the run's writers kept of it
// (memory_result_source), the handle the run's writers keep open on it (kept_file_result_source,
// read at positions, so that the file is not opened again), or the file itself
// (file_result_source, for readers outside a calculation: the tests of the reader and its fuzz
// target).
class ResultSource {
public:
    virtual ~ResultSource() = default;
    virtual std::int64_t size() const = 0;
    // The bytes at `at` .. at + out.size() - 1; false when they do not all lie in the source
    // (nothing to read, at any position from 0 on, is a read).
    virtual bool read(std::int64_t at, std::span<std::byte> out) = 0;
    // The `count` reals at byte `at` in place, for a source that holds them so; else null.
    virtual const double* reals_at(std::int64_t, std::int64_t) const { return nullptr; }
};
// Null when the file does not exist or cannot be opened.
std::unique_ptr<ResultSource> file_result_source(const std::filesystem::path& path);
// A view of `image`, which must outlive it.
std::unique_ptr<ResultSource> memory_result_source(const extracts::ResultImage& image);
// Reads through the open record-file slot `slot`, which must stay open while it lives; its size
// is the file's when it is made. Null for a slot that is not open.
std::unique_ptr<ResultSource> kept_file_result_source(std::int16_t slot);

// The source of the extract `name` (the file name with its prefix) of a calculation: its image
// in `images`, else the handle `kept` keeps open on it; null when neither holds it (either may
// be null).
std::unique_ptr<ResultSource> run_result_source(std::string_view name, const extracts::ResultImages* images,
                                                const extracts::ResultExtractFiles* kept);

// How views find an entry: by its position only (the combination extracts), or by its
// number when the position holds another one (the load-case extracts). A load case that an
// extract with entries does not hold is left out of the view with a warning naming it, once per
// load case over both load-case extracts of a run.
enum class EntryLookup { by_position, by_number };

struct ResultFile {
    std::unique_ptr<ResultSource> source;
    std::vector<double> window;  // the loaded values when they were copied
    // The values of each entry of the loaded block where the source holds them in place (then
    // the window stays empty); empty when they are in the window.
    std::vector<const double*> entry_values;
    std::vector<std::int32_t> entry_numbers;  // identifier modulo 100000
    std::vector<std::int32_t> entry_groups;   // identifier / 100000
    std::int32_t requested_width = 0;
    std::int32_t window_entries = 0;
    std::int32_t window_items = 0;
    std::int32_t row_width = 0;
    std::int64_t entry_stride = 0;
    std::int32_t first_item = 0;
    std::int64_t window_size = 0;
    std::int32_t data_offset = 0;
    std::int32_t entries = 0;
    std::int32_t header_word_1 = 0;
    std::int32_t file_items = 0;
    std::int32_t values_per_item = 0;
    std::int32_t row_length = 0;
    std::int32_t file_entries = 0;
    std::int64_t file_size = 0;
    EntryLookup lookup = EntryLookup::by_position;
    mutable std::vector<std::int32_t> missing_reported;  // load cases already warned about
    const CheckRun* run = nullptr;                       // the run of the extract, whose pass the warnings depend on
};

// The four extracts of a run.
struct ResultFiles {
    ResultFile last, lkom, klst, klkm;
};

// Extra identifiers and where the extracts come from: with `images` or `kept` (the
// calculation's) an extract that its writers kept is read from its image or through their open
// handle (run_result_source), any other from its file.
struct ResultFileSpec {
    std::vector<std::int32_t> extra_identifiers;
    const extracts::ResultImages* images = nullptr;
    const extracts::ResultExtractFiles* kept = nullptr;
};

// open_result_file: true when the extract was opened and its header and identifiers read, and
// also when it does not exist (it then has no source and no entries). A header whose words 0 to 3
// are negative, whose items x values exceed the row length, or whose identifiers or data could
// not lie in the file, gives false with the record closed.
bool open_result_file(std::string_view name, const ResultFileSpec& spec, ResultFile& file);
bool open_extract(std::string_view name, ResultFile& file, const extracts::ResultImages* images = nullptr,
                  const extracts::ResultExtractFiles* kept = nullptr);
// The same for an extract given as its source (null: one that does not exist).
bool open_result_source(std::unique_ptr<ResultSource> source, const ResultFileSpec& spec, ResultFile& file);

// load_result_block: loads items first .. first + count - 1 of every entry with at least
// `min_width` values per item (missing values 0). True without a source; false for a request
// outside the file, a window that cannot be allocated or a short read.
bool load_result_block(std::int32_t min_width, std::int32_t first, std::int32_t count, ResultFile& file);

// close_result_file: releases window, identifiers and source; zeroes the header fields.
void close_result_file(ResultFile& file);

// block_result_view / point_result_view: the rows of entry `identifier` at `position` (from 1)
// over the whole window, or at one item of it. An item count of 0 or less gives an empty view.
// An entry that is not there ends the run (report_result_read_error), except for an extract
// looked up by number that does not hold the number: the view is empty and the result 0.
int block_result_view(std::int32_t identifier, std::int32_t position, const ResultFile& file, std::int32_t items,
                      std::int32_t width, ResultMatrix& out);
int point_result_view(std::int32_t identifier, std::int32_t position, std::int32_t item, const ResultFile& file,
                      std::int32_t items, std::int32_t width, ResultMatrix& out);

// The fatal message of a result that cannot be read ("(LF n)" for a positive identifier).
[[noreturn]] void report_result_read_error(std::int32_t identifier);

}  // namespace calc::checks
