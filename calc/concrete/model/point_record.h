#pragma once
// The concrete words of the section part of a beam point's design record: 32-bit floats at
// fixed byte offsets from the start of the section part.

#include <cstdint>
#include <cstring>

#include "calc/concrete/model/check_services.h"

namespace calc::concrete::model {

enum SectionPartOffset : int {
    kDimension0 = 0,  // the dimensions by form, cm
    kDimension1 = 4,
    kDimension2 = 8,
    kDimension3 = 12,
    kDimension4 = 16,
    kDimension5 = 20,
    kBaseReinforcementA = 24,  // percent of Ab when >= 0, else minus the area in cm²
    kEdgeDistanceA = 28,       // top; ring: outer
    kBaseReinforcementB = 32,
    kEdgeDistanceB = 36,  // bottom; ring: inner
    kArrangement = 64,    // 1 symmetric reinforcement, else tension reinforcement
    kMemberKind = 68,     // 2 compression member
    kShearSteelGrade = 72,
    kMemberKindGiven = 76,  // 1: the member kind is a beam
    kShearCoverage = 80,
    kMemberKindNumber = 84,
    kCrackTableColumn = 88,  // k0 + 1
    kCrackTableRow = 92,     // zeile + 1
    kBondMethod2 = 96,       // verbund + 1
    kBondMethod3 = 100,
    kLimitDiameter2 = 104,      // + 0.1
    kLimitDiameter1 = 108,      // + 0.1
    kCrackFactor = 112,         // kzt + 0.1
    kCrackWidthMethod2 = 116,   // + 0.1
    kCrackWidthMethod3 = 120,   // + 0.1
    kFatigueStressRange = 124,  // MN/m², + 0.1
    kHaunchTopLayer = 200,      // tangents of the inclined layers and edges
    kHaunchBottomLayer = 204,
    kHaunchTopEdge = 208,
    kHaunchBottomEdge = 212,
    kMemberAxisDepth = 216,  // below the top edge, m
};

// Section forms of the record header.
enum PointSectionForm : std::int32_t {
    kFormRectangle = 1,
    kFormTBeam = 2,
    kFormIBeam = 3,
    kFormCircle = 4,
};

inline float section_value(const PointDesignRecord& record, SectionPartOffset offset) {
    float v = 0.0f;
    std::memcpy(&v, record.section_part + offset, sizeof v);
    return v;
}

inline std::int32_t header_word(const PointDesignRecord& record, PointHeaderOffset offset) {
    std::int32_t v = 0;
    std::memcpy(&v, record.header + offset, sizeof v);
    return v;
}

}  // namespace calc::concrete::model
