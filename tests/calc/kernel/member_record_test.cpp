/*
 * Checks the fixed layout of a member record: its total word count, the offset at which each
 * integer and real area starts, that the highest words addressed in several areas stay inside
 * them, and that a record survives saving into and loading from a span of work-array words. The
 * word accessor counts from 1, so word k of an area lands at element k − 1 of it.
 */
#include "calc/kernel/member_record.h"

#include <gtest/gtest.h>

#include <vector>

namespace calc::kernel {

namespace {

TEST(MemberRecordLayout, RecordFitsTheSixteenBitByteCount) {
    EXPECT_EQ(islaen, 1494);
    // At 8 bytes per word the record takes 1494 × 8 = 11952 bytes, below the 65535 that a 16-bit
    // byte count can hold.
    EXPECT_LE(islaen * 8, 65535);
}

TEST(MemberRecordLayout, AreasFollowEachOtherWithoutGaps) {
    // Integer areas in 4-byte words from the record start, then the real areas in 8-byte words.
    EXPECT_EQ(offset_INDA, 0);
    EXPECT_EQ(offset_indn, 30);
    EXPECT_EQ(offset_LM, 50);
    EXPECT_EQ(offset_LREC, 56);
    // The integer areas end at 4-byte word 56 + lrec_capacity; halving turns that count into
    // 8-byte words, where the real areas begin.
    EXPECT_EQ(offset_end_nodes, (56 + lrec_capacity) / 2);
    EXPECT_EQ(offset_DLTW, offset_end_nodes + 8);
    EXPECT_EQ(offset_IND3, offset_DLTW + 8);
    EXPECT_EQ(offset_IND4, offset_IND3 + 10);
    EXPECT_EQ(offset_IND5, offset_IND4 + 34);
    EXPECT_EQ(offset_INDZ, offset_IND5 + 43);
    EXPECT_EQ(offset_INZG, offset_INDZ + 6);
    EXPECT_EQ(offset_INVG, offset_INZG + 6);
    EXPECT_EQ(offset_INDF, offset_INVG + 6);
    EXPECT_EQ(offset_INDB, offset_INDF + 10);
    EXPECT_EQ(offset_INDG, offset_INDB + 6);
    EXPECT_EQ(offset_min_max, offset_INDG + 19);
    EXPECT_EQ(offset_PKTW, offset_min_max + 30);
    EXPECT_EQ(offset_PKTP, offset_PKTW + np);
    EXPECT_EQ(offset_PKTM, offset_PKTP + np);
    EXPECT_EQ(offset_PKTQ, offset_PKTM + np);
    EXPECT_EQ(offset_PKTN, offset_PKTQ + np);
    EXPECT_EQ(offset_FUND, offset_PKTN + np);
    EXPECT_EQ(offset_evxx, offset_FUND + 2 * np);
    EXPECT_EQ(offset_evri, offset_evxx + 16 * np);
    EXPECT_EQ(offset_evqs, offset_evri + 4 * np);
    EXPECT_EQ(offset_iag, offset_evqs + 5 * np);
    EXPECT_EQ(offset_asxx, offset_iag + 8 * np);
}

TEST(MemberRecordLayout, HighestAddressedDesignWordsLieInsideTheirAreas) {
    MemberRecord r{};
    // Strain pair and first-iteration reinforcement of the cracked-state step, point 12.
    word(r.evxx, 14 * np + 24) = 1.0;
    word(r.iag, 7 * np + 12) = 2.0;
    word(r.asxx, 24 * np) = 3.0;
    word(r.FUND, np + 12) = 4.0;
    EXPECT_EQ(r.evxx.size(), 256u);
    // Word 7 * np + 12 of iag is element 7 * np + 11, which shows the accessor is 1-based.
    EXPECT_EQ(r.iag[7 * np + 11], 2.0);
    EXPECT_EQ(r.asxx[24 * np - 1], 3.0);
    EXPECT_EQ(r.evri[0], 0.0);  // the evxx word above did not spill into evri
}

TEST(MemberRecordLayout, RecordRoundTripsThroughWorkArrayWords) {
    MemberRecord r{};
    word(r.INDA, 2) = 5;
    set_real_word(r.indn, 7, 1.1f);
    word(r.LM, 6) = 42;
    word(r.IND4, 3) = 1.25e-4;
    word(r.asxx, 512) = -7.5;
    std::vector<double> words(static_cast<std::size_t>(islaen) * 2, 0.0);
    std::span<double> record1(words.data() + islaen, static_cast<std::size_t>(islaen));
    save_member_record(r, record1);
    // IND4 word 3 sits two places past offset_IND4, and record1 begins islaen words into the
    // vector, so the save writes into the caller's words.
    EXPECT_EQ(words[static_cast<std::size_t>(islaen + offset_IND4 + 2)], 1.25e-4);
    MemberRecord back{};
    load_member_record(record1, back);
    EXPECT_EQ(word(back.INDA, 2), 5);
    EXPECT_FLOAT_EQ(real_word(back.indn, 7), 1.1f);
    EXPECT_EQ(word(back.LM, 6), 42);
    EXPECT_EQ(word(back.asxx, 512), -7.5);
}

}  // namespace
}  // namespace calc::kernel
