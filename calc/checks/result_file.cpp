/*
 * Reads a result extract from one of three byte sources, checks its header against the source's
 * size, keeps its identifiers split into group and number, and loads one block of items of every
 * entry so that views can point into it. open_result_file or open_result_source must come first.
 * load_result_block then either points entry_values at reals the source holds in place or copies
 * them into a zeroed window. block_result_view and point_result_view only read that block through
 * entry_base. close_result_file and every new open reset the record but keep its lookup mode and
 * its run, which the missing-load-case warnings depend on.
 */
#include "calc/checks/result_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "calc/checks/check_run.h"
#include "calc/checks/messages.h"
#include "calc/checks/run_files.h"
#include "calc/extracts/entry.h"
#include "common/entry.h"

namespace calc::checks {

namespace {

// Byte sizes of one stored real and of one header or identifier word.
constexpr std::int64_t kValueBytes = 8;
constexpr std::int64_t kWordBytes = 4;
// The message number passed with the missing-load-case warning.
constexpr std::uint16_t kLoadCaseMissing = 6996;
constexpr std::int32_t kFirstOrderPass = 1;  // the list-code bit of the first-order analysis

static_assert(extracts::kResultHeaderWords == 6, "the reader takes the six words of the writers' header");

// A size that cannot be determined becomes 0, so the header read that follows fails and the open
// gives false.
std::int64_t size_of(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

// A source over the file the writers left.
class FileSource final : public ResultSource {
public:
    FileSource(std::ifstream in, std::int64_t size) : in_(std::move(in)), size_(size) {}
    std::int64_t size() const override { return size_; }
    bool read(std::int64_t at, std::span<std::byte> out) override {
        // An empty read succeeds at any non-negative position, even past the end, as the interface
        // asks.
        if (out.empty()) return at >= 0;
        if (at < 0 || at + static_cast<std::int64_t>(out.size()) > size_) return false;
        // A previous short read leaves the stream's fail bits set, and seekg would fail without
        // this clear.
        in_.clear();
        return static_cast<bool>(in_.seekg(at)) &&
               static_cast<bool>(
                   in_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size())));
    }

private:
    std::ifstream in_;
    std::int64_t size_;
};

// A source over the image the run kept of an extract.
class MemorySource final : public ResultSource {
public:
    explicit MemorySource(const extracts::ResultImage& image) : image_(image) {}
    std::int64_t size() const override { return image_.size(); }
    bool read(std::int64_t at, std::span<std::byte> out) override { return image_.read(at, out); }
    const double* reals_at(std::int64_t at, std::int64_t count) const override { return image_.reals_at(at, count); }

private:
    const extracts::ResultImage& image_;
};

// A source over a file the run's writers keep open, read at positions through their handle. Small
// reads (the section records, one per point) are served from a piece read ahead, as a file
// stream's buffer would serve them; a read of a piece or more goes to the file directly.
class KeptFileSource final : public ResultSource {
public:
    KeptFileSource(std::int16_t slot, std::int64_t size) : slot_(slot), size_(size) {}
    std::int64_t size() const override { return size_; }
    // A read of at least kReadAhead bytes bypasses the piece; smaller reads are copied from it,
    // e.g. a 24-byte read at 1000 while the piece covers 0 .. 65535 copies bytes 1000 .. 1023 of
    // it.
    bool read(std::int64_t at, std::span<std::byte> out) override {
        if (out.empty()) return at >= 0;
        const auto count = static_cast<std::int64_t>(out.size());
        if (at < 0 || at + count > size_) return false;
        if (count >= kReadAhead) return read_at(at, out);
        if (at < ahead_at_ || at + count > ahead_at_ + static_cast<std::int64_t>(ahead_.size())) {
            // The piece is cut at the end of the source, so it never asks past size_: with a size
            // of 70000, a piece read at 10000 is 60000 bytes.
            ahead_.resize(static_cast<std::size_t>(std::min(kReadAhead, size_ - at)));
            ahead_at_ = at;
            if (!read_at(at, ahead_)) {
                // The emptied piece makes the range check above fail for every later read, so a
                // failed piece is never served.
                ahead_.clear();
                return false;
            }
        }
        std::copy_n(ahead_.begin() + (at - ahead_at_), out.size(), out.begin());
        return true;
    }

private:
    // 64 KiB.
    static constexpr std::int64_t kReadAhead = std::int64_t{64} << 10;
    bool read_at(std::int64_t at, std::span<std::byte> out) const {
        // A read counts only when the handle returned every byte of the span.
        return extracts::ResultExtractFiles::read_at(slot_, at, out) == static_cast<std::int32_t>(out.size());
    }
    std::int16_t slot_;
    std::int64_t size_;
    std::vector<std::byte> ahead_;
    std::int64_t ahead_at_ = 0;
};

// Each word is assembled least significant byte first, so the result does not depend on the host's
// order: the bytes 01 02 00 00 give 513.
bool read_words(ResultSource& in, std::int64_t at, std::span<std::int32_t> words) {
    for (std::int32_t& word : words) {
        std::array<std::byte, 4> raw{};
        if (!in.read(at, raw)) return false;
        at += kWordBytes;
        const auto b = [&](int i) { return std::to_integer<std::uint32_t>(raw[static_cast<std::size_t>(i)]); };
        word = static_cast<std::int32_t>(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
    }
    return true;
}

// Reads `count` little-endian reals into `out` (the machine's own order).
static_assert(std::endian::native == std::endian::little, "the extracts are read in place");
// The reals go straight into the caller's memory; this relies on the little-endian static_assert
// above and on a non-negative count.
bool read_values(ResultSource& in, std::int64_t at, double* out, std::int64_t count) {
    return in.read(at, std::as_writable_bytes(std::span(out, static_cast<std::size_t>(count))));
}

// Header word 1 is not kept; its field is always set to 0.
void keep_header(const std::array<std::int32_t, extracts::kResultHeaderWords>& w, ResultFile& file) {
    file.file_entries = w[result_word::entries];
    file.header_word_1 = 0;
    file.file_items = w[result_word::items];
    file.values_per_item = w[result_word::values];
    file.row_length = w[result_word::row_length];
    file.data_offset = w[result_word::data_offset];
}

// True when the identifiers and every entry's values can lie in the file.
bool fits_in_file(const ResultFile& f) {
    // For example, 2 entries give identifiers ending at 4 x (6 + 2) = 32 bytes.
    const std::int64_t ids_end = kWordBytes * (extracts::kResultHeaderWords + std::int64_t{f.file_entries});
    if (ids_end > f.file_size) return false;
    // With no entries, or no values per entry, only the identifiers must fit and the data offset
    // is not checked.
    if (f.file_entries == 0 || std::int64_t{f.file_items} * f.values_per_item == 0) return true;
    if (f.data_offset < 0) return false;
    // Each entry starts row_length reals after the previous one: with 2 entries, 4 items of 3
    // values, row length 12 and offset 32, the data ends at 32 + 8 x (12 + 12) = 224 bytes.
    const std::int64_t last_row = std::int64_t{f.row_length} * (f.file_entries - 1);
    const std::int64_t data_end =
        f.data_offset + kValueBytes * (last_row + std::int64_t{f.file_items} * f.values_per_item);
    return data_end <= f.file_size;
}

// The file's identifiers come first, then the spec's extra ones, which count as entries but have
// no data in the file; 200003 is split into group 2 and number 3.
bool read_identifiers(const ResultFileSpec& spec, ResultFile& file) {
    std::vector<std::int32_t> ids(static_cast<std::size_t>(file.file_entries));
    if (!read_words(*file.source, kWordBytes * extracts::kResultHeaderWords, ids)) return false;
    ids.insert(ids.end(), spec.extra_identifiers.begin(), spec.extra_identifiers.end());
    file.entries = static_cast<std::int32_t>(ids.size());
    for (const std::int32_t id : ids) {
        file.entry_groups.push_back(id / kIdentifierGroup);
        file.entry_numbers.push_back(id % kIdentifierGroup);
    }
    return true;
}

// Reads the file's entries into the window (sized and zeroed) in the fewest reads the layouts
// allow.
bool read_window(ResultFile& f, std::int32_t count) {
    ResultSource& in = *f.source;
    // The byte of the first requested item of entry 0.
    const std::int64_t start = f.data_offset + std::int64_t{f.first_item} * f.values_per_item * kValueBytes;
    const std::int64_t row_bytes = std::int64_t{f.row_length} * kValueBytes;
    // When rows need no widening and the block covers whole rows, the entries lie back to back in
    // the source, and one read fills the whole window.
    if (f.row_width == f.values_per_item && f.row_length == f.entry_stride) {
        return read_values(in, start, f.window.data(), f.file_entries * f.entry_stride);
    }
    for (std::int32_t e = 0; e < f.file_entries; ++e) {
        double* entry = f.window.data() + e * f.entry_stride;
        // Same width, but the source's rows are longer than the block: one read per entry.
        if (f.row_width == f.values_per_item) {
            if (!read_values(in, start + e * row_bytes, entry, f.entry_stride)) return false;
            continue;
        }
        // Wider rows: each item's values_per_item reals go to the start of its row_width slot, and
        // the rest keeps the window's zeros. With 3 values and width 5, item i fills reals 5i ..
        // 5i + 2, while 5i + 3 and 5i + 4 stay 0.
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int64_t at = start + e * row_bytes + std::int64_t{i} * f.values_per_item * kValueBytes;
            if (!read_values(in, at, entry + std::int64_t{i} * f.row_width, f.values_per_item)) return false;
        }
    }
    return true;
}

// The values of every entry in place, when the source holds each entry's rows as the block asks
// for them (no wider rows, no entries beyond the file's): nothing is copied.
bool view_in_place(ResultFile& f) {
    // Extra identifiers (entries beyond file_entries) have no data in the source, and widened rows
    // cannot be read in place, so both take the copy.
    if (f.row_width != f.values_per_item || f.entries != f.file_entries || f.entry_stride == 0) return false;
    const std::int64_t start = f.data_offset + std::int64_t{f.first_item} * f.values_per_item * kValueBytes;
    const std::int64_t row_bytes = std::int64_t{f.row_length} * kValueBytes;
    std::vector<const double*> values(static_cast<std::size_t>(f.entries));
    for (std::int32_t e = 0; e < f.entries; ++e) {
        // One null from any entry drops the whole in-place view, and the caller copies instead;
        // file sources always give null.
        values[static_cast<std::size_t>(e)] = f.source->reals_at(start + e * row_bytes, f.entry_stride);
        if (values[static_cast<std::size_t>(e)] == nullptr) return false;
    }
    f.entry_values = std::move(values);
    return true;
}

// In-place pointers, when present, take precedence over the window.
const double* entry_base(const ResultFile& f, std::int32_t entry) {
    if (!f.entry_values.empty()) return f.entry_values[static_cast<std::size_t>(entry)];
    return f.window.data() + entry * f.entry_stride;
}

// Assigning an empty value frees the buffers rather than only emptying them.
void release_window(ResultFile& f) {
    f.window = {};
    f.entry_values = {};
    f.window_entries = 0;
    f.window_items = 0;
    f.window_size = 0;
}

// The entry of `identifier` for a view: its position when that holds it, for a lookup by
// number else the first entry of that number; -1 when there is none.
std::int32_t entry_of(std::int32_t identifier, std::int32_t position, const ResultFile& f) {
    // The position counts from 1, and the identifier is compared with the number kept for that
    // entry, not with its group.
    if (position >= 1 && position <= f.window_entries &&
        f.entry_numbers[static_cast<std::size_t>(position - 1)] == identifier) {
        return position - 1;
    }
    // A lookup by position, or an empty window, gives -1 without any search.
    if (f.lookup != EntryLookup::by_number || f.window_entries == 0) return -1;
    const auto first = f.entry_numbers.begin();
    const auto found = std::find(first, first + f.window_entries, identifier);
    // The search covers only the loaded entries. A number not found gives -2, which view_of tells
    // apart from -1: with numbers {1, 2, 5}, number 5 asked at position 2 is found at index 2.
    return found == first + f.window_entries ? -2 : static_cast<std::int32_t>(found - first);
}

// A load case the extracts should hold: the warning names it the first time one misses it. A
// pass without the first-order analysis (list code without bit 1) computed no load-case results:
// its load-case extracts hold the iteration's entries only, and no load case is missing there.
void warn_missing_load_case(std::int32_t identifier, const ResultFile& f) {
    // A record without a run never warns.
    if (f.run == nullptr || (f.run->list_code & kFirstOrderPass) == 0) return;
    auto& reported = f.missing_reported;
    const ResultFiles& all = f.run->results;
    // The lists of both load-case extracts are checked, so one warning covers a load case for
    // both; missing_reported is mutable so that a const record can still note it.
    for (const ResultFile* other : {&all.last, &all.klst}) {
        const auto& seen = other->missing_reported;
        if (std::find(seen.begin(), seen.end(), identifier) != seen.end()) return;
    }
    if (std::find(reported.begin(), reported.end(), identifier) != reported.end()) return;
    reported.push_back(identifier);
    report_message(kLoadCaseMissing, kWarning,
                   format_text("Lastfall %d: keine Ergebnisse im Lastfallauszug", static_cast<int>(identifier)));
}

// Fills `out` for the entry's rows from `item` on; 0 with an empty view and a warning when the
// number is not in a load-case extract that holds entries.
int view_of(std::int32_t identifier, std::int32_t position, std::int32_t item, std::int32_t rows, const ResultFile& f,
            std::int32_t items, std::int32_t width, ResultMatrix& out) {
    // The view is reset first, so every early return leaves it empty.
    out = {};
    if (items <= 0) return 1;
    const std::int32_t entry = entry_of(identifier, position, f);
    if (entry == -2) {
        warn_missing_load_case(identifier, f);
        return 0;
    }
    // Any other absent entry goes to the fatal report, which is declared not to return.
    if (entry < 0) report_result_read_error(identifier);
    // Items are row_width reals apart: with a row width of 5, item 2 starts 10 reals past the
    // entry's start. The stride stays row_width while the width is the caller's.
    out.data = entry_base(f, entry) + std::int64_t{item} * f.row_width;
    out.rows = rows;
    out.width = width;
    out.stride = f.row_width;
    return 1;
}

}  // namespace

