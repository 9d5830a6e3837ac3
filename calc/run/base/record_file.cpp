// The unit layer of the record files (record_file.h): unit numbers mapped to open pairs, and the
// slots of the run in progress that all three layers use.
#include "calc/run/base/record_file.h"
#include "calc/run/base/record_file_slots.h"
#include "calc/run/base/run.h"

#include "calc/run/base/run_status.h"
#include "common/entry.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calc::run::base {

using namespace record_slots;

// ---------------------------------------------------------------------------------------------
// Unit layer

namespace {

// Units are numbered 1..kUnits, so the units table has kUnits + 1 entries and a unit indexes it
// directly; entry 0 is never used because valid_unit rejects unit 0.
constexpr std::int32_t kUnits = 99;

// A default entry has unit 0, which unit_file_name never matches because valid_unit rejects 0.
// set_unit_name cuts the name to kUnitNameLength, and da_open cuts it again to `length`; a length
// of 0 or less makes the pair "TAPE".
struct UnitName {
    std::int32_t unit = 0;
    std::string name;
    std::int32_t length = 0;
};

// The open files of one run: handle slots, pairs, units and the unit-name table. Made at the
// run's first use of a record file; what is still open when the run ends is closed with it.
struct RunRecordFiles {
    // -1 marks a free handle slot and, in units, a unit without a pair; the constructor sets both.
    // pairs has kPairSlots + 1 entries because pair slots are numbered 1..10.
    std::array<int, kHandleSlots> handles;
    std::array<PairSlot, kPairSlots + 1> pairs{};
    std::array<std::int16_t, kUnits + 1> units;
    std::array<UnitName, kUnitNameEntries> unit_names{};

    RunRecordFiles() {
        handles.fill(-1);
        units.fill(-1);
    }
    RunRecordFiles(const RunRecordFiles&) = delete;
    RunRecordFiles& operator=(const RunRecordFiles&) = delete;
    // Closes each descriptor still held in a handle slot when the run lets go of this object.
    ~RunRecordFiles() {
        for (const int fd : handles)
            if (fd >= 0) ::close(fd);
    }
};

// Every call in the same run reaches one object, which the lambda makes at the run's first call; a
// later run starts again with every slot free.
RunRecordFiles& run_record_files() {
    using Held = std::unique_ptr<RunRecordFiles>;
    return *run_in_progress().kept<Held>(Run::Kept::record_files, [] { return std::make_unique<RunRecordFiles>(); });
}

}  // namespace

namespace record_slots {

// The slot accessors shared with the handle and pair layers also go through run_record_files, so
// all three layers work on the current run's files.
std::array<int, kHandleSlots>& handles() { return run_record_files().handles; }
std::array<PairSlot, kPairSlots + 1>& pairs() { return run_record_files().pairs; }

}  // namespace record_slots

namespace {

std::array<std::int16_t, kUnits + 1>& units() { return run_record_files().units; }
std::array<UnitName, kUnitNameEntries>& unit_names() { return run_record_files().unit_names; }

// Codes 1..12 and 31 have their own texts in error_message. kCountUnreadable has none, so it falls
// through to the numbered "FEHLER=" text.
enum ErrorCode : std::int32_t {
    kEndOfFile = 1,
    kReadError = 2,
    kWriteError = 3,
    kCannotCreate = 4,
    kCannotDelete = 5,
    kCannotOpen = 6,
    kCannotClose = 7,
    kCannotPosition = 8,
    kAlreadyExists = 9,
    kDoesNotExist = 10,
    kAlreadyOpen = 11,
    kNotOpen = 12,
    kBadParameters = 31,
    kCountUnreadable = 1134,
};

std::string error_message(std::int32_t code) {
    switch (code) {
        case 1: return "END OF FILE.";
        case 2: return "Lesefehler.";
        case 3: return "Schreibfehler.";
        case 4: return "Datei kann nicht erzeugt werden.";
        case 5: return "Datei kann nicht geloescht werden.";
        case 6: return "Datei kann nicht eroeffnet werden.";
        case 7: return "Datei kann nicht geschlossen werden.";
        case 8: return "Datei kann nicht positioniert werden.";
        case 9: return "Datei existiert bereits.";
        case 10: return "Datei existiert nicht.";
        case 11: return "Datei ist bereits geoeffnet.";
        case 12: return "Datei ist nicht geoeffnet.";
        case 31: return "Unzulaessige Parameter.";
        default: break;
    }
    // Positive codes without a text show their number; zero or a negative code gives the
    // undefined-error text.
    if (code > 0) return "FEHLER=" + common::format_i(code, 5, 5) + ".";
    return "Undefinierter Fehler.";
}

// Closes the pair of each mapped unit and frees every unit, so the run ends with no unit left
// open.
void close_all_units() {
    for (auto& slot : units()) {
        if (slot >= 0) pair_close(slot);
        slot = -1;
    }
}

// The error report of the unit layer; ends the run.
void report_error(std::string_view tag, std::int32_t code, std::span<const std::int32_t> parameters) {
    // The first record is the tag padded to 6 characters, an arrow, then the message padded to 66.
    write_text_record(common::pad_text(tag, 6) + " ---> " + common::pad_text(error_message(code), 66));
    if (!parameters.empty()) {
        std::string line = "Parameter:";
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            // Parameters are grouped ten per line at 8 characters each. For example, 12 parameters
            // give one line of 10 and one line of 2.
            if (i > 0 && i % 10 == 0) {
                lines.push_back(line);
                line.clear();
            }
            line += common::format_i(parameters[i], 8);
        }
        lines.push_back(line);
        write_message_line("#TX");
        for (const auto& l : lines) write_message_line(l);
    }
    // The units are closed before run_status(kRecordFileError), because that call ends the run.
    close_all_units();
    run_status(kRecordFileError);
}

