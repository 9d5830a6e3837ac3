#pragma once
// Binary record files of the analysis, in three layers.
//
// 1. Handle layer (rf_*): 20 slots of open files with plain byte operations; the result
//    writers use it directly for the binary extracts.
// 2. Pair layer (pair_*): a file of keyed, variable-length records kept as two files,
//    <name>.DAT with the record bytes and <name>.DIR with a header and one entry per record;
//    at most 10 pairs are open at once.
// 3. Unit layer (da_*): unit numbers 1..99 mapped to open pairs, named from the unit-name
//    table; every failure becomes "#TX" message records and the fatal run status 1000.
//
// The slots, pairs, units and unit names belong to the run in progress (run.h): a run starts
// with none open, and what it leaves open is closed at its end.
//
// Both files of a pair are little-endian:
//   .DAT  0: "BSQF", then the bytes of the records back to back.
//   .DIR  0: "BSQF"; 4: N, the record count; 8: E, the end of the data in .DAT (4 when empty);
//         12: 16, the offset of the first entry; 16 + 8k: start of record k in .DAT
//         (k = 0..N; entry N holds only the start word, equal to E); 20 + 8k: key of record k.
//   The length of record k is start(k+1) - start(k). Dropping records rewrites only the header;
//   the files are not shortened. E never exceeds 2000000000.
//
// Byte counts are 32-bit: a record of 8 bytes per equation passes 32767 bytes from about 1,365
// nodes on.
//
// File names are blank-padded texts as the callers keep them: leading blanks are skipped and
// the name ends at the next blank. A drive prefix of a drive-relative name ("C:ABCDXX10") names
// the working folder here, and "\" separates folders. Files are found and created through
// common/file_names.h, so an existing case variant of a name is used.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/entry.h"