std::unique_ptr<ResultSource> file_result_source(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in.is_open()) return nullptr;
    // The size is taken from the path apart from the stream; if it cannot be determined it becomes
    // 0.
    return std::make_unique<FileSource>(std::move(in), size_of(path));
}

std::unique_ptr<ResultSource> memory_result_source(const extracts::ResultImage& image) {
    return std::make_unique<MemorySource>(image);
}

std::unique_ptr<ResultSource> kept_file_result_source(std::int16_t slot) {
    // A negative size marks a slot that is not open.
    const std::int64_t size = extracts::ResultExtractFiles::size_of(slot);
    if (size < 0) return nullptr;
    return std::make_unique<KeptFileSource>(slot, size);
}

std::unique_ptr<ResultSource> run_result_source(std::string_view name, const extracts::ResultImages* images,
                                                const extracts::ResultExtractFiles* kept) {
    // An image the run kept is preferred over the kept handle.
    if (const extracts::ResultImage* image = images != nullptr ? images->find(name) : nullptr)
        return memory_result_source(*image);
    const std::int16_t slot = kept != nullptr ? kept->slot_of(name) : std::int16_t{-1};
    return slot >= 0 ? kept_file_result_source(slot) : nullptr;
}

bool open_result_file(std::string_view name, const ResultFileSpec& spec, ResultFile& file) {
    const std::string prefixed = prefixed_name(name);
    if (auto source = run_result_source(prefixed, spec.images, spec.kept))
        return open_result_source(std::move(source), spec, file);
    // A prefixed name that overflowed comes back empty and, like a file that cannot be opened,
    // gives a null source, which is taken as an extract without entries.
    return open_result_source(prefixed.empty() ? nullptr : file_result_source(common::resolve_for_reading(prefixed)),
                              spec, file);
}

