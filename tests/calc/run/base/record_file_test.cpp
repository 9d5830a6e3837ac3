/*
 * Checks the three layers of record files by their results on disk. The handle layer (rf_*) moves
 * bytes through numbered slots. The pair layer (pair_*) keeps records in a .DAT data file, with
 * their start offsets and keys in a .DIR directory. The unit layer (da_*) maps registered unit
 * numbers to pairs and, when it fails, stops the run with an error report. The helpers decode the
 * directory bytes directly, so each test checks the on-disk layout as well as the return values.
 * Every test runs in a scratch folder under a Run of its own, so slot numbering starts afresh.
 */
#include "calc/run/base/record_file.h"

#include "calc/run/base/run_status.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace calc::run;
using namespace calc::run::base;

using testsupport::read_bytes;
using testsupport::read_text;
using Bytes = std::vector<std::byte>;

// Byte i is (i * 31 + seed) & 0xFF, so seed 3 gives 3, 34, 65, …; different seeds give records
// that can be told apart when read back.
Bytes pattern(std::size_t n, unsigned seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::byte>((i * 31 + seed) & 0xFF);
    return b;
}

// Reads a little-endian 32-bit value. The top byte is widened to uint32 before the shift by 24, so
// that bytes FF FF FF FF give -1 without shifting into the sign bit of int. vector::at throws on a
// file too short for the offset.
std::int32_t le32(const std::vector<unsigned char>& file, std::size_t offset) {
    return static_cast<std::int32_t>(file.at(offset) | (file.at(offset + 1) << 8) | (file.at(offset + 2) << 16) |
                                     (static_cast<std::uint32_t>(file.at(offset + 3)) << 24));
}

// The directory of a pair as (N, E, start words, keys).
struct Directory {
    std::int32_t count, end;
    std::vector<std::int32_t> starts, keys;
};

// The directory starts with magic, N, E and the entry offset at bytes 0, 4, 8 and 12. Entry k then
// holds its start word at 16 + 8k and its key at 20 + 8k. Position N has only a start word, so N +
// 1 starts and N keys are read.
Directory read_directory(const fs::path& dir_file) {
    const auto f = read_bytes(dir_file);
    Directory d{le32(f, 4), le32(f, 8), {}, {}};
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "BSQF");
    EXPECT_EQ(le32(f, 12), 16);
    for (std::int32_t k = 0; k <= d.count; ++k) {
        d.starts.push_back(le32(f, 16 + 8 * static_cast<std::size_t>(k)));
        if (k < d.count) d.keys.push_back(le32(f, 20 + 8 * static_cast<std::size_t>(k)));
    }
    return d;
}

// Selects record k with method 0 (absolute), reads from offset 0 into a buffer of the given
// capacity and trims it to the count returned. A negative count fails the check and yields an
// empty record.
Bytes read_record(std::int16_t slot, std::int32_t k, std::size_t capacity) {
    EXPECT_EQ(pair_seek(slot, k, 0), k);
    Bytes b(capacity);
    const std::int32_t n = pair_read_at(slot, 0, b);
    EXPECT_GE(n, 0);
    b.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    return b;
}

class RecordFiles : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so run closes the files the test leaves open before
    // the scratch folder goes away.
    testsupport::ScratchDir dir{true};
    // The test's files belong to a run of its own, which closes what the test leaves open.
    calc::run::base::Run run;
};

// ---- Handle layer ----------------------------------------------------------------------------

TEST_F(RecordFiles, WritesALargeBufferWholeThroughItsPieces) {
    // Three pieces of 1 MiB and a few bytes more, so that the last piece is short; the bytes
    // differ from piece to piece, so that a piece in the wrong place shows.
    Bytes big((std::size_t{3} << 20) + 5);
    // The (i >> 20) * 101 term changes the bytes for each 1 MiB piece, so equal bytes at the same
    // place in two pieces would not match.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::byte>((i * 31 + (i >> 20) * 101) & 0xFF);
    const std::int16_t w = rf_create("large.bin", 0);
    ASSERT_GE(w, 0);
    EXPECT_EQ(rf_write(w, big), static_cast<std::int32_t>(big.size()));
    EXPECT_EQ(rf_close(w), 0);
    const std::int16_t r = rf_open("large.bin", 0);
    ASSERT_GE(r, 0);
    // The buffer is one byte larger than the file, so a count equal to big.size() shows that the
    // read stopped at the end of the file and not at the end of the buffer.
    Bytes back(big.size() + 1);
    EXPECT_EQ(rf_read(r, back), static_cast<std::int32_t>(big.size()));
    back.resize(big.size());
    EXPECT_EQ(back, big);
    EXPECT_EQ(rf_close(r), 0);
}

