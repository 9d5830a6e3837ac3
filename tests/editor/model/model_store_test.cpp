/*
 * Tests the model store's record lists in the editor of the running test. They cover defaults and
 * tail order for new records, lookup by number when numbers repeat, and how a beam copy treats its
 * own fields, list links and use counts. They also cover beams made from table rows, a number list
 * that keeps each value once, and the exit path when an allocation fails. The counts expect each
 * test to start with empty node and beam lists.
 */
#include "editor/model/model_store.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/kvx/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace editor::model;

// Adds no setup of its own; the tests below only share its name.
struct ModelStore : ::testing::Test {};

// new_node appends, so the first record stays the head and the newest becomes the tail; a count of
// exactly 2 holds only if the list starts empty.
TEST_F(ModelStore, NewRecordsHaveTheirDefaultsAndJoinTheTail) {
    Node* first = new_node(editortest::test_editor());
    Node* second = new_node(editortest::test_editor());
    EXPECT_EQ(editortest::test_editor().model.nodes.count(), 2);
    EXPECT_EQ(editortest::test_editor().model.nodes.head(), first);
    EXPECT_EQ(editortest::test_editor().model.nodes.tail(), second);
    EXPECT_EQ(second->number, 0);
    EXPECT_EQ(second->support_rot, 0);
    EXPECT_EQ(second->selection, nullptr);

    const Beam* b = new_beam(editortest::test_editor());
    EXPECT_EQ(editortest::test_editor().model.beams.count(), 1);
    EXPECT_EQ(b->bedding_width, 1.0);
    EXPECT_EQ(b->material, material_none);
    EXPECT_EQ(b->timber_grade, -1);
    EXPECT_EQ(b->rebar_grade, -1);
    EXPECT_EQ(b->section_kind, general_values);
    // STREQ compares up to the terminator, so the 16 spaces must be followed by a null inside the
    // name array.
    EXPECT_STREQ(b->profile_name.data(), "                ");
    EXPECT_STREQ(b->profile_name_end.data(), "                ");
    EXPECT_EQ(b->bending_axis, 1);
    EXPECT_EQ(b->section_opt1, 8);
    EXPECT_EQ(b->section_opt2, 1);
    EXPECT_EQ(b->section_opt3, 1);
    EXPECT_EQ(b->typed_shape, 1);
    EXPECT_EQ(b->rebar_dist1_start, 5.0);
    EXPECT_EQ(b->rebar_dist2_end, 5.0);
    EXPECT_EQ(b->legacy_int_options, (std::array<std::int32_t, 5>{0, 1, 0, 1, 1}));
    EXPECT_EQ(b->legacy_real_options, (std::array<double, 3>{0, 10.0, 0}));
    // The design options' own defaults over the six switches set to 1.
    EXPECT_EQ(b->design_flags, (std::array<std::int32_t, 6>{3, 5, 15, 1, 1, 1}));
    EXPECT_EQ(b->design_int_options, (std::array<std::int32_t, 10>{0, 1, 2, 1, 0, 0, 1, 0, 1, 1}));
}

// Lookup walks from the head, so a repeated number yields the earlier record; freeing that record
// unlinks it and the later one is found next.
TEST_F(ModelStore, FindingADuplicatedNumberGivesTheFirstRecordInListOrder) {
    Node* a = new_node(editortest::test_editor());
    Node* b = new_node(editortest::test_editor());
    a->number = b->number = 7;
    EXPECT_EQ(find_node_by_number(editortest::test_editor(), 7), a);
    // A number no record carries yields a null pointer rather than any fallback record.
    EXPECT_EQ(find_node_by_number(editortest::test_editor(), 8), nullptr);
    Beam* c = new_beam(editortest::test_editor());
    Beam* d = new_beam(editortest::test_editor());
    c->number = d->number = 3;
    EXPECT_EQ(find_beam_by_number(editortest::test_editor(), 3), c);
    // free_node unlinks and releases a; touching a after this line would read freed memory.
    free_node(editortest::test_editor(), a);
    EXPECT_EQ(find_node_by_number(editortest::test_editor(), 7), b);
    EXPECT_EQ(editortest::test_editor().model.nodes.count(), 1);
}

