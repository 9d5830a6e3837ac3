/*
 * Finds profile records by name in a ProfileSource with one shared bisection, in two variants.
 * profil_bisect serves the section library: the name ends at its first blank or NUL, equality
 * ignores case and order follows profil_compare. search_profile serves the conversion, comparing
 * 15 blank-padded characters byte by byte. ProfileLookup wraps profil_bisect with a one-entry
 * cache of the last hit and opens the DATA table itself unless the run's copy is passed;
 * profil_lookup takes that cache from the run in progress. read_profile_values serves the analysis
 * by record number or by name and stops the run on a miss or on damaged values.
 */
#include "calc/sections/profile_search.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "calc/run/base/entry.h"
#include "calc/sections/section_messages.h"

namespace calc::sections {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view up_to_blank(std::string_view text) {
    // The two-character view holds a blank and a NUL, so a name ends at whichever comes first;
    // built from a plain literal the view would stop at the NUL, and only blanks would end a name.
    const auto end = text.find_first_of(std::string_view(" \0", 2));
    return end == std::string_view::npos ? text : text.substr(0, end);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

std::string padded15(std::string_view text) {
    std::string out(text.substr(0, 15));
    out.resize(15, ' ');
    return out;
}

// Steps of the bisection: 11 cover every sorted table of up to 4^10 records (each step keeps
// about a quarter of the range); bigger tables get one step more per factor of 4.
int step_limit(std::int32_t count) {
    int limit = 11;
    for (std::int64_t covered = std::int64_t{1} << 20; covered < count; covered *= 4) ++limit;
    return limit;
}

// The bisection common to both searches. `key` gives the comparable name of a record,
// nullopt when it cannot be read; `equal` and `before_or_equal` compare the searched name with
// such a key.
std::int32_t bisect(std::int32_t count, const std::function<std::optional<std::string>(std::int32_t)>& key,
                    const std::function<bool(const std::string&)>& equal,
                    const std::function<bool(const std::string&)>& before_or_equal) {
    // A count below 1 is a miss; lo and hi start at the first and last record and stay inclusive
    // bounds, so both are looked at again in the next step.
    if (count < 1) return 0;
    std::int32_t lo = 1, hi = count;
    const int limit = step_limit(count);
    for (int steps = 1;; ++steps) {
        const std::int32_t mid = (lo + hi) / 2;
        const auto name_lo = key(lo), name_hi = key(hi), name_mid = key(mid);
        // All three records are read in every step, and any one that cannot be read ends the whole
        // search with 0.
        if (!name_lo || !name_hi || !name_mid) return 0;
        if (equal(*name_lo)) return lo;
        if (equal(*name_mid)) return mid;
        if (equal(*name_hi)) return hi;
        // The equality checks come before the limit, so the last allowed step still finds a name
        // sitting at lo, mid or hi.
        if (steps >= limit) return 0;
        // The quarter point q picks one of four sub-ranges. Example: count 10, name at record 7:
        // step 1 has lo 1, mid 5, hi 10; the name sorts after record 5, q = 7 and the name is
        // before or equal to record 7, so lo 5, hi 7; step 2 has mid 6 and finds the name at hi.
        if (before_or_equal(*name_mid)) {
            const std::int32_t q = (lo + mid) / 2;
            const auto name_q = key(q);
            if (!name_q) return 0;
            if (before_or_equal(*name_q)) {
                hi = q;
            } else {
                lo = q;
                hi = mid;
            }
        } else {
            const std::int32_t q = (mid + hi) / 2;
            const auto name_q = key(q);
            if (!name_q) return 0;
            if (before_or_equal(*name_q)) {
                lo = mid;
                hi = q;
            } else {
                lo = q;
            }
        }
    }
}

std::optional<std::string> name_to_blank(ProfileSource& table, std::int32_t n) {
    const auto name = table.name(n);
    if (!name) return std::nullopt;
    return std::string(up_to_blank(std::string_view(name->data(), name->size())));
}

std::optional<std::string> name15(ProfileSource& table, std::int32_t n) {
    const auto name = table.name(n);
    if (!name) return std::nullopt;
    return std::string(name->data(), 15);
}

ProfileFound not_found_with_error_tag() {
    ProfileFound found;
    found.record.tag = {'E', 'R', 'R', '\0'};
    return found;
}

}  // namespace

// Only a is upper-cased, so a lower-case byte stored in b compares as that byte. Example: a "heb",
// b "HEB100": equal over three characters and a ends first, result 1; a "HEB100", b "HEB": b ends
// first, result 0.
std::int32_t profil_compare(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    for (; i < a.size() && i < b.size(); ++i) {
        const auto ca = static_cast<unsigned char>(upper(a[i]));
        const auto cb = static_cast<unsigned char>(b[i]);
        // The first differing byte decides, compared as unsigned.
        if (ca != cb) return ca < cb ? 1 : 0;
    }
    if (i == b.size() && i < a.size()) return 0;
    return 1;
}

ProfileFound profil_bisect(std::string_view name, ProfileSource& table, std::int32_t count) {
    // The record names are cut the same way by name_to_blank, so both sides of each comparison end
    // at their first blank or NUL.
    const std::string searched(up_to_blank(name));
    // The count is clamped to the table's own, so a larger count cannot ask for records past its
    // end.
    const std::int32_t n = bisect(
        std::min(count, table.count()), [&](std::int32_t k) { return name_to_blank(table, k); },
        [&](const std::string& b) { return equal_ignoring_case(searched, b); },
        [&](const std::string& b) { return profil_compare(searched, b) == 1; });
    // A miss and an unreadable found record both give number 0 and the tag "ERR".
    if (n == 0) return not_found_with_error_tag();
    const auto record = table.record(n);
    if (!record) return not_found_with_error_tag();
    return ProfileFound{n, *record};
}

ProfileFound search_profile(std::string_view name, ProfileSource& table) {
    // Record names are compared on their first 15 bytes (name15), so the searched name is cut or
    // blank-padded to the same 15; == and <= on std::string compare byte by byte, case-sensitive.
    const std::string searched = padded15(name);
    const std::int32_t n = bisect(
        table.count(), [&](std::int32_t k) { return name15(table, k); },
        [&](const std::string& b) { return searched == b; }, [&](const std::string& b) { return searched <= b; });
    // A miss here returns a default record without the "ERR" tag of profil_bisect.
    if (n == 0) return {};
    const auto record = table.record(n);
    if (!record) return {};
    // The conversion and the analysis compute with these values: a damaged record must not
    // pass as a section.
    if (!profile_values_usable(*record)) stop_profile_values_damaged(searched);
    return ProfileFound{n, *record};
}

std::string read_profile_record(ProfileSource& table, std::int32_t n) {
    // An unreadable record gives 15 blanks.
    return name15(table, n).value_or(std::string(15, ' '));
}

std::int32_t ProfileLookup::lookup(std::string& name, std::array<float, profile_slot_count>& values,
                                   std::array<char, 5>& tag, ProfileSource* run_table) {
    // The name is trimmed in the caller's string before the cache check. Before any hit the cache
    // holds an empty name with number 0, so an empty name returns 0 without a search.
    name.resize(up_to_blank(name).size());
    if (name == name_) {
        values = values_;
        tag = tag_;
        return number_;
    }
    // A table opened here is closed when lookup returns, so every call without run_table that
    // misses the cache opens the file again.
    std::unique_ptr<ProfileTable> file;
    ProfileSource* table = run_table;
    if (table == nullptr) {
        const char* data = std::getenv("DATA");
        if (data == nullptr) return 0;
        const std::string path = library_profile_table_path(data);
        // A path longer than 259 characters returns 0 before any open.
        if (path.size() > 259) return 0;
        ProfileTableError error = ProfileTableError::none;
        file = ProfileTable::open(path, error);
        // Counted for every attempt to open, also one that fails.
        ++opens_;
        if (!file) return 0;
        table = file.get();
    }
    const ProfileFound found = profil_bisect(name, *table, table->count());
    // Values and tag are written on a miss too; tag[4] is set to NUL after the four copied tag
    // bytes.
    values = found.record.values;
    std::copy(found.record.tag.begin(), found.record.tag.end(), tag.begin());
    tag[4] = '\0';
    // Only hits are cached, so a miss keeps the previous hit's entry.
    if (found.number > 0) {
        name_ = name.substr(0, 16);
        values_ = values;
        tag_ = tag;
        number_ = found.number;
    }
    return found.number;
}

std::int32_t profil_lookup(std::string& name, std::array<float, profile_slot_count>& values, std::array<char, 5>& tag,
                           ProfileSource* run_table) {
    // The cache belongs to the run in progress, so it lasts across calls within one run.
    ProfileLookup& cache = run::base::run_in_progress().kept<ProfileLookup>(run::base::Run::Kept::profile_lookup);
    return cache.lookup(name, values, tag, run_table);
}

ProfileRead read_profile_values(ProfileSource& source, char sign, std::string_view name, std::int32_t mode,
                                std::int32_t number, std::int32_t member) {
    ProfileRead read;
    read.name = padded15(name);
    read.sign = sign;
    ProfileSource* table = &source;
    std::int32_t found = 0;
    // By number, the sign of number sets read.sign and its magnitude picks the record; number 0
    // counts as not found.
    if (mode < 0) {
        read.sign = number >= 0 ? '+' : '-';
        const std::int32_t n = number < 0 ? -number : number;
        if (n != 0) {
            if (const auto record = table->record(n)) {
                // This branch does not go through search_profile, so it makes the same
                // damaged-values check itself.
                if (!profile_values_usable(*record)) stop_profile_values_damaged(std::string(record->name.data(), 15));
                found = n;
                read.record = *record;
                read.name = std::string(record->name.data(), 15);
            }
        }
    } else {
        const ProfileFound hit = search_profile(read.name, *table);
        found = hit.number;
        read.record = hit.record;
    }
    // The stop names the caller's padded name, also when reading by number.
    if (found == 0) stop_profile_not_found(padded15(name), member);
    // Example: mode 0, sign '-', record 42 gives -42; mode -1 with number -42 keeps -42 as given,
    // with sign '-'.
    read.number = mode >= 0 && sign == '-' ? -found : found;
    if (mode < 0) read.number = number;
    return read;
}

}  // namespace calc::sections