TEST_F(RecordFiles, HandleLayerMovesBytesAndSeeks) {
    // Leading blanks are skipped as well: the file that appears is data.bin.
    const std::int16_t w = rf_create("  data.bin  ignored", 0);  // the name ends at the blank
    ASSERT_GE(w, 0);
    const Bytes big = pattern(70000, 3);  // far beyond a 16-bit count
    EXPECT_EQ(rf_write(w, big), 70000);
    // Method 1 is relative to the current position and gives 70000; method 2 is relative to the
    // end, so -10 gives 69990; method 3 is refused.
    EXPECT_EQ(rf_seek(w, 0, 1), 70000);
    EXPECT_EQ(rf_seek(w, -10, 2), 69990);
    EXPECT_EQ(rf_seek(w, 5, 3), -1);
    EXPECT_EQ(rf_close(w), 0);
    // A slot that is already closed is refused on a second close.
    EXPECT_EQ(rf_close(w), -1);
    ASSERT_TRUE(fs::exists("data.bin"));

    const std::int16_t r = rf_open("DATA.BIN", 0);  // found whatever the case
    ASSERT_GE(r, 0);
    Bytes back(80000);
    EXPECT_EQ(rf_read(r, back), 70000);  // short at the end of the file
    back.resize(70000);
    EXPECT_EQ(back, big);
    EXPECT_EQ(rf_write(r, big), -1);  // opened for reading only
    EXPECT_EQ(rf_close(r), 0);

    // rf_exists and rf_delete find the file in any case; deleting it a second time reports -1
    // because it is gone.
    EXPECT_EQ(rf_exists("Data.Bin"), 1);
    EXPECT_EQ(rf_delete("data.BIN"), 0);
    EXPECT_EQ(rf_exists("data.bin"), 0);
    EXPECT_EQ(rf_delete("data.bin"), -1);
}

TEST_F(RecordFiles, AFileCreatedForUpdateIsReadAtPositionsWithoutMovingItsWriter) {
    const std::int16_t slot = rf_create_for_update("kept.bin");
    ASSERT_GE(slot, 0);
    const Bytes first = pattern(1000, 5);
    EXPECT_EQ(rf_write(slot, first), 1000);
    Bytes back(10);
    // Reading 10 bytes at offset 100 does not move the write position, as the seek on the next
    // line shows.
    EXPECT_EQ(rf_read_at(slot, 100, back), 10);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), first.begin() + 100));
    EXPECT_EQ(rf_seek(slot, 0, 1), 1000);  // the writer goes on where it was
    EXPECT_EQ(rf_write(slot, pattern(24, 9)), 24);
    // 1000 bytes written first plus 24 appended gives 1024.
    EXPECT_EQ(rf_size(slot), 1024);
    // From offset 1020 only 4 of the 1024 bytes remain, so 4 of the 10 requested come back.
    EXPECT_EQ(rf_read_at(slot, 1020, back), 4);  // short at the end
    EXPECT_EQ(rf_read_at(slot, -1, back), -1);
    EXPECT_EQ(rf_close(slot), 0);
    // After close, both the slot's reads and its size are refused.
    EXPECT_EQ(rf_read_at(slot, 0, back), -1);
    EXPECT_EQ(rf_size(slot), -1);
    // A file created for writing only gives nothing to read.
    const std::int16_t only = rf_create("only.bin", 0);
    EXPECT_EQ(rf_write(only, first), 1000);
    EXPECT_EQ(rf_read_at(only, 0, back), -1);
    EXPECT_EQ(rf_close(only), 0);
}

TEST_F(RecordFiles, ARunStartsWithoutOpenFilesAndClosesWhatItLeavesOpen) {
    const std::int16_t outer = rf_create("outer.bin", 0);
    // The fixture's run has no open files yet, so its first slot is 0.
    ASSERT_EQ(outer, 0);
    std::int16_t inner = -1;
    {
        const calc::run::base::Run nested;
        inner = rf_create("inner.bin", 0);
        EXPECT_EQ(inner, 0);  // the slots of the nested run are its own
        // Mode 2 opens or creates, so the missing files f1… are created; together with inner this
        // fills every slot of the nested run.
        for (int i = 1; i < kHandleSlots; ++i) EXPECT_EQ(rf_open("f" + std::to_string(i), 2), i);
        // Number 1 here is the nested run's slot 1, which is f1; the outer run has nothing in slot
        // 1.
        EXPECT_EQ(rf_write(outer + 1, pattern(3, 1)), 3);  // slot 1 of the nested run
    }
    // The outer run's file is still open in its slot; the nested run's are closed.
    EXPECT_EQ(rf_write(outer, pattern(5, 2)), 5);
    // The outer run's slot 1 was never used, so it is handed out again; the nested run's files do
    // not occupy it.
    EXPECT_EQ(rf_open("again.bin", 2), 1);
    EXPECT_EQ(rf_close(1), 0);
    EXPECT_EQ(rf_close(outer), 0);
    EXPECT_EQ(fs::file_size("outer.bin"), 5u);
    // The 3 bytes written through the nested run's slot reached f1, which the nested run closed at
    // its end.
    EXPECT_EQ(fs::file_size("f1"), 3u);
}

