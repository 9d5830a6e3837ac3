// Node, beam, design-option and group intake of the model conversion, and the converted model.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/run/base/run_status.h"
#include "calc/run/base/work_array.h"
#include "calc/run/conversion/beam_division.h"
#include "calc/run/conversion/conversion_messages.h"
#include "calc/run/conversion/model_intake.h"
#include "calc/sections/entry.h"

namespace {

using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::conversion;

// A profile table without profiles (the models here have no rolled profiles).
class NoProfiles : public calc::sections::ProfileSource {
public:
    std::int32_t count() const override { return 0; }
    std::optional<std::array<char, 16>> name(std::int32_t) override { return std::nullopt; }
    std::optional<calc::sections::ProfileRecord> record(std::int32_t) override { return std::nullopt; }
};

// Fields are filled by aggregate order, which the tests below use positionally. For example, {1,
// 1, 2, 0, 0, 2, 9, 0, -1, {"20 1 /"}} is beam 1 from node 1 to node 2, hinge 0 at 0, material 2,
// type 9, grades 0 and -1, with one section line. The defaults give a beam of material 1, type 1
// and grades 2 and 0.
struct BeamText {
    int number, start, end;
    int hinge = 0;
    double position = 0;
    int material = 1, type = 1, grade1 = 2, grade2 = 0;
    std::vector<std::string> lines = {"20.000000 10.000000 /"};
    double start_zone = 0, end_zone = 0;
};

// Writes one beam record in this order: the numbers and end nodes with the two zone reals and two
// zeros, the hinge code and position, a fixed line of zeros, the material, type and grades, then
// each section line indented. The header's third real is the one the bedded test below rewrites.
std::string beam_text(const BeamText& b) {
    char buf[512];
    std::string out;
    std::snprintf(buf, sizeof buf, "%d %d %d  %f %f %f %f /\n    %d %f  0 0  0 /\n", b.number, b.start, b.end,
                  b.start_zone, b.end_zone, 0.0, 0.0, b.hinge, b.position);
    out += buf;
    out += "    0 10000.000000   0.000000 0.000000 0.000000 0.000000   0.000000 0.000000 0.000000 0.000000 /\n";
    std::snprintf(buf, sizeof buf, "    %d %d %d %d /\n", b.material, b.type, b.grade1, b.grade2);
    out += buf;
    for (const std::string& line : b.lines) out += "        " + line + "\n";
    return out;
}

// Node i stands at x = 2 (i - 1), with every other value 0, so nodes 2 and 3 lie at x = 2 and x =
// 4 and each beam between neighbours is 2 long.
std::string nodes_text(int count) {
    std::string out = "\nNODES\n" + std::to_string(count) + " /\n";
    for (int i = 1; i <= count; ++i) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "%5d %f %f  %f %f %f /\n", i, 2.0 * (i - 1), 0.0, 0.0, 0.0, 0.0);
        out += buf;
    }
    return out;
}

// The chapter count is the number of beams passed, so a text with a count that disagrees must be
// written by hand, as in the refusal cases.
std::string beams_text(const std::vector<BeamText>& beams) {
    std::string out = "\nBEAMS\n" + std::to_string(beams.size()) + " /\n";
    for (const BeamText& b : beams) out += beam_text(b);
    return out;
}

