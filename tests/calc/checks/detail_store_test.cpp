/*
 * Tests the detail store. Text is kept in memory in sections bracketed by markers keyed by detail
 * number, sub-kind and kind. write_detail_list gathers these sections into the list file NWLB.OLI
 * in detail order, beam points before nodes, without the brackets. The store opens only when the
 * run has an object with a detail number, and it is closed once the list is written. A fatal
 * message writes the list of whatever sections exist before the run ends. Old lists are removed
 * both at process start and at the start of each run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "calc/checks/check_run.h"
#include "calc/checks/detail_store.h"
#include "calc/checks/entry.h"
#include "calc/checks/messages.h"
#include "calc/checks/run_files.h"
#include "tests/calc/checks/detail_fixture.h"

namespace {

using namespace calc::checks;
using detail_fixture::DetailRun;
using detail_fixture::write_section;

// Points with detail numbers 3, -1 and 1; the point with -1 never gets a section in the list.
const std::vector<detail_fixture::PointSpec> kStorePoints = {{-5, 0.0f, 3}, {5, 1.0f, -1}, {-5, 2.0f, 1}};
// Nodes with detail numbers 2 and -1.
const std::vector<detail_fixture::NodeSpec> kNodes = {{10, 0, 0, 0, 0, 0, 2}, {11, 1, 0, 0, 0, 0, -1}};

TEST(DetailStore, SectionKeysCarryNumberSubKindAndKind) {
    // Each marker is "#{" or "#}" followed by the number in six digits, the sub-kind in two and
    // the kind in four; for example 12, 0, 100 gives "#{000012-00-0100". The number form gives the
    // six digits alone.
    EXPECT_EQ(section_marker(12, 0, 100, MarkerForm::opening), "#{000012-00-0100");
    EXPECT_EQ(section_marker(12, 0, 101, MarkerForm::closing), "#}000012-00-0101");
    EXPECT_EQ(section_marker(12, 0, 100, MarkerForm::number), "000012");
}

TEST(DetailStore, TheListTakesBeamPointsThenNodesInDetailOrderWithEverySectionOfAKey) {
    DetailRun run(kStorePoints, kNodes);
    ASSERT_NE(run.store().stream(), nullptr);
    // Written out of order and in pieces: node first, then point 3, point 1, point 3 again.
    write_section(run, 2, SectionKind::node, "node 2\n");
    write_section(run, 3, SectionKind::beam_point, "point 3 first\n");
    write_section(run, 1, SectionKind::beam_point, "point 1\n");
    write_section(run, 3, SectionKind::beam_point, "point 3 second\n");
    write_detail_list(run.store());
    // The pieces of one key are joined in the order they were written; points come first in detail
    // order, then nodes. Writing the list also closes the store.
    EXPECT_EQ(run.list_bytes(), "point 1\npoint 3 first\npoint 3 second\nnode 2\n");
    EXPECT_EQ(run.store().stream(), nullptr);
    // The store is kept in memory: the folder holds the list and nothing else of the details.
    for (const auto& entry : std::filesystem::directory_iterator(run.file("").parent_path()))
        EXPECT_NE(entry.path().extension(), ".TMP") << entry.path();
}

TEST(DetailStore, OpeningTheOpenSectionAgainWritesNoBracket) {
    DetailRun run(kStorePoints, kNodes);
    ASSERT_EQ(detail_section_for(run.store(), 1, SectionKind::beam_point), 1);
    // Asking for the open section again still returns 1, but only the first call writes a bracket.
    ASSERT_EQ(detail_section_for(run.store(), 1, SectionKind::beam_point), 1);
    std::string_view text;
    ASSERT_TRUE(run.store().text(text));
    EXPECT_EQ(text, "#{000001-00-0100\n");
    // Returns 0 for a negative sub-kind and opens nothing.
    EXPECT_EQ(open_detail_section(run.store(), run.store().stream(), 1, -1, 100),
              0);  // a negative sub-kind is no section
}

TEST(DetailStore, ASectionNeverClosedIsCopiedToTheEndOfTheStore) {
    DetailRun run(kStorePoints, kNodes);
    write_section(run, 1, SectionKind::beam_point, "closed\n");
    write_section(run, 3, SectionKind::beam_point, "open to the end\n");
    std::fputs("still point 3\n", run.store().stream());
    std::FILE* list = std::tmpfile();
    ASSERT_NE(list, nullptr);
    // Point 3's section has no closing bracket, so copying it returns 1 and takes everything from
    // its opening bracket to the end of the store, brackets left out.
    EXPECT_EQ(copy_detail_section(run.store(), list, 3, 0, 100), 1);
    std::rewind(list);
    char text[128] = {};
    const std::size_t read = std::fread(text, 1, sizeof text - 1, list);
    std::fclose(list);
    EXPECT_EQ(std::string(text, read), "open to the end\nstill point 3\n");
}

TEST(DetailStore, LongLinesAreCopiedWholeAndNeverTakenForBrackets) {
    DetailRun run(kStorePoints, kNodes);
    // A bracket text at the 200th character of a line is part of that line.
    const std::string long_line = std::string(199, 'x') + "#}000001-00-0100 tail";
    write_section(run, 1, SectionKind::beam_point, long_line + "\nafter\n");
    MemoryText source;
    ASSERT_TRUE(source.open());
    // The same holds for an opening marker after 250 characters in appended text: the whole line
    // is copied, and no section 3 is opened.
    std::fputs((std::string(250, 'y') + "#{000003-00-0100\n").c_str(), source.stream());
    ASSERT_EQ(append_to_detail_store(run.store(), source, ""), 1);
    write_detail_list(run.store());
    EXPECT_EQ(run.list_bytes(), long_line + "\nafter\n" + std::string(250, 'y') + "#{000003-00-0100\n");
}

TEST(DetailStore, AppendedLinesKeepTheirBracketsAndGetThePrefix) {
    DetailRun run(kStorePoints, kNodes);
    MemoryText source;
    // A source that was never opened appends nothing and returns 0.
    EXPECT_EQ(append_to_detail_store(run.store(), source, ""), 0);  // nothing gathered
    ASSERT_TRUE(source.open());
    // The last line without its line end is a line too.
    std::fputs("#{000003-00-0100\ndetails\n\n#}000003-00-0100\nlast", source.stream());
    EXPECT_EQ(append_to_detail_store(run.store(), source, nullptr), 1);
    write_detail_list(run.store());
    // The appended brackets place the text in section 3, and the empty line is kept. "last" comes
    // after the closing bracket, outside any section, so it is left out of the list; a null prefix
    // is accepted.
    EXPECT_EQ(run.list_bytes(), "details\n\n");
}

TEST(DetailStore, NegativeDetailNumbersAreSkipped) {
    DetailRun run({{-5, 0.0f, -1}, {-5, 1.0f, 4}}, {});
    // The section of detail -1 is written but never listed.
    write_section(run, -1, SectionKind::beam_point, "never listed\n");
    write_section(run, 4, SectionKind::beam_point, "point 4\n");
    write_detail_list(run.store());
    EXPECT_EQ(run.list_bytes(), "point 4\n");
}

TEST(DetailStore, ARunWithoutDetailObjectsOpensNoStoreAndWritesNoList) {
    // Every object has detail -1, so no store is opened, detail output is off and no list file is
    // made.
    DetailRun run({{-5, 0.0f, -1}}, {{10, 0, 0, 0, 0, 0, -1}});
    EXPECT_EQ(run.store().stream(), nullptr);
    EXPECT_FALSE(detail_output_on(run.store()));
    write_detail_list(run.store());
    EXPECT_FALSE(run.exists("NWLB.OLI"));
}

TEST(DetailStore, EachRunReplacesTheListAndALaterCallDoesNothing) {
    DetailRun run(kStorePoints, kNodes);
    write_section(run, 1, SectionKind::beam_point, "first run\n");
    write_detail_list(run.store());
    // Reopening the store starts a second run, whose list replaces the first.
    open_detail_output(run.store(), run.check_run().tables);
    write_section(run, 1, SectionKind::beam_point, "second run\n");
    write_detail_list(run.store());
    write_detail_list(run.store());  // the store is closed: nothing more
    EXPECT_EQ(run.list_bytes(), "second run\n");
}

TEST(DetailStore, AnOldListIsGoneAtTheStartOfTheProcessAndOfEveryRun) {
    DetailRun run({{-5, 0.0f, -1}}, {});
    const auto write_old_list = [&run] {
        std::FILE* old = std::fopen(run.file("NWLB.OLI").c_str(), "w");
        ASSERT_NE(old, nullptr);
        std::fputs("an earlier model's list\n", old);
        std::fclose(old);
    };
    write_old_list();
    // Removes NWLB.OLI left over from earlier use of the "TEST" prefix.
    remove_stale_check_files(run.session(), "TEST");
    EXPECT_FALSE(run.exists("NWLB.OLI"));
    // A run that stops at once (no inputs here) has still removed the old list.
    write_old_list();
    // run_design_checks ends in the fixture's FatalEnd, yet the old list has been removed before
    // that point.
    EXPECT_THROW(run_design_checks(run.session(), 1), check_fixture::FatalEnd);
    EXPECT_FALSE(run.exists("NWLB.OLI"));
}

TEST(DetailStore, AFatalMessageWritesTheListOfTheSectionsSoFarAndClosesTheStore) {
    DetailRun run(kStorePoints, kNodes);
    write_section(run, 3, SectionKind::beam_point, "point 3\n");
    write_section(run, 2, SectionKind::node, "node 2, never closed\n");
    // The fatal message writes the list, including node 2's section that was never closed, closes
    // the store and clears lists.collected.
    EXPECT_THROW(fatal_message("Abbruch"), check_fixture::FatalEnd);
    EXPECT_EQ(run.list_bytes(), "point 3\nnode 2, never closed\n");
    EXPECT_EQ(run.store().stream(), nullptr);
    EXPECT_FALSE(run.store().lists.collected);
    write_detail_list(run.store());  // the store is closed: nothing more
    // The list from the fatal message stays as it was.
    EXPECT_EQ(run.list_bytes(), "point 3\nnode 2, never closed\n");
}

TEST(DetailStore, AStoreAlreadyOpenSwitchesDetailOutputOff) {
    DetailRun run(kStorePoints, kNodes);
    EXPECT_TRUE(detail_output_on(run.store()));
    // Opening the store while it is already open switches detail output off instead of reopening
    // it.
    open_detail_output(run.store(), run.check_run().tables);
    EXPECT_FALSE(detail_output_on(run.store()));
}

}  // namespace
