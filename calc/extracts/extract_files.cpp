/*
 * Writes the binary and text files of a run and keeps in-memory images of result files. Values are
 * encoded byte by byte through ByteBuffer. Each whole-file write deletes the old file, creates it
 * and checks every write and close, stopping the run with a numbered German message on failure. A
 * ResultImage holds sparse stretches of a file sorted by start offset, merged as writes touch
 * them. ResultImagesScope installs the image set that result_images_in_use reports, restoring the
 * previous set on exit so scopes nest.
 */
#include "calc/extracts/extract_files.h"

#include <algorithm>
#include <bit>

#include "calc/run/base/entry.h"

namespace calc::extracts {

// Least significant byte first on every host: 0x01020304 becomes 04 03 02 01.
void ByteBuffer::int32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::byte>((u >> shift) & 0xFFu));
}

// The IEEE bit pattern of the float is written as a 32-bit word.
void ByteBuffer::float32(float value) { int32(std::bit_cast<std::int32_t>(value)); }

// Raw bytes with no length prefix or terminator.
void ByteBuffer::text(std::string_view chars) {
    for (const char c : chars) bytes_.push_back(static_cast<std::byte>(c));
}

namespace {

// Null while no ResultImagesScope is active.
ResultImages* g_images_in_use = nullptr;

[[noreturn]] void stop_with(std::int32_t number, const std::string& utf8_text) {
    run::base::NumberRecord(number, 5).write();
    run::base::write_text_record(utf8_text);
    run::base::fatal_stop(number);
}

}  // namespace

void stop_file_not_created(const std::string& name) {
    stop_with(kMsgFileNotCreated, "Die Datei " + name + " kann nicht angelegt werden.");
}

void stop_file_not_written(const std::string& name) {
    stop_with(kMsgFileNotWritten, "Die Datei " + name + " kann nicht vollständig geschrieben werden.");
}

// Unlike stop_with, this sets the run status and throws the stop.
void stop_table_inconsistent(std::string_view utf8_text, std::int32_t value) {
    run::base::NumberRecord(kMsgTableInconsistent, 5).integer(value, 10).write();
    run::base::write_text_record(utf8_text);
    run::base::run_status(kMsgTableInconsistent);
    run::base::throw_fatal_stop(kMsgTableInconsistent);
}

namespace {

// The file `name` created anew (opened for reading too when `for_update`) with `data` written.
std::int16_t create_written(const std::string& name, std::span<const std::byte> data, bool for_update) {
    run::base::rf_delete(name);  // a missing file is no error
    // A negative slot means the file could not be created. A short write closes the slot before
    // stopping.
    const std::int16_t slot = for_update ? run::base::rf_create_for_update(name) : run::base::rf_create(name, 0);
    if (slot < 0) stop_file_not_created(name);
    if (run::base::rf_write(slot, data) != static_cast<std::int32_t>(data.size())) {
        run::base::rf_close(slot);
        stop_file_not_written(name);
    }
    return slot;
}

}  // namespace

void write_whole_file(const std::string& name, std::span<const std::byte> data) {
    // A failed close also counts as an incomplete write.
    if (run::base::rf_close(create_written(name, data, false)) != 0) stop_file_not_written(name);
}

// The slot stays open for reading and writing; the caller closes it.
std::int16_t create_with(const std::string& name, std::span<const std::byte> data) {
    return create_written(name, data, true);
}

void write_whole_file(const std::string& name, std::string_view data) {
    write_whole_file(name, std::as_bytes(std::span(data.data(), data.size())));
}

void write_whole_file(const std::string& name, std::span<const std::string> pieces) {
    // The file is created empty and each piece is appended in order.
    const std::int16_t slot = create_written(name, {}, false);
    for (const std::string& piece : pieces) {
        const auto bytes = std::as_bytes(std::span(piece.data(), piece.size()));
        if (run::base::rf_write(slot, bytes) != static_cast<std::int32_t>(bytes.size())) {
            run::base::rf_close(slot);
            stop_file_not_written(name);
        }
    }
    if (run::base::rf_close(slot) != 0) stop_file_not_written(name);
}

ResultFileHeader ResultFileHeader::fresh(std::int32_t records, std::int32_t values) {
    ResultFileHeader h;
    h.records_per_block = records;
    h.values_per_record = values;
    // For example, 100 records of 6 values give 600 values per block.
    h.values_per_block = records * values;
    return h;
}

std::vector<std::byte> ResultFileHeader::bytes() const {
    ByteBuffer b;
    // Six 32-bit words in this fixed order, 24 bytes in all.
    for (const std::int32_t w :
         {blocks, highest_result, records_per_block, values_per_record, values_per_block, data_offset})
        b.int32(w);
    return {b.view().begin(), b.view().end()};
}

void check_result_block_slot(const std::string& file, std::int32_t block) {
    // Blocks 0 to kIdSlots - 1 fit the id area.
    if (block < kIdSlots) return;
    run::base::NumberRecord(kMsgIdAreaFull, 5).integer(kIdSlots, 10).write();
    run::base::write_text_record(
        "Die Ergebnisdatei " + file + " fasst höchstens " + std::to_string(kIdSlots) +
        " Ergebnisblöcke; weitere Lastfälle oder Kombinationen können nicht gespeichert werden.");
    run::base::fatal_stop(kMsgIdAreaFull);
}