// A model text read through the intake into a work array of its own.
class Intake {
public:
    // Members are built in declaration order, not initializer order: the stop handler, the work
    // array, tables over that array, then the stream before the two readers over it. Moving a
    // declaration would hand a reader or the tables an object not yet built. next_free starts the
    // tables' allocation at word 1.
    explicit Intake(std::string text) : in_(std::move(text)), lines_(in_, "TEST.EIN"), input_(lines_, "TEST.EIN") {
        tables.next_free = 1;
    }
    ModelInput& input() { return input_; }
    // Reads nodes, beams, design options, divides the beams, builds the converted model, reads
    // the groups. Returns the number of a fatal stop, 0 when none.
    std::int32_t read_all() {
        // Each step works on what the earlier ones stored, and the first fatal stop ends the
        // chain, so no later step runs on a partly read table.
        try {
            read_nodes(input_, tables);
            read_beams(input_, tables, profiles_);
            read_design_options(input_, tables);
            divide_beams(tables);
            build_member_table(tables);
            read_groups(input_, tables);
        } catch (const FatalStop& stop) {
            return stop.number;
        }
        return 0;
    }
    // Both accessors read one absolute slot of the work array, as an integer or a 4-byte real; the
    // offsets come from the tables.
    std::int32_t word(std::int32_t index) { return work_.array().integer(index); }
    float real(std::int32_t index) { return work_.array().real4(index); }

private:
    ScopedStopHandler stop_;
    LocalWorkArray work_{20000};

public:
    // Kept between work_ and in_ so it is built over an array that already exists, and public so
    // the tests reach its offsets and counts.
    ConversionTables tables{work_.array()};

private:
    std::istringstream in_;
    common::LineReader lines_;
    ModelInput input_;
    NoProfiles profiles_;
};

// Beam numbers are code + 1 and every beam asks for position 1.5, so only hinge codes 2, 3 and 6
// keep it and all others store 0. geometry(i) is the record of the i-th beam, counted from 0.
TEST(BeamIntake, HingePositionIsKeptOnlyForAnInternalHinge) {
    struct Case {
        int code;
        float kept;
    } cases[] = {{0, 0.0f}, {1, 0.0f}, {2, 1.5f}, {3, 1.5f}, {4, 0.0f}, {5, 0.0f}, {6, 1.5f}};
    std::vector<BeamText> beams;
    for (const Case& c : cases) beams.push_back({c.code + 1, 1, 2, c.code, 1.5});
    Intake intake(nodes_text(2) + beams_text(beams));
    ASSERT_EQ(intake.read_all(), 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::int32_t g = intake.tables.geometry(static_cast<std::int32_t>(i));
        EXPECT_EQ(intake.word(g + geometry_word::hinge_code), cases[i].code);
        EXPECT_EQ(intake.real(g + geometry_word::hinge_position), cases[i].kept) << "hinge code " << cases[i].code;
    }
}

TEST(BeamIntake, SteelInputTypesAreMappedToTheirSectionCodes) {
    // Plate (9) and round bar (10) read without the thin-walled model; the mapping of the
    // others is the table's.
    EXPECT_EQ(steel_type_code(3), 13);
    // expected[t] is the code for input type t, with plate 9 giving 11 and round bar 10 giving 12,
    // as the intake below confirms.
    EXPECT_EQ(steel_type_code(8), 7);
    const int expected[] = {0, 1, 2, 13, 9, 10, 8, 14, 7, 11, 12};
    for (int t = 0; t <= 10; ++t) EXPECT_EQ(steel_type_code(t), expected[t]) << "input type " << t;

    // The plate has section values 20 and 1.5; the round bar has grade 4, the highest index the
    // grade check accepts.
    Intake intake(nodes_text(2) + beams_text({{1, 1, 2, 0, 0, 2, 9, 0, -1, {"20.000000 1.500000 /"}},
                                              {2, 1, 2, 0, 0, 2, 10, 4, -1, {"6.000000 /"}}}));
    ASSERT_EQ(intake.read_all(), 0);
    EXPECT_EQ(intake.word(intake.tables.beam(0) + beam_word::type), 11);
    EXPECT_EQ(intake.word(intake.tables.beam(1) + beam_word::type), 12);
    // Section values are read in cm and divided by 100, so 20 becomes 0.20 and 1.5 becomes 0.015.
    EXPECT_FLOAT_EQ(intake.real(intake.tables.beam(0) + beam_word::values), 0.20f) << "cm stored in m";
    EXPECT_FLOAT_EQ(intake.real(intake.tables.beam(0) + beam_word::values + 1), 0.015f);
}

