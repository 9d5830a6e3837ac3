#pragma once
// The profile table file: opened read-only, records read one at a time by number.
//
// The table has no header and no count; the number of records is the file size divided by
// the record size. A file whose size is not a whole number of records (truncated), or that
// holds no record at all, is refused when it is opened.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/sections/profile_record.h"

namespace calc::sections {

// What the searches need of a table: its record count and its records by number (1-based).
class ProfileSource {
public:
    virtual ~ProfileSource() = default;
    virtual std::int32_t count() const = 0;
    // The 16 name bytes of record n; nullopt when it cannot be read.
    virtual std::optional<std::array<char, 16>> name(std::int32_t n) = 0;
    // The whole record n; nullopt when it cannot be read.
    virtual std::optional<ProfileRecord> record(std::int32_t n) = 0;
};

enum class ProfileTableError { none, missing, unreadable, truncated, empty };

class ProfileTable : public ProfileSource {
public:
    // The table at `path` (a configured path: "\" separators allowed; found whatever the case
    // of its name). nullptr with the reason in `error` when it cannot be used.
    static std::unique_ptr<ProfileTable> open(std::string_view path, ProfileTableError& error);

    std::int32_t count() const override { return count_; }
    std::optional<std::array<char, 16>> name(std::int32_t n) override;
    std::optional<ProfileRecord> record(std::int32_t n) override;
    const std::filesystem::path& path() const { return path_; }

private:
    friend class ProfileTableImage;
    ProfileTable(std::filesystem::path path, std::ifstream file, std::int32_t count);
    bool read_at(std::int32_t n, std::size_t bytes, unsigned char* out);

    std::filesystem::path path_;
    std::ifstream file_;
    std::int32_t count_ = 0;
};

// A table read whole into memory: for readers that come back to it throughout a run.
class ProfileTableImage : public ProfileSource {
public:
    // Every record of `table`; nullptr when one of them cannot be read.
    static std::unique_ptr<ProfileTableImage> read(ProfileTable& table);

    std::int32_t count() const override { return static_cast<std::int32_t>(records_.size()); }
    std::optional<std::array<char, 16>> name(std::int32_t n) override;
    std::optional<ProfileRecord> record(std::int32_t n) override;

private:
    std::vector<ProfileRecordBytes> records_;
};

// Path of the table of the conversion and the analysis: RAZIZIV + "\DATA\RADEDE".
std::string installation_profile_table_path(std::string_view raziziv);
// Path of the table of the section library: DATA + "\RADEDE".
std::string library_profile_table_path(std::string_view data);

// True when the section library's table (DATA) is the file of the conversion's table (RAZIZIV),
// by the paths both form; a variable that is not set makes them differ.
bool library_table_is_installation_table(const char* data, const char* raziziv);

// True when every name of the table is usable and the names ascend strictly in byte order,
// as the bisection needs them (a table out of order would hide profiles or find others).
bool profile_names_sorted(ProfileSource& table);

// The table of the conversion from the environment variable RAZIZIV (the path is formed also
// when the variable is not set), read whole. A table that is missing ends the run with message
// 9930 and the path; a table that cannot be read, is not a whole number of records, or whose
// names are damaged or out of order, with message 9934 and the path.
std::unique_ptr<ProfileTableImage> read_installation_profile_table();

// The installation's table of one run: read whole (read_installation_profile_table, with its
// stops) at its first use and kept for the rest of the run, so that the conversion, the
// section extract and the model build of every pass share one read.
class RunProfileTable {
public:
    ProfileTableImage& image();

private:
    std::unique_ptr<ProfileTableImage> image_;
};
std::unique_ptr<ProfileTable> open_profile_table_or_stop(const std::string& path);
std::unique_ptr<ProfileTableImage> read_profile_table_or_stop(const std::string& path);

}  // namespace calc::sections
