#pragma once
// The point buffer of the detailed combination run and its record in the scratch file
// <id>temp.xtr.
//
// For a check with X extremisations and L load collectives, w values per beam point and v check
// values per row, a buffer holds c = 2wX + L rows: per extremisation 2w rows in the order
// (component 0, minimum), (0, maximum), (1, minimum), ..., then one row per load collective.
// Its d = c(w + v) reals are laid out as
//   per extremisation: the force vectors of its w minimum rows (component 0 .. w - 1), those of
//     its w maximum rows (so that they form a one-item envelope, the maximum block at w²), then
//     the v check values of each of its 2w rows in row order;
//   per load collective: its w forces, then its v check values;
// followed by two 32-bit words per row: word 0 is 1 when the row holds combined forces, word 1
// the check's item word of the row.
//
// temp.xtr holds one record per beam point with combined rows, all of one check of one block:
// the point index (int32), the d reals (IEEE 8-byte), the 2c words (int32), all little-endian;
// every record is 4 + 8d + 8c bytes long.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <vector>

#include "calc/checks/check_records.h"
#include "calc/concrete/model/entry.h"

namespace calc::checks {

using concrete::model::BufferRow;
namespace row_word = concrete::model::row_word;

void init_point_buffer(PointBuffer& buffer);
// layout_point_buffer: sizes the buffer for the check (w from the point ResultAccess, v from
// the family), growing its storage only, zeroes it and sets up every row. False (the buffer
// released) without parameters, descriptor or point access, or when the storage cannot grow.
bool layout_point_buffer(const CheckNode* check, PointBuffer& buffer);
void clear_point_buffer(PointBuffer& buffer);
void free_point_buffer(PointBuffer& buffer);

// The row of component j and bound b of extremisation e, and the row of load collective k.
BufferRow& extremisation_buffer_row(PointBuffer& buffer, std::int32_t width, std::int32_t e, std::int32_t j, int b);
BufferRow& collective_buffer_row(PointBuffer& buffer, std::int32_t width, std::int32_t extremisations, std::int32_t k);

// The caption data of a row is its extremisation or load collective.
const concrete::model::CaptionData* caption_of(const ExtremisationNode* extremisation);
const concrete::model::CaptionData* caption_of(const LoadCollectiveNode* collective);
const ExtremisationNode* caption_extremisation(const concrete::model::CaptionData* caption);
const LoadCollectiveNode* caption_collective(const concrete::model::CaptionData* caption);

// One record: true only when all of it was written / read. A read stops at the end of the file
// or at a short record (false). The forms with `record` use it for the bytes of the record, so
// that a run over all points of a block allocates them once.
using PointRecordBytes = std::vector<unsigned char>;
bool write_point_buffer(std::ostream& file, const PointBuffer& buffer);
bool write_point_buffer(std::ostream& file, const PointBuffer& buffer, PointRecordBytes& record);
bool read_point_buffer(std::istream& file, PointBuffer& buffer);
bool read_point_buffer(std::istream& file, PointBuffer& buffer, PointRecordBytes& record);

// read_point_record: the bytes of the next record of the buffer's layout into `record`, not
// decoded; false at the end of the file or at a short record.
bool read_point_record(std::istream& file, const PointBuffer& layout, PointRecordBytes& record);

// A record read in place: its fields are decoded from the record's bytes only when asked for,
// so that a pass over the file that needs the rows of one extremisation or load collective does
// not decode (nor copy) the rows of all the others. Rows are those of the layout the record was
// written with. A field that does not lie inside the record reads as 0 and copies nothing.
class PointRecordView {
public:
    PointRecordView(const PointBuffer& layout, std::span<const unsigned char> record)
        : layout_(layout), record_(record) {}
    std::int32_t point() const;
    // Word `index` (`row_word`) of the row; 0 for an index outside the row's words.
    std::uint32_t word(const BufferRow& row, int index) const;
    // The first `count` forces / check values of the row into `out`; the number copied.
    std::int32_t copy_forces(const BufferRow& row, std::int32_t count, double* out) const;
    std::int32_t copy_values(const BufferRow& row, std::int32_t count, double* out) const;

private:
    std::int32_t copy_reals(const double* first, std::int32_t count, double* out) const;
    const PointBuffer& layout_;
    std::span<const unsigned char> record_;
};

// The records of a file of one layout, read in batches straight into one buffer of the reader:
// a read larger than the stream's own buffer bypasses it, so that every pass over the file
// copies each record once and asks the system for it in few calls. next() gives the records in
// file order; like read_point_buffer it stops at the end of the file or at a short record.
//
// With map_file() the records are read in place from a read-only map of the file instead, a
// window of a few megabytes at a time: a pass then copies nothing, where the reads copied every
// record out of the system's cache once per pass (the records are written once and read back
// once per extremisation and load collective). The stream is then only positioned.
class PointRecordReader {
public:
    static constexpr std::size_t kBatchBytes = 256 * 1024;
    static constexpr std::size_t kWindowBytes = std::size_t{4} << 20;
    explicit PointRecordReader(std::size_t batch_bytes = kBatchBytes) : batch_bytes_(batch_bytes) {}
    PointRecordReader(const PointRecordReader&) = delete;
    PointRecordReader& operator=(const PointRecordReader&) = delete;
    ~PointRecordReader();
    // Reads the records of `path`, complete on disk, from a map of it from now on; false (the
    // stream is read as before) when the file cannot be opened or mapped.
    bool map_file(const std::filesystem::path& path, std::size_t window_bytes = kWindowBytes);
    // Forgets the records read so far; call it when the file has been positioned anew.
    void restart();
    bool next(std::istream& file, const PointBuffer& layout);
    // The record that the last successful next() gave.
    PointRecordView record(const PointBuffer& layout) const;

private:
    bool next_mapped(const PointBuffer& layout);
    bool map_window(std::uint64_t at, std::size_t bytes);
    void unmap_window();
    PointRecordBytes bytes_;
    std::size_t batch_bytes_;
    std::size_t record_bytes_ = 0;
    std::size_t loaded_ = 0;   // whole records in bytes_
    std::size_t current_ = 0;  // the record the last next() gave
    bool ended_ = false;       // the last batch came short: the file has no further whole record
    // The map: the open file, its size, the window mapped and the record the last next() gave.
    int descriptor_ = -1;
    std::uint64_t file_bytes_ = 0;
    std::size_t window_limit_ = 0;
    const unsigned char* window_ = nullptr;
    std::uint64_t window_at_ = 0;
    std::size_t window_bytes_ = 0;
    std::uint64_t next_at_ = 0;
    const unsigned char* mapped_record_ = nullptr;
};

}  // namespace calc::checks