namespace calc::run::base {

// ---- Handle layer ----------------------------------------------------------------------------

inline constexpr int kHandleSlots = 20;

// 1 when the file exists, else 0.
std::int32_t rf_exists(std::string_view name);
// 0, or -1 when the file could not be deleted (also when there is none).
std::int32_t rf_delete(std::string_view name);
// Slot 0..19 of a new empty file opened for writing (an existing file is deleted first), or -1.
// `mode` is not used.
std::int16_t rf_create(std::string_view name, std::int16_t mode);
// The same, opened for reading and writing: a writer that keeps the file open hands the same
// handle to the readers of its run (rf_read_at), so that the file is never opened again.
std::int16_t rf_create_for_update(std::string_view name);
// Mode 0: an existing file for reading; 1: as rf_create; 2: reading and writing, created when
// missing. Slot or -1 (also for another mode and when all slots are taken).
std::int16_t rf_open(std::string_view name, std::int16_t mode);
// 0, or -1 for a free or invalid slot or a failed close; the slot is free afterwards.
std::int32_t rf_close(std::int16_t slot);
// Method 0 from the start, 1 from the current position, 2 from the end: the new position or -1.
std::int32_t rf_seek(std::int16_t slot, std::int32_t distance, std::int16_t method);
// Bytes transferred at the current position (fewer than asked for at the end of the file), or -1.
std::int32_t rf_read(std::int16_t slot, std::span<std::byte> buffer);
std::int32_t rf_write(std::int16_t slot, std::span<const std::byte> buffer);
// Bytes read at byte `at` without moving the slot's position (fewer than asked for at the end of
// the file), or -1 (also for a slot not open for reading).
std::int32_t rf_read_at(std::int16_t slot, std::int64_t at, std::span<std::byte> buffer);
// The size of the slot's file in bytes, or -1.
std::int64_t rf_size(std::int16_t slot);
// The text of a common::TextBuffer written block by block at the slot's position (rf_write).
common::TextBuffer::Sink rf_sink(std::int16_t slot);

// ---- Pair layer ------------------------------------------------------------------------------

inline constexpr int kPairSlots = 10;  // slots 1..10
inline constexpr std::size_t kMaxPairName = 60;
inline constexpr std::int32_t kMaxDataEnd = 2000000000;

// 0 on success; -1 when the name is empty or longer than 60, when <name>.DAT exists, or on a
// failed write. Writes .DAT with the magic and .DIR with N = 0, E = 4 and the start word 4.
std::int32_t pair_create(std::string_view name);
// Deletes .DAT, then .DIR: 0 when both deletes succeeded, else -1.
std::int32_t pair_delete(std::string_view name);
// 1 when both files exist, else 0.
std::int32_t pair_exists(std::string_view name);
// Slot 1..10 or -1. Mode 0 opens both files for reading, 2 for reading and writing; mode 1
// checks the pair, then empties it (.DAT recreated with its magic, N = 0, E = 4) and opens it
// for reading and writing. Both files must hold a sound header (magic, entry offset 16, the N+1
// entries), else -1. The current record becomes 0.
std::int16_t pair_open(std::string_view name, std::int16_t mode);
// Closes .DAT, then .DIR and frees the slot: 0 or -1.
std::int32_t pair_close(std::int16_t slot);
// Method 0: record k; 1: current + k; 2: N + k. Returns the new current record 0..N; a target
// outside 0..N moves the current record to the nearer end and returns -1.
std::int32_t pair_seek(std::int16_t slot, std::int32_t k, std::int16_t method);
// Writes into the current record at `offset`. The last record (and the position N, which makes
// a new record) grows to offset + size; any other record keeps its length and only what fits
// is written. Returns the bytes written, or -1.
std::int32_t pair_write_at(std::int16_t slot, std::int32_t offset, std::span<const std::byte> data);
// pair_write_at at offset 0, then the current record advances by one (at most to N).
std::int32_t pair_append(std::int16_t slot, std::span<const std::byte> data);
// Reads from the current record at `offset`, at most to the record's end: the bytes read, or -1.
std::int32_t pair_read_at(std::int16_t slot, std::int32_t offset, std::span<std::byte> buffer);
// N becomes the current record and E its start; returns the number of records dropped or -1.
std::int32_t pair_truncate(std::int16_t slot);
// N, or -1.
std::int32_t pair_count(std::int16_t slot);
// The current record, or -1.
std::int32_t pair_current(std::int16_t slot);
// Writes the key of record k (0..N-1); the current record is kept. 0 or -1.
std::int32_t pair_set_key(std::int16_t slot, std::int32_t k, std::int32_t key);
// The key of record k (0..N-1) into `key`: 0 or -1.
std::int32_t pair_get_key(std::int16_t slot, std::int32_t k, std::int32_t& key);
// Length of the name without trailing blanks.
std::int32_t pair_name_length(std::string_view name);

// ---- Unit layer ------------------------------------------------------------------------------
// Every failure writes its "#TX" records to the message file, closes the pair of every open
// unit and ends the run with run_status(1000); these routines return only on success.

inline constexpr std::int32_t kRecordFileError = 1000;
inline constexpr std::size_t kUnitNameEntries = 3;
inline constexpr std::size_t kUnitNameLength = 36;

// Entry 0..2 of the unit-name table: the unit, its name (cut to 36 characters) and the name's
// length (0 or less: the unit is named "TAPE").
void set_unit_name(std::size_t entry, std::int32_t unit, std::string_view name, std::int32_t length);
// The registered name and length of the unit; a unit without an entry writes a message naming
// it and ends the run with run_status(9998).
void unit_file_name(std::int32_t unit, std::string& name, std::int32_t& length);

// Mode 0: the pair must not exist; it is created and opened. 1: it must exist. 2: created first
// when missing. Always opened for reading and writing. `value` only appears in error messages.
void da_open(std::int32_t unit, std::int32_t mode, std::int32_t value);
// Positions on `record` (1..count+1) and writes the 4-byte words as that record with its key.
void da_write(std::int32_t unit, std::int32_t record, std::int32_t value, std::span<const std::int32_t> words,
              std::int32_t key);
// da_write of 8-byte reals (n = 2 x the number of reals).
void da_write_words(std::int32_t unit, std::int32_t record, std::int32_t value, std::span<const double> words,
                    std::int32_t key);
// The record count + 1.
std::int32_t da_next_record(std::int32_t unit);
// Makes record - 1 the current record of the pair (record 1..count+1).
void da_position(std::int32_t unit, std::int32_t record);
// Mode 0: empties the pair and keeps it open; 3: drops the records from the current one on and
// keeps it open; 1: closes it; 2: closes it and deletes both files.
void da_close(std::int32_t unit, std::int32_t mode);

// The pair slot of an open unit, or -1 (for the readers of the records).
std::int16_t unit_pair_slot(std::int32_t unit);

}  // namespace calc::run::base
