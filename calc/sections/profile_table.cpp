/*
 * Opens the profile table file, checks that its size is a whole, non-zero number of fixed-size
 * records, and reads records by 1-based number. Records come either straight from the file
 * (ProfileTable) or from a copy read whole into memory (ProfileTableImage). The image is filled
 * through ProfileTable's private read_at and must pass profile_names_sorted before it is handed to
 * the bisecting searches. The path helpers form the installation and library paths from their
 * variables, and the _or_stop functions turn each refusal into a stop of the run; RunProfileTable
 * reads the installation table once and returns that image afterwards.
 */
#include "calc/sections/profile_table.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "calc/sections/section_messages.h"
#include "common/entry.h"

namespace calc::sections {

std::unique_ptr<ProfileTable> ProfileTable::open(std::string_view path, ProfileTableError& error) {
    // The configured path is made native and the file found whatever the case of its name; nothing
    // found or a non-regular file (such as a directory) counts as missing.
    const auto found = common::find_existing_nocase(common::native_path(path));
    std::error_code ec;
    if (!found || !std::filesystem::is_regular_file(*found, ec)) {
        error = ProfileTableError::missing;
        return nullptr;
    }
    // The error code of file_size is checked together with the stream below, so a size that cannot
    // be read reports unreadable.
    const auto size = std::filesystem::file_size(*found, ec);
    std::ifstream file(*found, std::ios::binary);
    if (ec || !file) {
        error = ProfileTableError::unreadable;
        return nullptr;
    }
    // Zero bytes is checked first, because 0 is a whole number of records and would otherwise pass
    // with count 0.
    if (size == 0) {
        error = ProfileTableError::empty;
        return nullptr;
    }
    // Example: with record size R, a file of 3R + 5 bytes is truncated and one of 3R gives count
    // 3; the INT32_MAX bound keeps the count within int32.
    if (size % profile_record_size != 0 || size / profile_record_size > INT32_MAX) {
        error = ProfileTableError::truncated;
        return nullptr;
    }
    error = ProfileTableError::none;
    return std::unique_ptr<ProfileTable>(
        new ProfileTable(*found, std::move(file), static_cast<std::int32_t>(size / profile_record_size)));
}

ProfileTable::ProfileTable(std::filesystem::path path, std::ifstream file, std::int32_t count)
    : path_(std::move(path)), file_(std::move(file)), count_(count) {}

bool ProfileTable::read_at(std::int32_t n, std::size_t bytes, unsigned char* out) {
    if (n < 1 || n > count_) return false;
    // Resets the failbit or eofbit left by an earlier short read, which would otherwise make this
    // seek and read fail.
    file_.clear();
    // Record n starts at (n - 1) times the record size, record 3 at 2R; the product is formed in
    // streamoff so high record numbers do not overflow int.
    file_.seekg(static_cast<std::streamoff>(n - 1) * static_cast<std::streamoff>(profile_record_size));
    file_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(bytes));
    // A short read at the end of the file gives false.
    return file_.gcount() == static_cast<std::streamsize>(bytes);
}

std::optional<std::array<char, 16>> ProfileTable::name(std::int32_t n) {
    std::array<char, 16> name;
    // The name is the first 16 bytes of the record.
    if (!read_at(n, name.size(), reinterpret_cast<unsigned char*>(name.data()))) return std::nullopt;
    return name;
}

std::optional<ProfileRecord> ProfileTable::record(std::int32_t n) {
    ProfileRecordBytes bytes;
    if (!read_at(n, bytes.size(), bytes.data())) return std::nullopt;
    return decode_profile_record(bytes);
}

std::unique_ptr<ProfileTableImage> ProfileTableImage::read(ProfileTable& table) {
    auto image = std::make_unique<ProfileTableImage>();
    // All slots are sized first and filled in order; one unreadable record drops the whole image.
    image->records_.resize(static_cast<std::size_t>(table.count()));
    for (std::int32_t n = 1; n <= table.count(); ++n) {
        if (!table.read_at(n, profile_record_size, image->records_[static_cast<std::size_t>(n - 1)].data()))
            return nullptr;
    }
    return image;
}

std::optional<std::array<char, 16>> ProfileTableImage::name(std::int32_t n) {
    if (n < 1 || n > count()) return std::nullopt;
    std::array<char, 16> name;
    const ProfileRecordBytes& bytes = records_[static_cast<std::size_t>(n - 1)];
    // The same 16 bytes that ProfileTable::name reads from the file.
    std::copy(bytes.begin(), bytes.begin() + 16, name.begin());
    return name;
}

std::optional<ProfileRecord> ProfileTableImage::record(std::int32_t n) {
    if (n < 1 || n > count()) return std::nullopt;
    return decode_profile_record(records_[static_cast<std::size_t>(n - 1)]);
}

std::string installation_profile_table_path(std::string_view raziziv) {
    return std::string(raziziv) + "\\DATA\\RADEDE";
}

std::string library_profile_table_path(std::string_view data) { return std::string(data) + "\\RADEDE"; }

std::unique_ptr<ProfileTable> open_profile_table_or_stop(const std::string& path) {
    ProfileTableError error = ProfileTableError::none;
    auto table = ProfileTable::open(path, error);
    // A missing file stops with its own message; every other refused open falls to the
    // damaged-table stop.
    if (error == ProfileTableError::missing) stop_profile_table_missing(path);
    if (!table) stop_profile_table_damaged(path);
    return table;
}

bool library_table_is_installation_table(const char* data, const char* raziziv) {
    if (data == nullptr || raziziv == nullptr) return false;
    std::string library = library_profile_table_path(data);
    std::string installation = installation_profile_table_path(raziziv);
    // Separators are unified before the textual comparison; names that differ in case or spelling
    // still count as different files.
    std::replace(library.begin(), library.end(), '\\', '/');
    std::replace(installation.begin(), installation.end(), '\\', '/');
    return library == installation;
}

bool profile_names_sorted(ProfileSource& table) {
    std::optional<std::array<char, 16>> previous;
    for (std::int32_t n = 1; n <= table.count(); ++n) {
        const auto name = table.name(n);
        // Every name must be readable and usable, and the comparison over all 16 bytes as unsigned
        // is strict, so two identical names or a descending pair make the table unsorted.
        if (!name || !profile_name_usable(*name)) return false;
        if (previous && !std::lexicographical_compare(
                            previous->begin(), previous->end(), name->begin(), name->end(), [](char a, char b) {
                                return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
                            }))
            return false;
        previous = name;
    }
    return true;
}

std::unique_ptr<ProfileTableImage> read_profile_table_or_stop(const std::string& path) {
    std::unique_ptr<ProfileTable> table = open_profile_table_or_stop(path);
    std::unique_ptr<ProfileTableImage> image = ProfileTableImage::read(*table);
    // Only an image read whole and in order is returned, as the bisection needs.
    if (!image || !profile_names_sorted(*image)) stop_profile_table_damaged(path);
    return image;
}

std::unique_ptr<ProfileTableImage> read_installation_profile_table() {
    const char* root = std::getenv("RAZIZIV");
    // An unset RAZIZIV gives the path "\DATA\RADEDE".
    return read_profile_table_or_stop(installation_profile_table_path(root ? root : ""));
}

ProfileTableImage& RunProfileTable::image() {
    // The file is read at the first call only; later calls return the same image.
    if (!image_) image_ = read_installation_profile_table();
    return *image_;
}

}  // namespace calc::sections