bool valid_unit(std::int32_t unit) { return unit >= 1 && unit <= kUnits; }

// Returns -1 both for a unit outside 1..kUnits and for a unit that is not open.
std::int16_t open_slot(std::int32_t unit) { return valid_unit(unit) ? units()[static_cast<std::size_t>(unit)] : -1; }

void da_write_bytes(std::int32_t unit, std::int32_t record, std::int32_t value, std::span<const std::byte> bytes,
                    std::int64_t n, std::int32_t key) {
    static constexpr std::string_view tag = "H1125H";
    // `n` counts 4-byte words. The check 4 * n > kMaxDataEnd rejects records longer than the data
    // limit. n32 only clamps `n` for the parameter list shown in messages.
    const auto n32 = static_cast<std::int32_t>(std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
    const std::array<std::int32_t, 5> params = {unit, record, value, n32, key};
    if (!valid_unit(unit) || 4 * n > kMaxDataEnd) return report_error(tag, kBadParameters, params);
    const std::int16_t slot = open_slot(unit);
    if (slot < 0) return report_error(tag, kNotOpen, params);
    // da_position reports its own errors, such as a record beyond count + 1.
    da_position(unit, record);
    // k is read before the append, because pair_append advances the current record. For example,
    // record 3 positions on k = 2; the bytes become record 2, and the key is then written for
    // record 2.
    const std::int32_t k = pair_current(slot);
    if (k < 0) return report_error(tag, kWriteError, params);
    if (pair_append(slot, bytes) != static_cast<std::int32_t>(bytes.size()))
        return report_error(tag, kWriteError, params);
    if (pair_set_key(slot, k, key) != 0) return report_error(tag, kWriteError, params);
}

}  // namespace

void set_unit_name(std::size_t entry, std::int32_t unit, std::string_view name, std::int32_t length) {
    // An entry beyond the table is ignored without any message.
    if (entry >= kUnitNameEntries) return;
    unit_names()[entry] = UnitName{unit, std::string(name.substr(0, kUnitNameLength)), length};
}

void unit_file_name(std::int32_t unit, std::string& name, std::int32_t& length) {
    // The first entry with the same valid unit wins.
    for (const auto& entry : unit_names()) {
        if (entry.unit == unit && valid_unit(unit)) {
            name = entry.name;
            length = entry.length;
            return;
        }
    }
    // No entry was found, so the message shows the name and length that the caller passed in; a
    // length of 0 or less shows no name.
    write_message_line(
        " UNIT" + common::format_i(unit, 6) + " " +
        std::string(common::trim_right(name.substr(0, length > 0 ? static_cast<std::size_t>(length) : 0))));
    write_message_line(" GIBT ES NICHT");
    run_status(9998);
}

void da_open(std::int32_t unit, std::int32_t mode, std::int32_t value) {
    static constexpr std::string_view tag = "H1131";
    const std::array<std::int32_t, 3> params = {unit, mode, value};
    // Parameters are checked first; an already mapped unit is rejected before any file is touched.
    if (!valid_unit(unit) || mode < 0 || mode > 2) return report_error(tag, kBadParameters, params);
    if (open_slot(unit) >= 0) return report_error(tag, kAlreadyOpen, params);
    std::string name;
    std::int32_t length = 0;
    unit_file_name(unit, name, length);
    name = length > 0 ? name.substr(0, static_cast<std::size_t>(length)) : std::string("TAPE");
    const bool exists = pair_exists(name) == 1;
    if (mode == 0 && exists) return report_error(tag, kAlreadyExists, params);
    if (mode == 1 && !exists) return report_error(tag, kDoesNotExist, params);
    // A new pair is created open: its files are not opened a second time.
    if (const std::int16_t free = free_pair_slot(); !exists && free >= 0) {
        if (!create_open_pair(name, free)) return report_error(tag, kCannotCreate, params);
        units()[static_cast<std::size_t>(unit)] = free;
        return;
    }
    if (!exists && pair_create(name) != 0) return report_error(tag, kCannotCreate, params);
    // Checked again after pair_create, so an existing pair and a newly created one both pass the
    // same test before pair_open.
    if (pair_exists(name) != 1) return report_error(tag, kDoesNotExist, params);
    // Mode 2 of pair_open opens both files for reading and writing, whatever mode da_open was
    // given.
    const std::int16_t slot = pair_open(name, 2);
    if (slot < 0) return report_error(tag, kCannotOpen, params);
    units()[static_cast<std::size_t>(unit)] = slot;
}

