#pragma once
// The load model of the calculation input as the kernel input needs it: the actions, the load
// cases and the design checks (chapters EINWIRK, LOADCASES and #NACHWEISE of <id>.EIN), with
// the load collectives that the iterative analysis computes as combinations.
//
// The records are read into plain structures and then placed into the work array behind the
// group table (actions 10 words each, load cases 36 words each, the check directory with one
// word per check, and one block per check), so that the model counts against the work-array
// budget as every other table of the conversion does.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/run/conversion/conversion_tables.h"

namespace calc::run::conversion {

class ModelInput;

inline constexpr std::int32_t kActionRecordLength = 10;
inline constexpr std::int32_t kLoadCaseRecordLength = 36;
inline constexpr std::int32_t kCheckHeadLength = 50;
inline constexpr std::int32_t kExtremisationHeadLength = 10;
inline constexpr std::int32_t kExtremisationRowLength = 6;
inline constexpr std::int32_t kCollectiveHeadLength = 10;
inline constexpr std::int32_t kCollectiveRowLength = 3;
// Factors and options a check keeps.
inline constexpr std::size_t kCheckValues = 10;

// Row kinds of an extremisation or a load collective.
enum class RowKind : std::int32_t { load_cases = 0, actions = 1 };

struct Action {
    std::int32_t number = 0;     // lfnum
    std::int32_t type = 0;       // einwtyp
    std::int32_t attribute = 0;  // gtyp
    std::int32_t category = 0;   // vtyp
    std::string name;            // at most 20 characters
};

struct LoadCase {
    std::int32_t number = 0;       // lfnum
    std::int32_t alternative = 0;  // altgrp
    std::int32_t action = 0;       // einwi
    std::int32_t action_type = 0;  // einwtyp
    std::string name;              // at most 20 characters
};

struct ExtremisationRow {
    std::int32_t number = 0;  // load case or action
    std::array<float, 4> factors{};
    std::string name;  // at most 4 characters
};

struct Extremisation {
    std::int32_t index = 0;  // iexnum
    std::int32_t kind = 0;   // extyp
    std::string name;
    std::vector<ExtremisationRow> rows;
};

// A row of a load collective: a load case, an action, or (number below 1) the imperfection
// numbered -number.
struct CollectiveRow {
    std::int32_t number = 0;
    float factor1 = 0;
    float factor2 = 0;
};

struct LoadCollective {
    std::int32_t index = 0;              // ilknum
    RowKind kind = RowKind::load_cases;  // lktyp
    std::string name;
    std::vector<CollectiveRow> rows;
};

struct DesignCheck {
    std::int32_t number = 0;  // num
    std::int32_t type = 0;
    std::string name;  // at most 20 characters
    std::array<float, kCheckValues> factors{};
    std::array<std::int32_t, kCheckValues> options{};
    std::vector<Extremisation> extremisations;
    std::vector<LoadCollective> collectives;
    std::vector<std::int32_t> objects;
};

struct LoadModel {
    std::vector<Action> actions;
    std::vector<LoadCase> load_cases;
    std::vector<DesignCheck> checks;

    // Number of load collectives over all checks: the combinations 1, 2, ... of the kernel input.
    std::int32_t combination_count() const;
};

// Where the load model lies in the work array.
struct LoadModelTables {
    std::int32_t actions = 0;
    std::int32_t load_cases = 0;
    std::int32_t check_directory = 0;  // one word per check: the start of its block
    std::int32_t check_count = 0;
};

// Reads EINWIRK, LOADCASES and #NACHWEISE (each searched from the start of the file). A missing
// chapter gives no records; the end of the file where a check head is due ends the checks, and
// " 0 /" ends them too. Names are cut to the characters kept.
LoadModel read_load_model(ModelInput& input);

// Places the load model at the next free index (actions, load cases, the check directory
// sized from the number of checks, the check blocks) and returns where it lies.
LoadModelTables store_load_model(const LoadModel& model, ConversionTables& tables);

// read_load_model and store_load_model.
LoadModel read_loads_model(ModelInput& input, ConversionTables& tables, LoadModelTables& placed);

}  // namespace calc::run::conversion
