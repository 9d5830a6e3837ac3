#pragma once
// The design record store of the concrete tests and a capture of what the engine prints.

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/concrete/model/check_services.h"
#include "calc/concrete/model/point_record.h"

namespace modeltest {

using namespace calc::concrete::model;

// The design record store of the tests: one 400-byte record, read for point 1 only.
struct RecordStore {
    std::array<std::byte, kDesignRecordBytes> bytes{};
    bool readable = true;

    void word(int offset, std::int32_t v) { std::memcpy(bytes.data() + offset, &v, sizeof v); }
    void value(SectionPartOffset offset, float v) {
        std::memcpy(bytes.data() + kSectionPartOffset + offset, &v, sizeof v);
    }
    void header(std::int32_t material, std::int32_t form, std::int32_t concrete = 1, std::int32_t steel = 2) {
        bytes.fill(std::byte{0});
        word(kMaterialCodeOffset, material);
        word(kConcreteGradeOffset, concrete);
        word(kSteelGradeOffset, steel);
        word(kSectionFormOffset, form);
    }
    // Width × height with equal edge distances; tension reinforcement, beam.
    void rectangle(float width, float height, float edge = 5.0f, std::int32_t concrete = 1) {
        header(kConcretePoint, kFormRectangle, concrete);
        value(kDimension0, width);
        value(kDimension1, height);
        value(kEdgeDistanceA, edge);
        value(kEdgeDistanceB, edge);
        value(kMemberKindGiven, 1.0f);
        value(kShearSteelGrade, 2.0f);
    }
};
inline RecordStore store;

inline std::int32_t read_record(std::int32_t point, PointDesignRecord& out) {
    if (point != 1 || !store.readable) return 0;
    out.header = store.bytes.data();
    out.section_part = store.bytes.data() + kSectionPartOffset;
    out.name = reinterpret_cast<const char*>(store.bytes.data() + kPointNameOffset);
    return 1;
}

// A scratch file that stands for the print list or the detail list.
struct Capture {
    std::FILE* file = std::tmpfile();
    ~Capture() {
        if (file != nullptr) std::fclose(file);
    }
    std::string text() const {
        std::fflush(file);
        std::rewind(file);
        std::string out;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, n);
        return out;
    }
};

}  // namespace modeltest