TEST_F(RecordFiles, HandleLayerRefusesBadNamesModesAndSlots) {
    // Mode 0 does not create a missing file, and mode 3 is refused.
    EXPECT_EQ(rf_open("missing.bin", 0), -1);
    EXPECT_EQ(rf_open("x.bin", 3), -1);
    // A name of blanks only is empty after trimming.
    EXPECT_EQ(rf_create("    ", 0), -1);
    EXPECT_EQ(rf_create(std::string(260, 'a'), 0), -1);
    const std::int16_t long_name = rf_create(std::string(255, 'a'), 0);
    EXPECT_GE(long_name, 0);  // 259 characters are allowed, the folder permitting
    // Slot numbers that are negative or not in use are refused.
    EXPECT_EQ(rf_close(-1), -1);
    EXPECT_EQ(rf_close(20), -1);
    EXPECT_EQ(rf_seek(19, 0, 0), -1);
    EXPECT_EQ(rf_close(long_name), 0);

    std::vector<std::int16_t> slots;
    for (int i = 0; i < kHandleSlots; ++i) {
        slots.push_back(rf_open("f" + std::to_string(i), 2));
        ASSERT_EQ(slots.back(), i);
    }
    // With every slot taken the open is refused before any file is made, as the next line checks.
    EXPECT_EQ(rf_open("one-more", 2), -1);
    EXPECT_FALSE(fs::exists("one-more"));
    EXPECT_EQ(rf_close(slots[7]), 0);
    // The slot freed by the close is the one handed out next.
    EXPECT_EQ(rf_open("one-more", 2), 7);
}

TEST_F(RecordFiles, CreateReusesTheExistingCaseVariantAndDriveRelativeNamesLieHere) {
    testsupport::write_text("ABCDXX10.DAT", "old");
    // The drive prefix is dropped, and the existing upper-case file is found and emptied:
    // afterwards it has size 0 and no lower-case twin exists.
    const std::int16_t s = rf_create("C:abcdxx10.dat", 0);
    ASSERT_GE(s, 0);
    rf_close(s);
    EXPECT_TRUE(fs::exists("ABCDXX10.DAT"));
    EXPECT_FALSE(fs::exists("abcdxx10.dat"));
    EXPECT_EQ(fs::file_size("ABCDXX10.DAT"), 0u);
    // rf_exists also drops a drive prefix; a name with a backslash folder part is not found.
    EXPECT_EQ(rf_exists("D:ABCDXX10.DAT"), 1);
    EXPECT_EQ(rf_exists("sub\\x"), 0);
}

// ---- Pair layer ------------------------------------------------------------------------------

TEST_F(RecordFiles, FreshPairIsTheMagicAndAnEmptyDirectory) {
    ASSERT_EQ(pair_create("PAIR"), 0);
    const auto dat = read_bytes("PAIR.DAT");
    const auto dir_file = read_bytes("PAIR.DIR");
    EXPECT_EQ(std::string(dat.begin(), dat.end()), "BSQF");
    // Magic, N = 0, E = 4, entry offset 16, and the start word of position 0 = 4, which is the
    // byte just after the 4-byte magic in .DAT.
    const std::vector<unsigned char> golden = {'B', 'S', 'Q', 'F', 0, 0, 0, 0, 4, 0, 0, 0, 16, 0, 0, 0, 4, 0, 0, 0};
    EXPECT_EQ(dir_file, golden);
    const std::int16_t slot = pair_open("PAIR", 2);
    // Pair slots are numbered from 1.
    ASSERT_GE(slot, 1);
    EXPECT_EQ(pair_count(slot), 0);
    EXPECT_EQ(pair_current(slot), 0);
    // Trailing blanks are ignored for existence, and the name length counts only the 4 letters.
    EXPECT_EQ(pair_exists("PAIR    "), 1);
    EXPECT_EQ(pair_name_length("PAIR    "), 4);
}

TEST_F(RecordFiles, PairCreateRefusesBadNamesAndExistingData) {
    EXPECT_EQ(pair_create(""), -1);
    EXPECT_EQ(pair_create("     "), -1);
    // 61 characters are refused; 60 followed by blanks are accepted.
    EXPECT_EQ(pair_create(std::string(61, 'n')), -1);
    EXPECT_EQ(pair_create(std::string(60, 'n') + "   "), 0);  // trailing blanks do not count
    ASSERT_EQ(pair_create("PAIR"), 0);
    EXPECT_EQ(pair_create("pair"), -1);  // PAIR.DAT exists (names ignore case)
    EXPECT_EQ(pair_exists("nothing"), 0);
    testsupport::write_text("HALF.DAT", "BSQF");
    // A .DAT without its .DIR does not make a pair, and opening it fails.
    EXPECT_EQ(pair_exists("HALF"), 0);
    EXPECT_EQ(pair_open("HALF", 2), -1);
    EXPECT_FALSE(fs::exists("HALF.DIR"));  // opening does not create a missing file
}

