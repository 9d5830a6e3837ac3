/*
 * Checks that component_prefix gives back an argument's first four characters, or nothing when the
 * part it checks is shorter than four or holds a slash, backslash, tab or control character. With
 * prefix_only only the first four characters are checked; with whole_name the whole argument is
 * checked.
 */
#include "common/component_id.h"

#include <gtest/gtest.h>

namespace {

using common::IdentifierUse;

// One argument with its expected outcome under each use. "abcd/x" and "abcd\x01" pass as prefix
// only because the bad character comes after the fourth.
struct IdentifierCase {
    const char* argument;
    bool prefix_ok;  // calc: only the first four characters name files
    bool whole_ok;   // editor: the whole argument names the saved model
};

TEST(ComponentIdentifier, RefusesWhatCannotNameAFileInTheWorkingFolder) {
    const IdentifierCase cases[] = {
        {"abcdef", true, true},  {"abcd", true, true},     {"ab", false, false},      {"../x", false, false},
        {"a b", false, false},   {"a/bc", false, false},   {"ab\\c", false, false},   {"ab\tc", false, false},
        {"abcd/x", true, false}, {"abcd\\x", true, false}, {"abcd\x01", true, false}, {"abcd x", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::component_prefix(c.argument, IdentifierUse::prefix_only).has_value(), c.prefix_ok)
            << c.argument;
        EXPECT_EQ(common::component_prefix(c.argument, IdentifierUse::whole_name).has_value(), c.whole_ok)
            << c.argument;
    }
    EXPECT_FALSE(common::component_prefix(nullptr, IdentifierUse::prefix_only));
    // Even under whole_name, the value given back is the four-character prefix.
    EXPECT_EQ(*common::component_prefix("abcdef", IdentifierUse::whole_name), "abcd");
}

}  // namespace
