#pragma once
// Searches of the profile table by name, and the reads of the analysis by name or number.
//
// The table is sorted by name in ascending byte order (a name that is a prefix of another
// sorts first). Both searches bisect over records 1 .. count, looking at the first, the last
// and the middle record of the current range in every step; a sorted table of 2364 records is
// searched in at most 11 steps, after which a name counts as not found.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/sections/profile_record.h"
#include "calc/sections/profile_table.h"

namespace calc::sections {

// profil_compare: 1 when the searched name a sorts before or equal to the record name b, 0
// when after. Letters a..z of a are taken in upper case, b as stored.
std::int32_t profil_compare(std::string_view a, std::string_view b);

// The values and tag a search delivers; all 0 (and the tag "ERR" for profil_bisect) when the
// name is not found.
struct ProfileFound {
    std::int32_t number = 0;  // record number, 0 when not found
    ProfileRecord record;
};

// profil_bisect: searches the name (ended at its first blank) over records 1 .. count of the
// open table; equality ignores the case of A..Z, order as profil_compare.
ProfileFound profil_bisect(std::string_view name, ProfileSource& table, std::int32_t count);

// search_profile: the conversion's search, on the first 15 characters of the blank-padded
// name, byte by byte and case-sensitive. The record count is the table's. A found record whose
// values no section can have (profile_values_usable) ends the run with 9935 and the name.
ProfileFound search_profile(std::string_view name, ProfileSource& table);

// read_profile_record: the first 15 characters of the name of record n.
std::string read_profile_record(ProfileSource& table, std::int32_t n);

// The section library's lookup with its cache of the last hit. The table is DATA + "\RADEDE".
class ProfileLookup {
public:
    // Ends `name` at its first blank (in the caller's text). Returns the record number, 0 when
    // not found (values 0, tag "ERR") or when DATA is not set or the table cannot be opened
    // (values and tag untouched). A repeated name is answered from the cache without opening
    // the file. With `run_table` (the run's copy of the same table) the search takes that copy
    // and opens no file.
    std::int32_t lookup(std::string& name, std::array<float, profile_slot_count>& values, std::array<char, 5>& tag,
                        ProfileSource* run_table = nullptr);
    // Number of times the table was opened (for tests of the cache).
    std::int32_t opens() const { return opens_; }

private:
    std::string name_;
    std::array<float, profile_slot_count> values_{};
    std::array<char, 5> tag_{};
    std::int32_t number_ = 0;
    std::int32_t opens_ = 0;
};

// profil_lookup with the cache of the run in progress (a new run reads the table again).
std::int32_t profil_lookup(std::string& name, std::array<float, profile_slot_count>& values, std::array<char, 5>& tag,
                           ProfileSource* run_table = nullptr);

// What read_profile_values found.
struct ProfileRead {
    std::int32_t number = 0;  // by name: the record number, negative for a turned profile
    char sign = '+';          // by number: '+' for a positive number, '-' for a negative one
    std::string name;         // the 15-character profile name (by number: the record's)
    ProfileRecord record;
};

// read_profile_values of the analysis: mode < 0 reads record |number|, mode >= 0 searches
// the first 15 characters of `name` (sign '-' gives the negative record number) in `table`.
// A profile that is not found ends the run with 9990 (9991 when its name is blank), naming the
// member. The plastic values of the member follow from the returned record.
ProfileRead read_profile_values(ProfileSource& table, char sign, std::string_view name, std::int32_t mode,
                                std::int32_t number, std::int32_t member);

}  // namespace calc::sections