TEST_F(RecordFiles, AppendsOfEightZeroAndSixteenBytes) {
    ASSERT_EQ(pair_create("PAIR"), 0);
    const std::int16_t slot = pair_open("PAIR", 2);
    ASSERT_GE(slot, 1);
    const Bytes a = pattern(8, 1), c = pattern(16, 2);
    EXPECT_EQ(pair_append(slot, a), 8);
    // An empty append is a record of its own, with equal start and end.
    EXPECT_EQ(pair_append(slot, Bytes{}), 0);
    EXPECT_EQ(pair_append(slot, c), 16);
    EXPECT_EQ(pair_count(slot), 3);
    EXPECT_EQ(pair_current(slot), 3);
    EXPECT_EQ(pair_set_key(slot, 0, 200), 0);
    EXPECT_EQ(pair_set_key(slot, 2, -7), 0);
    // Keys are set by record index 0…N-1.
    EXPECT_EQ(pair_set_key(slot, 3, 1), -1);  // the position N has no key

    const Directory d = read_directory("PAIR.DIR");
    EXPECT_EQ(d.count, 3);
    EXPECT_EQ(d.end, 28);
    // 8 bytes from 4 end at 12, the empty record stays at 12, and 16 bytes end at 28; E equals
    // that last start and the size of .DAT.
    EXPECT_EQ(d.starts, (std::vector<std::int32_t>{4, 12, 12, 28}));
    EXPECT_EQ(d.keys[0], 200);
    EXPECT_EQ(d.keys[2], -7);
    EXPECT_EQ(fs::file_size("PAIR.DAT"), 28u);

    EXPECT_EQ(read_record(slot, 0, 100), a);
    EXPECT_TRUE(read_record(slot, 1, 100).empty());
    EXPECT_EQ(read_record(slot, 2, 100), c);
    std::int32_t key = 0;
    EXPECT_EQ(pair_get_key(slot, 2, key), 0);
    EXPECT_EQ(key, -7);
}

TEST_F(RecordFiles, WritingPastTheEndOfAnInnerRecordWritesOnlyWhatFits) {
    ASSERT_EQ(pair_create("PAIR"), 0);
    const std::int16_t slot = pair_open("PAIR", 2);
    const Bytes first = pattern(8, 1), second = pattern(8, 9);
    pair_append(slot, first);
    pair_append(slot, second);
    // write_at works within the record chosen by the last seek.
    ASSERT_EQ(pair_seek(slot, 0, 0), 0);
    const Bytes ten(10, std::byte{0xEE});
    // Record 0 is 8 bytes long, so only 4 of the 10 bytes fit from offset 4.
    EXPECT_EQ(pair_write_at(slot, 4, ten), 4);
    Bytes expected = first;
    std::fill(expected.begin() + 4, expected.end(), std::byte{0xEE});
    EXPECT_EQ(read_record(slot, 0, 100), expected);
    EXPECT_EQ(read_record(slot, 1, 100), second);  // the neighbour is untouched
    ASSERT_EQ(pair_seek(slot, 0, 0), 0);
    // Offset 20 lies beyond the 8 bytes of record 0, so nothing is written and the count is 0
    // rather than an error; a negative offset is an error.
    EXPECT_EQ(pair_write_at(slot, 20, ten), 0);  // behind an inner record: nothing fits
    EXPECT_EQ(pair_write_at(slot, -1, ten), -1);

    // The last record grows instead.
    ASSERT_EQ(pair_seek(slot, 1, 0), 1);
    // The last record is not bounded by a neighbour: 10 bytes from offset 4 make it 14 long, so E
    // = 4 + 8 + 14 = 26.
    EXPECT_EQ(pair_write_at(slot, 4, ten), 10);
    EXPECT_EQ(read_record(slot, 1, 100).size(), 14u);
    EXPECT_EQ(read_directory("PAIR.DIR").end, 4 + 8 + 14);
}

TEST_F(RecordFiles, SeekClampsAndTheEndPositionMakesANewRecord) {
    ASSERT_EQ(pair_create("PAIR"), 0);
    const std::int16_t slot = pair_open("PAIR", 2);
    pair_append(slot, pattern(4, 1));
    pair_append(slot, pattern(4, 2));
    EXPECT_EQ(pair_seek(slot, 0, 2), 2);  // method 2, k = 0: the position N
    // An append at position N makes record 2 and leaves the current position at the new N, 3.
    EXPECT_EQ(pair_append(slot, pattern(4, 3)), 4);
    EXPECT_EQ(pair_count(slot), 3);
    // Method 1 from position 3 by -1 gives 2.
    EXPECT_EQ(pair_seek(slot, -1, 1), 2);
    // 2 + 5 = 7 lies beyond N = 3, so the seek fails but leaves the position clamped to 3.
    EXPECT_EQ(pair_seek(slot, 5, 1), -1);
    EXPECT_EQ(pair_current(slot), 3);  // moved to the nearer end
    // -9 lies before 0, so the seek fails and the position is clamped to 0.
    EXPECT_EQ(pair_seek(slot, -9, 0), -1);
    EXPECT_EQ(pair_current(slot), 0);
    EXPECT_EQ(pair_seek(slot, 0, 7), -1);
    EXPECT_EQ(pair_seek(99, 0, 0), -1);
}

