/*
 * Lays out the per-point buffer of a check, writes it as fixed-size records and reads them back.
 * All rows share two arrays, reals and words. First come 2*w rows per extremisation, two bounds
 * per component, then one row per load collective. Each row points at its forces, its values and
 * its words. A record is little-endian: a 4-byte point, every real, then every word.
 * PointRecordReader returns records either in batches from a stream or through mmap windows of the
 * file. PointRecordView reads one record's fields by turning a row's pointers into the layout
 * buffer into byte offsets, so the layout buffer must have the shape the records were written
 * with.
 */
#include "calc/checks/point_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <istream>
#include <new>
#include <ostream>
#include <vector>

namespace calc::checks {

namespace {

constexpr std::int32_t kWordsPerRow = row_word::count;

struct BufferShape {
    std::int32_t width = 0;           // w
    std::int32_t values = 0;          // v
    std::int32_t extremisations = 0;  // X
    std::int32_t collectives = 0;     // L
    // Example with w 6, v 4, X 2 and L 3: 27 rows and 270 reals.
    std::int32_t rows() const { return 2 * width * extremisations + collectives; }
    std::int32_t reals() const { return rows() * (width + values); }
    // Reals of one extremisation's rows and their start.
    std::int32_t extremisation_reals() const { return 2 * width * (width + values); }
    std::int32_t extremisation_start(std::int32_t e) const { return e * extremisation_reals(); }
    std::int32_t collective_start(std::int32_t k) const {
        return extremisations * extremisation_reals() + k * (width + values);
    }
};

bool shape_of(const CheckNode* check, BufferShape& shape) {
    // Any missing link, a width of 0 or less, or a negative value count rejects the check. A
    // descriptor without ops gives 0 values.
    if (check == nullptr || check->params == nullptr || check->params->descriptor == nullptr) return false;
    const CheckKindDescriptor& d = *check->params->descriptor;
    if (d.point_access == nullptr) return false;
    shape.width = d.point_access->values_per_item;
    shape.values = d.ops != nullptr ? d.ops->value_count : 0;
    shape.extremisations = check_extremisation_count(check);
    shape.collectives = check_collective_count(check);
    return shape.width > 0 && shape.values >= 0;
}

// Grows the storage to the shape's sizes (never shrinks it); false when it cannot.
bool grow(PointBuffer& b, const BufferShape& shape) {
    const auto rows = static_cast<std::size_t>(shape.rows());
    const auto reals = static_cast<std::size_t>(shape.reals());
    try {
        // Sizes only grow, so capacity is kept across checks. The counts below, not the sizes,
        // mark the part in use.
        if (b.rows.size() < rows) b.rows.resize(rows);
        if (b.reals.size() < reals) b.reals.resize(reals);
        if (b.words.size() < kWordsPerRow * rows) b.words.resize(kWordsPerRow * rows);
    } catch (const std::bad_alloc&) {
        return false;
    }
    b.row_count = shape.rows();
    b.real_count = shape.reals();
    b.word_count = kWordsPerRow * shape.rows();
    return true;
}

void set_row(PointBuffer& b, std::int32_t r, BufferRow row, std::int32_t forces, std::int32_t values) {
    // Row r owns kWordsPerRow words starting at word r*kWordsPerRow.
    row.words = b.words.data() + static_cast<std::ptrdiff_t>(kWordsPerRow) * r;
    row.forces = b.reals.data() + forces;
    row.values = b.reals.data() + values;
    b.rows[static_cast<std::size_t>(r)] = row;
}

void set_extremisation_rows(PointBuffer& b, const BufferShape& s, const CheckNode* check) {
    for (std::int32_t e = 0; e < s.extremisations; ++e) {
        const std::int32_t start = s.extremisation_start(e);
        // An extremisation holds all 2*w*w forces first, then all of its values.
        const std::int32_t value_start = start + 2 * s.width * s.width;
        for (std::int32_t j = 0; j < s.width; ++j) {
            for (int bound = 0; bound < 2; ++bound) {
                // This must match extremisation_buffer_row. With w 6, e 1, j 2 and bound 1, r is
                // 17.
                const std::int32_t r = 2 * (s.width * e + j) + bound;
                // Lower-bound rows take the first w*w forces and upper-bound rows the next w*w. In
                // the example, the forces are at 120 + 8*6 = 168.
                const std::int32_t forces = start + (bound * s.width + j) * s.width;
                // In the example, the values are at 192 + 5*4 = 212.
                const std::int32_t values = value_start + (2 * j + bound) * s.values;
                set_row(b, r,
                        {j, bound, -1, -1, nullptr, nullptr, nullptr, caption_of(check_extremisation_at(check, e))},
                        forces, values);
            }
        }
    }
}

void set_collective_rows(PointBuffer& b, const BufferShape& s, const CheckNode* check) {
    for (std::int32_t k = 0; k < s.collectives; ++k) {
        // Collective rows follow all extremisation rows, and each takes w forces followed by v
        // values.
        const std::int32_t r = 2 * s.width * s.extremisations + k;
        const std::int32_t start = s.collective_start(k);
        set_row(b, r,
                {concrete::model::kCollectiveRow, -1, -1, -1, nullptr, nullptr, nullptr,
                 caption_of(check_collective_at(check, k))},
                start, start + s.width);
    }
}

// Little-endian fields of a record, written at and read from `p`. On a little-endian host the
// bytes of a field are those of the value, so whole runs of reals and words are copied at once.
constexpr bool kNativeLittleEndian = std::endian::native == std::endian::little;

unsigned char* put_u32(unsigned char* p, std::uint32_t v) {
    // Byte i holds bits 8i to 8i+7, so 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) *p++ = static_cast<unsigned char>((v >> (8 * i)) & 0xFFu);
    return p;
}
[[maybe_unused]] unsigned char* put_f64(unsigned char* p, double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) *p++ = static_cast<unsigned char>((bits >> (8 * i)) & 0xFFu);
    return p;
}
std::uint32_t get_u32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
[[maybe_unused]] double get_f64(const unsigned char* p) {
    std::uint64_t bits = 0;
    // Bytes are taken from the highest down, so p[0] ends in the lowest bits.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
    return std::bit_cast<double>(bits);
}

template <typename T>
unsigned char* put_run(unsigned char* p, const T* values, std::int32_t count) {
    if constexpr (kNativeLittleEndian) {
        const std::size_t bytes = sizeof(T) * static_cast<std::size_t>(count);
        // On a little-endian host the in-memory bytes are already the record's bytes.
        if (bytes > 0) std::memcpy(p, values, bytes);
        return p + bytes;
    } else {
        for (std::int32_t i = 0; i < count; ++i) {
            if constexpr (sizeof(T) == 8)
                p = put_f64(p, values[i]);
            else
                p = put_u32(p, values[i]);
        }
        return p;
    }
}

template <typename T>
const unsigned char* get_run(const unsigned char* p, std::int32_t count, T* out) {
    if constexpr (kNativeLittleEndian) {
        const std::size_t bytes = sizeof(T) * static_cast<std::size_t>(count);
        if (bytes > 0) std::memcpy(out, p, bytes);
        return p + bytes;
    } else {
        for (std::int32_t i = 0; i < count; ++i, p += sizeof(T)) {
            if constexpr (sizeof(T) == 8)
                out[i] = get_f64(p);
            else
                out[i] = get_u32(p);
        }
        return p;
    }
}

constexpr std::size_t kIndexBytes = 4, kRealBytes = 8, kWordBytes = 4;

std::size_t data_bytes(const PointBuffer& b) {
    // For 270 reals and 27 rows of words, this is 2160 bytes plus 4*27*kWordsPerRow bytes.
    return kRealBytes * static_cast<std::size_t>(b.real_count) + kWordBytes * static_cast<std::size_t>(b.word_count);
}

}  // namespace