void da_write(std::int32_t unit, std::int32_t record, std::int32_t value, std::span<const std::int32_t> words,
              std::int32_t key) {
    std::vector<std::byte> bytes(words.size() * 4);
    // Each word is stored as 4 little-endian bytes, so n equals words.size().
    for (std::size_t i = 0; i < words.size(); ++i) put_le32(bytes.data() + 4 * i, words[i]);
    da_write_bytes(unit, record, value, bytes, static_cast<std::int64_t>(words.size()), key);
}

void da_write_words(std::int32_t unit, std::int32_t record, std::int32_t value, std::span<const double> words,
                    std::int32_t key) {
    // 8-byte reals as they lie in memory (little-endian IEEE on every platform the program runs on).
    static_assert(sizeof(double) == 8);
    const auto bytes = std::as_bytes(words);
    // Each real counts as two words, so the 4 * n limit still measures bytes.
    da_write_bytes(unit, record, value, bytes, 2 * static_cast<std::int64_t>(words.size()), key);
}

std::int32_t da_next_record(std::int32_t unit) {
    static constexpr std::string_view tag = "H1134";
    const std::array<std::int32_t, 1> params = {unit};
    if (!valid_unit(unit)) {
        report_error(tag, kBadParameters, params);
        return -1;
    }
    const std::int16_t slot = open_slot(unit);
    if (slot < 0) {
        report_error(tag, kNotOpen, params);
        return -1;
    }
    const std::int32_t count = pair_count(slot);
    if (count < 0) {
        report_error(tag, kCountUnreadable, params);
        return -1;
    }
    // The number a new record would get: a pair with 5 records gives 6. On every failure the
    // routine reports the error and returns -1.
    return count + 1;
}

void da_position(std::int32_t unit, std::int32_t record) {
    static constexpr std::string_view tag = "H1135";
    const std::array<std::int32_t, 2> params = {unit, record};
    if (!valid_unit(unit)) return report_error(tag, kBadParameters, params);
    const std::int16_t slot = open_slot(unit);
    if (slot < 0) return report_error(tag, kNotOpen, params);
    const std::int32_t count = pair_count(slot);
    // Records are numbered from 1, and count + 1 positions past the last record so that a write
    // appends. For example, with count 4, record 5 calls pair_seek(slot, 4, 0), which must return
    // 4.
    if (record < 1 || record > count + 1) {
        write_text_record("Anzahl der Saetze:" + common::format_i(count, 8));
        return report_error(tag, kCannotPosition, params);
    }
    if (pair_seek(slot, record - 1, 0) != record - 1) return report_error(tag, kCannotPosition, params);
}

void da_close(std::int32_t unit, std::int32_t mode) {
    static constexpr std::string_view tag = "H1146";
    const std::array<std::int32_t, 2> params = {unit, mode};
    if (!valid_unit(unit) || mode < 0 || mode > 3) return report_error(tag, kBadParameters, params);
    const std::int16_t slot = open_slot(unit);
    if (slot < 0) return report_error(tag, kNotOpen, params);
    switch (mode) {
        case 0:
            // Mode 0 seeks to record 0 before truncating, which drops every record. Mode 3
            // truncates at the current record.
            if (pair_seek(slot, 0, 0) != 0) return report_error(tag, kCannotPosition, params);
            if (pair_truncate(slot) < 0) return report_error(tag, kCannotDelete, params);
            return;
        case 3:
            if (pair_truncate(slot) < 0) return report_error(tag, kCannotDelete, params);
            return;
        default: break;
    }
    std::string name;
    std::int32_t length = 0;
    if (mode == 2) {
        // The name is fetched before the close, because mode 2 deletes the pair by name
        // afterwards.
        unit_file_name(unit, name, length);
        name = length > 0 ? name.substr(0, static_cast<std::size_t>(length)) : std::string("TAPE");
    }
    // The unit is freed before pair_close, so a failing close leaves it unmapped, and
    // close_all_units in report_error does not close it a second time.
    units()[static_cast<std::size_t>(unit)] = -1;
    if (pair_close(slot) != 0) return report_error(tag, kCannotDelete, params);
    if (mode == 2 && pair_delete(name) != 0) return report_error(tag, kCannotDelete, params);
}

// Readers reach a unit's pair through this, and get -1 for an invalid or unopened unit.
std::int16_t unit_pair_slot(std::int32_t unit) { return open_slot(unit); }

}  // namespace calc::run::base