// copy_beam takes the data fields of the source but not its place in the list, its scratch fields
// or a group membership. Only the imported section's use count grows, and delete_beam_record gives
// that use back.
TEST_F(ModelStore, CopiedBeamKeepsItsOwnScratchFieldsAndSharesTheImportedSection) {
    ImportedSection* section = editortest::test_editor().model.imported_sections.append();
    section->use_count = 1;
    BeamGroup* group = editortest::test_editor().model.groups.append();
    group->member_count = 1;
    Node* start = new_node(editortest::test_editor());
    Beam* source = new_beam(editortest::test_editor());
    source->number = 4;
    source->area_start = 12.5;
    source->imported_section = section;
    source->group = group;
    source->start_node = start;
    source->chain_position = 2;
    source->chain_reversed = 1;
    source->aux_value1 = 3;
    source->aux_value2 = 4;
    Beam* copy = new_beam(editortest::test_editor());
    // Set to non-default values so that keeping the copy's own values can be told apart from
    // resetting them to defaults.
    copy->chain_position = -1;
    copy->aux_value1 = 9;
    copy_beam(copy, *source);
    EXPECT_EQ(copy->number, 4);
    EXPECT_EQ(copy->area_start, 12.5);
    EXPECT_EQ(copy->start_node, start);
    EXPECT_EQ(copy->group, group);
    // The copy keeps -1 and 9, and its zero chain_reversed and aux_value2, although the source
    // held 2, 1, 3 and 4.
    EXPECT_EQ(copy->chain_position, -1);
    EXPECT_EQ(copy->chain_reversed, 0);
    EXPECT_EQ(copy->aux_value1, 9);
    EXPECT_EQ(copy->aux_value2, 0);
    // prev and next reflect the copy's own place after the source at the tail, not the source's
    // links, which would be a null prev.
    EXPECT_EQ(copy->prev, source);
    EXPECT_EQ(copy->next, nullptr);
    EXPECT_EQ(section->use_count, 2);
    // The group pointer is shared, yet the member count stays 1, so copy_beam does not count the
    // copy into the group.
    EXPECT_EQ(group->member_count, 1);
    // Deleting the record drops the section's use count back to 1 and unlinks it, leaving the
    // source as the only beam and the tail.
    delete_beam_record(editortest::test_editor(), copy);
    EXPECT_EQ(section->use_count, 1);
    EXPECT_EQ(editortest::test_editor().model.beams.count(), 1);
    EXPECT_EQ(editortest::test_editor().model.beams.tail(), source);
}

// Row 0 gives a blank beam. Row 1 takes the first line of the shown list with its group. Row -1
// takes that same line as a copied one, with the group and copy_mark cleared.
TEST_F(ModelStore, BeamsOfTableRowsCopyTheirLineAndACopiedLineLeavesItsGroup) {
    BeamGroup* group = editortest::test_editor().model.groups.append();
    // The rows come from this list of its own, not from the editor's beams, so the editor's list
    // grows only through new_beam_from_row.
    RecordList<Beam> shown;
    Beam* saved = shown.append();
    saved->number = 5;
    saved->group = group;
    saved->copy_mark = 1;
    EXPECT_EQ(new_beam_from_row(editortest::test_editor(), shown, 0)->number, 0);
    const Beam* same = new_beam_from_row(editortest::test_editor(), shown, 1);
    EXPECT_EQ(same->number, 5);
    EXPECT_EQ(same->group, group);
    const Beam* copied = new_beam_from_row(editortest::test_editor(), shown, -1);
    EXPECT_EQ(copied->number, 5);
    EXPECT_EQ(copied->group, nullptr);
    EXPECT_EQ(copied->copy_mark, 0);
}

// true means the number was appended and false that it was already there; order of first insertion
// is kept, giving {3, 5}.
TEST_F(ModelStore, NumberIsAddedToAListOnlyOnce) {
    std::vector<int> missing;
    EXPECT_TRUE(add_number_once(missing, 3));
    EXPECT_TRUE(add_number_once(missing, 5));
    EXPECT_FALSE(add_number_once(missing, 3));
    EXPECT_EQ(missing, (std::vector<int>{3, 5}));
}

// EXPECT_EXIT runs the block in a child process. The transcript variable is set beforehand so the
// child writes its UI output to a file that the parent reads after the child ends with code 1. The
// empty pattern accepts any stderr.
TEST(ModelStoreMemory, FailedAllocationShowsTheMessageAndEndsWithCodeOne) {
    testsupport::ScratchDir dir;
    const auto transcript = dir / "transcript.txt";
    setenv("PLANEFRAME_UI_TRANSCRIPT", transcript.c_str(), 1);
    EXPECT_EXIT(
        {
            fail_next_allocation();
            new_node(editortest::test_editor());
        },
        ::testing::ExitedWithCode(1), "");
    // Unset so that later tests write no transcript.
    unsetenv("PLANEFRAME_UI_TRANSCRIPT");
    // The message is recorded as one transcript line whose three quoted text lines are joined by "
    // | ".
    EXPECT_NE(testsupport::read_text(transcript)
                  .find("message \"Die Aktion erfordert eine Speicherkapazität, die\" | \"vom Rechner zur Zeit nicht "
                        "zur Verfügung gestellt\" | \"wird. Die Sitzung muß leider abgebrochen werden.\"\n"),
              std::string::npos);
}

}  // namespace
