/*
 * Writes each result block to two binary extracts and a postview picture file. ResultExtractFiles
 * holds the four result extracts and any kept files as OpenExtract objects; create writes fresh
 * headers, while extract opens an existing file at its first use and checks its header. One block
 * is always written in the same order: begin_block writes the id word and positions on the block's
 * data, write_record calls collect records in pieces of at most kRecordPiece bytes, and
 * finish_block flushes them and rewrites the block count and highest result number at the start of
 * the file. write_result_files does this for the point and node extracts, then writes the picture
 * text and deletes it again unless picture_stays.
 */
#include "calc/extracts/result_blocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "calc/extracts/extract_files.h"
#include "calc/run/base/entry.h"
#include "common/entry.h"

namespace calc::extracts {

namespace {

constexpr char kOpenName = '\xAE';       // « in code page 850
constexpr char kCloseName = '\xAF';      // »
constexpr std::int32_t kNodeValues = 6;  // values of a node record, as the writer fills them
// Each point row of the picture carries the first seven values of a point.
constexpr std::size_t kPictureValues = 7;
constexpr int kPictureField = 13;  // E13.5
// The records of a block go to its extract in pieces of at most this many bytes.
constexpr std::size_t kRecordPiece = std::size_t{64}
                                     << 10;  // u, w, phi, N, Q, M and the foundation pressure of a point

// Writes the numbered message and a text record naming the file, then ends the run; callers rely
// on it never returning.
[[noreturn]] void stop(std::int32_t number, const std::string& file) {
    run::base::NumberRecord(number).write();
    run::base::write_text_record("Datei " + file);
    run::base::fatal_stop(number);
}

// Wraps text between kOpenName and kCloseName, so "x" becomes three characters.
std::string named(std::string_view text) { return std::string(1, kOpenName) + std::string(text) + kCloseName; }

// F10.2 without its leading blanks.
std::string trimmed_f10_2(float value) {
    const std::string f = common::format_f(value, 10, 2);
    // An all-blank field makes find_first_not_of return npos; min clamps that to size, so substr
    // gives an empty string instead of throwing.
    return f.substr(std::min(f.find_first_not_of(' '), f.size()));
}

}  // namespace

// ---- The open extracts -------------------------------------------------------------------------

ResultExtractFiles::OpenExtract::~OpenExtract() {
    // A slot of -1 means no file is held; close_one sets it before reset, so the destructor never
    // closes a file a second time.
    if (slot >= 0) run::base::rf_close(slot);
}

// rf_seek must report back the requested position; any other result stops the run.
void ResultExtractFiles::OpenExtract::seek(std::int64_t at) {
    // A position beyond the 32-bit range of the record files cannot be reached either.
    if (at < 0 || at > std::numeric_limits<std::int32_t>::max() ||
        run::base::rf_seek(slot, static_cast<std::int32_t>(at), 0) != at)
        stop(kMsgResultExtractNotWritten, name);
    // this-> is needed because the parameter shadows the member; `at` is the offset write passes
    // to the image mirror.
    this->at = at;
}

void ResultExtractFiles::OpenExtract::write(std::span<const std::byte> bytes) {
    // A short write is fatal, so `at` always advances by the full size.
    if (run::base::rf_write(slot, bytes) != static_cast<std::int32_t>(bytes.size()))
        stop(kMsgResultExtractNotWritten, name);
    // A ResultImages mirror in use receives the same bytes at the same offset, keeping it in step
    // with the file.
    if (ResultImages* images = result_images_in_use()) images->write(name, at, bytes);
    at += static_cast<std::int64_t>(bytes.size());
}

void ResultExtractFiles::OpenExtract::write_int(std::int32_t v) {
    std::array<std::byte, 4> b{};
    // The value goes out in the machine's byte order, since memcpy copies its object
    // representation.
    std::memcpy(b.data(), &v, 4);
    write(b);
}

void ResultExtractFiles::OpenExtract::begin_block(std::int32_t number, std::int32_t id_word) {
    // Stops the run when header[0], the index of the next block, has no slot left in the id area.
    check_result_block_slot(name, header[0]);
    // header[1] keeps the highest result number seen; it reaches the file only in finish_block.
    if (number > header[1]) header[1] = number;
    // The id area follows the header words, one 4-byte word per block: block 3's word lies 12
    // bytes after them.
    seek(4 * (kResultHeaderWords + header[0]));
    write_int(id_word);
    // Blocks start at the data offset (header[5]), each taking values_per_block doubles: offset
    // 824 and 110 values per block put block 2 at 824 + 8*110*2 = 2584.
    seek(std::int64_t{header[5]} + std::int64_t{8} * header[4] * header[0]);
    // The block's image is one stretch, whatever pieces its records come in.
    if (ResultImages* images = result_images_in_use()) images->reserve(name, at, std::int64_t{8} * header[4]);
    data.clear();
    // Reserving a full piece up front keeps write_record's appends from reallocating.
    data.reserve(kRecordPiece);
}

void ResultExtractFiles::OpenExtract::write_record(const double* values) {
    // A record is values_per_record doubles; the caller's array must hold that many.
    const std::size_t n = static_cast<std::size_t>(8 * header[3]);
    // A piece is flushed before it would pass kRecordPiece; an empty buffer is never flushed, so a
    // record larger than a piece still goes in whole.
    if (!data.empty() && data.size() + n > kRecordPiece) flush_records();
    const std::size_t at_end = data.size();
    data.resize(at_end + n);
    std::memcpy(data.data() + at_end, values, n);
}

void ResultExtractFiles::OpenExtract::flush_records() {
    write(data);
    data.clear();
}

// The rest of the records, then the block count and the highest result number of the header.
void ResultExtractFiles::OpenExtract::finish_block() {
    flush_records();
    // Assigning an empty vector also gives back the reserved capacity, which clear would keep.
    data = {};  // the extracts take their blocks in turn: one piece is held at a time
    seek(0);
    // header[0] + 1 is written before the member is incremented, so a failed write stops the run
    // while the in-memory count is unchanged.
    write_int(header[0] + 1);
    write_int(header[1]);
    ++header[0];
}

ResultExtractFiles::ResultExtractFiles() = default;

ResultExtractFiles::~ResultExtractFiles() = default;

void ResultExtractFiles::create(const std::string& id, std::int32_t points, std::int32_t nodes) {
    // Extracts still held are closed first, with the checked close, before the four slots are
    // filled again.
    for (std::unique_ptr<OpenExtract>& open : open_) close_one(open);
    for (std::size_t i = 0; i < std::size(kResultExtracts); ++i) {
        const ResultExtract& file = kResultExtracts[i];
        // Beam-point extracts get `points` records per block, node extracts `nodes`.
        const ResultFileHeader header = ResultFileHeader::fresh(file.per_beam_point ? points : nodes, file.values);
        const std::vector<std::byte> bytes = header.bytes();
        auto open = std::make_unique<OpenExtract>();
        open->name = id + file.suffix;
        open->slot = create_with(open->name, bytes);
        // The position is the end of the header just written.
        open->at = static_cast<std::int64_t>(bytes.size());
        // The header order used throughout: blocks, highest result, records per block, values per
        // record, values per block, data offset.
        open->header = {
            header.blocks,           header.highest_result, header.records_per_block, header.values_per_record,
            header.values_per_block, header.data_offset};
        // The image mirror restarts from the header bytes.
        if (ResultImages* images = result_images_in_use()) images->replace(open->name, bytes);
        open_[i] = std::move(open);
    }
}

// An extract this set did not create: opened for reading and writing, its header read and
// checked against the values of a record the writer has at hand (0: any width).
ResultExtractFiles::OpenExtract& ResultExtractFiles::extract(const std::string& id, std::size_t i,
                                                             std::int32_t values) {
    const std::string wanted = id + kResultExtracts[i].suffix;
    // The extract already held for the same id is reused; one of another id is closed first.
    if (open_[i] && open_[i]->name == wanted) return *open_[i];
    close_one(open_[i]);
    auto open = std::make_unique<OpenExtract>();
    open->name = wanted;
    const std::string& name = open->name;
    if (run::base::rf_exists(name) == 0) stop(kMsgResultExtractUnreadable, name);
    open->slot = run::base::rf_open(name, 2);
    if (open->slot < 0) stop(kMsgResultExtractUnreadable, name);
    std::array<std::byte, 4 * kResultHeaderWords> raw{};
    if (run::base::rf_seek(open->slot, 0, 0) != 0 ||
        run::base::rf_read(open->slot, raw) != static_cast<std::int32_t>(raw.size()))
        stop(kMsgResultExtractUnreadable, name);
    std::array<std::int32_t, kResultHeaderWords>& h = open->header;
    // The header words are copied one by one in the file's byte order.
    for (std::size_t w = 0; w < h.size(); ++w) std::memcpy(&h[w], raw.data() + 4 * w, 4);
    // Computed in 64 bits so records times values cannot overflow.
    const std::int64_t per_block = std::int64_t{h[2]} * h[3];
    // Values per block must be at least records times values, so a block fits its stride; a
    // nonzero `values` must match the record width exactly, as the node extract's 6 must.
    if (h[0] < 0 || h[2] < 0 || h[3] < 0 || h[4] < per_block || (values > 0 && h[3] != values))
        stop(kMsgResultExtractUnreadable, name);
    // The position is left after the header words; begin_block seeks before any write.
    open->at = static_cast<std::int64_t>(raw.size());
    open_[i] = std::move(open);
    return *open_[i];
}

void ResultExtractFiles::close_one(std::unique_ptr<OpenExtract>& open) {
    if (!open) return;
    const std::string name = open->name;
    // The name is copied and the slot taken out before reset, so the destructor skips rf_close and
    // the message can still name the file.
    const std::int16_t slot = std::exchange(open->slot, std::int16_t{-1});
    open.reset();
    if (run::base::rf_close(slot) != 0) stop(kMsgResultExtractNotWritten, name);
}

void ResultExtractFiles::write_kept(const std::string& name, std::span<const std::byte> bytes) {
    // At most one kept file per name: a repeat closes and replaces the earlier one.
    const auto same = std::find_if(kept_.begin(), kept_.end(), [&](const auto& k) { return k->name == name; });
    if (same != kept_.end()) {
        close_one(*same);
        kept_.erase(same);
    }
    auto kept = std::make_unique<OpenExtract>();
    kept->name = name;
    kept->slot = create_with(name, bytes);
    kept->at = static_cast<std::int64_t>(bytes.size());
    kept_.push_back(std::move(kept));
}

std::int16_t ResultExtractFiles::slot_of(std::string_view name) const {
    const auto named = [&](const std::unique_ptr<OpenExtract>& open) { return open && open->name == name; };
    // open_ is searched before kept_; an empty open_ entry never matches.
    if (const auto found = std::find_if(open_.begin(), open_.end(), named); found != open_.end()) return (*found)->slot;
    if (const auto found = std::find_if(kept_.begin(), kept_.end(), named); found != kept_.end()) return (*found)->slot;
    return -1;
}

std::int32_t ResultExtractFiles::read_at(std::int16_t slot, std::int64_t at, std::span<std::byte> out) {
    return run::base::rf_read_at(slot, at, out);
}

std::int64_t ResultExtractFiles::size_of(std::int16_t slot) { return run::base::rf_size(slot); }

void ResultExtractFiles::close() {
    // open_ entries are reset in place, leaving four null pointers; kept_ is emptied afterwards.
    for (std::unique_ptr<OpenExtract>& open : open_) close_one(open);
    for (std::unique_ptr<OpenExtract>& kept : kept_) close_one(kept);
    kept_.clear();
}

void create_result_extracts(const std::string& id, std::int32_t points, std::int32_t nodes) {
    // A short-lived set: the headers are written and each file is closed with the checked close.
    ResultExtractFiles files;
    files.create(id, points, nodes);
    files.close();
}

// -4e-16 becomes 0.0, while 1e-15 is kept.
double clean_value(double value) { return std::abs(value) < 1e-15 ? 0.0 : value; }

// Only result sets above 100 with a combination key of at least 1 go to the combination extracts:
// set 101 with key 0 still goes to the load-case files.
bool goes_to_combination_files(const ResultBlock& b) { return !(b.iresnr <= 100 || b.comb < 1); }

// Combination files are numbered by the key, the rest by the absolute lfnr, so lfnr -7 gives 7.
std::int32_t result_number(const ResultBlock& b) { return goes_to_combination_files(b) ? b.comb : std::abs(b.lfnr); }

std::string picture_name(const ResultBlock& b) {
    // L for result sets up to 100, K above; the absolute lfnr is formatted in three columns.
    return b.id + (b.iresnr <= 100 ? "L" : "K") + common::format_i(std::abs(b.lfnr), 3, 3) + ".pvw";
}

bool picture_stays(const ResultBlock& b) {
    const std::int32_t n = std::abs(b.lfnr);
    // Up to set 100 the picture stays for set 99, for a negative xlfm, or for numbers up to xlfm:
    // xlfm 5 keeps lfnr 3 but not lfnr 8.
    if (b.iresnr <= 100) return b.iresnr == 99 || b.xlfm < 0 || n <= b.xlfm;
    // Above set 100, only numbers of 100 or more stay.
    return n >= 100;
}

void write_picture_text(const ResultBlock& b, common::TextBuffer& out) {
    out.text("POSTVIEW 200\r\n");
    const std::int32_t n = std::abs(b.lfnr);
    out.text(named(common::format_i(n, 3))).text("\r\n");
    if (n < 100 || b.iresnr <= 100) {
        const std::string caption = common::pad_text(b.caption, 30);
        // The caption is padded to 30 first, so substr(8, 22) never runs past its end; its first 8
        // characters are dropped.
        out.text(named(caption.substr(8, 22))).text("\r\n");
    } else {
        // A set above 100 with a number of 100 or more gets a buckling-load title built from lamb.
        out.text(named("Knicklast " + trimmed_f10_2(b.lamb) + "*N (LF" + common::format_i(n, 3) + ")")).text("\r\n");
    }
    out.text(named(" ")).text("\r\n");
    std::int32_t row = 0;
    // A row: the row number in 5 columns, " 0", the values and the line end, made in one piece.
    // A point written twice (the end of one element and the start of the next) repeats its
    // values under the next row number: they are formatted once.
    constexpr int kNumber = 5;
    constexpr std::size_t kValues = 7;
    // 100 characters: 5 for the row number, 2 for " 0", seven 13-column fields and CR LF.
    std::array<char, kValues + kPictureValues * kPictureField + 2> line;
    // The fixed parts are placed once; each row overwrites only the number and the values.
    std::memcpy(line.data() + kNumber, " 0", 2);
    std::memcpy(line.data() + line.size() - 2, "\r\n", 2);
    for (const ResultBlock::Point& p : b.points) {
        char* end = line.data() + kValues;
        for (std::size_t v = 0; v < kPictureValues; ++v)
            end = common::put_e(end, clean_value(p.values[v]), kPictureField, 5);
        // A point marked twice gives two rows with consecutive numbers: such a point at row 4 also
        // fills row 5.
        for (int k = 0; k < (p.twice ? 2 : 1); ++k) {
            common::put_i(line.data(), ++row, kNumber);
            out.text(std::string_view(line.data(), line.size()));
        }
    }
    for (const auto& node : b.nodes) {
        // Node rows carry no row number, only the six fields.
        for (double v : node) out.field_e(clean_value(v), kPictureField, 5);
        out.text("\r\n");
    }
}

std::string picture_text(const ResultBlock& b) {
    common::TextBuffer out;
    write_picture_text(b, out);
    return std::string(out.view());
}

namespace {

// Index of an extract in kResultExtracts.
constexpr std::size_t kPointsOfLoadCases = 0, kPointsOfCombinations = 1, kNodesOfLoadCases = 2,
                      kNodesOfCombinations = 3;

// Appends the records of one block, at most the records per block of its extract.
template <typename Records, typename Fill>
void append_block(ResultExtractFiles::OpenExtract& file, std::int32_t number, std::int32_t id_word,
                  const Records& records, Fill fill) {
    file.begin_block(number, id_word);
    const std::int32_t width = file.values_per_record();
    // max guards against a negative width read from the header.
    std::vector<double> values(static_cast<std::size_t>(std::max(width, 0)));
    std::int32_t written = 0;
    for (const auto& record : records) {
        // Records beyond records_per_block are dropped; a shorter list leaves the rest of the
        // block unwritten, because begin_block has already fixed its stride.
        if (written == file.records_per_block()) break;
        fill(record, values);
        file.write_record(values.data());
        ++written;
    }
    file.finish_block();
}

}  // namespace

std::int32_t write_result_files(const ResultBlock& b) {
    ResultExtractFiles files;
    // Through an empty set, each extract is opened by extract() and closed with the checked close.
    const std::int32_t block = write_result_files(files, b);
    files.close();
    return block;
}

std::int32_t write_result_files(ResultExtractFiles& files, const ResultBlock& b) {
    run::base::stop_on_request();
    const bool combination = goes_to_combination_files(b);
    const std::int32_t number = result_number(b);

    // Beam points.
    ResultExtractFiles::OpenExtract& points =
        files.extract(b.id, combination ? kPointsOfCombinations : kPointsOfLoadCases, 0);
    // Read before append_block increments header[0], so this is the new block's index.
    const std::int32_t block = points.block();
    // The id word is flags times 100000 plus the number: flags 5 and number 12 give 500012.
    append_block(points, number, b.flags * 100000 + number, b.points,
                 [](const ResultBlock::Point& p, std::vector<double>& values) {
                     for (std::size_t v = 0; v < values.size(); ++v)
                         values[v] = v < 11 ? clean_value(p.values[v]) : 0.0;
                 });

    // Nodes: the records of the first w2 nodes of the list.
    ResultExtractFiles::OpenExtract& nodes =
        files.extract(b.id, combination ? kNodesOfCombinations : kNodesOfLoadCases, kNodeValues);
    // extract() requires 6 values per record here, so node[v] stays within the array.
    append_block(nodes, number, number, b.nodes, [](const std::array<double, 6>& node, std::vector<double>& values) {
        for (std::size_t v = 0; v < values.size(); ++v) values[v] = clean_value(node[v]);
    });

    // The picture.
    const std::string name = picture_name(b);
    const std::int16_t slot = run::base::rf_create(name, 0);
    if (slot < 0) stop(kMsgResultPictureNotWritten, name);
    common::TextBuffer text(run::base::rf_sink(slot));
    write_picture_text(b, text);
    // flush reports whether everything reached the file; it is checked together with the close.
    const bool written = text.flush();
    if (run::base::rf_close(slot) != 0 || !written) stop(kMsgResultPictureNotWritten, name);
    // The picture is written and closed even when it is deleted right away.
    if (!picture_stays(b)) run::base::rf_delete(name);
    return block;
}

}  // namespace calc::extracts
