#pragma once
// Shared access to the records and tables that the conversion and the analysis keep in the
// work array: member records copied into a working slot and back, keyed record lists,
// strided integer tables, packed texts, single-precision element records, the member number
// table and node coordinates. Indices are work-array indices (real indices for 8-byte items,
// integer indices for 4-byte items) of the work array handed in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "calc/run/base/entry.h"

namespace calc::kernel {
class Pass;
}

namespace calc::kernel {

// ---- Layouts set by the analysis pass set-up (held by the pass, pass.h) -------------------

// Element records: record K (0-based) at integer index base + K*stride.
struct ElementRecordLayout {
    std::int32_t base = 0;
    std::int32_t stride = 17;
};

// The member number table ISTNR: `count` (IAST) entries from integer index `start`.
struct MemberNumberTable {
    std::int32_t start = 0;
    std::int32_t count = 0;
};

// ---- Member records -----------------------------------------------------------------------

// Copies member record k (1-based; record k lies islaen*k items behind the slot) into the slot
// at real index idx, and back. Record 0 is the slot itself.
void fetch_member_record(run::base::WorkArray& wa, std::int32_t idx, std::int32_t k);
void store_member_record(run::base::WorkArray& wa, std::int32_t idx, std::int32_t k);

// Byte copies: forward without overlap, and overlap-safe.
void move_bytes(std::byte* to, const std::byte* from, std::int32_t n);
void move_bytes_overlap(std::byte* to, const std::byte* from, std::int32_t n);

// ---- Record lists and tables (integer view) -----------------------------------------------

// Records of key, count n, one word, n*m data words from index p: the index of the data of
// the first record with the key, or -1.
std::int32_t find_record_stride(run::base::WorkArray& wa, std::int32_t key, std::int32_t p, std::int32_t count,
                                std::int32_t m);

// A record list at r (length word n, one word, n data words) walked beside a key table at t
// with stride s (key and two words per entry): the list index of the record whose entry
// holds the key, and the entry's two words; -1 and -1, -1 when absent.
std::int32_t find_record(run::base::WorkArray& wa, std::int32_t key, std::int32_t r, std::int32_t t, std::int32_t count,
                         std::int32_t s, std::int32_t& word1, std::int32_t& word2);

// Position 1..count of the first entry (start + (i-1)*stride) equal to value, or -1.
std::int32_t find_in_table(run::base::WorkArray& wa, std::int32_t value, std::int32_t start, std::int32_t count,
                           std::int32_t stride);

// A text of 20 characters at index p: its used length, then the characters four per word.
// flag 0 packs `text` (n becomes its length without trailing blanks); flag != 0 unpacks
// into `text` (resized to 20 when shorter; characters behind the stored length unchanged)
// and sets n.
void pack_text(run::base::WorkArray& wa, std::int32_t p, std::string& text, std::int32_t& n, std::int32_t flag);

// Appends at out, out+1, ... for every value 0..max of the n integers at start, in ascending
// order, the 0-based position of its last occurrence; values that do not occur are skipped.
// Returns the number of positions written.
std::int32_t list_positions(run::base::WorkArray& wa, std::int32_t start, std::int32_t out, std::int32_t n);

// The same four on the run's work array, for the conversion, which fills it before the pass.
std::int32_t find_record_stride(std::int32_t key, std::int32_t p, std::int32_t count, std::int32_t m);
std::int32_t find_record(std::int32_t key, std::int32_t r, std::int32_t t, std::int32_t count, std::int32_t s,
                         std::int32_t& word1, std::int32_t& word2);
std::int32_t find_in_table(std::int32_t value, std::int32_t start, std::int32_t count, std::int32_t stride);
void pack_text(std::int32_t p, std::string& text, std::int32_t& n, std::int32_t flag);

// ---- Element records ----------------------------------------------------------------------

// Words of an element record: three integers, then 4-byte reals.
namespace element_word {
inline constexpr std::size_t integers = 0;
inline constexpr std::size_t real1 = 3;
inline constexpr std::size_t group1 = 4;
inline constexpr std::size_t group2 = 8;
inline constexpr std::size_t real2 = 12;
inline constexpr std::size_t group3 = 13;
inline constexpr std::size_t count = 17;
}  // namespace element_word

struct ElementValues {
    std::array<std::int32_t, 3> integers{};
    double real1 = 0;
    std::array<double, 4> group1{};
    std::array<double, 4> group2{};
    double real2 = 0;
    std::array<double, 4> group3{};
};

// flag < 0 stores `values` into element record k (rounded to single precision), flag > 0
// fetches it, flag 0 does nothing.
void move_element_record(Pass& pass, std::int32_t k, ElementValues& values, std::int32_t flag);

// Element record k read in place, without the copy into ElementValues: the same words as
// integers[i], group2[i] and group3[i] of a fetched record, each a 4-byte real widened as the
// fetch widens it. It reads the work array at every call, so a store between calls shows.
class ElementRecordView {
public:
    ElementRecordView(Pass& pass, std::int32_t k);
    std::int32_t integer(std::size_t i) const { return words_[i]; }
    double group2(std::size_t i) const { return real_at(element_word::group2 + i); }
    double group3(std::size_t i) const { return real_at(element_word::group3 + i); }

private:
    double real_at(std::size_t i) const {
        float f;
        std::memcpy(&f, words_ + i, sizeof f);
        return f;
    }
    const std::int32_t* words_;
};

// ---- Members and nodes --------------------------------------------------------------------

// number > 0: the internal index of the member with that external number (the highest
// position when it appears twice); number = -k: the external number of internal member k.
// An unknown number stops the run with error 9945, the number in a field of its own.
inline constexpr std::int32_t kMemberNumberUnknown = 9945;
std::int32_t find_member(Pass& pass, std::int32_t number);

// find_member for external numbers by a table of the member number table as it stands when the
// index is made: for the loops that look up a number per record while the table stays as it is
// (a search per record grows with records x members). A number the table does not hold, and
// every number <= 0, goes to find_member, with its message and run status.
class MemberNumberIndex {
public:
    explicit MemberNumberIndex(Pass& pass);
    std::int32_t find(std::int32_t number) const;

private:
    Pass& pass_;
    std::unordered_map<std::int32_t, std::int32_t> position_;  // |number| -> highest position
};

// Coordinates of nodes a and e (found by their last occurrence in the n node numbers at
// `list`; x at xz + 2j, z at xz + 2j + 1 for list position j, 4-byte reals) and the
// projections dx = xe - xa, dz = ze - za. A node that is not in the list stops the run with
// error 9946.
struct NodePair {
    float dx = 0, dz = 0, xa = 0, za = 0, xe = 0, ze = 0;
};
NodePair dxdydz(run::base::WorkArray& wa, std::int32_t list, std::int32_t xz, std::int32_t n, std::int32_t node_a,
                std::int32_t node_e);
// The same on the run's work array, for the conversion.
NodePair dxdydz(std::int32_t list, std::int32_t xz, std::int32_t n, std::int32_t node_a, std::int32_t node_e);

// direction 0: 1; direction > 0: 1 when b < a; direction < 0: 1 when b > a; otherwise 0.
std::int32_t is_in_order(std::int32_t a, std::int32_t b, std::int32_t direction);

}  // namespace calc::kernel
