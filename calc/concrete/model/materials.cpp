/*
 * Fills the concrete and steel rows of a material part from fixed grade tables of five concrete
 * and three steel grades, each row choosing its grade by index. korven_materials first runs
 * check_material_input, which sets both partial factors to 1.0 and clamps each used row's grade
 * index into its table, and only then looks the grades up, so an out-of-range index selects the
 * nearest end of the table. The single grade lookups clamp the same way.
 */
#include "calc/concrete/model/materials.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace calc::concrete::model {

namespace {

struct ConcreteGrade {
    std::string_view name;
    double strength;     // betaR, MN/m²
    double nominal;      // betaWN, MN/m²
    double modulus_gpa;  // Ec / 1000
};

constexpr ConcreteGrade kConcreteGrades[] = {
    {" B15", 10.5, 15.0, 26.0}, {" B25", 17.5, 25.0, 30.0}, {" B35", 23.0, 35.0, 34.0},
    {" B45", 27.0, 45.0, 37.0}, {" B55", 30.0, 55.0, 39.0},
};

struct SteelGrade {
    std::string_view name;
    double strength;  // MN/m², yield and tensile alike
};

constexpr SteelGrade kSteelGrades[] = {{" BSt 220/340", 220.0}, {" BSt 420 S", 420.0}, {" BSt 500 S", 500.0}};

constexpr std::int32_t kLastConcrete = 4;
constexpr std::int32_t kLastSteel = 2;

template <std::size_t N>
void copy_name(std::array<char, N>& field, std::string_view name) {
    // The field is cleared and at most N - 1 characters are copied, so at least one terminating
    // zero remains.
    field.fill('\0');
    std::copy_n(name.begin(), std::min(name.size(), N - 1), field.begin());
}

void fill_concrete(ConcreteRow& row) {
    const ConcreteGrade& grade = kConcreteGrades[row.btg];
    copy_name(row.name, grade.name);
    row.betaWN = grade.nominal;
    row.betaR = grade.strength;
    row.Ec = grade.modulus_gpa * 1000.0;
    row.epsc2 = -2.0;
    row.epsc2u = -3.5;
    row.expc = 2.0;
    row.density = 2200.0;
    row.lightweight = 0;
    row.eta1 = 1.0;
    // The tensile strength is 0.25·betaWN^(2/3): for the nominal 25 it is 0.25·8.55 ≈ 2.14.
    row.betabz = 0.25 * std::pow(row.betaWN, 2.0 / 3.0);
}

void fill_steel(SteelRow& row, double steel_factor) {
    const SteelGrade& grade = kSteelGrades[row.bstg];
    copy_name(row.name, grade.name);
    // With the factor 1.0 set by check_material_input, both strengths equal the table value, e.g.
    // 420 for index 1.
    row.betaS = grade.strength / steel_factor;
    row.betaZ = grade.strength / steel_factor;
    row.Es = 210000.0;
    row.epss2 = 3.0;
    row.epssu = 5.0;
}

std::size_t rows_in_use(std::int32_t count, std::size_t stored) {
    // A negative count uses no rows, and a count above the stored rows stops at their end.
    return std::min(static_cast<std::size_t>(std::max(count, 0)), stored);
}

}  // namespace

std::int32_t check_material_input(MaterialPart& material) {
    material.steel_factor = 1.0;
    material.concrete_factor = material.steel_factor;
    for (std::size_t i = 0; i < rows_in_use(material.concrete_count, material.concrete_rows.size()); ++i) {
        ConcreteRow& row = material.concrete_rows[i];
        row.btg = std::clamp(row.btg, 0, kLastConcrete);
        row.lightweight = 0;
    }
    for (std::size_t i = 0; i < rows_in_use(material.steel_count, material.steel_rows.size()); ++i) {
        SteelRow& row = material.steel_rows[i];
        row.bstg = std::clamp(row.bstg, 0, kLastSteel);
    }
    return 0;
}

std::int32_t korven_materials(MaterialPart& material) {
    check_material_input(material);
    for (std::size_t i = 0; i < rows_in_use(material.concrete_count, material.concrete_rows.size()); ++i) {
        fill_concrete(material.concrete_rows[i]);
    }
    for (std::size_t i = 0; i < rows_in_use(material.steel_count, material.steel_rows.size()); ++i) {
        fill_steel(material.steel_rows[i], material.steel_factor);
    }
    return 0;
}

GradeName concrete_grade(std::int32_t index) {
    const ConcreteGrade& g = kConcreteGrades[std::clamp(index, 0, kLastConcrete)];
    return {g.name, g.strength};
}

GradeName steel_grade(std::int32_t index) {
    const SteelGrade& g = kSteelGrades[std::clamp(index, 0, kLastSteel)];
    return {g.name, g.strength};
}

}  // namespace calc::concrete::model