TEST_F(RecordFiles, TruncateDropsRecordsInTheHeaderOnly) {
    ASSERT_EQ(pair_create("PAIR"), 0);
    const std::int16_t slot = pair_open("PAIR", 2);
    for (unsigned i = 0; i < 3; ++i) pair_append(slot, pattern(8, i));
    const auto dat_size = fs::file_size("PAIR.DAT");
    const auto dir_size = fs::file_size("PAIR.DIR");
    // Returns the number of records dropped from the current position on.
    EXPECT_EQ(pair_truncate(slot), 0);  // at N: nothing to drop
    ASSERT_EQ(pair_seek(slot, 1, 0), 1);
    // From position 1, records 1 and 2 are dropped, leaving N = 1 and E = 12, the end of record 0.
    // Neither file shrinks.
    EXPECT_EQ(pair_truncate(slot), 2);
    EXPECT_EQ(pair_count(slot), 1);
    const Directory d = read_directory("PAIR.DIR");
    EXPECT_EQ(d.count, 1);
    EXPECT_EQ(d.end, 12);
    EXPECT_EQ(fs::file_size("PAIR.DAT"), dat_size);
    EXPECT_EQ(fs::file_size("PAIR.DIR"), dir_size);
    // A new record takes the place of the dropped ones.
    const Bytes fresh = pattern(6, 77);
    // The new record starts at the old E of 12 and overwrites the dropped data in place, so E
    // becomes 18.
    EXPECT_EQ(pair_append(slot, fresh), 6);
    EXPECT_EQ(read_record(slot, 1, 100), fresh);
    EXPECT_EQ(read_directory("PAIR.DIR").end, 18);
}

TEST_F(RecordFiles, ARecordBeyond32767BytesSurvivesCloseAndReopen) {
    ASSERT_EQ(pair_create("BIG"), 0);
    std::int16_t slot = pair_open("BIG", 2);
    const Bytes small = pattern(12, 5);
    // 160000 bytes, far beyond what a 16-bit count can hold.
    const Bytes big = pattern(8 * 20000, 11);  // 20000 equations of 8 bytes
    EXPECT_EQ(pair_append(slot, small), 12);
    EXPECT_EQ(pair_append(slot, big), 160000);
    pair_set_key(slot, 1, 201);
    EXPECT_EQ(pair_close(slot), 0);
    // A second close of the same slot is refused.
    EXPECT_EQ(pair_close(slot), -1);

    slot = pair_open("big", 0);  // read only, whatever the case
    ASSERT_GE(slot, 1);
    EXPECT_EQ(pair_count(slot), 2);
    EXPECT_EQ(read_record(slot, 1, 200000), big);
    EXPECT_EQ(read_record(slot, 0, 100), small);
    std::int32_t key = 0;
    EXPECT_EQ(pair_get_key(slot, 1, key), 0);
    EXPECT_EQ(key, 201);
    ASSERT_EQ(pair_seek(slot, 0, 2), 2);
    // A pair opened in mode 0 refuses appends and keeps its count.
    EXPECT_EQ(pair_append(slot, small), -1);  // opened for reading
    EXPECT_EQ(pair_count(slot), 2);
}

TEST_F(RecordFiles, OpenModeOneEmptiesThePair) {
    ASSERT_EQ(pair_create("PAIR"), 0);
    std::int16_t slot = pair_open("PAIR", 2);
    pair_append(slot, pattern(40, 1));
    pair_close(slot);
    slot = pair_open("PAIR", 1);
    ASSERT_GE(slot, 1);
    EXPECT_EQ(pair_count(slot), 0);
    // Mode 1 cuts .DAT back to its 4-byte magic and resets E to 4, so the next record starts at 4
    // and ends at 8.
    EXPECT_EQ(fs::file_size("PAIR.DAT"), 4u);
    EXPECT_EQ(read_directory("PAIR.DIR").end, 4);
    EXPECT_EQ(pair_append(slot, pattern(4, 2)), 4);
    EXPECT_EQ(read_directory("PAIR.DIR").starts, (std::vector<std::int32_t>{4, 8}));
}

