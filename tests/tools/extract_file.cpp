/*
 * Reads calc's binary extracts by copying fixed-width fields out of the file's bytes at computed
 * offsets, in host byte order, through a small reader that refuses any read past the end and any
 * count outside 0 to ten million. The system reader walks its sections in order and requires the
 * file size to match its counts exactly. The result reader checks its header against record and
 * value counts the caller supplies, so the system extract that gives them is read first. The names
 * reader is a text scan of one chapter of the kernel input.
 */
#include "tests/tools/extract_file.h"

#include <cstdlib>
#include <cstring>

#include "tests/tools/tool_files.h"

namespace extract_file {

namespace {

// The limits of the files as calc writes them: 100 blocks in the id area behind a header of six
// words, and counts no model of the program reaches.
constexpr std::int32_t kIdSlots = 100;
constexpr std::int32_t kHeaderWords = 6;
// Blocks start after the header words and the id area: 4 * (6 + 100) = 424 bytes.
constexpr std::int32_t kDataOffset = 4 * (kHeaderWords + kIdSlots);
constexpr std::int32_t kLargestCount = 10'000'000;

class Bytes {
public:
    Bytes(std::string_view bytes, const std::string& name) : bytes_(bytes), name_(name) {}
    template <typename T>
    T at(std::size_t offset) const {
        // Written as two tests so that offset + sizeof(T) cannot wrap around; a 10-byte file
        // allows an int32_t at offset 6 but not at 7.
        if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T))
            fail("file too short (" + std::to_string(bytes_.size()) + " bytes)");
        // Copied rather than cast, since offsets need not be aligned for T.
        T value;
        std::memcpy(&value, bytes_.data() + offset, sizeof(T));
        return value;
    }
    std::int32_t count(std::size_t offset, const char* what) const {
        const auto n = at<std::int32_t>(offset);
        // Bounds every count before it scales an offset or drives a loop, so a stray word cannot
        // demand a huge read.
        if (n < 0 || n > kLargestCount)
            fail(std::string("impossible count of ") + what + " (" + std::to_string(n) + ")");
        return n;
    }
    std::size_t size() const { return bytes_.size(); }
    [[noreturn]] void fail(const std::string& what) const { throw ExtractError(name_ + ": " + what); }

private:
    std::string_view bytes_;
    const std::string& name_;
};

}  // namespace

SystemExtract read_system_extract(std::string_view bytes, const std::string& name) {
    const Bytes b(bytes, name);
    // Header words at bytes 4, 8 and 12 give points, nodes and nodes again; the word at byte 0 is
    // not read.
    const std::int32_t points = b.count(4, "points"), nodes = b.count(8, "nodes");
    if (b.at<std::int32_t>(12) != nodes) b.fail("the two node counts differ");
    SystemExtract s;
    std::size_t at = 16;
    // Points follow at byte 16, 8 bytes each (int32 id, float position); the size is checked for
    // all of them before the loop.
    if (b.size() < at + 8 * static_cast<std::size_t>(points)) b.fail("file too short for its points");
    for (std::int32_t p = 0; p < points; ++p, at += 8) {
        SystemPoint point{b.at<std::int32_t>(at), b.at<float>(at + 4)};
        if (point.id == 0) b.fail("point " + std::to_string(p) + " has no beam");
        s.points.push_back(point);
    }
    const std::int32_t details = b.count(at, "detail points");
    // Detail points are counted and skipped, 8 bytes each, not kept.
    at += 4 + 8 * static_cast<std::size_t>(details);
    // Each node takes 24 bytes: number, x, z, then three support floats.
    if (b.size() < at + 24 * static_cast<std::size_t>(nodes)) b.fail("file too short for its nodes");
    for (std::int32_t n = 0; n < nodes; ++n, at += 24)
        s.nodes.push_back({b.at<std::int32_t>(at),
                           b.at<float>(at + 4),
                           b.at<float>(at + 8),
                           {b.at<float>(at + 12), b.at<float>(at + 16), b.at<float>(at + 20)}});
    const std::int32_t detail_nodes = b.count(at, "detail nodes");
    // The file must end exactly after the detail nodes: 2 points, 1 node and no details give 16 +
    // 16 + 4 + 24 + 4 = 64 bytes, and one byte more or less fails.
    if (b.size() != at + 4 + 8 * static_cast<std::size_t>(detail_nodes))
        b.fail("size does not match its counts (" + std::to_string(b.size()) + " bytes)");
    return s;
}

