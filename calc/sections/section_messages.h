#pragma once
// The fatal messages of the section routines: each writes its record to the message file and
// ends the run through the run status.

#include <cstdint>
#include <string_view>

namespace calc::sections {

inline constexpr std::int32_t msg_profile_table_missing = 9930;
inline constexpr std::int32_t msg_profile_table_damaged = 9934;
inline constexpr std::int32_t msg_profile_values_damaged = 9935;
inline constexpr std::int32_t msg_profile_not_found = 9990;
inline constexpr std::int32_t msg_profile_without_name = 9991;

// 9930: the table at `path` does not exist.
[[noreturn]] void stop_profile_table_missing(std::string_view path);
// 9934: the table at `path` cannot be read, its size is not a whole number of records, or a
// name is damaged or out of the order the searches rely on.
[[noreturn]] void stop_profile_table_damaged(std::string_view path);
// 9935 with the 15-character name: the record of the profile holds values no section has.
[[noreturn]] void stop_profile_values_damaged(std::string_view name15);
// 9990 with the 15-character name, or 9991 when its first four characters are blank.
[[noreturn]] void stop_profile_not_found(std::string_view name15, std::int32_t member);

}  // namespace calc::sections