void init_point_buffer(PointBuffer& buffer) { buffer = PointBuffer(); }

bool layout_point_buffer(const CheckNode* check, PointBuffer& buffer) {
    BufferShape shape;
    if (!shape_of(check, shape) || !grow(buffer, shape)) {
        // On failure the buffer is left empty, so no stale row pointers remain.
        free_point_buffer(buffer);
        return false;
    }
    // Only the part in use for the new shape is zeroed, before its rows are pointed into it.
    clear_point_buffer(buffer);
    set_extremisation_rows(buffer, shape, check);
    set_collective_rows(buffer, shape, check);
    return true;
}

void clear_point_buffer(PointBuffer& buffer) {
    std::fill_n(buffer.reals.begin(), buffer.real_count, 0.0);
    std::fill_n(buffer.words.begin(), buffer.word_count, 0u);
}

void free_point_buffer(PointBuffer& buffer) { buffer = PointBuffer(); }

BufferRow& extremisation_buffer_row(PointBuffer& buffer, std::int32_t width, std::int32_t e, std::int32_t j, int b) {
    return buffer.rows[static_cast<std::size_t>(2 * (width * e + j) + b)];
}

BufferRow& collective_buffer_row(PointBuffer& buffer, std::int32_t width, std::int32_t extremisations, std::int32_t k) {
    return buffer.rows[static_cast<std::size_t>(2 * width * extremisations + k)];
}