bool open_result_source(std::unique_ptr<ResultSource> source, const ResultFileSpec& spec, ResultFile& file) {
    // The lookup mode is saved around the close; close_result_file itself also keeps it, along
    // with the run.
    const EntryLookup lookup = file.lookup;
    close_result_file(file);
    file.lookup = lookup;
    file.source = std::move(source);
    // All counts stay zero, so load_result_block and the views find no entries.
    if (!file.source) return true;  // an extract without entries
    file.file_size = file.source->size();
    std::array<std::int32_t, extracts::kResultHeaderWords> w{};
    const bool header = read_words(*file.source, 0, w);
    // Words 0 to 4 must not be negative. The data offset's sign is checked in fits_in_file only
    // when there are values to read.
    const bool counts =
        header && std::all_of(w.begin(), w.begin() + result_word::data_offset, [](std::int32_t v) { return v >= 0; });
    if (!counts) {
        close_result_file(file);
        return false;
    }
    keep_header(w, file);
    const std::int64_t item_values = std::int64_t{file.file_items} * file.values_per_item;
    // One entry's items must fit in its row, or rows would overlap: 4 items of 3 values need 12
    // reals and are refused with a row length of 10.
    if (item_values > file.row_length || !fits_in_file(file) || !read_identifiers(spec, file)) {
        close_result_file(file);
        return false;
    }
    return true;
}