// Each section's first line is a code: code 0 reads no name line, so the next line is already the
// next beam. Code 2 stores type -99, while codes 0 and 1 store 99.
TEST(BeamIntake, ImportedSectionsByTheirCode) {
    Intake intake(nodes_text(2) + beams_text({{1, 1, 2, 0, 0, 2, 99, 0, -1, {"0 /"}},                    // no name line
                                              {2, 1, 2, 0, 0, 3, 99, 2, 0, {"2 /", "'#Q000002' /"}},     // thick-walled
                                              {3, 1, 2, 0, 0, 1, 99, 2, 0, {"1 /", "'#Q000003' /"}}}));  // thin-walled
    ASSERT_EQ(intake.read_all(), 0);
    EXPECT_EQ(intake.word(intake.tables.beam(0) + beam_word::type), 99);
    // A beam without a name line keeps sixteen blanks in its name slot.
    EXPECT_EQ(load_name(intake.tables.work, intake.tables.beam(0) + beam_word::name), std::string(16, ' '));
    EXPECT_EQ(intake.word(intake.tables.beam(1) + beam_word::number), 2) << "the line after code 0 is the next beam";
    EXPECT_EQ(intake.word(intake.tables.beam(1) + beam_word::type), -99);
    EXPECT_EQ(load_name(intake.tables.work, intake.tables.beam(1) + beam_word::name), "#Q000002        ");
    EXPECT_EQ(intake.word(intake.tables.beam(2) + beam_word::type), 99);
    EXPECT_EQ(load_name(intake.tables.work, intake.tables.beam(2) + beam_word::name), "#Q000003        ");
}

// Each stored option is the value read plus 0.1, so 1, 1, 15, 3 become 1.1, 1.1, 15.1, 3.1 and an
// input 0 would be 0.1. A plain 0.0 therefore marks a slot that was never written, such as d + 4
// and the record left after beam 7 is dropped.
TEST(BeamIntake, DesignOptionsAreStoredPlusOneTenthAndUnknownBeamsDropped) {
    const std::string text = nodes_text(2) + beams_text({{1, 1, 2}, {2, 1, 2, 0, 0, 2, 9, 0, -1, {"20 1 /"}}}) +
                             "\n#BEAMBEM_PROPS\n 7 1 /\n 1 0 /\n 2 2 /\n 1 1 15 3\n";
    Intake intake(text);
    ASSERT_EQ(intake.read_all(), 0);
    const std::int32_t d = intake.tables.design_option(1);
    EXPECT_FLOAT_EQ(intake.real(d), 1.1f);
    EXPECT_FLOAT_EQ(intake.real(d + 1), 1.1f);
    EXPECT_FLOAT_EQ(intake.real(d + 2), 15.1f);
    EXPECT_FLOAT_EQ(intake.real(d + 3), 3.1f);
    EXPECT_EQ(intake.real(d + 4), 0.0f);
    for (std::int32_t k = 0; k < kDesignOptionLength; ++k) {
        EXPECT_EQ(intake.real(intake.tables.design_option(0) + k), 0.0f) << "beam 7 is not in the model";
    }
}

// Node 10001 is refused because generated division nodes are numbered from 10001, as the converted
// model test shows. The beam number -2147483647 - 1 is written that way because the literal
// 2147483648 does not fit an int.
TEST(ModelIntake, RefusesWhatTheConversionCannotConvert) {
    struct Case {
        std::string text;
        std::int32_t number;
    } cases[] = {
        // an input node numbered like a generated division node
        {"\nNODES\n1 /\n10001 0 0 0 0 0 /\n", kMsgNodeNumberTooHigh},
        // steel grade indices outside 0..4
        {nodes_text(2) + beams_text({{1, 1, 2, 0, 0, 2, 9, 5, -1, {"20 1 /"}}}), kMsgSteelGrade},
        {nodes_text(2) + beams_text({{1, 1, 2, 0, 0, 2, 9, -1, -1, {"20 1 /"}}}), kMsgSteelGrade},
        // both end nodes at one point
        {nodes_text(2) + beams_text({{1, 1, 1}}), kMsgBeamLengthZero},
        // the hinge code the editor writes for an unknown hinge situation, and a negative one
        {nodes_text(2) + beams_text({{1, 1, 2, 7}}), kMsgHingeCode},
        {nodes_text(2) + beams_text({{1, 1, 2, -1}}), kMsgHingeCode},
        // a damaged record, and a chapter that ends before the records its count says
        {"\nNODES\n1 /\n 1 0.0 zwei 0 0 0 /\n", kMsgInputDamaged},
        {nodes_text(2) + "\nBEAMS\n2 /\n" + beam_text({1, 1, 2}), kMsgChapterRecords},
        // a negative count is refused, never read as no records (no beams: an empty system)
        {nodes_text(2) + "\nBEAMS\n-1 /\n", kMsgInputDamaged},
        {nodes_text(2) + "\nBEAMS\n-2147483648 /\n", kMsgInputDamaged},
        {"\nNODES\n-1 /\n" + beams_text({{1, 1, 2}}), kMsgInputDamaged},
        // a beam number below 1: the extracts mark points by its negation
        {nodes_text(2) + beams_text({{-2147483647 - 1, 1, 2}}), kMsgInputDamaged},
        {nodes_text(2) + beams_text({{0, 1, 2}}), kMsgInputDamaged},
    };
    // A fresh Intake per case gives each one its own work array, stop handler and reader.
    for (const Case& c : cases) {
        Intake intake(c.text);
        EXPECT_EQ(intake.read_all(), c.number) << c.text;
    }
}