const concrete::model::CaptionData* caption_of(const ExtremisationNode* extremisation) {
    // The caption pointer is the node's own address. caption_extremisation and caption_collective
    // turn it back.
    return reinterpret_cast<const concrete::model::CaptionData*>(extremisation);
}
const concrete::model::CaptionData* caption_of(const LoadCollectiveNode* collective) {
    return reinterpret_cast<const concrete::model::CaptionData*>(collective);
}
const ExtremisationNode* caption_extremisation(const concrete::model::CaptionData* caption) {
    return reinterpret_cast<const ExtremisationNode*>(caption);
}
const LoadCollectiveNode* caption_collective(const concrete::model::CaptionData* caption) {
    return reinterpret_cast<const LoadCollectiveNode*>(caption);
}

bool write_point_buffer(std::ostream& file, const PointBuffer& buffer, PointRecordBytes& record) {
    // A caller-held record lets repeated writes reuse the byte storage.
    record.resize(kIndexBytes + data_bytes(buffer));
    unsigned char* p = put_u32(record.data(), static_cast<std::uint32_t>(buffer.point));
    p = put_run(p, buffer.reals.data(), buffer.real_count);
    put_run(p, buffer.words.data(), buffer.word_count);
    file.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    // Success is judged by the stream state after the write.
    return static_cast<bool>(file);
}

bool write_point_buffer(std::ostream& file, const PointBuffer& buffer) {
    PointRecordBytes record;
    return write_point_buffer(file, buffer, record);
}

bool read_point_record(std::istream& file, const PointBuffer& layout, PointRecordBytes& record) {
    record.resize(kIndexBytes + data_bytes(layout));
    file.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size()));
    // A short read, at the end or on a cut record, gives false.
    return static_cast<std::size_t>(file.gcount()) == record.size();
}

// The buffer must already be laid out, since its counts decide how many reals and words are read.
bool read_point_buffer(std::istream& file, PointBuffer& buffer, PointRecordBytes& record) {
    if (!read_point_record(file, buffer, record)) return false;
    const unsigned char* p = record.data();
    buffer.point = static_cast<std::int32_t>(get_u32(p));
    p = get_run(p + kIndexBytes, buffer.real_count, buffer.reals.data());
    get_run(p, buffer.word_count, buffer.words.data());
    return true;
}

bool read_point_buffer(std::istream& file, PointBuffer& buffer) {
    PointRecordBytes record;
    return read_point_buffer(file, buffer, record);
}

PointRecordReader::~PointRecordReader() {
    unmap_window();
    if (descriptor_ >= 0) ::close(descriptor_);
}

bool PointRecordReader::map_file(const std::filesystem::path& path, std::size_t window_bytes) {
    unmap_window();
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    // On failure the descriptor is -1, so next falls back to the stream.
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0 || status.st_size < 0) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = -1;
        return false;
    }
    file_bytes_ = static_cast<std::uint64_t>(status.st_size);
    window_limit_ = window_bytes;
    restart();
    return true;
}

void PointRecordReader::restart() {
    loaded_ = current_ = 0;
    ended_ = false;
    next_at_ = 0;
    mapped_record_ = nullptr;
}

