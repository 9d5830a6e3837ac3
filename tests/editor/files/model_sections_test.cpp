// Sections of the saved model that other units own: design options, special points and the
// imported-section store.

#include <gtest/gtest.h>

#include "editor/files/beam_design_files.h"
#include "editor/files/imported_store.h"
#include "editor/files/model_text.h"
#include "editor/files/settings_files.h"
#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"

namespace {

using namespace editor::model;
using namespace editor::files;

struct ModelSections : ::testing::Test {};

// Each beam writes a line with its number and a material code, where the expected text shows 1 for
// timber, 2 for steel, 3 for concrete and -1 for none. A line of options for its material follows,
// and a beam without material writes only the first line.
TEST_F(ModelSections, DesignPropsFollowTheMaterial) {
    Beam* t = new_beam(editortest::test_editor());
    t->number = 1, t->material = timber, t->design_flags[3] = 7, t->design_flags[4] = 0;
    Beam* s = new_beam(editortest::test_editor());
    s->number = 2, s->material = steel;  // defaults: plastic with limit values, 15 elastic checks
    Beam* e = new_beam(editortest::test_editor());
    // These two flags change the steel line from the defaults " 1 1 15 3" to " 2 0 3 0".
    e->number = 3, e->material = steel, e->design_flags[1] = 2, e->design_flags[2] = 3;
    Beam* c = new_beam(editortest::test_editor());
    c->number = 4, c->material = concrete;
    Beam* o = new_beam(editortest::test_editor());
    o->number = 5, o->material = material_none;
    EXPECT_EQ(write_beam_design_props(editortest::test_editor()),
              "\n#BEAMBEM_PROPS\n 1 1 /\n 1 0 /\n 2 2 /\n 1 1 15 3\n 3 2 /\n 2 0 3 0\n 4 3 /\n"
              " 0 1 2 1 0 0 1 1 1 1 10.000000 10.000000 1.000000 0.250000 0.250000 100.000000 /\n 5 -1 /\n");
}

// When the concrete options section is absent, read_concrete_options converts each beam's legacy
// words. The fifth legacy word picks the three options checked below, and the kinds 0 and 9 both
// fall back to {1, 0, 0}.
TEST_F(ModelSections, OldConcreteOptionsAreConvertedAndSavedOnesReadBack) {
    struct Case {
        int kind;  // the old options' fifth word
        std::array<std::int32_t, 3> type_cover_staggered;
    };
    const Case cases[] = {{1, {1, 0, 0}}, {2, {1, 1, 0}}, {3, {2, 0, 0}}, {4, {2, 0, 1}}, {5, {2, 0, 0}},
                          {6, {2, 0, 1}}, {7, {2, 1, 0}}, {8, {2, 1, 0}}, {0, {1, 0, 0}}, {9, {1, 0, 0}}};
    for (const Case& c : cases) {
        Beam* b = new_beam(editortest::test_editor());
        b->legacy_int_options = {0, 3, 1, 0, c.kind};
        // The second legacy real, 12.0, comes back as the first two design reals; the other four
        // reals come out as 0.5, 0.25, 0.25 and 100 in every case.
        b->legacy_real_options = {0, 12.0, 0};
        b->concrete_opt = 3;
    }
    // "DRAKO\n" has no concrete options section, so the legacy conversion runs for every beam.
    ModelText old_file("DRAKO\n");
    read_concrete_options(editortest::test_editor(), old_file);
    // The beams come back in the order they were created, so the i-th beam belongs to the i-th
    // case.
    int i = 0;
    for (const Beam& b : editortest::test_editor().model.beams) {
        const Case& c = cases[i++];
        const auto& o = b.design_int_options;
        EXPECT_EQ((std::array<std::int32_t, 3>{o[3], o[4], o[5]}), c.type_cover_staggered) << c.kind;
        EXPECT_EQ(o[1], 2) << "compression member";
        EXPECT_EQ(o[2], 2);
        EXPECT_EQ(o[6], 2);
        EXPECT_EQ(o[7], 2);
        EXPECT_EQ(b.design_real_options, (std::array<double, 6>{12.0, 12.0, 0.5, 0.25, 0.25, 100.0}));
        EXPECT_EQ(b.moisture_class, 1);
    }
    editortest::test_editor().model.beams.clear();
    Beam* b = new_beam(editortest::test_editor());
    b->legacy_int_options[3] = 2;  // the body keeps the moisture class there
    b->design_int_options[5] = 1;
    // The section is written, the options are cleared and then read back. Index 5 returns as 1,
    // and the moisture class returns as 2 from legacy word 3.
    ModelText saved(write_concrete_options(editortest::test_editor()));
    b->design_int_options = {};
    read_concrete_options(editortest::test_editor(), saved);
    EXPECT_EQ(b->design_int_options, (std::array<std::int32_t, 10>{0, 1, 2, 1, 0, 1, 1, 0, 1, 1}));
    EXPECT_EQ(b->moisture_class, 2);
}

// Special points are written cut to whole numbers: node 12.9 becomes 12 and beam point 3.7 becomes
// beam 3, while the position 1.25 stays a real. The saved form keeps both counts on one line.
TEST_F(ModelSections, SpecialPointsAreWholeNumbersAndRoundTrip) {
    EXPECT_EQ(write_special_points(editortest::test_editor()), "\nSPECIALPOINTS\n 0 /\n 0 /\n");
    EXPECT_EQ(write_special_points_saved(editortest::test_editor()), "\n#SPECIALPOINTS\n 0 0\n");
    store_special_points(editortest::test_editor(), {4.0, 12.9}, {3.7}, {1.25});
    EXPECT_EQ(write_special_points(editortest::test_editor()),
              "\nSPECIALPOINTS\n 2 /\n    4 /\n    12 /\n 1 /\n    3 1.250000 /\n");
    ModelText text(write_special_points_saved(editortest::test_editor()));
    // Clearing the store first shows that the values come from the text alone.
    editortest::test_editor().special_points = SpecialPoints{};
    read_special_points(editortest::test_editor(), text);
    EXPECT_EQ(editortest::test_editor().special_points.nodes, (std::vector<std::int32_t>{4, 12}));
    EXPECT_EQ(editortest::test_editor().special_points.point_beams, (std::vector<std::int32_t>{3}));
    // A truncated section keeps what it holds; a missing one empties the store.
    ModelText truncated("\n#SPECIALPOINTS\n 3 1\n    5\n");
    // The header announces 3 nodes and 1 beam, but only node 5 follows, so nodes ends as {5}.
    read_special_points(editortest::test_editor(), truncated);
    EXPECT_EQ(editortest::test_editor().special_points.nodes, (std::vector<std::int32_t>{5}));
    ModelText none("DRAKO\n");
    read_special_points(editortest::test_editor(), none);
    EXPECT_TRUE(editortest::test_editor().special_points.nodes.empty());
}

// Builds one store block. The stored length defaults to the text size plus 1, so text "A" gives 2;
// a given length overrides it, which is how the damaged blocks are built.
std::string block(int n, int flags, const std::string& name, const std::string& text, int length = -1) {
    const int stored = length >= 0 ? length : static_cast<int>(text.size()) + 1;
    return format_text("\n@SYNC%d@\n%d %d ", n, flags, stored) + delimited(name) + text + "\n";
}

// A store is read up to its first block that is missing or damaged; a block whose text the end of
// the file cuts is kept as far as it goes. Only a store read whole is not damaged.
TEST_F(ModelSections, StoreReadsItsBlocksUpToTheFirstMissingOrDamagedOne) {
    // Names of exactly 24 characters are accepted, while 23 or 25 make a block damaged, as the
    // cases below show.
    const std::string name(24, 'Q');
    const std::string head = "DRAKO-SEKA-ConversionFile V.1\n";
    struct Case {
        const char* what;
        std::string file;
        int sections;
        bool whole;
        std::string last_text;  // of the last section read
    };
    // In the case with blocks 1, 2 and 4, the missing block 3 ends the reading after two. A length
    // of 999 runs past the end, so the text keeps what the file still has: "A\n".
    const Case cases[] = {
        {"two blocks", head + block(1, 1, name, "A") + block(2, 2, name, "B"), 2, true, "B"},
        {"blocks 1, 2 and 4", head + block(1, 1, name, "A") + block(2, 2, name, "B") + block(4, 1, name, "D"), 2, false,
         "B"},
        {"a name of 23 characters", head + block(1, 1, name, "A") + block(2, 1, name.substr(1), "B"), 1, false, "A"},
        {"a name of 25 characters", head + block(1, 1, name + "Q", "A"), 0, false, ""},
        {"a section without a text", head + block(1, 0, name, "", 0), 1, true, ""},
        {"a negative length", head + "\n@SYNC1@\n1 -5 " + delimited(name) + "A\n", 0, false, ""},
        {"a text cut by the end", head + block(1, 1, name, "A", 999), 1, false, "A\n"},
        {"the head missing", block(1, 1, name, "A"), 1, false, "A"},
        {"no store", "", 0, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_section_store_text(editortest::test_editor(), c.file), c.whole) << c.what;
        const int n = count_imported_sections(editortest::test_editor());
        EXPECT_EQ(n, c.sections) << c.what;
        // With no section read there is no last section to look at.
        if (n == 0) continue;
        // Sections are counted from 1, so index n is the last one read.
        const ImportedSection* last = imported_section_at(editortest::test_editor(), n);
        EXPECT_EQ(last->text, c.last_text) << c.what;
        // The kept length is the text size plus 1, also for a cut text: "A\n" gets 3 and an empty
        // text gets 0.
        EXPECT_EQ(last->text_length, c.last_text.empty() ? 0 : static_cast<int>(c.last_text.size()) + 1) << c.what;
    }
    read_section_store_text(editortest::test_editor(), head + block(1, 2, name, "OBJECT 2 0 0\nVALUES\n.A__ 12.5\n"));
    ASSERT_EQ(count_imported_sections(editortest::test_editor()), 1);
    EXPECT_EQ(imported_section_at(editortest::test_editor(), 1)->text, "OBJECT 2 0 0\nVALUES\n.A__ 12.5\n");
    // Writing the store gives back the exact text it was read from.
    EXPECT_EQ(section_store_text(editortest::test_editor()),
              head + block(1, 2, name, "OBJECT 2 0 0\nVALUES\n.A__ 12.5\n"));
    editortest::test_editor().model.imported_sections.clear();
    // With no imported sections there is no store text to write.
    EXPECT_FALSE(section_store_text(editortest::test_editor()));
}

// find_section_keyword returns 1 and sets the number after the keyword. next_section_text_line
// then hands out the following lines until none are left. An absent keyword or a null section
// gives 0.
TEST_F(ModelSections, SectionTextIsReadByKeywordsAndCopiesCompareEqual) {
    ImportedSection* s = new_imported_section(editortest::test_editor());
    s->type_flags = 1;
    s->text = "OBJECT 1 0 0\nNODES 2\n1 0 0\n2 0 10";
    // The length counts one more than the text, the same rule the store blocks use.
    s->text_length = static_cast<std::int32_t>(s->text.size()) + 1;
    SectionTextCursor cursor;
    int count = 0;
    ASSERT_EQ(cursor.find_section_keyword(s, "NODES", &count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(cursor.next_section_text_line(), "1 0 0");
    EXPECT_EQ(cursor.next_section_text_line(), "2 0 10");
    EXPECT_EQ(cursor.next_section_text_line(), std::nullopt);
    EXPECT_EQ(cursor.find_section_keyword(s, "LINES", nullptr), 0);
    EXPECT_EQ(cursor.find_section_keyword(nullptr, "NODES", nullptr), 0);

    ImportedSection* copy = copy_imported_section(editortest::test_editor(), s);
    EXPECT_EQ(sections_differ(s, copy), 0);
    // Changing only the last character of the copy is enough to make the two differ.
    copy->text.back() = '1';
    EXPECT_EQ(sections_differ(s, copy), 1);
    EXPECT_EQ(copy_imported_section(editortest::test_editor(), nullptr), nullptr);
    EXPECT_EQ(section_type_flags(nullptr), 0);
    EXPECT_EQ(imported_section_name(nullptr), nullptr);
    // The copy is added behind the original, so its index, counted from 1, is 2.
    EXPECT_EQ(imported_section_index(editortest::test_editor(), copy), 2);
}

}  // namespace