ResultExtract read_result_extract(std::string_view bytes, std::int32_t records, std::int32_t values,
                                  const std::string& name) {
    const Bytes b(bytes, name);
    ResultExtract e;
    // Header words at 0 (blocks), 8 (records), 12 (values), 16 (values per block) and 20 (data
    // offset); the word at 4 is not read. Block k's id sits at byte 24 + 4k.
    const std::int32_t blocks = b.count(0, "blocks");
    e.records = b.count(8, "records");
    e.values = b.count(12, "values");
    const std::int32_t per_block = b.count(16, "values per block");
    const std::int32_t offset = b.at<std::int32_t>(20);
    if (blocks > kIdSlots) b.fail("more blocks than the id area holds (" + std::to_string(blocks) + ")");
    if (e.records != records || e.values != values)
        b.fail("header does not fit the system extract (" + std::to_string(e.records) + " records of " +
               std::to_string(e.values) + " values, " + std::to_string(records) + " of " + std::to_string(values) +
               " expected)");
    // Each block must hold one value per record and value, starting right after the id area.
    if (per_block != records * values || offset != kDataOffset) b.fail("header does not describe its blocks");
    const std::size_t block_bytes = 8 * static_cast<std::size_t>(per_block);
    // A run that wrote no block leaves the header alone.
    if (blocks == 0 && b.size() == 4 * static_cast<std::size_t>(kHeaderWords)) return e;
    // 3 records of 8 values give 24 values, 192 bytes a block; two blocks then need exactly 424 +
    // 384 = 808 bytes.
    if (b.size() != static_cast<std::size_t>(offset) + block_bytes * static_cast<std::size_t>(blocks))
        b.fail("size does not match its " + std::to_string(blocks) + " blocks (" + std::to_string(b.size()) +
               " bytes)");
    for (std::int32_t k = 0; k < blocks; ++k) {
        ResultBlock block;
        block.id = b.at<std::int32_t>(4 * static_cast<std::size_t>(kHeaderWords + k));
        block.values.resize(static_cast<std::size_t>(per_block));
        // The doubles are copied as stored; the exact size check above keeps every block within
        // the bytes.
        std::memcpy(block.values.data(), bytes.data() + offset + block_bytes * static_cast<std::size_t>(k),
                    block_bytes);
        e.blocks.push_back(std::move(block));
    }
    return e;
}

ResultNames read_result_names(std::string_view text, const std::string& name) {
    const auto fail = [&](const std::string& what) -> void { throw ExtractError(name + ": " + what); };
    const std::vector<std::string_view> lines = tool_files::lines_of(text);
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != "LFBZ") ++i;
    if (i == lines.size()) fail("no chapter LFBZ");
    ResultNames names;
    auto* into = &names.load_cases;
    for (++i;; ++i) {
        if (i == lines.size()) fail("chapter LFBZ ends without -999");
        const std::string_view line = lines[i];
        // "%5d" and the name behind it; "-1" ends the load cases, "-999" the chapter.
        const std::string head(line.substr(0, 5));
        // The first five characters hold the number, blanks allowed in front; strtol must read one
        // and stop at the field's end or a blank, so "    3Volllast" gives 3 and the name
        // "Volllast".
        char* end = nullptr;
        const long number = std::strtol(head.c_str(), &end, 10);
        if (line.size() < 5 || end == head.c_str() || (*end != '\0' && *end != ' '))
            fail("chapter LFBZ: \"" + std::string(line) + "\" is no numbered name");
        if (number == -999) break;
        // Only the first -1 switches to the combinations; a second fails.
        if (number == -1) {
            if (into == &names.combinations) fail("chapter LFBZ: two lists of load cases");
            into = &names.combinations;
            continue;
        }
        // Zero and negative numbers other than -1 and -999 fail.
        if (number <= 0) fail("chapter LFBZ: number " + std::to_string(number));
        std::string title(line.substr(5));
        while (!title.empty() && title.back() == ' ') title.pop_back();
        // A number twice within one list fails; the same number may stand once among load cases
        // and once among combinations.
        if (!into->emplace(static_cast<std::int32_t>(number), title).second)
            fail("chapter LFBZ: number " + std::to_string(number) + " twice");
    }
    return names;
}

}  // namespace extract_file
