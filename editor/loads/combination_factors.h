#pragma once
// The partial factors and combination coefficients of an action in a design situation, by
// the check type's factors, for the two superposition rules.

#include "editor/model/entry.h"

namespace editor::loads {

enum Situation : int {
    persistent = 1,  // ultimate limit state
    accidental = 2,  // ultimate limit state with a special load
    rare = 3,        // "seltene Kombination"
    frequent = 4,    // "häufige Kombination"
    quasi_permanent_situation = 5,
};

struct Factors {
    double gamma_sup = 0;  // unfavourable
    double gamma_inf = 0;  // favourable
    double psi_dom = 0;    // leading
    double psi_sub = 0;    // accompanying
};

// By Eurocode; also used for the old rule.
Factors factors_eurocode(const model::DesignCheckType& type, const model::Action& action, int situation);
Factors factors_din18800(const model::DesignCheckType& type, const model::Action& action, int situation);
// factors_din18800 under DIN 18800, factors_eurocode under the other rules.
Factors factors_by_rule(const model::DesignCheckType& type, const model::Action& action, int situation, int rule);

}  // namespace editor::loads