TEST_F(RecordFiles, AnEleventhOpenPairIsRefused) {
    // One pair more than there are slots, so that the last one has nowhere to go.
    for (int i = 0; i <= kPairSlots; ++i) ASSERT_EQ(pair_create("P" + std::to_string(i)), 0);
    std::vector<std::int16_t> slots;
    for (int i = 0; i < kPairSlots; ++i) {
        slots.push_back(pair_open("P" + std::to_string(i), 2));
        // Slots are handed out as 1, 2, … in order of opening.
        EXPECT_EQ(slots.back(), i + 1);
        EXPECT_EQ(pair_append(slots.back(), pattern(8, i)), 8);
    }
    EXPECT_EQ(pair_open("P10", 2), -1);
    // The refusal leaves the ten open pairs as they were: each reads back its own record.
    for (int i = 0; i < kPairSlots; ++i) {
        const auto slot = slots[static_cast<std::size_t>(i)];
        Bytes back(8);
        ASSERT_EQ(pair_seek(slot, 0, 0), 0);
        EXPECT_EQ(pair_read_at(slot, 0, back), 8) << i;
        EXPECT_EQ(back, pattern(8, i)) << i;
        EXPECT_EQ(pair_count(slot), 1) << i;
    }
    EXPECT_EQ(pair_close(slots[3]), 0);
    // The slot freed by closing slots[3], slot 4, is given to P10.
    EXPECT_EQ(pair_open("P10", 2), 4);
}

TEST_F(RecordFiles, DamagedPairsAreRefusedAndLeakNoSlot) {
    struct Damage {
        const char* what;
        // SIZE_MAX cuts .DIR to 10 bytes, shorter than its 16-byte header.
        std::size_t offset;  // in .DIR; SIZE_MAX: cut the file instead
        std::vector<unsigned char> bytes;
    };
    const std::vector<Damage> damages = {
        {"wrong magic", 0, {'X'}},
        {"negative count", 4, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"count beyond the entries", 4, {5, 0, 0, 0}},
        {"end before the data", 8, {2, 0, 0, 0}},
        {"end beyond the limit", 8, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"entry offset not 16", 12, {20, 0, 0, 0}},
        {"short directory", SIZE_MAX, {}},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::error_code ec;
        // pair_create refuses a pair whose .DAT exists, so the previous round's .DAT is removed
        // first; the error code absorbs a missing file.
        fs::remove("D.DAT", ec);
        ASSERT_EQ(pair_create("D"), 0);
        auto f = read_bytes("D.DIR");
        if (damage.offset == SIZE_MAX)
            f.resize(10);
        else
            std::copy(damage.bytes.begin(), damage.bytes.end(), f.begin() + static_cast<long>(damage.offset));
        testsupport::write_bytes("D.DIR", f);
        // A damaged directory is refused in read-only mode as well as in update mode.
        EXPECT_EQ(pair_open("D", 0), -1);
        EXPECT_EQ(pair_open("D", 2), -1);
    }
    // A .DAT without its magic, and a directory entry that points outside the data.
    fs::remove("D.DAT");
    ASSERT_EQ(pair_create("D"), 0);
    testsupport::write_text("D.DAT", "XXXX");
    EXPECT_EQ(pair_open("D", 2), -1);
    // 12 bytes of data, matching E = 12 in the directory below.
    testsupport::write_text("D.DAT", "BSQF12345678");
    // N = 1, E = 12, entry offset 16, record 0 starting at 4 with key 0, and the end word 99,
    // which lies beyond the 12 bytes of data.
    std::vector<unsigned char> dir_bytes = {'B', 'S', 'Q', 'F', 1, 0, 0, 0, 12, 0, 0,  0, 16, 0,
                                            0,   0,   4,   0,   0, 0, 0, 0, 0,  0, 99, 0, 0,  0};
    testsupport::write_bytes("D.DIR", dir_bytes);
    // The header itself passes its checks, so the open succeeds; only access to the bad record
    // fails.
    const std::int16_t slot = pair_open("D", 0);
    ASSERT_GE(slot, 1);
    EXPECT_EQ(pair_seek(slot, 0, 0), -1);
    Bytes b(100);
    EXPECT_EQ(pair_read_at(slot, 0, b), -1);
    pair_close(slot);

    // No slot was lost on the way: all ten still open.
    for (int i = 0; i < kPairSlots; ++i) ASSERT_EQ(pair_create("Q" + std::to_string(i)), 0);
    for (int i = 0; i < kPairSlots; ++i) EXPECT_GE(pair_open("Q" + std::to_string(i), 2), 1) << i;
}

// ---- Unit layer ------------------------------------------------------------------------------

class RecordUnits : public RecordFiles {
protected:
    // Names the run TEST, opens its protocol and registers units 5, 10 and 11. Unit 10's name
    // loses its drive prefix and becomes the pair TESTXX10; units given a name length of -1 use
    // the pair TAPE, as the tape test shows. Unit 12 is left unregistered on purpose.
    void SetUp() override {
        set_run_identifier("TEST");
        run_status(kOpenProtocol);
        set_unit_name(0, 5, "", -1);
        set_unit_name(1, 10, "C:TESTXX10", 10);
        set_unit_name(2, 11, "", -1);
    }
    void TearDown() override { RecordFiles::TearDown(); }

