// The editor program on damaged files of a component: a saved model cut short and a damaged
// store of imported sections are reported with what could not be read, and kept beside the
// first save.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/editor/core/editor_run.h"
#include "tests/editor/saved_model_parts.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

std::string rich_fixture(const std::string& name) {
    return testsupport::read_text(testsupport::golden_file("editor/rich_model/" + name));
}

// The texts of a message line of the transcript, without their quotes.
std::vector<std::string> message_texts(const std::string& line) {
    std::vector<std::string> texts;
    for (std::size_t at = line.find('"'); at != std::string::npos;) {
        const std::size_t end = line.find("\" | \"", at + 1);
        texts.push_back(line.substr(at + 1, (end == std::string::npos ? line.rfind('"') : end) - at - 1));
        at = end == std::string::npos ? std::string::npos : end + 4;
    }
    return texts;
}

// What the message about a damaged saved model says it could not read: its texts between the
// path and the line about the opened model, joined again; empty without the message.
std::string damage_said(const editortest::EditorRun& run) {
    const int line = run.find("message \"Der Datenbestand\" | \"richXXTK.EIN\"");
    if (line < 0) return "";
    const std::vector<std::string> texts = message_texts(run.transcript[static_cast<std::size_t>(line)]);
    std::string said;
    for (std::size_t i = 2; i < texts.size() && texts[i] != "Das Modell ist geöffnet, soweit es gelesen wurde."; ++i)
        said += (said.empty() ? "" : " ") + texts[i];
    return said;
}

std::size_t characters(const std::string& utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The rich fixture's saved model cut at ten places: in each part of the body, inside sections
// and between two. Every part that the cut took away is named, in the order of the file, in a
// message whose lines fit its box. The lists were made by reading the fixture: what lies behind
// the cut, and the body's parts behind the one cut, which the body's one pass no longer reads.
TEST(EditorDamagedFiles, ACutModelNamesEveryPartItLost) {
    const std::string whole = rich_fixture("richXXTK.EIN");
    const std::vector<std::string>& all = editortest::saved_model_parts();
    auto from = [](const std::string& first) { return editortest::saved_model_parts_from(first); };
    struct Cut {
        const char* where;
        std::string at;    // the cut lies right before this text
        std::size_t into;  // ... or this many bytes into it
        std::vector<std::string> lost;
    };
    const std::vector<Cut> cuts = {
        {"in the nodes", " 5 12.000000", 0, all},
        {"in the fifth beam", " 5 0 5 6 1", 0, from("die Stäbe")},
        {"in a load picture", "\n S 4 4 2", 5, from("die Lastbilder")},
        {"in the mode's line", " 0.000100 0.010000", 0, from("die Systemangaben mit dem Berechnungsmodus")},
        {"in the end profiles", "HEA200           0", 9, from("die Stabangaben")},
        {"in the design options", "\n#STBBEM_OPTIONS\n", 30, from("die Bemessungsparameter der Stäbe")},
        {"between two sections", "\n#EINWIRKUNGEN", 0, from("die Einwirkungen")},
        {"in a load case's name", "2 1 1 \xAENutzlast", 10, from("die Lastfälle")},
        {"in the special points", "\n#SPECIALPOINTS\n", 22, from("die Sondernachweispunkte")},
        {"in the window size", "LASTWINSIZE\n", 17, {"die Fenstergröße"}},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.where);
        const std::size_t at = whole.find(cut.at);
        ASSERT_NE(at, std::string::npos);
        const std::string text = whole.substr(0, at + cut.into);
        const auto run = editortest::run_editor({"rich"}, "quit\nanswer yes\n", {},
                                                {{"richXXTK.EIN", text}, {"rich.DKS", rich_fixture("rich.DKS")}});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        std::string expected = "ist beschädigt; nicht gelesen werden konnten ";
        for (std::size_t k = 0; k < cut.lost.size(); ++k)
            expected += (k == 0 ? "" : k + 1 == cut.lost.size() ? " und " : ", ") + cut.lost[k];
        EXPECT_EQ(damage_said(run), expected + ".");
        const int line = run.find("message \"Der Datenbestand\"");
        ASSERT_GE(line, 0);
        const std::vector<std::string> texts = message_texts(run.transcript[static_cast<std::size_t>(line)]);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Das Modell ist geöffnet, soweit es gelesen wurde."),
                  texts.end());
        EXPECT_EQ(texts.back(), "richXXTK.EIN.DEFEKT");
        for (const std::string& t : texts) EXPECT_LE(characters(t), 60u) << t;
    }
}

