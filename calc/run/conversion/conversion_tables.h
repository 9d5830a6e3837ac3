#pragma once
// The tables of one model conversion in the work array, and where they start.
//
// Every table is a run of 4-byte words in the integer view of the work array (integers, or
// 4-byte reals through real4), placed one after another from the conversion's next free index
// with place_array. A table starting at index S holds its word k (counted from 0) at S + k.
// The chapter writers of the kernel input, the section values along the beams and the extract
// writers read them through the start indices and counts kept in ConversionTables.

#include <array>
#include <cstdint>
#include <string>

#include "calc/run/base/entry.h"

namespace calc::sections {
class ProfileTableImage;
}

namespace calc::run::conversion {

// Record lengths handed to every reader of the tables.
inline constexpr std::int32_t kBeamRecordLength = 60;
inline constexpr std::int32_t kBeamGeometryLength = 35;
inline constexpr std::int32_t kDesignOptionLength = 20;
inline constexpr std::int32_t kLoadRecordLength = 10;
inline constexpr std::int32_t kMemberRecordLength = 10;
inline constexpr std::int32_t kNodeFreedoms = 3;
inline constexpr std::int32_t kSectionValueCount = 20;
inline constexpr std::int32_t kSectionPointWords = 10;
inline constexpr std::int32_t kGroupHeaderWords = 11;
inline constexpr std::int32_t kLoadKinds = 20;

// Nodes generated at division points and the members of the converted model are numbered
// from here on; input node numbers must stay below it.
inline constexpr std::int32_t kFirstGeneratedNumber = 10001;

// Words of a beam record (60 words per beam).
namespace beam_word {
inline constexpr std::int32_t number = 0;
inline constexpr std::int32_t start_node = 1;
inline constexpr std::int32_t end_node = 2;
inline constexpr std::int32_t material = 3;
inline constexpr std::int32_t grade1 = 4;
inline constexpr std::int32_t grade2 = 5;
inline constexpr std::int32_t profile = 6;
inline constexpr std::int32_t haunch = 7;
inline constexpr std::int32_t type = 8;
inline constexpr std::int32_t name = 9;              // 16 characters in words 9 to 12
inline constexpr std::int32_t values = 13;           // the 20 section values, words 13 to 32
inline constexpr std::int32_t position_values = 33;  // nine values, words 33 to 41
inline constexpr std::int32_t grouped = 59;
}  // namespace beam_word

// Words of a beam geometry record (35 words per beam).
namespace geometry_word {
inline constexpr std::int32_t angle_flag = 0;
inline constexpr std::int32_t angle = 1;  // degrees
inline constexpr std::int32_t start_zone = 2;
inline constexpr std::int32_t end_zone = 4;
inline constexpr std::int32_t foundation_modulus = 6;
inline constexpr std::int32_t foundation_width = 7;
inline constexpr std::int32_t emod = 8;
inline constexpr std::int32_t inertia_start = 9;
inline constexpr std::int32_t area_start = 10;
inline constexpr std::int32_t w_top_start = 11;
inline constexpr std::int32_t w_bottom_start = 12;
inline constexpr std::int32_t inertia_end = 13;
inline constexpr std::int32_t area_end = 14;
inline constexpr std::int32_t w_top_end = 15;
inline constexpr std::int32_t w_bottom_end = 16;
inline constexpr std::int32_t hinge_code = 17;
inline constexpr std::int32_t hinge_position = 18;
inline constexpr std::int32_t failure_flag = 19;
inline constexpr std::int32_t utilisation_limit = 20;
inline constexpr std::int32_t tension_spring_flag = 21;
}  // namespace geometry_word

// Words of a member record of the converted model (10 words per member).
namespace member_word {
inline constexpr std::int32_t number = 0;
inline constexpr std::int32_t start_node = 1;
inline constexpr std::int32_t end_node = 2;
inline constexpr std::int32_t beam_position = 3;  // 1 .. beam count
inline constexpr std::int32_t beam_number = 4;
}  // namespace member_word

// Words of a group record: number, beam count, kind, packed name from word 3, beams from 11.
namespace group_word {
inline constexpr std::int32_t number = 0;
inline constexpr std::int32_t beam_count = 1;
inline constexpr std::int32_t kind = 2;
inline constexpr std::int32_t name = 3;
inline constexpr std::int32_t beams = 11;
}  // namespace group_word

enum class Material : std::int32_t { timber = 1, steel = 2, concrete = 3, other = 4 };

// Chapter GLOBALS.
struct Globals {
    std::int32_t mode = 0;
    std::int32_t max_iterations = 0;
    float first_tolerance = 0.0f;
    float second_tolerance = 0.0f;
};

// The load record lists, imperfections and special points (filled by the load intake; empty
// lists have index and count 0). Kinds are numbered from 1: kind k is entry k - 1.
struct LoadTables {
    std::array<std::int32_t, kLoadKinds> index{};
    std::array<std::int32_t, kLoadKinds> count{};
    std::int32_t highest_load_case = 0;  // of the load pictures, then of the load-case list too
    std::int32_t imperfection_table = 0;
    std::int32_t imperfection_count = 0;
    std::int32_t eigenmode_imperfections = 0;
    std::int32_t special_nodes = 0;
    std::int32_t special_node_count = 0;
    std::int32_t special_points = 0;
    std::int32_t special_point_count = 0;

