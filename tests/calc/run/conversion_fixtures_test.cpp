// Small models, one per feature, converted into the kernel input they must produce.

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "calc/run/base/row_max_table.h"
#include "calc/run/base/run_status.h"
#include "calc/run/base/work_array.h"
#include "calc/run/conversion/convert_model.h"
#include "calc/run/model/kernel_input.h"
#include "common/entry.h"
#include "tests/calc/run/kernel_input_compare.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::conversion;
using namespace calc::run::model;

using testsupport::fixtures_dir;
using testsupport::read_text;
using testsupport::ScratchDir;

struct Fixture {
    const char* folder;
    const char* id;
    std::int32_t analysis_kind;
    std::int32_t success;
};

// Numbers of the kernel input within the rounding of its reals, everything else exactly.
void kernel_input_compare(const std::string& written, const std::string& golden) {
    kernelinput::expect_same_kernel_input(written, golden);
}

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.folder << "/" << f.id << ".EIN"; }

// Runs the conversion of a pass of `kind` on `<id>.EIN` in the current folder; the kernel input
// it hands on into `value` when one is given.
std::int32_t convert(const std::string& id, AnalysisKind kind, KernelInput* value = nullptr) {
    set_run_identifier(id);
    std::int32_t count = 0;
    std::int32_t success = -1;
    KernelInput kernel_input;
    calc::sections::RunProfileTable profiles;
    convert_model(work_array(), 0, kind, count, success, kernel_input, profiles);
    EXPECT_EQ(count, 1) << "the first conversion of a run writes the extracts";
    if (value != nullptr) *value = std::move(kernel_input);
    return success;
}

// The kinds of target a reader of the kernel input reads a value into.
enum class ReadTarget { integer, real4, real8, text };

// One value read from the file and from the value into `target`; false once a record reader
// has nothing more to give.
template <typename T>
void expect_same_read(common::RecordReader& file, KernelRecordReader& value, const std::string& where) {
    T from_file{}, from_value{};
    const bool file_read = file.read(from_file);
    const bool value_read = value.read(from_value);
    EXPECT_EQ(file_read, value_read) << where;
    EXPECT_EQ(file.status(), value.status()) << where << ": " << file.error() << " / " << value.error();
    if constexpr (std::is_floating_point_v<T>) {
        // Bit for bit: the value must give what the characters of the file give.
        using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        EXPECT_EQ(std::bit_cast<Bits>(from_file), std::bit_cast<Bits>(from_value))
            << where << ": " << from_file << " / " << from_value;
    } else {
        EXPECT_EQ(from_file, from_value) << where;
    }
}

// The file holds the value's characters, and every record of it reads, into every kind of
// target, as the value reads through KernelRecordReader: the common::RecordReader on the file
// is the reader the model build used before it was handed the value.
void expect_file_reads_as_its_value(const std::string& file_text, const KernelInput& value) {
    EXPECT_EQ(file_text, format_kernel_input(value));
    for (const ReadTarget target : {ReadTarget::integer, ReadTarget::real4, ReadTarget::real8, ReadTarget::text}) {
        std::istringstream stream(file_text);
        common::LineReader lines(stream, "file");
        KernelInputCursor cursor{&value, 0, "value"};
        common::RecordReader file(lines);
        KernelRecordReader from_value(cursor);
        std::string skipped;
        for (std::size_t i = 0; i < value.lines().size(); ++i) {
            const KernelLine& line = value.lines()[i];
            const std::string where = "line " + std::to_string(i + 1) + " \"" + format_kernel_line(value, line) + "\"";
            if (line.is_key() || line.end == KernelRecordEnd::none) {
                // Key lines are found, not read; the fixed lines of the names are read by columns.
                for (int k = line.is_key() ? 3 : 1; k > 0; --k) ASSERT_TRUE(lines.next_line(skipped)) << where;
                ++cursor.next;
                continue;
            }
            file.begin_record();
            from_value.begin_record();
            for (const KernelField& field : value.fields(line)) {
                const bool is_text = field.form == KernelField::Form::quoted || field.form == KernelField::Form::word ||
                                     field.form == KernelField::Form::text;
                if (target == ReadTarget::text || is_text) {
                    expect_same_read<std::string>(file, from_value, where);
                } else if (target == ReadTarget::integer) {
                    expect_same_read<std::int32_t>(file, from_value, where);
                } else if (target == ReadTarget::real4) {
                    expect_same_read<float>(file, from_value, where);
                } else {
                    expect_same_read<double>(file, from_value, where);
                }
            }
            // Behind the last value: the slash for both.
            expect_same_read<std::string>(file, from_value, where + " behind its last value");
            EXPECT_EQ(file.end_record(), from_value.end_record()) << where;
        }
        EXPECT_FALSE(lines.next_line(skipped)) << "the file goes on behind the value: " << skipped;
    }
}

