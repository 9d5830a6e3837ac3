/*
 * Tests registry reading from a text store made of bracketed key lines and NAME=TYPE:data lines,
 * opened at a key under HKEY_LOCAL_MACHINE. Each parameter case gives a store text and the
 * expected outcome for the key and the value ZAZEVOR. Further tests check that the store's path
 * comes from PATCH_REGISTRY_FILE and how %NAME% references are expanded from the environment.
 */
#include "platform/win32/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/win32/environment.h"
#include "tests/support/scratch_dir.h"

namespace {

using platform::win32::RegistryKey;
using platform::win32::ValueType;

const char* const kKey = "SOFTWARE\\vemo-GmbH";

// One store text and what opening kKey in it should give: whether the key opens and, when ZAZEVOR
// is found under it, that value's type and data.
struct StoreCase {
    const char* what;
    const char* store;
    bool opens;
    std::optional<ValueType> type;  // of ZAZEVOR, when the key opens
    const char* data;
};

// Names each parameter case by its description in the test output, instead of printing the
// struct's bytes.
void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.what; }

class RegistryStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(RegistryStore, OpensTheKeyAndGivesTheValueWithItsType) {
    const auto& c = GetParam();
    testsupport::ScratchDir dir;
    testsupport::write_text(dir / "registry", c.store);
    const auto key = RegistryKey::open_local_machine(dir / "registry", kKey);
    ASSERT_EQ(key.has_value(), c.opens) << c.what;
    if (!key) return;
    const auto value = key->query_value("ZAZEVOR");
    ASSERT_EQ(value.has_value(), c.type.has_value()) << c.what;
    if (!value) return;
    EXPECT_EQ(value->type, *c.type) << c.what;
    EXPECT_EQ(value->data, c.data) << c.what;
}

// Key and value names match in any case, CR LF line ends are read, and a line starting with ; is
// passed over. The data after the colon is kept as written, trailing blank included. A type other
// than the two string types gives ValueType::other with its text. A line of another form, or an
// unclosed key line, makes the whole store fail to open, even where the key itself is well formed.
INSTANTIATE_TEST_SUITE_P(
    Win32, RegistryStore,
    ::testing::Values(
        StoreCase{"plain string", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\vemo-GmbH]\nZAZEVOR=REG_SZ:/opt/kvx\n", true,
                  ValueType::string, "/opt/kvx"},
        StoreCase{"names in any case, CRLF, blanks kept in the data",
                  "; store\r\n[hkey_local_machine\\software\\VEMO-GMBH]\r\nzazevor = reg_expand_sz:%ROOT%/K V X \r\n",
                  true, ValueType::expand_string, "%ROOT%/K V X "},
        StoreCase{"value of another type", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\vemo-GmbH]\nZAZEVOR=REG_DWORD:17\n", true,
                  ValueType::other, "17"},
        StoreCase{"empty value", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\vemo-GmbH]\nZAZEVOR=REG_SZ:\n", true,
                  ValueType::string, ""},
        StoreCase{"value under another key",
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\vemo-GmbH]\nOTHER=REG_SZ:x\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\x]\n"
                  "ZAZEVOR=REG_SZ:/opt\n",
                  true, std::nullopt, ""},
        StoreCase{"key missing", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\other]\nZAZEVOR=REG_SZ:/opt\n", false, std::nullopt,
                  ""},
        StoreCase{"line of another form", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\vemo-GmbH]\nZAZEVOR /opt\n", false,
                  std::nullopt, ""},
        StoreCase{"unclosed key", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\vemo-GmbH\n", false, std::nullopt, ""}));

// With the variable unset, or naming a missing file, nothing opens. Only a readable file holding
// the key gives one.
TEST(Registry, StoreComesFromTheEnvironment) {
    testsupport::ScratchDir dir;
    testsupport::write_text(dir / "reg", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\vemo-GmbH]\nZAZEVOR=REG_SZ:/x\n");
    ::unsetenv("PATCH_REGISTRY_FILE");
    EXPECT_FALSE(RegistryKey::open_local_machine(kKey).has_value());
    ::setenv("PATCH_REGISTRY_FILE", (dir / "missing").c_str(), 1);
    EXPECT_FALSE(RegistryKey::open_local_machine(kKey).has_value());
    ::setenv("PATCH_REGISTRY_FILE", (dir / "reg").c_str(), 1);
    EXPECT_TRUE(RegistryKey::open_local_machine(kKey).has_value());
    ::unsetenv("PATCH_REGISTRY_FILE");
}

// Only references to set variables are replaced; any other stays as written, percent signs
// included. In "%%PF_TEST_ROOT%", the first % stays as text and the second starts the reference.
// In the last case, PF_TEST_UNSET is not set, so its opening % and name stay as text, and its
// closing % then opens %PF_TEST_ROOT%.
TEST(Environment, ReferencesToSetVariablesAreExpanded) {
    ::setenv("PF_TEST_ROOT", "/opt/vemo", 1);
    ::unsetenv("PF_TEST_UNSET");
    const std::pair<const char*, const char*> cases[] = {
        {"%PF_TEST_ROOT%/kvx", "/opt/vemo/kvx"},
        {"%pf_test_unset%/kvx", "%pf_test_unset%/kvx"},
        {"100%", "100%"},
        {"%%PF_TEST_ROOT%", "%/opt/vemo"},
        {"a%PF_TEST_UNSET%PF_TEST_ROOT%b", "a%PF_TEST_UNSET/opt/vemob"},
        {"", ""},
    };
    for (const auto& [text, expanded] : cases) EXPECT_EQ(platform::win32::expand_environment(text), expanded) << text;
}

}  // namespace