bool open_extract(std::string_view name, ResultFile& file, const extracts::ResultImages* images,
                  const extracts::ResultExtractFiles* kept) {
    ResultFileSpec spec;
    spec.images = images;
    spec.kept = kept;
    return open_result_file(name, spec, file);
}

bool load_result_block(std::int32_t min_width, std::int32_t first, std::int32_t count, ResultFile& f) {
    release_window(f);
    if (!f.source) return true;
    // With 10 items in the file, first 8 and count 3 are refused, since 8 + 3 > 10.
    if (min_width < 0 || first < 0 || count < 0 || std::int64_t{first} + count > f.file_items) return false;
    f.requested_width = min_width;
    // Rows are never narrower than the file's own values per item.
    f.row_width = std::max(f.values_per_item, min_width);
    f.entry_stride = std::int64_t{f.row_width} * count;
    f.first_item = first;
    if (view_in_place(f)) {
        f.window_entries = f.entries;
        f.window_items = count;
        return true;
    }
    const std::int64_t size =
        std::max({std::int64_t{f.entries} * f.entry_stride, f.entry_stride, std::int64_t{min_width}});
    f.window_size = size <= 0 ? 1 : size;
    try {
        // An allocation failure is caught so that the call returns false with the window released.
        f.window.assign(static_cast<std::size_t>(f.window_size), 0.0);
    } catch (const std::bad_alloc&) {
        release_window(f);
        return false;
    }
    f.window_entries = f.entries;
    f.window_items = count;
    if (!read_window(f, count)) {
        release_window(f);
        return false;
    }
    return true;
}

void close_result_file(ResultFile& file) {
    const EntryLookup lookup = file.lookup;
    const CheckRun* run = file.run;
    // Assigning a fresh record releases the source, window, identifiers and the list of warned
    // load cases.
    file = ResultFile();
    file.lookup = lookup;
    file.run = run;
}

int block_result_view(std::int32_t identifier, std::int32_t position, const ResultFile& file, std::int32_t items,
                      std::int32_t width, ResultMatrix& out) {
    // The whole block: rows start at item 0, and there are `items` of them.
    return view_of(identifier, position, 0, items, file, items, width, out);
}

int point_result_view(std::int32_t identifier, std::int32_t position, std::int32_t item, const ResultFile& file,
                      std::int32_t items, std::int32_t width, ResultMatrix& out) {
    // One row, at `item`.
    return view_of(identifier, position, item, 1, file, items, width, out);
}

void report_result_read_error(std::int32_t identifier) {
    // Only positive identifiers are named in the message.
    if (identifier > 0) fatal_message("Fehler beim Lesen der Lastfallergebnisse (LF %d) !!!", identifier);
    fatal_message("Fehler beim Lesen der Lastfallergebnisse !!!");
}

}  // namespace calc::checks