class ConversionFixture : public ::testing::TestWithParam<Fixture> {
protected:
    void SetUp() override { setenv("RAZIZIV", (fixtures_dir() / "radede").c_str(), 1); }
};

TEST_P(ConversionFixture, WritesTheKernelInputOfItsModel) {
    const Fixture& f = GetParam();
    const fs::path source = fixtures_dir() / "conversion" / f.folder;
    const std::string id = f.id;
    ScratchDir dir(true);
    fs::copy_file(source / (id + ".EIN"), dir / (id + ".EIN"));
    ScopedStopHandler stop;
    LocalWorkArray work(200000);
    std::int32_t success = -1;
    try {
        success = convert(id, static_cast<AnalysisKind>(f.analysis_kind));
    } catch (const FatalStop& e) {
        FAIL() << "conversion stopped with " << e.number;
    }
    EXPECT_EQ(success, f.success);
    testsupport::expect_golden(std::string("conversion/") + f.folder + "/" + id + "YYTK.EIN",
                               read_text(dir / (id + "yytk.ein")), kernel_input_compare);
}

// The model build reads the value the conversion hands on, the desktop the file: both must
// carry the same numbers, down to the rounding of the file's reals, in every kind of pass.
TEST_P(ConversionFixture, HandsOnTheValueItsFileReadsAs) {
    const Fixture& f = GetParam();
    const std::string id = f.id;
    ScratchDir dir(true);
    fs::copy_file(fixtures_dir() / "conversion" / f.folder / (id + ".EIN"), dir / (id + ".EIN"));
    for (const AnalysisKind kind : {AnalysisKind::linear, AnalysisKind::iterative, AnalysisKind::both}) {
        SCOPED_TRACE("analysis kind " + std::to_string(static_cast<std::int32_t>(kind)));
        ScopedStopHandler stop;
        LocalWorkArray work(200000);
        KernelInput value;
        try {
            convert(id, kind, &value);
        } catch (const FatalStop& e) {
            FAIL() << "conversion stopped with " << e.number;
        }
        expect_file_reads_as_its_value(read_text(dir / (id + "yytk.ein")), value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Features, ConversionFixture,
    ::testing::Values(Fixture{"steel_plate", "BLEC", 0, 1}, Fixture{"steel_round_bar", "VOLL", 0, 1},
                      Fixture{"timber_rectangle", "HREC", 0, 1}, Fixture{"timber_tbeam", "HTBM", 0, 1},
                      // mode 22: five points per beam, the design flag on; an iterative pass
                      // without imperfections and combinations reports nothing to iterate
                      Fixture{"concrete_rectangle", "BREC", 1, 0}, Fixture{"general_section", "GENS", 0, 1},
                      Fixture{"imported_section", "IMPO", 0, 1}, Fixture{"haunch", "VOUT", 0, 1},
                      Fixture{"bedded", "BETT", 0, 1}, Fixture{"hinges", "GELE", 0, 1},
                      Fixture{"end_zones", "ZONE", 1, 0}, Fixture{"groups", "GRUP", 0, 1},
                      // every load kind, the load cases and two collectives, one of them of actions
                      Fixture{"loads", "LOAD", 2, 1},
                      // eigenmode and manual imperfections, special points, imperfection rows
                      Fixture{"imperfections", "IMPF", 1, 1}),
    [](const ::testing::TestParamInfo<Fixture>& info) { return std::string(info.param.folder); });

// The readers find every chapter wherever it stands, and a slash may be glued to its value.
TEST(ConversionInput, ChaptersInAnotherOrderAndGluedSlashesGiveTheSameKernelInput) {
    setenv("RAZIZIV", (fixtures_dir() / "radede").c_str(), 1);
    const fs::path source = fixtures_dir() / "conversion" / "groups";
    std::string text = read_text(source / "GRUP.EIN");
    // Move GROUPS (and what follows it) to the front and glue the slashes of the counts.
    const std::size_t groups = text.find("\r\nGROUPS");
    ASSERT_NE(groups, std::string::npos);
    const std::size_t special = text.find("\r\nSPECIALPOINTS");
    text = text.substr(groups, special - groups) + text.substr(0, groups) + text.substr(special);
    for (std::size_t p = 0; (p = text.find(" /\r\n", p)) != std::string::npos;) text.erase(p, 1);
    ScratchDir dir(true);
    testsupport::write_text(dir / "GRUP.EIN", text);
    ScopedStopHandler stop;
    LocalWorkArray work(200000);
    EXPECT_EQ(convert("GRUP", AnalysisKind::linear), 1);
    testsupport::expect_golden("conversion/groups/GRUPYYTK.EIN", read_text(dir / "GRUPyytk.ein"), kernel_input_compare);
    EXPECT_EQ(warning_count(), 2) << "the unknown beam 99 and beam 3 in a second group";
}

// The run reads its profile table once: the second pass's conversion takes the table the first
// one read, even when the installation's table is no longer there.
TEST(ConversionInput, ThePassesOfARunShareOneReadOfTheProfileTable) {
    setenv("RAZIZIV", (fixtures_dir() / "radede").c_str(), 1);
    ScratchDir dir(true);
    fs::copy_file(fixtures_dir() / "conversion" / "hinges" / "GELE.EIN", dir / "GELE.EIN");
    calc::sections::RunProfileTable profiles;
    std::int32_t count = 0;
    for (const char* raziziv : {"radede", "none"}) {
        SCOPED_TRACE(raziziv);
        setenv("RAZIZIV", (fixtures_dir() / raziziv).c_str(), 1);
        ScopedStopHandler stop;
        LocalWorkArray work(200000);
        set_run_identifier("GELE");
        std::int32_t success = -1;
        KernelInput value;
        try {
            convert_model(work_array(), 0, AnalysisKind::linear, count, success, value, profiles);
        } catch (const FatalStop& e) {
            FAIL() << "conversion stopped with " << e.number;
        }
        EXPECT_EQ(success, 1);
        EXPECT_GT(profiles.image().count(), 0);
    }
    EXPECT_EQ(count, 1) << "the second conversion writes no extracts";
    // A fresh run reads the table again, and stops without it.
    calc::sections::RunProfileTable next_run;
    ScopedStopHandler stop;
    LocalWorkArray work(200000);
    set_run_identifier("GELE");
    EXPECT_EQ(fatal_stop_number([&] {
                  std::int32_t success = -1, first = 0;
                  KernelInput value;
                  convert_model(work_array(), 0, AnalysisKind::linear, first, success, value, next_run);
              }),
              9930);
}

// Every table of the conversion is placed through the bound check of the work array.
TEST(ConversionInput, AModelThatDoesNotFitTheWorkArrayStopsWith9996) {
    setenv("RAZIZIV", (fixtures_dir() / "radede").c_str(), 1);
    ScratchDir dir(true);
    fs::copy_file(fixtures_dir() / "conversion" / "hinges" / "GELE.EIN", dir / "GELE.EIN");
    // 7 beams need 7 * (60 + 35 + 20) words for their records alone; 200 items hold 400 words.
    for (const std::int32_t items : {200, 450}) {
        ScopedStopHandler stop;
        LocalWorkArray work(items);
        try {
            convert("GELE", AnalysisKind::linear);
            ADD_FAILURE() << items << " items: no stop";
        } catch (const FatalStop& e) {
            EXPECT_EQ(e.number, 9996) << items << " items";
        }
    }
}

// The conversion opens its input and creates the kernel input itself: either failing stops
// the run with its message naming the file, and STAT 3.
TEST(ConversionInput, InputThatCannotBeReadOrKernelInputThatCannotBeCreatedStopsTheRun) {
    setenv("RAZIZIV", (fixtures_dir() / "radede").c_str(), 1);
    struct Case {
        const char* what;
        bool input;              // GELE.EIN is there
        bool folder_for_kernel;  // a folder (not empty) stands at GELEYYTK.EIN
        std::int32_t number;
        const char* text;
    };
    const Case cases[] = {
        {"no calculation input", false, false, 1106, "Die Berechnungseingabe GELE.ein kann nicht gelesen werden."},
        {"a folder at the kernel input", true, true, 1107, "Die Kerneingabe "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir(true);
        if (c.input) fs::copy_file(fixtures_dir() / "conversion" / "hinges" / "GELE.EIN", dir / "GELE.EIN");
        if (c.folder_for_kernel) {
            fs::create_directory(dir / "GELEYYTK.EIN");
            testsupport::write_text(dir / "GELEYYTK.EIN" / "x", "x");
        }
        ScopedStopHandler stop;
        LocalWorkArray work(400000);
        set_run_identifier("GELE");
        run_status(kOpenProtocol);
        std::int32_t count = 0, success = -1;
        KernelInput kernel_input;
        calc::sections::RunProfileTable profiles;
        EXPECT_EQ(fatal_stop_number([&] {
                      convert_model(work_array(), 0, AnalysisKind::linear, count, success, kernel_input, profiles);
                  }),
                  c.number);
        const std::string messages = read_text(dir / "GELE.ERF");
        EXPECT_EQ(messages.rfind("#NO " + std::to_string(c.number), 0), 0u) << messages;
        EXPECT_NE(messages.find(c.text), std::string::npos) << messages;
        EXPECT_EQ(read_text(dir / "GELE.RTI").rfind("STAT 3", 0), 0u);
    }
}

// The row-maximum table names the beam and the start of every member in member order.
TEST(ConversionInput, RowMaximumTableDescribesTheMembersInMemberOrder) {
    setenv("RAZIZIV", (fixtures_dir() / "radede").c_str(), 1);
    ScratchDir dir(true);
    fs::copy_file(fixtures_dir() / "conversion" / "end_zones" / "ZONE.EIN", dir / "ZONE.EIN");
    fs::copy_file(fixtures_dir() / "conversion" / "groups" / "GRUP.EIN", dir / "GRUP.EIN");
    ScopedStopHandler stop;
    LocalWorkArray work(200000);
    struct Row {
        float beam, length, start;
    };
    const auto expect_rows = [](const std::vector<Row>& rows) {
        for (std::size_t k = 0; k < rows.size(); ++k) {
            float values[3] = {};
            ASSERT_EQ(calc::run::base::rowmax_get_row(static_cast<std::int32_t>(k), values, 3), 1);
            EXPECT_FLOAT_EQ(values[0], rows[k].beam) << "row " << k;
            EXPECT_FLOAT_EQ(values[1], rows[k].length) << "row " << k;
            EXPECT_FLOAT_EQ(values[2], rows[k].start) << "row " << k;
        }
    };
    convert("GRUP", AnalysisKind::linear);
    expect_rows({{3.1f, 2.0f, 0.0f}, {1.1f, 2.0f, 0.0f}, {4.1f, 2.0f, 0.0f}, {2.1f, 2.0f, 0.0f}});
    convert("ZONE", AnalysisKind::iterative);
    expect_rows({{1.1f, 5.0f, 0.0f}, {1.1f, 5.0f, 0.1f}, {1.1f, 5.0f, 0.8f}});
}

}  // namespace