// Node 10000 is the highest input number accepted. The nodes are listed out of order, and the beam
// from node 10000 at x = 0 to node 1 at x = 1 has a length, so no refusal applies.
TEST(ModelIntake, HighestInputNodeNumberIsAccepted) {
    Intake intake("\nNODES\n2 /\n 10000 0 0 0 0 0 /\n 1 1 0 0 0 0 /\n" + beams_text({{1, 10000, 1}}));
    EXPECT_EQ(intake.read_all(), 0);
}

// Group 1 keeps beams 3 and 1. Group 2 lists 4, 99, 3, 4 and keeps only 4: 99 is unknown, 3
// already belongs to group 1 and 4 repeats. Group 3 lists only the unknown beam 77 and keeps
// nothing.
TEST(GroupIntake, UnknownAndRepeatedBeamsAreDroppedFromTheGroupTable) {
    const std::string text = nodes_text(5) + beams_text({{1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 5}}) +
                             "\nGROUPS\n3 /\n 1 2 1 'Riegel' /\n 3 /\n 1 /\n"
                             " 2 4 2 'Kette mit einem langen Namen' /\n 4 /\n 99 /\n 3 /\n 4 /\n"
                             " 3 1 1 'Leer' /\n 77 /\n";
    Intake intake(text);
    ASSERT_EQ(intake.read_all(), 0);
    EXPECT_EQ(warning_count(), 4) << "beam 99, beam 3 again, beam 4 again, beam 77";
    const ConversionTables& t = intake.tables;
    ASSERT_EQ(t.group_count, 3);
    EXPECT_EQ(t.ungrouped_count, 1) << "only beam 2 belongs to no group";

    std::int32_t g = t.group_table;
    EXPECT_EQ(intake.word(g + group_word::number), 1);
    EXPECT_EQ(intake.word(g + group_word::beam_count), 2);
    EXPECT_EQ(intake.word(g + group_word::kind), 1);
    // The name word holds the name's length, 6 for 'Riegel'.
    EXPECT_EQ(intake.word(g + group_word::name), 6);
    EXPECT_EQ(intake.word(g + group_word::beams), 3);
    EXPECT_EQ(intake.word(g + group_word::beams + 1), 1);
    // Group records vary in length: a header and then one word per kept beam, so the next group
    // starts two words further here and one further after group 2.
    g += kGroupHeaderWords + 2;
    EXPECT_EQ(intake.word(g + group_word::number), 2);
    EXPECT_EQ(intake.word(g + group_word::beam_count), 1) << "of 4, 99, 3, 4 only 4 is kept";
    EXPECT_EQ(intake.word(g + group_word::kind), 2);
    EXPECT_EQ(intake.word(g + group_word::name), 20) << "the name is cut to 20 characters";
    EXPECT_EQ(intake.word(g + group_word::beams), 4);
    g += kGroupHeaderWords + 1;
    EXPECT_EQ(intake.word(g + group_word::number), 3);
    EXPECT_EQ(intake.word(g + group_word::beam_count), 0);
    // Group 3 kept no beams, so the free space starts right after its header.
    EXPECT_EQ(t.next_free, g + kGroupHeaderWords);

    // Beams 1, 3 and 4 are flagged as grouped; beam 2 stays 0, which matches ungrouped_count.
    const int flags[] = {1, 0, 1, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(intake.word(t.beam(i) + beam_word::grouped), flags[i]) << "beam " << i + 1;
}

TEST(ConvertedModel, InteriorDivisionPointsBecomeGeneratedNodesAndMembers) {
    // A bedded beam (nine points) after a plain one: 1 + 8 members, 7 generated nodes.
    std::string text = nodes_text(3) + beams_text({{1, 1, 2}, {2, 2, 3}});
    // Rewriting the third real of beam 2's header is what makes it the bedded beam with nine
    // points.
    const std::size_t second = text.find("2 2 3  0.000000 0.000000 0.000000");
    text.replace(second, std::string("2 2 3  0.000000 0.000000 0.000000").size(), "2 2 3  0.000000 0.000000 5000.0");
    Intake intake(text);
    ASSERT_EQ(intake.read_all(), 0);
    const ConversionTables& t = intake.tables;
    EXPECT_EQ(t.member_count, 9);
    EXPECT_EQ(t.model_node_count, 3 + 7);
    struct Member {
        int number, start, end, position, beam;
    } expected[] = {{10001, 1, 2, 1, 1},         {10002, 2, 10001, 2, 2},     {10003, 10001, 10002, 2, 2},
                    {10004, 10002, 10003, 2, 2}, {10005, 10003, 10004, 2, 2}, {10006, 10004, 10005, 2, 2},
                    {10007, 10005, 10006, 2, 2}, {10008, 10006, 10007, 2, 2}, {10009, 10007, 3, 2, 2}};
    for (std::int32_t k = 0; k < 9; ++k) {
        const std::int32_t m = t.member(k);
        const Member& e = expected[k];
        EXPECT_EQ(intake.word(m + member_word::number), e.number);
        EXPECT_EQ(intake.word(m + member_word::start_node), e.start) << "member " << e.number;
        EXPECT_EQ(intake.word(m + member_word::end_node), e.end) << "member " << e.number;
        EXPECT_EQ(intake.word(m + member_word::beam_position), e.position);
        EXPECT_EQ(intake.word(m + member_word::beam_number), e.beam);
    }
    for (std::int32_t j = 0; j < 7; ++j) {
        // Generated nodes follow the three input nodes, from slot 3 counted from 0. Coordinates
        // are stored as two reals per node, so with beam 2 running from x = 2 to 4 in eight steps,
        // j = 0 gives 2.25.
        EXPECT_EQ(t.model_node_number(3 + j), 10001 + j);
        EXPECT_FLOAT_EQ(intake.real(t.model_node_coordinates + 2 * (3 + j)), 2.0f + 0.25f * static_cast<float>(j + 1));
    }
}

// Among the listed cases, material 2 sends codes 1 and -1 to 1; 2, 3 and 13 to 2; 8 to 3; 14 to 4;
// and 7 to 5. Materials 1 and 3 map differently, for example type 3 of material 1 to 4. Material 4
// and types 99 and -99 give 0 in every case listed.
TEST(SectionShapeClass, ByMaterialAndType) {
    struct Case {
        int material, type, shape_class;
    } cases[] = {{2, 1, 1}, {2, -1, 1}, {2, 2, 2},  {2, 3, 2}, {2, 13, 2}, {2, 8, 3},   {2, 14, 4},
                 {2, 7, 5}, {2, 11, 0}, {2, 12, 0}, {2, 0, 0}, {1, 1, 1},  {3, 2, 2},   {1, 3, 4},
                 {3, 4, 5}, {1, -1, 1}, {3, 5, 0},  {4, 1, 0}, {4, -1, 0}, {2, -99, 0}, {3, 99, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(section_shape_class(c.material, c.type), c.shape_class) << c.material << " " << c.type;
    }
}

}  // namespace