    // Runs `call`, which must end the run with `number`; returns the message file.
    template <typename Call>
    std::string expect_stop(std::int32_t number, Call call) {
        // ADD_FAILURE records the failure and carries on, so the stdout capture is always
        // collected. Each stop must print its abort line, leave STAT 3 in TEST.RTI, and have its
        // report read back from TEST.ERF.
        testing::internal::CaptureStdout();
        try {
            call();
            ADD_FAILURE() << "the run did not stop";
        } catch (const FatalStop& stop) {
            EXPECT_EQ(stop.number, number);
        }
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("Abbruch wegen FEHLER " + std::to_string(number) + " ."), std::string::npos) << out;
        EXPECT_EQ(read_text("TEST.RTI").substr(0, 7), "STAT 3\n");
        return read_text("TEST.ERF");
    }

    // Declared after the base class members, so it is built after the scratch folder and the run.
    ScopedStopHandler stop_handler_;
};

// Pads the tag to 6 characters, adds " ---> " and the message, and pads the whole line to 78
// characters; "H1131" becomes "H1131 " followed by " ---> ".
std::string error_line(const std::string& tag, const std::string& message) {
    std::string line = tag;
    line.resize(6, ' ');
    line += " ---> " + message;
    line.resize(78, ' ');
    return line;
}

TEST_F(RecordUnits, AnalysisRecordsAreWrittenCountedAndDeleted) {
    // Mode 2 creates the pair files; an empty unit reports record 1 as its next.
    da_open(10, 2, 0);
    EXPECT_TRUE(fs::exists("TESTXX10.DAT"));
    EXPECT_TRUE(fs::exists("TESTXX10.DIR"));
    EXPECT_EQ(da_next_record(10), 1);

    std::vector<double> displacements(5000);  // 40000 bytes, beyond a 16-bit count
    std::iota(displacements.begin(), displacements.end(), 0.5);
    const std::vector<std::int32_t> reactions = {1, -2, 3};
    // Unit records are numbered from 1, and the last argument becomes the record's key in the
    // directory.
    da_write_words(10, 1, 0, displacements, 200);
    da_write(10, 2, 0, reactions, 201);
    EXPECT_EQ(da_next_record(10), 3);

    const Directory d = read_directory("TESTXX10.DIR");
    EXPECT_EQ(d.count, 2);
    // 5000 doubles take 40000 bytes from offset 4, ending at 40004; 3 ints take 12 more, ending at
    // 40016.
    EXPECT_EQ(d.starts, (std::vector<std::int32_t>{4, 40004, 40016}));
    EXPECT_EQ(d.keys, (std::vector<std::int32_t>{200, 201}));
    const auto dat = read_bytes("TESTXX10.DAT");
    double second = 0;
    // The second double sits 8 bytes after the magic; iota from 0.5 made it 1.5.
    std::memcpy(&second, dat.data() + 4 + 8, 8);
    EXPECT_EQ(second, 1.5);
    EXPECT_EQ(le32(dat, 40004 + 4), -2);

    // Rewriting record 1 in place keeps the record count.
    da_write_words(10, 1, 0, displacements, 200);
    // A rewrite of the same length replaces record 1 without adding a record.
    EXPECT_EQ(da_next_record(10), 3);

    // Close mode 2 deletes both files and frees the unit's pair slot.
    da_close(10, 2);
    EXPECT_FALSE(fs::exists("TESTXX10.DAT"));
    EXPECT_FALSE(fs::exists("TESTXX10.DIR"));
    EXPECT_EQ(unit_pair_slot(10), -1);
}

TEST_F(RecordUnits, CloseModesZeroAndThreeKeepTheUnitOpen) {
    da_open(10, 0, 0);
    for (std::int32_t r = 1; r <= 3; ++r) da_write(10, r, 0, std::vector<std::int32_t>{r, r}, 100 + r);
    const auto dat_size = fs::file_size("TESTXX10.DAT");
    const auto dir_size = fs::file_size("TESTXX10.DIR");
    // Positioning on record 3 and then closing with mode 3 drops records 3 onwards, so the next
    // record is 3 again.
    da_position(10, 3);
    da_close(10, 3);
    EXPECT_EQ(da_next_record(10), 3);
    // Mode 0 drops every record, yet the unit keeps its slot; as with pair_truncate, only the
    // directory header changes, so neither file shrinks.
    da_close(10, 0);
    EXPECT_EQ(da_next_record(10), 1);
    EXPECT_GE(unit_pair_slot(10), 1);
    EXPECT_EQ(fs::file_size("TESTXX10.DAT"), dat_size);
    EXPECT_EQ(fs::file_size("TESTXX10.DIR"), dir_size);
    EXPECT_EQ(read_directory("TESTXX10.DIR").count, 0);
    // Mode 1 frees the slot but leaves the files.
    da_close(10, 1);
    EXPECT_EQ(unit_pair_slot(10), -1);
    EXPECT_TRUE(fs::exists("TESTXX10.DAT"));
    da_open(10, 1, 0);  // mode 1: the pair exists
    EXPECT_EQ(da_next_record(10), 1);
}

