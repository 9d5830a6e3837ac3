/*
 * Reads and writes the records and tables that the conversion and the analysis keep in the work
 * array. These are member records copied between the slot and their place, walks over keyed record
 * lists, packed texts, element records of 4-byte words, member-number lookups and node
 * coordinates. Element records and the member number table are found through the layouts the Pass
 * holds, so the pass set-up must fill those layouts first. A member or node that cannot be found
 * writes a numbered message and sets the run status. The overloads without a work array forward to
 * the run's work array.
 */
#include "calc/kernel/work_records.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "calc/kernel/member_record.h"
#include "calc/kernel/pass.h"
#include "calc/kernel/vector_helpers.h"
#include "calc/run/base/entry.h"

namespace calc::kernel {

using namespace calc::run::base;

namespace {

// Both ranges of islaen reals are checked against the array; equal indices return early instead of
// copying the record onto itself.
void copy_member(WorkArray& wa, std::int32_t to, std::int32_t from) {
    constexpr std::int32_t len = islaen;
    if (to == from) return;
    auto target = wa.reals(to, len);
    auto source = wa.reals(from, len);
    move_bytes(reinterpret_cast<std::byte*>(target.data()), reinterpret_cast<const std::byte*>(source.data()), 8 * len);
}

}  // namespace

// Record k lies islaen*k reals behind the slot at idx; with k = 0 nothing is copied.
void fetch_member_record(WorkArray& wa, std::int32_t idx, std::int32_t k) { copy_member(wa, idx, idx + islaen * k); }
void store_member_record(WorkArray& wa, std::int32_t idx, std::int32_t k) { copy_member(wa, idx + islaen * k, idx); }

void move_bytes(std::byte* to, const std::byte* from, std::int32_t n) {
    if (n > 0) std::memcpy(to, from, static_cast<std::size_t>(n));
}

void move_bytes_overlap(std::byte* to, const std::byte* from, std::int32_t n) {
    if (n > 0) std::memmove(to, from, static_cast<std::size_t>(n));
}

std::int32_t find_record_stride(WorkArray& wa, std::int32_t key, std::int32_t p, std::int32_t count, std::int32_t m) {
    for (std::int32_t i = 0; i < count; ++i) {
        // A record is its key word, its count n, one more word and n*m data words, so the next key
        // lies 3 + n*m further on: a record at 10 with n = 2 and m = 4 is followed by one at 21.
        if (wa.integer(p) == key) return p + 3;
        p += 3 + wa.integer(p + 1) * m;
    }
    return -1;
}

std::int32_t find_record(WorkArray& wa, std::int32_t key, std::int32_t r, std::int32_t t, std::int32_t count,
                         std::int32_t s, std::int32_t& word1, std::int32_t& word2) {
    for (std::int32_t i = 0; i < count; ++i) {
        // The key table and the record list advance in step, so table entry i describes the i-th
        // record of the list.
        const std::int32_t entry = t + i * s;
        if (wa.integer(entry) == key) {
            word1 = wa.integer(entry + 1);
            word2 = wa.integer(entry + 2);
            return r;
        }
        // Each record is its length word, one word and that many data words: a record at 50 with
        // length 6 is followed by one at 58.
        r += wa.integer(r) + 2;
    }
    word1 = -1;
    word2 = -1;
    return -1;
}

std::int32_t find_in_table(WorkArray& wa, std::int32_t value, std::int32_t start, std::int32_t count,
                           std::int32_t stride) {
    // The result is 1-based; a miss, and any count of 0 or less, gives -1.
    for (std::int32_t i = 1; i <= count; ++i) {
        if (wa.integer(start + (i - 1) * stride) == value) return i;
    }
    return -1;
}

void pack_text(WorkArray& wa, std::int32_t p, std::string& text, std::int32_t& n, std::int32_t flag) {
    if (flag == 0) {
        // Packing cuts the text to 20 characters and pads it with blanks, and trailing blanks are
        // not counted: "BEAM" stores length 4 in one word.
        std::string t = text.substr(0, 20);
        t.resize(20, ' ');
        std::int32_t used = 20;
        while (used > 0 && t[static_cast<std::size_t>(used) - 1] == ' ') --used;
        n = used;
        wa.integer(p) = used;
        // Five characters take two words, and the second word carries three padding blanks.
        const std::int32_t words = (used + 3) / 4;
        for (std::int32_t w = 0; w < words; ++w) std::memcpy(&wa.integer(p + 1 + w), t.data() + 4 * w, 4);
        return;
    }
    std::int32_t used = wa.integer(p);
    // The stored length is clamped to 0..20, so at most the five text words behind p are read.
    used = used < 0 ? 0 : (used > 20 ? 20 : used);
    n = used;
    // Whole words are copied into text, so it needs room for 20 characters.
    if (text.size() < 20) text.resize(20, ' ');
    const std::int32_t words = (used + 3) / 4;
    for (std::int32_t w = 0; w < words; ++w) std::memcpy(text.data() + 4 * w, &wa.integer(p + 1 + w), 4);
}

std::int32_t list_positions(WorkArray& wa, std::int32_t start, std::int32_t out, std::int32_t n) {
    if (n <= 0) return 0;
    const std::span<const std::int32_t> values = wa.integers(start, n);
    std::int32_t max = 0;
    for (std::int32_t v : values) max = v > max ? v : max;
    // One pass records the last position of every value, a second writes them in value order.
    std::vector<std::int32_t> last(static_cast<std::size_t>(max) + 1, -1);
    for (std::int32_t j = 0; j < n; ++j) {
        const std::int32_t v = values[static_cast<std::size_t>(j)];
        if (v >= 0) last[static_cast<std::size_t>(v)] = j;
    }
    std::int32_t written = 0;
    // For values 2, 0, 2 the last positions are last[0] = 1 and last[2] = 2, so 1 and 2 are
    // written and 2 is returned.
    for (const std::int32_t j : last)
        if (j >= 0) wa.integer(out + written++) = j;
    return written;
}

void move_element_record(Pass& pass, std::int32_t k, ElementValues& v, std::int32_t flag) {
    if (flag == 0) return;
    namespace w = element_word;
    const ElementRecordLayout& l = pass.element_records;
    // Record k starts at base + k*stride, and the span checks that all 17 words lie in the array.
    auto words = pass.wa.integers(l.base + k * l.stride, w::count);
    // The real words share the storage of the integer words and are read and written as 4-byte
    // floats.
    auto real_at = [&](std::size_t i) -> float& { return *reinterpret_cast<float*>(&words[i]); };
    if (flag < 0) {
        for (std::size_t i = 0; i < 3; ++i) words[w::integers + i] = v.integers[i];
        // A store narrows to float, so a later fetch returns the value rounded to single
        // precision.
        real_at(w::real1) = static_cast<float>(v.real1);
        for (std::size_t i = 0; i < 4; ++i) {
            real_at(w::group1 + i) = static_cast<float>(v.group1[i]);
            real_at(w::group2 + i) = static_cast<float>(v.group2[i]);
            real_at(w::group3 + i) = static_cast<float>(v.group3[i]);
        }
        real_at(w::real2) = static_cast<float>(v.real2);
        return;
    }
    for (std::size_t i = 0; i < 3; ++i) v.integers[i] = words[w::integers + i];
    v.real1 = real_at(w::real1);
    for (std::size_t i = 0; i < 4; ++i) {
        v.group1[i] = real_at(w::group1 + i);
        v.group2[i] = real_at(w::group2 + i);
        v.group3[i] = real_at(w::group3 + i);
    }
    v.real2 = real_at(w::real2);
}

ElementRecordView::ElementRecordView(Pass& pass, std::int32_t k) {
    const ElementRecordLayout& l = pass.element_records;
    // Only a pointer is kept, so each read sees the words as they are at that moment.
    words_ = pass.wa.integers(l.base + k * l.stride, element_word::count).data();
}

std::int32_t find_member(Pass& pass, std::int32_t number) {
    const MemberNumberTable& t = pass.member_numbers;
    WorkArray& wa = pass.wa;
    if (number > 0) {
        // The search from the back gives the highest position of a number that appears twice; the
        // absolute value lets entries stored with a sign match too.
        for (std::int32_t i = t.count; i >= 1; --i) {
            if (std::abs(wa.integer(t.start + i - 1)) == number) return i;
        }
    } else if (number < 0 && -number <= t.count) {
        // For number = -k, the index t.start - number - 1 is entry k, t.start + k - 1.
        return std::abs(wa.integer(t.start - number - 1));
    }
    // Unknown external number, 0, or an internal index outside the table. The number in a
    // field of its own: the converted model's numbers 10001... would run into the message number.
    NumberRecord(kMemberNumberUnknown).integer(number, 10).write();
    run_status(kMemberNumberUnknown);
    return 0;
}

MemberNumberIndex::MemberNumberIndex(Pass& pass) : pass_(pass) {
    const MemberNumberTable& t = pass.member_numbers;
    WorkArray& wa = pass.wa;
    position_.reserve(static_cast<std::size_t>(std::max(0, t.count)));
    for (std::int32_t i = 1; i <= t.count; ++i) {
        const std::int32_t number = std::abs(wa.integer(t.start + i - 1));
        // Later positions overwrite earlier ones, matching the back search of find_member.
        if (number > 0) position_[number] = i;  // a later position of the same number wins
    }
}

std::int32_t MemberNumberIndex::find(std::int32_t number) const {
    if (number > 0) {
        const auto found = position_.find(number);
        if (found != position_.end()) return found->second;
    }
    // Misses and numbers <= 0 go to find_member, which handles -k and reports unknown numbers.
    return find_member(pass_, number);
}

NodePair dxdydz(WorkArray& wa, std::int32_t list, std::int32_t xz, std::int32_t n, std::int32_t node_a,
                std::int32_t node_e) {
    // Each node is found at its last occurrence in the list, as a 0-based position j.
    const std::int32_t ja = calc::kernel::find_index_back(wa, list, 1, n, node_a);
    const std::int32_t je = calc::kernel::find_index_back(wa, list, 1, n, node_e);
    auto missing = [](std::int32_t node) {
        NumberRecord(9946).integer(node, 10).write();
        run_status(9946);
    };
    if (ja < 0) missing(node_a);
    if (je < 0) missing(node_e);
    NodePair p;
    // Coordinates are pairs of 4-byte reals, so list position j has x at xz + 2j and z right
    // behind it.
    p.xa = wa.real4(xz + 2 * ja);
    p.za = wa.real4(xz + 2 * ja + 1);
    p.xe = wa.real4(xz + 2 * je);
    p.ze = wa.real4(xz + 2 * je + 1);
    p.dx = p.xe - p.xa;
    p.dz = p.ze - p.za;
    return p;
}

std::int32_t find_record_stride(std::int32_t key, std::int32_t p, std::int32_t count, std::int32_t m) {
    return find_record_stride(work_array(), key, p, count, m);
}

std::int32_t find_record(std::int32_t key, std::int32_t r, std::int32_t t, std::int32_t count, std::int32_t s,
                         std::int32_t& word1, std::int32_t& word2) {
    return find_record(work_array(), key, r, t, count, s, word1, word2);
}

std::int32_t find_in_table(std::int32_t value, std::int32_t start, std::int32_t count, std::int32_t stride) {
    return find_in_table(work_array(), value, start, count, stride);
}

void pack_text(std::int32_t p, std::string& text, std::int32_t& n, std::int32_t flag) {
    pack_text(work_array(), p, text, n, flag);
}

NodePair dxdydz(std::int32_t list, std::int32_t xz, std::int32_t n, std::int32_t node_a, std::int32_t node_e) {
    return dxdydz(work_array(), list, xz, n, node_a, node_e);
}

// direction > 0 accepts descending pairs (b < a), and direction < 0 accepts ascending ones.
std::int32_t is_in_order(std::int32_t a, std::int32_t b, std::int32_t direction) {
    if (direction == 0) return 1;
    if (direction > 0) return b < a ? 1 : 0;
    return b > a ? 1 : 0;
}

}  // namespace calc::kernel