namespace {

// A stretch as small as the header and the id area grows in place; blocks get stretches of
// their own.
constexpr std::int64_t kGrowingStretch = 4096;
// Storage is kept in doubles so that every stretch starts 8-byte aligned, which reals_at needs.
constexpr std::int64_t kRealBytes = 8;

// Rounds up: 13 bytes need 2 doubles.
std::size_t reals_for(std::int64_t bytes) { return static_cast<std::size_t>((bytes + kRealBytes - 1) / kRealBytes); }

}  // namespace

void ResultImage::merge_into_one(std::int64_t at, std::int64_t end) {
    // first is the first stretch ending at or after `at`, so one that just touches is included;
    // last is the first stretch starting after `end`. The merged stretch spans their union and
    // replaces them in place, keeping the order.
    auto first = std::find_if(stretches_.begin(), stretches_.end(), [&](const Stretch& s) { return s.end() >= at; });
    auto last = std::find_if(first, stretches_.end(), [&](const Stretch& s) { return s.at > end; });
    Stretch merged;
    merged.at = first != last ? std::min(at, first->at) : at;
    merged.size = (first != last ? std::max(end, std::prev(last)->end()) : end) - merged.at;
    merged.storage.assign(reals_for(merged.size), 0.0);
    for (auto s = first; s != last; ++s) std::copy_n(s->bytes(), s->size, merged.bytes() + (s->at - merged.at));
    const auto at_position = stretches_.erase(first, last);
    stretches_.insert(at_position, std::move(merged));
}

ResultImage::Stretch& ResultImage::stretch_for(std::int64_t at, std::int64_t end) {
    const auto inside = std::find_if(stretches_.begin(), stretches_.end(),
                                     [&](const Stretch& s) { return s.at <= at && end <= s.end(); });
    if (inside == stretches_.end()) {
        const bool overlaps = std::any_of(stretches_.begin(), stretches_.end(), [&](const Stretch& s) {
            // A small stretch ending exactly at `at`, such as a 24-byte header, grows in place. A
            // block stretch of 4096 bytes or more is left alone, and a write just after it gets a
            // fresh stretch.
            return (s.at < end && at < s.end()) || (s.end() == at && s.size < kGrowingStretch);
        });
        if (overlaps) {
            merge_into_one(at, end);
        } else {
            Stretch fresh;
            fresh.at = at;
            fresh.size = end - at;
            fresh.storage.assign(reals_for(fresh.size), 0.0);
            const auto after =
                std::find_if(stretches_.begin(), stretches_.end(), [&](const Stretch& s) { return s.at > at; });
            stretches_.insert(after, std::move(fresh));
        }
    }
    // Searched again because the merge or insert above invalidates iterators.
    return *std::find_if(stretches_.begin(), stretches_.end(),
                         [&](const Stretch& s) { return s.at <= at && end <= s.end(); });
}

void ResultImage::reserve(std::int64_t at, std::int64_t size) {
    // Zeroed space is allocated without moving the image size.
    if (size > 0) stretch_for(at, at + size);
}

void ResultImage::write(std::int64_t at, std::span<const std::byte> bytes) {
    const std::int64_t end = at + static_cast<std::int64_t>(bytes.size());
    Stretch& target = stretch_for(at, end);
    std::copy(bytes.begin(), bytes.end(), target.bytes() + (at - target.at));
    size_ = std::max(size_, end);
}

bool ResultImage::read(std::int64_t at, std::span<std::byte> out) const {
    const std::int64_t end = at + static_cast<std::int64_t>(out.size());
    // Reads past the written size fail, except an empty read at a non-negative offset. Gaps
    // between stretches read as zeros.
    if (at < 0 || end > size_) return out.empty() && at >= 0;
    std::fill(out.begin(), out.end(), std::byte{0});
    for (const Stretch& s : stretches_) {
        const std::int64_t from = std::max(at, s.at), to = std::min(end, s.end());
        if (from < to) std::copy_n(s.bytes() + (from - s.at), to - from, out.begin() + (from - at));
    }
    return true;
}

const double* ResultImage::reals_at(std::int64_t at, std::int64_t count) const {
    for (const Stretch& s : stretches_) {
        // A pointer is returned only when the whole range lies in one stretch at a multiple of 8
        // bytes from its start.
        if (at < s.at || at + kRealBytes * count > s.end()) continue;
        if ((at - s.at) % kRealBytes != 0) return nullptr;
        return s.storage.data() + (at - s.at) / kRealBytes;
    }
    return nullptr;
}

void ResultImages::replace(const std::string& name, std::span<const std::byte> bytes) {
    // Creates the image on first use and discards any earlier content.
    ResultImage& image = images_[name];
    image = ResultImage();
    image.write(0, bytes);
}

void ResultImages::write(const std::string& name, std::int64_t at, std::span<const std::byte> bytes) {
    images_[name].write(at, bytes);
}

void ResultImages::reserve(const std::string& name, std::int64_t at, std::int64_t size) {
    images_[name].reserve(at, size);
}

const ResultImage* ResultImages::find(std::string_view name) const {
    const auto found = images_.find(name);
    return found == images_.end() ? nullptr : &found->second;
}

// The destructor restores the saved set, so nested scopes unwind in order.
ResultImagesScope::ResultImagesScope(ResultImages& images) : previous_(g_images_in_use) { g_images_in_use = &images; }

ResultImagesScope::~ResultImagesScope() { g_images_in_use = previous_; }

ResultImages* result_images_in_use() { return g_images_in_use; }

}  // namespace calc::extracts
