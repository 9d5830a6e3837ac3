#pragma once
// The binary side of the extracts: little-endian byte buffers, the checked writing of a whole
// file through the record-file layer, and the header of the four result extracts.
//
// Every file operation is checked: a file that cannot be created, written or closed stops the
// run with a numbered message naming the file (the readers of the extracts rely on complete
// files, so a short extract must never end a run as a success).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace calc::extracts {

// Messages of the extract writers (fatal).
inline constexpr std::int32_t kMsgFileNotCreated = 5501;     // an extract cannot be created
inline constexpr std::int32_t kMsgFileNotWritten = 5502;     // ... cannot be written completely
inline constexpr std::int32_t kMsgIdAreaFull = 5503;         // block 100 of a result extract
inline constexpr std::int32_t kMsgTableInconsistent = 5504;  // a beam of a group has no record

// Little-endian items appended to a byte buffer.
class ByteBuffer {
public:
    void int32(std::int32_t value);
    void float32(float value);
    void bytes(std::span<const std::byte> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    void text(std::string_view chars);
    std::span<const std::byte> view() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

private:
    std::vector<std::byte> bytes_;
};

// Deletes the file of an earlier run, creates it anew and writes `data` as its whole content.
// A failed create stops the run with 5501, a short write or a failed close with 5502; both name
// the file.
void write_whole_file(const std::string& name, std::span<const std::byte> data);
// The same, with the file left open for reading and writing: its record-file slot.
std::int16_t create_with(const std::string& name, std::span<const std::byte> data);
void write_whole_file(const std::string& name, std::string_view data);
// The same with the content in pieces, written one after the other.
void write_whole_file(const std::string& name, std::span<const std::string> pieces);

// Numbered fatal stops of the writers ("#NO" + number, then "#TX" + text); they do not return.
[[noreturn]] void stop_file_not_created(const std::string& name);
[[noreturn]] void stop_file_not_written(const std::string& name);
[[noreturn]] void stop_table_inconsistent(std::string_view utf8_text, std::int32_t value);

// The header that opens every result extract: six int32 words, then an id area of 100 int32
// slots (slot b at byte 4 * (6 + b) holds the id word of block b), then the data area at byte
// data_offset = 424, block b at data_offset + 8 * values_per_block * b.
inline constexpr std::int32_t kIdSlots = 100;
inline constexpr std::int32_t kResultHeaderWords = 6;
inline constexpr std::int32_t kResultDataOffset = 4 * (kResultHeaderWords + kIdSlots);

struct ResultFileHeader {
    std::int32_t blocks = 0;                       // w0, the next block gets this index
    std::int32_t highest_result = 0;               // w1
    std::int32_t records_per_block = 0;            // w2, beam points P or nodes N
    std::int32_t values_per_record = 0;            // w3, 8, 11 or 6
    std::int32_t values_per_block = 0;             // w4 = w2 * w3
    std::int32_t data_offset = kResultDataOffset;  // w5

    static ResultFileHeader fresh(std::int32_t records, std::int32_t values);
    std::vector<std::byte> bytes() const;
};

// The four result extracts, in the order of their creation: <id>last.xtr (beam points, 8
// values), <id>lkom.xtr (beam points, 11), <id>klst.xtr (nodes, 6), <id>klkm.xtr (nodes, 6).
struct ResultExtract {
    const char* suffix;
    bool per_beam_point;
    std::int32_t values;
};
inline constexpr ResultExtract kResultExtracts[] = {
    {"last.xtr", true, 8}, {"lkom.xtr", true, 11}, {"klst.xtr", false, 6}, {"klkm.xtr", false, 6}};

// The extracts are created and appended to by the result-block writer (result_blocks.h).

// The id area holds kIdSlots blocks; the id word of block 100 would fall on the first data
// bytes. The result-block writer calls this before it writes block `block` (0-based) into
// `file`: from block 100 on it stops the run with 5503, naming the file and the limit.
void check_result_block_slot(const std::string& file, std::int32_t block);

// The bytes of one result extract as its writers left it, kept beside the file so that a reader
// of the same run (the design checks) takes the results as values and never opens the file
// again. It reads byte for byte as the file: the bytes between written stretches (the gap before
// the first block) read as zeros. Each block is kept as a stretch of its own, so that appending
// a block never moves the blocks before it, and the stretches hold whole reals, so that a reader
// can view a block's values in place.
class ResultImage {
public:
    // `bytes` written at byte `at` (from 0).
    void write(std::int64_t at, std::span<const std::byte> bytes);
    // Bytes at .. at + size - 1 held as one stretch, so that what is written into them in pieces
    // reads in place as one; the image's size does not change.
    void reserve(std::int64_t at, std::int64_t size);
    std::int64_t size() const { return size_; }
    // The bytes at `at` .. at + out.size() - 1; false when they do not all lie in the image.
    bool read(std::int64_t at, std::span<std::byte> out) const;
    // The `count` reals at byte `at` in place, when they lie in one stretch at a whole real from
    // its start; else null.
    const double* reals_at(std::int64_t at, std::int64_t count) const;

private:
    struct Stretch {
        std::int64_t at = 0;
        std::int64_t size = 0;        // bytes
        std::vector<double> storage;  // the bytes, in whole reals
        std::byte* bytes() { return reinterpret_cast<std::byte*>(storage.data()); }
        const std::byte* bytes() const { return reinterpret_cast<const std::byte*>(storage.data()); }
        std::int64_t end() const { return at + size; }
    };
    void merge_into_one(std::int64_t at, std::int64_t end);
    Stretch& stretch_for(std::int64_t at, std::int64_t end);
    std::vector<Stretch> stretches_;  // ascending, disjoint
    std::int64_t size_ = 0;
};

// The images of the result extracts that the writers of a calculation wrote, by file name.
class ResultImages {
public:
    // The image of `name` is `bytes` alone (the file was written anew).
    void replace(const std::string& name, std::span<const std::byte> bytes);
    // `bytes` written into the image of `name` at byte `at`; an image it did not hold starts empty.
    void write(const std::string& name, std::int64_t at, std::span<const std::byte> bytes);
    // ResultImage::reserve on the image of `name`.
    void reserve(const std::string& name, std::int64_t at, std::int64_t size);
    // The image of the file `name`, or null when this run wrote no such file.
    const ResultImage* find(std::string_view name) const;

private:
    std::map<std::string, ResultImage, std::less<>> images_;
};

// While a scope lives, the result-extract writers keep the images of what they write in its
// ResultImages (the calculation holds one for all its passes); without one they write the files
// alone. Scopes nest: the one made before is in use again when a scope ends.
class ResultImagesScope {
public:
    explicit ResultImagesScope(ResultImages& images);
    ~ResultImagesScope();
    ResultImagesScope(const ResultImagesScope&) = delete;
    ResultImagesScope& operator=(const ResultImagesScope&) = delete;

private:
    ResultImages* previous_;
};
// The images of the scope in use, or null.
ResultImages* result_images_in_use();

}  // namespace calc::extracts