    std::int32_t first(std::int32_t kind) const { return index[static_cast<std::size_t>(kind - 1)]; }
    std::int32_t records(std::int32_t kind) const { return count[static_cast<std::size_t>(kind - 1)]; }
};

// Start indices and counts of the conversion's tables.
struct ConversionTables {
    explicit ConversionTables(base::WorkArray& array) : work(array) {}

    // The work array of the pass, which holds the tables.
    base::WorkArray& work;

    Globals globals;

    std::int32_t node_count = 0;  // NKNOT, input nodes
    std::int32_t node_numbers = 0;
    std::int32_t node_coordinates = 0;
    std::int32_t supports = 0;

    std::int32_t beam_count = 0;  // NSTAB
    std::int32_t beam_table = 0;
    std::int32_t beam_geometry = 0;
    std::int32_t design_options = 0;

    LoadTables loads;

    std::int32_t division_table = 0;

    std::int32_t model_node_coordinates = 0;
    std::int32_t model_node_count = 0;
    std::int32_t member_table = 0;
    std::int32_t member_count = 0;

    std::int32_t group_table = 0;
    std::int32_t group_count = 0;
    std::int32_t ungrouped_count = 0;

    std::int32_t section_values = 0;

    std::int32_t next_free = 0;

    // The run's profile table, from which the rolled profiles were read (none before the
    // conversion reads the beams).
    sections::ProfileTableImage* profiles = nullptr;

    // Index of word 0 of the record of beam i (0-based, beam table order).
    std::int32_t beam(std::int32_t i) const { return beam_table + i * kBeamRecordLength; }
    std::int32_t geometry(std::int32_t i) const { return beam_geometry + i * kBeamGeometryLength; }
    std::int32_t design_option(std::int32_t i) const { return design_options + i * kDesignOptionLength; }
    std::int32_t member(std::int32_t k) const { return member_table + k * kMemberRecordLength; }
    // Number of node j of the converted model (0-based table position).
    std::int32_t model_node_number(std::int32_t j) const;
};

// Places a table of `words` 4-byte words at the next free index through the bound check of
// place_array (9996 when it does not fit) and returns its start.
std::int32_t place_table(ConversionTables& tables, std::int64_t words);
// A table of `count` items of `words_per_item` words each: the product is formed in 64 bits, so
// that a count read from a file cannot wrap it to a small table.
std::int32_t place_table(ConversionTables& tables, std::int64_t count, std::int32_t words_per_item);

// Sets `count` words from `start` to 0.
void clear_words(base::WorkArray& work, std::int32_t start, std::int32_t count);

// The 16 characters of a name kept in four words, and back.
void store_name(base::WorkArray& work, std::int32_t index, std::string_view text16);
std::string load_name(base::WorkArray& work, std::int32_t index);

}  // namespace calc::run::conversion