// The store cut to 150 of its 242 bytes, in the text of its only section.
TEST(EditorDamagedFiles, ADamagedStoreIsReportedAndKeptAndTheSaveDeletesNothing) {
    const std::string model = rich_fixture("richXXTK.EIN");
    const std::string store = rich_fixture("rich.DKS").substr(0, 150);
    const std::string data = testsupport::golden_file("radede/DATA").string();
    const std::string script = "press #20\npress #20\nquit\nanswer yes\n";
    const auto run =
        editortest::run_editor({"rich"}, script, {{"DATA", data}}, {{"richXXTK.EIN", model}, {"rich.DKS", store}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(
        run.has("message \"Die Datei der aus Q7-SEKA importierten Querschnitte\" | \"rich.DKS\" | \"ist beschädigt "
                "und konnte nur zum Teil gelesen werden.\" | \"Beim ersten Sichern bleibt die Datei erhalten als\" | "
                "\"rich.DKS.DEFEKT\""));
    EXPECT_FALSE(run.has("message \"Der Datenbestand\"")) << "the saved model itself is whole";
    EXPECT_EQ(run.contents.at("rich.DKS.DEFEKT"), store);
    // The section keeps what was read of it, and the beam keeps the section.
    const std::string head = "DRAKO-SEKA-ConversionFile V.1\n\n@SYNC1@\n1 80 \xAEWinkelprofil            \xAF";
    EXPECT_EQ(run.contents.at("rich.DKS"), head + store.substr(71) + "\n") << "79 bytes of its text";
    EXPECT_NE(run.contents.at("richQUER.EIN").find("Winkelprofil"), std::string::npos);
    EXPECT_NE(run.contents.at("richXXTK.EIN").find("\nV2.0\n\n 0 0 0 0 0 0 0 1\n"), std::string::npos);

    // Without the copy nothing is saved over the store or the model.
    const auto failed = editortest::run_editor({"rich"}, "press #20\nquit\nanswer yes\n",
                                               {{"DATA", data}, {"PLANEFRAME_EDITOR_FAIL_WRITE", "rich.DKS.DEFEKT"}},
                                               {{"richXXTK.EIN", model}, {"rich.DKS", store}});
    ASSERT_EQ(failed.exit_code, 0) << failed.err;
    EXPECT_TRUE(
        failed.has("message \"Die beschädigte Datei\" | \"rich.DKS\" | \"kann nicht erhalten werden als\" | "
                   "\"rich.DKS.DEFEKT\""));
    EXPECT_EQ(failed.contents.at("rich.DKS"), store);
    EXPECT_EQ(failed.contents.at("richXXTK.EIN"), model);
    EXPECT_FALSE(failed.contents.count("rich.DKS.DEFEKT"));

    // A store that is missing while the beams refer to it is told as well.
    const auto missing =
        editortest::run_editor({"rich"}, "quit\nanswer yes\n", {{"DATA", data}}, {{"richXXTK.EIN", model}});
    ASSERT_EQ(missing.exit_code, 0) << missing.err;
    EXPECT_TRUE(
        missing.has("message \"Die Datei der aus Q7-SEKA importierten Querschnitte\" | \"rich.DKS\" | "
                    "\"fehlt; die Stäbe mit diesen Querschnitten haben keinen mehr.\""));
}

// Numbers the editor never writes: the reading refuses them as damage, and the model drawn is
// the part read before them.
TEST(EditorDamagedFiles, NonFiniteNumbersAndOptionsOutOfRangeAreDamage) {
    const std::string model = rich_fixture("richXXTK.EIN");
    struct Case {
        const char* what;
        std::string from, to, lost_first, script;
    };
    // Without the settings of the body the global settings open first.
    const std::string confirm = "press \"bestätigen\"\n";
    const Case cases[] = {
        {"a coordinate not a number", " 4 9.000000 0.000000", " 4 nan 0.000000", "die Knoten", confirm},
        {"an infinite coordinate", " 4 9.000000 0.000000", " 4 9.000000 -inf", "die Knoten", confirm},
        {"a concrete option of 2147483647", "\n#STBBEM_OPTIONS\n 0 1 2 1 0 0 1 0",
         "\n#STBBEM_OPTIONS\n 0 1 2 1 0 0 1 2147483647", "die Bemessungsparameter der Stäbe", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = model;
        text.replace(text.find(c.from), c.from.size(), c.to);
        const auto run = editortest::run_editor({"rich"}, c.script + "press #20\nquit\nanswer yes\n", {},
                                                {{"richXXTK.EIN", text}, {"rich.DKS", rich_fixture("rich.DKS")}});
        ASSERT_EQ(run.exit_code, 0) << run.err;
        EXPECT_TRUE(damage_said(run).starts_with("ist beschädigt; nicht gelesen werden konnten " + c.lost_first))
            << damage_said(run);
        EXPECT_EQ(run.contents.at("richXXTK.EIN.DEFEKT"), text);
        EXPECT_EQ(run.contents.at("richXXTK.EIN").find("nan"), std::string::npos);
        EXPECT_EQ(run.contents.at("richXXTK.EIN").find("2147483647"), std::string::npos);
    }
}

}  // namespace
