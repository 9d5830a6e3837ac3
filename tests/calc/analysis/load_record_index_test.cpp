/*
 * Tests an index over a list of (element, load case) entries that gives an element's zero-based
 * positions in the list, either all of them or those of one or several load cases, always in list
 * order. Elements outside 1 to the count given at construction have no positions. A default-built
 * index answers empty for every element. built_from tells whether the index still matches a given
 * list and count.
 */
#include "calc/analysis/load_record_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

using calc::analysis::LoadRecordIndex;

namespace {

using Numbers = std::vector<std::int32_t>;

// Copies a span into a vector, so EXPECT_EQ can compare it and print it.
Numbers numbers_of(std::span<const std::int32_t> s) { return {s.begin(), s.end()}; }

// Element 2 carries loads of the cases 98, 1, 3, 1 and 98 between the records of elements 1
// and 3, as a model lists the records of its load cases one case after the other but not in
// order; a record of element 0 and one of element 9 belong to no element of three.
const std::vector<LoadRecordIndex::Entry> kIndexList{
    {1, 1}, {2, 98}, {2, 1}, {3, 1}, {0, 1}, {2, 3}, {1, 3}, {2, 1}, {9, 1}, {2, 98}, {3, 98},
};

}  // namespace

TEST(LoadRecordIndex, AnElementSeesItsOwnRecordsPerLoadCaseInListOrder) {
    const LoadRecordIndex index(kIndexList, 3);
    // Element 2 stands at positions 1, 2, 5, 7 and 9 of kIndexList; load case 1 alone gives 2 and
    // 7.
    EXPECT_EQ(numbers_of(index.records(2)), (Numbers{1, 2, 5, 7, 9}));
    EXPECT_EQ(numbers_of(index.records(2, 1)), (Numbers{2, 7}));
    EXPECT_EQ(numbers_of(index.records(2, 3)), (Numbers{5}));
    EXPECT_EQ(numbers_of(index.records(2, 98)), (Numbers{1, 9}));
    // A load case without an entry for the element gives an empty span, whether it lies inside the
    // cases used (2) or beyond them (99).
    EXPECT_TRUE(index.records(2, 2).empty());
    EXPECT_TRUE(index.records(2, 99).empty());
    EXPECT_EQ(numbers_of(index.records(1)), (Numbers{0, 6}));
    EXPECT_EQ(numbers_of(index.records(3, 98)), (Numbers{10}));
}

TEST(LoadRecordIndex, SeveralLoadCasesMergeBackIntoListOrder) {
    const LoadRecordIndex index(kIndexList, 3);
    struct Case {
        Numbers load_cases;
        Numbers records;
    };
    // Load cases {1, 98} merge 2, 7 and 1, 9 into 1, 2, 7, 9; unknown load cases, or none at all,
    // give nothing.
    const Case cases[] = {
        {{1, 98}, {1, 2, 7, 9}}, {{1, 3, 98}, {1, 2, 5, 7, 9}}, {{3}, {5}}, {{2, 4, 100}, {}}, {{}, {}},
    };
    // out starts holding 42, so each call must leave only its own positions in it.
    std::vector<std::int32_t> out{42};
    for (const Case& c : cases) {
        index.records(2, c.load_cases, out);
        EXPECT_EQ(out, c.records) << c.load_cases.size() << " load cases";
    }
}

TEST(LoadRecordIndex, RecordsOutsideTheElementsBelongToNone) {
    const LoadRecordIndex index(kIndexList, 3);
    // Elements 0 and 9 have entries but lie outside 1..3; elements 4 and -1 have none.
    for (const std::int32_t element : {0, 4, 9, -1}) {
        EXPECT_TRUE(index.records(element).empty()) << element;
        EXPECT_TRUE(index.records(element, 1).empty()) << element;
    }
    const LoadRecordIndex none;
    EXPECT_TRUE(none.records(1).empty());
    EXPECT_FALSE(none.built_from({}, 0));
}

TEST(LoadRecordIndex, KnowsTheListItWasBuiltFrom) {
    const LoadRecordIndex index(kIndexList, 3);
    EXPECT_TRUE(index.built_from(kIndexList, 3));
    // built_from checks the count, each entry's load case and the list length.
    EXPECT_FALSE(index.built_from(kIndexList, 4));
    std::vector<LoadRecordIndex::Entry> moved = kIndexList;
    moved[5].load_case = 4;
    EXPECT_FALSE(index.built_from(moved, 3));
    moved = kIndexList;
    moved.pop_back();
    EXPECT_FALSE(index.built_from(moved, 3));
}
