/*
 * Gives an action its four factors (unfavourable and favourable partial factor, leading and
 * accompanying combination coefficient) for a design situation, from the check type's partial
 * factors and its psi tables. factors_by_rule picks the DIN 18800 variant or the Eurocode one.
 * Permanent and special actions get fixed factors. Variable and restraint actions read their psi
 * values by category, and an action of any other type gets all zeros.
 */
#include "editor/loads/combination_factors.h"

namespace editor::loads {

namespace {

using model::DesignCheckType;

// A restraint action always takes the coefficients of category 6; a category outside 1 to 6
// is taken as 6 too, so no look-up leaves the rows.
constexpr int kOtherLoadsCategory = 6;

// Example: a variable action of category 3 reads index 2, while a restraint, or a category of 0 or
// beyond model::kLiveLoadCategories, reads index 5.
std::size_t category_index(const model::Action& action) {
    const int k = action.type == model::restraint ? kOtherLoadsCategory : action.category;
    return static_cast<std::size_t>((k >= 1 && k <= model::kLiveLoadCategories ? k : kOtherLoadsCategory) - 1);
}

bool variable_or_restraint(const model::Action& a) { return a.type == model::variable || a.type == model::restraint; }

double unfavourable_variable(const DesignCheckType& t, const model::Action& a) {
    return a.type == model::restraint ? t.gamma_restraint : t.gamma_q_unfavourable;
}

}  // namespace

Factors factors_eurocode(const DesignCheckType& t, const model::Action& a, int situation) {
    if (a.type == model::permanent) return {t.gamma_g_unfavourable, t.gamma_g_favourable, 1.0, 1.0};
    // Only in the accidental situation does a special action count, with 1.0 unfavourable and 0
    // favourable; in any other situation its factors are all zero.
    if (a.type == model::special) return situation == accidental ? Factors{1.0, 0.0, 1.0, 1.0} : Factors{};
    if (!variable_or_restraint(a)) return {};
    const std::size_t k = category_index(a);
    Factors f{unfavourable_variable(t, a), t.gamma_q_favourable, 1.0, t.psi0[k]};
    // Persistent and rare situations keep leading 1.0 and accompanying psi0. Accidental and
    // frequent use psi1 leading and psi2 accompanying. Quasi-permanent uses psi2 for both.
    switch (situation) {
        case accidental:
        case frequent:
            f.psi_dom = t.psi1[k];
            f.psi_sub = t.psi2[k];
            break;
        case quasi_permanent_situation: f.psi_dom = f.psi_sub = t.psi2[k]; break;
        default: break;
    }
    return f;
}

Factors factors_din18800(const DesignCheckType& t, const model::Action& a, int situation) {
    // In the accidental situation a permanent action takes 1.0 for both partial factors instead of
    // the type's gamma_g values.
    if (a.type == model::permanent)
        return situation == accidental ? Factors{1.0, 1.0, 1.0, 1.0}
                                       : Factors{t.gamma_g_unfavourable, t.gamma_g_favourable, 1.0, 1.0};
    if (a.type == model::special) return {1.0, 0.0, 1.0, 1.0};
    if (!variable_or_restraint(a)) return {};
    const std::size_t k = category_index(a);
    // In the accidental situation a variable or restraint action takes 1.0 unfavourable and 0
    // favourable, with psi0 both leading and accompanying.
    if (situation == accidental) return {1.0, 0.0, t.psi0[k], t.psi0[k]};
    return {unfavourable_variable(t, a), t.gamma_q_favourable, 1.0, t.psi0[k]};
}

Factors factors_by_rule(const DesignCheckType& type, const model::Action& action, int situation, int rule) {
    return rule == model::din18800 ? factors_din18800(type, action, situation)
                                   : factors_eurocode(type, action, situation);
}

}  // namespace editor::loads
