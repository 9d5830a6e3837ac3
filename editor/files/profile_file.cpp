/*
 * Looks a profile up by name in a binary table of fixed-size records. Records are read one after
 * another until one's first 16 bytes match the name with spaces dropped and case ignored. The
 * matching record is then decoded through common::decode_profile_record.
 */
#include "editor/files/profile_file.h"

#include <fstream>

#include "common/entry.h"
#include "editor/model/entry.h"

namespace editor::files {

using namespace model;

namespace {

constexpr std::size_t kNameLength = 16;

// A name as a person may type it: "HEB 200" and "heb200" name the profile HEB200.
std::string without_blanks(std::string_view name) {
    std::string out;
    // Only ' ' is dropped, so tabs and other characters stay.
    for (char c : name)
        if (c != ' ') out += c;
    return out;
}

bool same_name(std::string_view a, std::string_view b) {
    return common::equal_nocase(without_blanks(a), without_blanks(b));
}

ProfileFileRecord decode(const common::ProfileRecordBytes& bytes) {
    const common::ProfileRecord record = common::decode_profile_record(bytes);
    ProfileFileRecord r;
    r.name.assign(record.name.data(), record.name.size());
    r.values = record.values;
    r.family = record.family();
    return r;
}

}  // namespace

std::optional<ProfileFileRecord> find_profile_record(const std::filesystem::path& table, std::string_view name) {
    std::ifstream in(common::resolve_for_reading(table), std::ios::binary);
    // A blank name gives nullopt before any record is read.
    if (!in || trimmed(name).empty()) return std::nullopt;
    common::ProfileRecordBytes bytes{};
    // A last record shorter than kProfileRecordSize fails the read and ends the search.
    while (in.read(reinterpret_cast<char*>(bytes.data()), kProfileRecordSize)) {
        const std::string_view record_name(reinterpret_cast<const char*>(bytes.data()), kNameLength);
        if (same_name(record_name, name)) return decode(bytes);
    }
    return std::nullopt;
}

}  // namespace editor::files
