#pragma once
// The per-beam design parameters: the words of their fields, their defaults, and what a steel
// beam's section allows.

#include <cstddef>

#include "editor/model/model_store.h"

namespace editor::model {

// Words of a beam's design_flags.
enum DesignFlag : std::size_t {
    steel_plastification = 0,  // bits: 1 El. 747, 2 El. 749, 4 El. 750
    steel_section_check = 1,   // bits: 1 plastic, 2 elastic, 4 limit values
    steel_elastic_checks = 2,  // bits: 1 normal, 2 shear, 4 comparison stresses, 8 plastification
    timber_bending = 3,
    timber_shear = 4,
};
// Bits of the steel words.
inline constexpr int kPlastic = 1, kElastic = 2, kLimitValues = 4;
inline constexpr int kNormalStresses = 1, kShearStresses = 2, kComparisonStresses = 4, kLocalPlastification = 8;
inline constexpr int kAllElasticChecks = 15;
inline constexpr int kRuleEl747 = 1, kRuleEl749 = 2, kRuleForISections = 4;
inline constexpr int kDefaultPlastificationRules = kRuleEl747 | kRuleEl749;

// Words of design_int_options.
enum ConcreteOption : std::size_t {
    reinforcement_layout = 0,
    base_reinforcement = 1,
    shear_steel_grade = 2,
    check_type = 3,
    full_shear_cover = 4,
    staggered_reinforcement = 5,
    first_cracking = 6,
    environment_row = 7,
    bond_second = 8,
    bond_third = 9,
};

void init_beam_design_options(Beam& beam);
// Brings a steel beam's checks into line with what its section allows; 1 when it changed
// anything (with the message naming the beam when asked).
int reset_steel_design_options(Beam& beam, bool with_message);

}  // namespace editor::model
