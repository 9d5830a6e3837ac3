/*
 * Builds two linked trees from a text input stream: actions, load-case groups and load cases
 * first, then the design checks whose rows point at those actions and load cases. Each chapter is
 * found by its keyword line, and a missing chapter is not an error. Within a chapter, lines are
 * read in the file's order, and each node is appended to its tree as soon as it is built. Any
 * failure shows a German message through show_message, stops the reading and releases everything
 * built so far. The caller's trees are replaced only after a complete read.
 */
#include "calc/checks/check_reader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calc/checks/check_records.h"
#include "calc/checks/check_run.h"
#include "calc/checks/messages.h"
#include "calc/checks/run_files.h"
#include "calc/checks/system_tables.h"

namespace calc::checks {

namespace {

constexpr int kNameSize = static_cast<int>(kNameLimit) + 1;  // names keep at most 99 characters
constexpr char kQuote = '\'';
constexpr std::int32_t kParamSlots = 10;  // reals and integers of a check's parameter record

// Input types of a load-case group.
constexpr std::int32_t kGroupTypeAlternative = 1;
constexpr std::int32_t kLastAlternativeGroup = 10;  // alternative groups 1 to 10, 0 for none
constexpr std::int32_t kGroupTypeExclusive = 2;
// Flags of an extremisation's or collective's input type.
constexpr std::int32_t kTypeDin18800 = 16;
constexpr std::int32_t kType256 = 256;

// Always returns false, so callers can write `return fail(...)` and keep the message and the
// failure together; read_collective_group also relies on this in `ok || fail(...)`.
template <typename... Values>
bool fail(std::string_view utf8_format, Values... values) {
    show_message(format_text(utf8_format, values...));
    return false;
}

// n integers by formatted reading.
template <std::size_t N>
bool read_ints(std::istream& in, std::array<std::int32_t, N>& values) {
    // Stops at the first value that cannot be read; later entries keep their previous contents,
    // which callers have zero-initialised.
    for (std::int32_t& value : values) {
        if (!read_value(in, value)) return false;
    }
    return true;
}

// n integers and a quoted name (trimmed at its end).
template <std::size_t N>
bool read_ints_and_name(std::istream& in, std::array<std::int32_t, N>& values, std::string& name) {
    if (!read_ints(in, values)) return false;
    // A negative result from read_delimited_text is the failure case; the name is read between two
    // single quotes and bounded by kNameSize.
    if (read_delimited_text(in, name, kNameSize, kQuote, kQuote) < 0) return false;
    trim_text(name, kTrimTrailing);
    return true;
}

// ---- Actions, load-case groups and load cases ------------------------------------------------

struct ActionReading {
    std::istream& in;
    ActionTree* tree = nullptr;
    std::int32_t group_count = 0;            // m of LOADBOXES
    std::vector<LoadCaseGroupNode*> groups;  // by position from 1 (entry 0 unused)
    std::vector<std::int32_t> partners;      // partner position of each group, likewise
    std::int32_t column = 0;                 // running position over the load-case lines
};

// The EINWIRK chapter: a count line, then one line per action with its number, type, two further
// integers and a quoted name. A type of 0 gives a permanent action, and any other type gives an
// ordinary action.
bool read_action_lines(ActionReading& r) {
    if (!find_keyword_line(r.in, "EINWIRK", true)) return true;
    std::int32_t count = 0;
    if (!read_value(r.in, count)) return fail("Lesefehler: Anzahl Einwirkungen.");
    skip_line(r.in);
    for (std::int32_t i = 1; i <= count; ++i) {
        std::array<std::int32_t, 4> w{};  // number, type, two further integers
        std::string name;
        if (!read_ints_and_name(r.in, w, name)) return fail("Lesefehler: %d. Einwirkung.", i);
        const std::int32_t kind = w[1] == 0 ? node_kind::permanent_action : node_kind::other_action;
        ActionNode* action = new_action(kind, kind + 1, 1, w[0], i, name, 0, nullptr);
        // The node is released here only when it was not added; after a successful add it stays
        // with the tree.
        if (action == nullptr || add_action(r.tree, action) == 0) {
            release_action(action);
            return fail("Interner Fehler: %d. Einwirkung.", i);
        }
        skip_line(r.in);
    }
    return true;
}

// Input type 1 gives an alternative group and 2 an exclusive group; every other value, including 0
// and negatives, gives an independent group.
std::int32_t group_kind(std::int32_t type) {
    if (type == kGroupTypeAlternative) return node_kind::alternative_group;
    if (type == kGroupTypeExclusive) return node_kind::exclusive_group;
    return node_kind::independent;
}

// Vectors were seeded with one dummy entry, so the group of line j lands at index j. Its partner
// position is only stored here and resolved later, because a partner may be defined on a later
// line.
bool read_group_line(ActionReading& r, std::int32_t j) {
    std::array<std::int32_t, 4> w{};  // type, value, action number, partner position
    std::string name;
    if (!read_ints_and_name(r.in, w, name)) return fail("Lesefehler: %d. Lastfallgruppe.", j);
    ActionNode* action = find_action(r.tree, w[2]);
    if (action == nullptr) return fail("Fehler: %d. Lastfallgruppe: Einwirkung %d existiert nicht.", j, w[2]);
    LoadCaseGroupNode* group = new_load_case_group(group_kind(w[0]), w[1], j, j, name, 0, nullptr, action, nullptr);
    if (group == nullptr || add_load_case_group(action, group) == 0) {
        release_load_case_group(group);
        return fail("Interner Fehler: %d. Lastfallgruppe.", j);
    }
    r.groups.push_back(group);
    r.partners.push_back(w[3]);
    skip_line(r.in);
    return true;
}

int link_partner(LoadCaseGroupNode* group, std::int32_t, void* user) {
    const auto& partners = *static_cast<const std::vector<std::int32_t>*>(user);
    if (group == nullptr || group->action == nullptr) return 1;
    const std::size_t entry = static_cast<std::size_t>(group->header.index);
    if (entry < partners.size() && partners[entry] > 0) {
        group->partner = find_load_case_group(group->action, partners[entry]);
    }
    return 1;
}

// The first group whose partner chain never reaches a group without partner (a group that is
// its own partner, or a cycle): such groups could never be combined. 0 when there is none.
std::int32_t first_group_without_top(const ActionReading& r) {
    // Walks each group's partner chain with a fresh visited set. For example, if group 2 has
    // partner 3 and group 3 has partner 2, the walk from group 2 revisits 2 and reports 2. A group
    // that is its own partner fails on the second step.
    for (std::size_t j = 1; j < r.groups.size(); ++j) {
        std::set<const LoadCaseGroupNode*> seen;
        for (const LoadCaseGroupNode* g = r.groups[j]; g != nullptr; g = g->partner) {
            if (!seen.insert(g).second) return static_cast<std::int32_t>(j);
        }
    }
    return 0;
}

// The LOADBOXES chapter. The count is also kept in group_count, because load-case lines carry an
// extra group field only when it is positive. A count of 0 or below reads no lines.
bool read_group_lines(ActionReading& r) {
    if (!find_keyword_line(r.in, "LOADBOXES", true)) return true;
    if (!read_value(r.in, r.group_count)) return fail("Lesefehler: Anzahl Lastfallgruppen.");
    skip_line(r.in);
    if (r.group_count <= 0) return true;
    // The lists grow with the lines read, so a damaged count sizes nothing.
    try {
        r.groups.assign(1, nullptr);
        r.partners.assign(1, 0);
    } catch (const std::exception&) {
        return fail("Lesefehler: Speicher Lastfallgruppen.");
    }
    // Partners are linked only after every group line is read, and the cycle test only after
    // linking, since first_group_without_top follows the linked pointers.
    for (std::int32_t j = 1; j <= r.group_count; ++j) {
        if (!read_group_line(r, j)) return false;
    }
    for_each_load_case_group(r.tree, link_partner, &r.partners);
    if (const std::int32_t j = first_group_without_top(r)) return fail("Lesefehler: %d. Lastfallgruppe.", j);
    return true;
}

// A group position of 0 means no group. Otherwise the group is searched within the load case's own
// action, so a group belonging to another action fails here.
bool add_load_case_line(ActionReading& r, std::int32_t i, const std::array<std::int32_t, 4>& w,
                        std::int32_t group_position, const std::string& name) {
    ActionNode* action = find_action(r.tree, w[2]);
    if (action == nullptr) return fail("Fehler: %d. Lastfall: Einwirkung %d existiert nicht.", i, w[2]);
    LoadCaseGroupNode* group = nullptr;
    if (group_position > 0) {
        group = find_load_case_group(action, group_position);
        if (group == nullptr) {
            return fail("Fehler: %d. Lastfall: %d. Lastfallgruppe in Einwirkung %d existiert nicht.", i, group_position,
                        w[2]);
        }
    }
    // The column is claimed only once the action and group checks have passed; any later failure
    // ends the whole read, so a skipped number never matters.
    ++r.column;
    // Alternative group 0 gives an independent load case; for example, group 3 gives
    // alternative_base + 3. The range 0 to 10 is checked by the caller.
    const std::int32_t kind = w[1] == 0 ? node_kind::independent : w[1] + node_kind::alternative_base;
    LoadCaseNode* load_case = new_load_case(kind, w[0], r.column, name, 0, nullptr, action, group);
    if (load_case == nullptr || add_load_case(action, load_case) == 0) {
        release_load_case(load_case);
        return fail("Interner Fehler: %d. Lastfall.", i);
    }
    return true;
}

// Action number above 0 builds a load case; 0 only takes a column; a negative number does neither.
// For example, lines with action numbers 5, 0 and 7 give load cases in columns 1 and 3.
bool read_load_case_lines(ActionReading& r, std::int32_t count) {
    for (std::int32_t i = 1; i <= count; ++i) {
        std::array<std::int32_t, 4> w{};  // number, alternative group, action number, action type
        std::string name;
        if (!read_ints_and_name(r.in, w, name)) return fail("Lesefehler: %d. Lastfall.", i);
        std::int32_t group_position = 0;
        if (r.group_count > 0 && !read_value(r.in, group_position)) {
            return fail("Lesefehler: %d. Lastfall: Lastfallgruppe.", i);
        }
        if (w[2] > 0) {
            if (w[1] < 0 || w[1] > kLastAlternativeGroup)
                return fail("Fehler: %d. Lastfall: Alternativgruppe %d ist nicht 0 bis %d.", i, w[1],
                            kLastAlternativeGroup);
            if (!add_load_case_line(r, i, w, group_position, name)) return false;
        } else if (w[2] == 0) {
            ++r.column;  // takes a column without building a load case
        }
        skip_line(r.in);
    }
    return true;
}

// Column numbering starts at 0 for LOADCASES, and the optional ADDLOADS lines continue it,
// although their messages count lines from 1 again. A bad ADDLOADS count is reported as load case
// count + 1.
bool read_load_cases(ActionReading& r) {
    if (!find_keyword_line(r.in, "LOADCASES", true)) return true;
    std::int32_t count = 0;
    if (!read_value(r.in, count)) return fail("Lesefehler: Anzahl Lastfälle.");
    skip_line(r.in);
    r.column = 0;
    if (!read_load_case_lines(r, count)) return false;
    if (!find_keyword_line(r.in, "ADDLOADS", true)) return true;
    std::int32_t added = 0;
    if (!read_value(r.in, added)) return fail("Lesefehler: %d. Lastfall: %s.", count + 1, "ADDLOADS");
    skip_line(r.in);
    return read_load_case_lines(r, added);
}

// ---- Checks --------------------------------------------------------------------------------

struct CheckReading {
    std::istream& in;
    const ActionTree* actions = nullptr;
    CheckTree* tree = nullptr;
    DescriptorLookup lookup = nullptr;
    // Running totals across all checks; each new extremisation, collective or collective group
    // takes the next value of its counter as its index. Collective groups share the collectives
    // counter.
    std::int32_t checks = 0, extremisations = 0, collectives = 0;
};

// The kind of an extremisation or collective from its input type; `din_flag` is the flag that
// bit 16 of the type sets (0 where the type carries none).
std::int32_t row_kind(std::int32_t type, std::int32_t din_flag) {
    // Example: type 17 with a DIN flag strips bit 16 and keeps 1, so the result is din_flag +
    // rows_of_actions. For collectives, din_flag is 0, so type 16 stays non-zero and gives
    // rows_of_actions without any flag.
    std::int32_t kind = 0;
    if (din_flag != 0 && (type & kTypeDin18800) != 0) {
        type &= ~kTypeDin18800;
        kind |= din_flag;
    }
    if ((type & kType256) != 0) {
        type &= ~kType256;
        kind |= node_kind::flag_256;
    }
    return kind + (type == 0 ? node_kind::rows_of_load_cases : node_kind::rows_of_actions);
}

// Only the low four bits hold the row kind; the DIN and 256 flags sit above them.
bool rows_are_actions(std::int32_t kind) { return (kind & 0xF) == node_kind::rows_of_actions; }

// Each row holds an object number and four reals. The object is an action or a load case, as the
// extremisation's kind says. The reals go to add_extremisation_row in reverse order of reading.
bool read_extremisation_rows(CheckReading& r, CheckNode* check, ExtremisationNode* x, std::int32_t position,
                             std::int32_t rows) {
    const std::int32_t c = check->header.number, number = x->header.number;
    const bool actions = rows_are_actions(x->header.kind);
    for (std::int32_t row = 1; row <= rows; ++row) {
        std::int32_t object = 0;
        std::array<float, 4> v{};
        if (!read_value(r.in, object) || !read_value(r.in, v[0]) || !read_value(r.in, v[1]) ||
            !read_value(r.in, v[2]) || !read_value(r.in, v[3])) {
            return fail("Lesefehler: Nachweis %d: %d. Extremierung.", c, position);
        }
        const void* node = actions ? static_cast<const void*>(find_action(r.actions, object))
                                   : static_cast<const void*>(find_load_case(r.actions, object));
        if (node == nullptr) {
            return actions
                       ? fail("Fehler: Nachweis %d: Extremierung %d: Einwirkung %d existiert nicht.", c, number, object)
                       : fail("Fehler: Nachweis %d: Extremierung %d: Lastfall %d existiert nicht.", c, number, object);
        }
        const std::int32_t kind = actions ? node_kind::rows_of_actions : node_kind::rows_of_load_cases;
        if (add_extremisation_row(x, kind, node, v[3], v[2], v[1], v[0]) == 0) {
            return fail("Interner Fehler: Nachweis %d: Extremierung %d: %d. Zeile", c, number, row);
        }
        skip_line(r.in);
    }
    return true;
}

bool read_extremisation(CheckReading& r, CheckNode* check, std::int32_t position) {
    const std::int32_t c = check->header.number;
    std::array<std::int32_t, 3> w{};  // number, type, rows
    std::string name;
    if (!read_ints_and_name(r.in, w, name)) return fail("Lesefehler: Nachweis %d: %d. Extremierung.", c, position);
    // The extremisation takes the next running index; the counter advances even when the add below
    // fails, which ends the read anyway.
    ExtremisationNode* x = new_extremisation(row_kind(w[1], node_kind::din18800_rule), w[0], ++r.extremisations, name);
    if (x == nullptr || add_check_extremisation(check, x) == 0) {
        release_extremisation(x);
        return fail("Interner Fehler: Nachweis %d: %d. Extremierung.", c, position);
    }
    // The back link to the check is set only after a successful add, so a released node never
    // points into the tree.
    x->check = check;
    skip_line(r.in);
    return read_extremisation_rows(r, check, x, position, w[2]);
}

// Like the extremisation rows, but with two reals, which are also passed in reverse order.
bool read_collective_rows(CheckReading& r, CheckNode* check, LoadCollectiveNode* k, std::int32_t position,
                          std::int32_t rows) {
    const std::int32_t c = check->header.number, number = k->header.number;
    const bool actions = rows_are_actions(k->header.kind);
    for (std::int32_t row = 1; row <= rows; ++row) {
        std::int32_t object = 0;
        std::array<float, 2> v{};
        if (!read_value(r.in, object) || !read_value(r.in, v[0]) || !read_value(r.in, v[1])) {
            return fail("Lesefehler: Nachweis %d: %d. Lastkollektiv.", c, position);
        }
        // Only in load-case rows: a negative number consumes its line without any lookup. In
        // action rows, a negative number goes to find_action like any other.
        if (!actions && object < 0) {  // an imperfection: not combined here
            skip_line(r.in);
            continue;
        }
        const void* node = actions ? static_cast<const void*>(find_action(r.actions, object))
                                   : static_cast<const void*>(find_load_case(r.actions, object));
        if (node == nullptr) {
            return actions
                       ? fail("Fehler: Nachweis %d: Lastkollektiv %d: Einwirkung %d existiert nicht.", c, number,
                              object)
                       : fail("Fehler: Nachweis %d: Lastkollektiv %d: Lastfall %d existiert nicht.", c, number, object);
        }
        const std::int32_t kind = actions ? node_kind::rows_of_actions : node_kind::rows_of_load_cases;
        if (add_collective_row(k, kind, node, v[1], v[0]) == 0) {
            return fail("Interner Fehler: Nachweis %d: Lastkollektiv %d: %d. Zeile", c, number, row);
        }
        skip_line(r.in);
    }
    return true;
}

bool read_collective(CheckReading& r, CheckNode* check, std::int32_t position) {
    const std::int32_t c = check->header.number;
    std::array<std::int32_t, 3> w{};  // number, type, rows
    std::string name;
    if (!read_ints_and_name(r.in, w, name)) return fail("Lesefehler: Nachweis %d: %d. Lastkollektiv.", c, position);
    LoadCollectiveNode* k = new_load_collective(row_kind(w[1], 0), w[0], ++r.collectives, name);
    if (k == nullptr || add_check_collective(check, k) == 0) {
        release_load_collective(k);
        return fail("Interner Fehler: Nachweis %d: %d. Lastkollektiv.", c, position);
    }
    k->check = check;
    skip_line(r.in);
    return read_collective_rows(r, check, k, position, w[2]);
}

// A load-collective group cannot read its members (no group kind has operations), so every
// group fails the read.
bool read_collective_group(CheckReading& r, CheckNode* check, std::int32_t position) {
    const std::int32_t c = check->header.number;
    std::array<std::int32_t, 3> w{};  // number, a second integer, value
    std::string name;
    if (!read_ints_and_name(r.in, w, name)) {
        return fail("Lesefehler: Nachweis %d: %d. Lastkollektivgruppe.", c, position);
    }
    CollectiveGroupNode* group = new_collective_group(0, w[0], ++r.collectives, name, w[2], nullptr);
    if (group == nullptr || group->operations == nullptr) {
        release_collective_group(group);
        return fail("Interner Fehler: Nachweis %d: %d. Lastkollektivgruppe.", c, position);
    }
    return add_check_group(check, group) == 1 ||
           fail("Interner Fehler: Nachweis %d: %d. Lastkollektivgruppe.", c, position);
}

// The beam number is mapped to its position in the descriptor's sorted beam_numbers, and bit 0 of
// that position's selection entry is set. Naming the same beam twice sets the same bit again, and
// a missing descriptor fails like an unknown beam.
bool read_object(CheckReading& r, CheckNode* check, std::int32_t position) {
    const std::int32_t c = check->header.number;
    std::int32_t beam = 0;
    if (!read_value(r.in, beam)) return fail("Lesefehler: Nachweis %d: %d. Nachweisobjekt.", c, position);
    std::array<std::int32_t, 1> unused{};
    // The rest of the object's line is consumed through a one-value read whose result is
    // discarded.
    read_int_line(r.in, unused);
    CheckKindParams* params = check->params;
    const CheckKindDescriptor* d = params->descriptor;
    const std::int32_t at = d != nullptr ? find_sorted_int(beam, d->beam_numbers) : -1;
    if (at < 0 || static_cast<std::size_t>(at) >= params->selection.size()) {
        return fail("Lesefehler: Nachweis %d: Nachweisobjekt %d existiert nicht.", c, beam);
    }
    params->selection[static_cast<std::size_t>(at)] |= 1u;
    return true;
}

// The head of a check: its node with the parameter record, appended to the tree. The counts of
// extremisations, collectives, objects and groups go to `counts`.
CheckNode* read_check_head(CheckReading& r, std::int32_t number, std::array<std::int32_t, 5>& counts) {
    // The first head line holds the kind, three counts and the name; a second line holds the count
    // of collective groups.
    std::array<std::int32_t, 4> w{};  // kind, extremisations, collectives, objects
    std::string name;
    if (!read_ints_and_name(r.in, w, name)) {
        fail("Lesefehler: Nachweis %d.", number);
        return nullptr;
    }
    std::array<std::int32_t, 1> groups{};
    read_int_line(r.in, groups);
    counts = {w[0], w[1], w[2], w[3], groups[0]};
    CheckKindParams* params = new_check_params(w[0], kParamSlots, kParamSlots, r.lookup);
    const std::int32_t bits =
        (w[1] > 0 ? node_kind::check_has_extremisations : 0) | (w[2] > 0 ? node_kind::check_has_collectives : 0);
    // The check takes index r.checks + 1, and the counter advances only after the check is in the
    // tree.
    CheckNode* check = params != nullptr ? new_check(bits, number, r.checks + 1, name, nullptr, params) : nullptr;
    if (check == nullptr || add_check(r.tree, check) == 0) {
        free_check_params(params);
        release_check(check);
        fail("Interner Fehler: Nachweis %d.", number);
        return nullptr;
    }
    ++r.checks;
    return check;
}

// Steel and timber checks divide their strengths by their first real (gamma_M) or scale their
// allowable stresses by it (the factor f): it must be positive.
bool factor_needed(std::int32_t kind) {
    const CheckFamily family = check_family(kind);
    return family == CheckFamily::steel || family == CheckFamily::timber;
}

// One line of reals and one line of integers. The test `!(reals[0] > 0.0)` also rejects NaN, which
// `<= 0.0` would let through.
bool read_parameters(CheckReading& r, CheckNode* check) {
    CheckKindParams& p = *check->params;
    if (!read_double_line(r.in, p.reals) || !read_int_line(r.in, p.ints) ||
        (factor_needed(p.kind) && !(p.reals[0] > 0.0))) {
        return fail("Lesefehler: Nachweis %d: Nachweisparameter.", check->header.number);
    }
    return true;
}

// One check after its number; false after its message.
bool read_check(CheckReading& r, std::int32_t number) {
    // Sections follow the file's order: extremisations, collectives, collective groups and then
    // objects, even though the object count precedes the group count in n. A failure leaves a
    // partly filled check in the tree, and the caller discards the whole tree.
    std::array<std::int32_t, 5> n{};  // kind, extremisations, collectives, objects, groups
    CheckNode* check = read_check_head(r, number, n);
    if (check == nullptr || !read_parameters(r, check)) return false;
    for (std::int32_t x = 1; x <= n[1]; ++x) {
        if (!read_extremisation(r, check, x)) return false;
    }
    for (std::int32_t x = 1; x <= n[2]; ++x) {
        if (!read_collective(r, check, x)) return false;
    }
    for (std::int32_t x = 1; x <= n[4]; ++x) {
        if (!read_collective_group(r, check, x)) return false;
    }
    for (std::int32_t x = 1; x <= n[3]; ++x) {
        if (!read_object(r, check, x)) return false;
    }
    return true;
}

// A check number of 0 ends the chapter. A number that cannot be read ends it as a failure without
// a message of its own.
bool read_check_list(CheckReading& r) {
    if (!find_keyword_line(r.in, "#NACHWEISE", true)) return true;
    for (;;) {
        std::int32_t number = 0;
        if (!read_value(r.in, number)) return false;  // no message: the chapter just ends badly
        if (number == 0) {
            skip_line(r.in);
            return true;
        }
        if (!read_check(r, number)) return false;
    }
}

// Parameter records are released before the tree that refers to them, and the pointer is cleared
// so repeated calls find nothing to release.
void discard_checks(CheckTree*& tree) {
    release_check_params(tree);
    release_check_tree(tree);
    tree = nullptr;
}

}  // namespace

// The incoming tree is released first, so it is null after a failure. Groups are read before load
// cases because load-case lines refer to groups and include a group field only when groups exist.
bool read_actions(std::istream& in, ActionTree*& tree) {
    release_action_tree(tree);
    tree = nullptr;
    ActionReading r{in, nullptr, 0, {}, {}, 0};
    r.tree = new_action_tree();
    if (r.tree == nullptr) return fail("Fehler beim Erzeugen der Einwirkungsgruppe");
    if (!read_action_lines(r) || !read_group_lines(r) || !read_load_cases(r)) {
        release_action_tree(r.tree);
        return false;
    }
    tree = r.tree;
    return true;
}

// Check rows look their objects up in actions, so checks cannot be read without an action tree;
// `tree` is null whenever false is returned.
bool read_checks(std::istream& in, const ActionTree* actions, CheckTree*& tree, DescriptorLookup lookup) {
    tree = nullptr;
    if (actions == nullptr) return fail("Unzulässige Einwirkungsgruppe");
    CheckReading r{in, actions, nullptr, nullptr, 0, 0, 0};
    r.lookup = lookup;
    r.tree = new_check_tree();
    if (r.tree == nullptr) return fail("Fehler beim Erzeugen der Nachweisgruppe");
    if (!read_check_list(r)) {
        discard_checks(r.tree);
        return false;
    }
    tree = r.tree;
    return true;
}

// Both trees are read into locals before anything is replaced, so a failure leaves the caller's
// trees untouched. The old checks are released before the old actions, because their rows hold
// pointers to action and load-case nodes.
bool read_check_definitions(std::istream& in, ActionTree*& actions, CheckTree*& checks, DescriptorLookup lookup) {
    ActionTree* read_actions_tree = nullptr;
    CheckTree* read_checks_tree = nullptr;
    if (!read_actions(in, read_actions_tree)) return false;
    if (!read_checks(in, read_actions_tree, read_checks_tree, lookup)) {
        release_action_tree(read_actions_tree);
        return false;
    }
    discard_checks(checks);
    release_action_tree(actions);
    actions = read_actions_tree;
    checks = read_checks_tree;
    return true;
}

// Same release order as above: checks first, then the actions they point to. The model is reset to
// its default afterwards.
void release_load_model(LoadModel& model) {
    discard_checks(model.checks);
    release_action_tree(model.actions);
    model = LoadModel{};
}

// Consumes the stream up to the first check number. True when the chapter exists and that number
// is not 0, and also when the number cannot be read; for example, "#NACHWEISE" followed by 0 gives
// false.
bool lists_design_checks(std::istream& in) {
    if (!find_keyword_line(in, "#NACHWEISE", true)) return false;
    std::int32_t number = 0;
    return !read_value(in, number) || number != 0;
}

}  // namespace calc::checks