bool PointRecordReader::next(std::istream& file, const PointBuffer& layout) {
    // In mapped mode the stream argument is ignored.
    if (descriptor_ >= 0) return next_mapped(layout);
    // Records already in the batch are served without reading.
    if (current_ + 1 < loaded_) {
        ++current_;
        return true;
    }
    if (ended_) return false;
    record_bytes_ = kIndexBytes + data_bytes(layout);
    // A batch holds as many whole records as fit, and at least one. With batch_bytes_ 10000 and
    // records of 1084 bytes, that is 9.
    const std::size_t records = std::max<std::size_t>(1, batch_bytes_ / record_bytes_);
    bytes_.resize(records * record_bytes_);
    file.read(reinterpret_cast<char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    const auto got = static_cast<std::size_t>(file.gcount());
    loaded_ = got / record_bytes_;
    current_ = 0;
    // A short read marks the end. Integer division drops a trailing partial record.
    ended_ = got < bytes_.size();
    return loaded_ > 0;
}

bool PointRecordReader::next_mapped(const PointBuffer& layout) {
    record_bytes_ = kIndexBytes + data_bytes(layout);
    mapped_record_ = nullptr;
    const std::uint64_t at = next_at_;
    // Even one byte short of a full record ends the mapped pass.
    if (at + record_bytes_ > file_bytes_) return false;  // the end, or a short record
    // The window is remapped only when the record is not wholly inside the current one.
    if (window_ == nullptr || at < window_at_ || at + record_bytes_ > window_at_ + window_bytes_) {
        const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
        // mmap needs a page-aligned offset. With a page of 4096 and at 10000, the window starts at
        // 8192 and the record lies 1808 bytes in.
        const std::uint64_t start = at / page * page;
        // The window is at least large enough for the whole record, and never runs past the end of
        // the file.
        const std::size_t wanted = std::max(window_limit_, static_cast<std::size_t>(at - start) + record_bytes_);
        if (!map_window(start, static_cast<std::size_t>(std::min<std::uint64_t>(wanted, file_bytes_ - start))))
            return false;
    }
    mapped_record_ = window_ + (at - window_at_);
    next_at_ = at + record_bytes_;
    return true;
}

bool PointRecordReader::map_window(std::uint64_t at, std::size_t bytes) {
    unmap_window();
    // The pages are entered at once: a pass reads every one of them.
    void* pages = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor_, static_cast<off_t>(at));
    if (pages == MAP_FAILED) return false;
    window_ = static_cast<const unsigned char*>(pages);
    window_at_ = at;
    window_bytes_ = bytes;
    return true;
}

void PointRecordReader::unmap_window() {
    // munmap takes a non-const pointer.
    if (window_ != nullptr) ::munmap(const_cast<unsigned char*>(window_), window_bytes_);
    window_ = nullptr;
    window_bytes_ = 0;
}

PointRecordView PointRecordReader::record(const PointBuffer& layout) const {
    if (descriptor_ >= 0) {
        // The view is empty when no record is current.
        if (mapped_record_ == nullptr) return PointRecordView(layout, {});
        return PointRecordView(layout, std::span<const unsigned char>(mapped_record_, record_bytes_));
    }
    // In batch mode the view is empty once past the loaded records.
    if (current_ >= loaded_) return PointRecordView(layout, {});
    return PointRecordView(layout,
                           std::span<const unsigned char>(bytes_).subspan(current_ * record_bytes_, record_bytes_));
}

std::int32_t PointRecordView::point() const {
    return record_.size() >= kIndexBytes ? static_cast<std::int32_t>(get_u32(record_.data())) : 0;
}

std::uint32_t PointRecordView::word(const BufferRow& row, int index) const {
    const std::uint32_t* begin = layout_.words.data();
    const std::uint32_t* w = row.words;
    // std::less gives a total order even for pointers outside the array, so foreign row pointers
    // are rejected safely.
    const std::less<const std::uint32_t*> before;
    if (w == nullptr || before(w, begin) || !before(w, begin + layout_.word_count)) return 0;
    if (index < 0 || index >= kWordsPerRow) return 0;
    const std::ptrdiff_t at = (w - begin) + index;
    if (at >= layout_.word_count) return 0;
    // Word `at` of the layout maps to byte 4 + 8*real_count + 4*at of the record.
    const std::size_t byte = kIndexBytes + kRealBytes * static_cast<std::size_t>(layout_.real_count) +
                             kWordBytes * static_cast<std::size_t>(at);
    // A record too short for the word gives 0.
    return byte + kWordBytes <= record_.size() ? get_u32(record_.data() + byte) : 0;
}

std::int32_t PointRecordView::copy_forces(const BufferRow& row, std::int32_t count, double* out) const {
    return copy_reals(row.forces, count, out);
}

std::int32_t PointRecordView::copy_values(const BufferRow& row, std::int32_t count, double* out) const {
    return copy_reals(row.values, count, out);
}

std::int32_t PointRecordView::copy_reals(const double* first, std::int32_t count, double* out) const {
    const double* begin = layout_.reals.data();
    const std::less<const double*> before;
    if (first == nullptr || out == nullptr || count <= 0 || before(first, begin) ||
        !before(first, begin + layout_.real_count))
        return 0;
    const std::ptrdiff_t at = first - begin;
    // The count is clipped to the reals that remain after `first`.
    const auto n = static_cast<std::int32_t>(std::min<std::ptrdiff_t>(count, layout_.real_count - at));
    const std::size_t byte = kIndexBytes + kRealBytes * static_cast<std::size_t>(at);
    // A record too short for all n reals copies nothing and gives 0, not a partial result.
    if (byte + kRealBytes * static_cast<std::size_t>(n) > record_.size()) return 0;
    get_run(record_.data() + byte, n, out);
    return n;
}

}  // namespace calc::checks