TEST_F(RecordUnits, UnitsWithoutANameLengthUseTheNameTape) {
    // Unit 5 was registered with a name length of -1.
    da_open(5, 2, 0);
    EXPECT_TRUE(fs::exists("TAPE.DAT"));
    EXPECT_TRUE(fs::exists("TAPE.DIR"));
}

TEST_F(RecordUnits, OpeningAnExistingPairInModeZeroStopsWithError1000) {
    ASSERT_EQ(pair_create("TESTXX10"), 0);
    // This shows that the report closes every open unit, not only the unit that failed.
    da_open(11, 2, 0);  // an open unit is closed by the error report
    const std::string erf = expect_stop(kRecordFileError, [] { da_open(10, 0, 7); });
    EXPECT_EQ(
        erf, "#TX\n" + error_line("H1131", "Datei existiert bereits.") + "\n#TX\nParameter:      10       0       7\n");
    EXPECT_EQ(unit_pair_slot(11), -1);
}

TEST_F(RecordUnits, EveryFailureOfTheUnitLayerIsReportedWithItsTagAndCode) {
    struct Case {
        const char* what;
        void (*call)();
        const char* before;  // a text record written before the error line, or ""
        const char* tag;
        const char* message;
        const char* parameters;
    };
    const char* const position = "Datei kann nicht positioniert werden.";
    const char* const not_open = "Datei ist nicht geoeffnet.";
    const char* const bad = "Unzulaessige Parameter.";
    // Each case starts with unit 10 open and holding two records.
    const std::vector<Case> cases = {
        {"unit out of range", [] { da_open(0, 2, 3); }, "", "H1131", bad, "       0       2       3"},
        {"unknown open mode", [] { da_open(11, 4, 0); }, "", "H1131", bad, "      11       4       0"},
        {"unit already open", [] { da_open(10, 2, 1); }, "", "H1131", "Datei ist bereits geoeffnet.",
         "      10       2       1"},
        {"missing pair in mode 1", [] { da_open(11, 1, 0); }, "", "H1131", "Datei existiert nicht.",
         "      11       1       0"},
        {"write to a closed unit", [] { da_write(12, 1, 9, std::vector<std::int32_t>{1}, 5); }, "", "H1125H", not_open,
         "      12       1       9       1       5"},
        {"write behind the next record", [] { da_write(10, 4, 0, std::vector<std::int32_t>{1}, 5); },
         "Anzahl der Saetze:       2", "H1135", position, "      10       4"},
        {"rewrite longer than the inner record",
         [] {
             // Record 1 holds 2 ints, so 5 do not fit; it is an inner record and cannot grow.
             da_write(10, 1, 0, std::vector<std::int32_t>{1, 2, 3, 4, 5}, 5);
         },
         "", "H1125H", "Schreibfehler.", "      10       1       0       5       5"},
        {"position on record 0", [] { da_position(10, 0); }, "Anzahl der Saetze:       2", "H1135", position,
         "      10       0"},
        {"next record of a closed unit", [] { da_next_record(42); }, "", "H1134", not_open, "      42"},
        {"unit 100", [] { da_next_record(100); }, "", "H1134", bad, "     100"},
        {"unknown close mode", [] { da_close(10, 4); }, "", "H1146", bad, "      10       4"},
        {"close of a closed unit", [] { da_close(11, 2); }, "", "H1146", not_open, "      11       2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's SetUp is run again inside this scope, because a run started here begins
        // with no identifier, no protocol and no registered units.
        const ScopedStopHandler run_of_the_case;  // a protocol and record files of its own
        std::error_code ec;
        // Files from the previous case are removed, so mode 2 starts from an empty pair.
        for (const char* f : {"TESTXX10.DAT", "TESTXX10.DIR", "TAPE.DAT", "TAPE.DIR"}) fs::remove(f, ec);
        SetUp();
        da_open(10, 2, 0);
        da_write(10, 1, 0, std::vector<std::int32_t>{1, 2}, 200);
        da_write(10, 2, 0, std::vector<std::int32_t>{3, 4}, 201);
        const std::string erf = expect_stop(kRecordFileError, c.call);
        std::string expected;
        if (*c.before) expected += "#TX\n" + std::string(c.before) + "\n";
        expected += "#TX\n" + error_line(c.tag, c.message) + "\n";
        expected += "#TX\nParameter:" + std::string(c.parameters) + "\n";
        EXPECT_EQ(erf, expected);
        EXPECT_EQ(unit_pair_slot(10), -1);  // every open unit was closed
    }
}

// An unregistered unit stops with 9998 instead of the record-file error, and the report names the
// unit.
TEST_F(RecordUnits, AnUnregisteredUnitStopsWith9998) {
    const std::string erf = expect_stop(9998, [] { da_open(12, 2, 0); });
    EXPECT_NE(erf.find("UNIT    12"), std::string::npos) << erf;
    EXPECT_NE(erf.find("\n GIBT ES NICHT\n"), std::string::npos) << erf;
}

}  // namespace
