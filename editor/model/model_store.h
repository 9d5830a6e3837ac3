#pragma once
// The structural model of the editor: nodes and beams in creation order, with the records
// they point to (group, imported section, selection entry, pick item).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/model/record_list.h"

namespace editor::model {

class Editor;

struct SelectionEntry;
struct PickItem;
struct ImportedSection;
struct BeamGroup;

struct Node {
    std::int32_t number = 0;
    std::int32_t work_mark = 0;               // connected-part label of the data check
    std::int32_t work_mark2 = 0;              // second scratch field of the data check
    std::int32_t screen_x = 0, screen_y = 0;  // pixel position in the last drawing
    double x = 0, z = 0;                      // [m]
    // Negative: rigid support, 0: free, positive: spring stiffness [kN/m], rotation [kNm/-].
    double support_x = 0, support_z = 0, support_rot = 0;
    SelectionEntry* selection = nullptr;
    PickItem* pick_item = nullptr;
    Node* prev = nullptr;
    Node* next = nullptr;
};

// A start and an end value of a section quantity.
struct EndPair {
    double start = 0, end = 0;
};
struct IntEndPair {
    std::int32_t start = 0, end = 0;
};

// Materials of a beam.
enum Material : std::int32_t { material_none = -1, timber = 1, steel = 2, concrete = 3, other = 4 };

// Kinds of a beam's section.
enum SectionKind : std::int32_t {
    general_values = 1,
    rolled_profile = 2,
    typed_thin_walled = 3,
    typed_thick_walled = 4,
    imported = 5,
};

inline constexpr int kProfileNameLength = 16;

struct Beam {
    std::int32_t number = 0;
    std::int32_t reserved_int = 0;
    std::int32_t start_node_number = 0, end_node_number = 0;
    std::int32_t hinge_case = 0;      // 0-6
    std::int32_t draw_mark = 0;       // scratch counter of the drawing and the data check
    std::int32_t chain_position = 0;  // scratch of the chain check: -1 unassigned, else position
    std::int32_t chain_reversed = 0;  // scratch of the chain check: 1 against the chain
    std::int32_t copy_mark = 0;
    double ecc_start = 0, ecc_end = 0;  // xa, xe [m]
    double bedding_modulus = 0;         // Cb [kN/m3]
    double bedding_width = 1.0;         // bu [m]
    double hinge_distance = 0;          // a [m]
    double section_height_start = 0, section_height_end = 0;
    std::int32_t material = material_none;
    std::int32_t timber_grade = -1;  // 1-15
    std::int32_t moisture_class = -1;
    std::int32_t steel_grade = -1;
    std::int32_t concrete_grade = -1;
    std::int32_t rebar_grade = -1;
    std::int32_t section_kind = general_values;
    double emod_other = 0;  // [MN/m2]
    double area_start = 0, area_end = 0;
    double inertia_start = 0, inertia_end = 0;
    double w_top_start = 0, w_top_end = 0;
    double w_bottom_start = 0, w_bottom_end = 0;
    double aux_value1 = 0, aux_value2 = 0;
    // Sixteen characters and a terminating zero.
    std::array<char, kProfileNameLength + 1> profile_name = blank_name();
    std::array<char, kProfileNameLength + 1> profile_name_end = blank_name();
    std::int32_t bending_axis = 1;  // 1 about y, 0 about z
    std::int32_t profile_found = 0;
    std::int32_t section_aux_int = 0;
    double profile_height = 0, profile_width = 0;  // h, b [cm]
    std::array<double, 2> section_aux = {};        // end values of h and b
    std::int32_t haunched = 0;
    std::int32_t section_opt1 = 8;
    std::int32_t section_opt2 = 1;  // haunched general section: 1 proportional, 0 reciprocal
    std::int32_t section_opt3 = 1;  // simplified interaction of typed steel shape 1
    std::int32_t typed_shape = 1;
    ImportedSection* imported_section = nullptr;
    std::array<EndPair, 14> shape_dims = {};
    std::array<EndPair, 3> rebar = {};
    std::array<IntEndPair, 3> rebar_absolute = {};  // 1 an absolute area, 0 a percentage
    double rebar_dist1_start = 5.0, rebar_dist1_end = 5.0;
    double rebar_dist2_start = 5.0, rebar_dist2_end = 5.0;
    std::int32_t concrete_opt = 0;
    std::int32_t section_int4 = 0, section_int5 = 0;
    std::int32_t steel_shape = 0;
    std::array<double, 4> section_vals_a = {};
    std::array<double, 5> section_vals_b = {};  // element 1: divisor of the steel modulus
    std::array<EndPair, 15> steel_dims = {};
    std::array<double, 2> section_vals_c = {};  // C [kN/m] at start and end
    std::int32_t compression_failure = 0;
    std::int32_t tension_spring_failure = 0;
    double utilisation = 0;  // [%]
    std::array<std::int32_t, 5> legacy_int_options = {0, 1, 0, 1, 1};
    std::array<double, 3> legacy_real_options = {0, 10.0, 0};
    std::array<std::int32_t, 10> design_int_options = {};
    std::array<double, 6> design_real_options = {};
    std::array<std::int32_t, 6> design_flags = {1, 1, 1, 1, 1, 1};
    BeamGroup* group = nullptr;
    Node* start_node = nullptr;
    Node* end_node = nullptr;
    SelectionEntry* selection = nullptr;
    PickItem* pick_item = nullptr;
    Beam* prev = nullptr;
    Beam* next = nullptr;

    static std::array<char, kProfileNameLength + 1> blank_name() {
        std::array<char, kProfileNameLength + 1> name{};
        name.fill(' ');
        name[kProfileNameLength] = '\0';
        return name;
    }
};

// A loose group of beams or an ordered beam chain.
enum GroupKind : std::int32_t { loose_group = 1, beam_chain = 2 };
inline constexpr int kGroupNameLength = 19;

struct BeamGroup {
    std::int32_t number = 0;
    std::int32_t marked = 0;
    std::int32_t member_count = 0;
    std::int32_t kind = loose_group;
    std::array<char, kGroupNameLength + 1> name = {};
    std::vector<Beam*> chain_beams;  // chains: member_count beams in chain order; empty: no list
    BeamGroup* prev = nullptr;
    BeamGroup* next = nullptr;
};

// A section taken over from the cross-section program.
inline constexpr int kImportedNameLength = 24;
struct ImportedSection {
    std::int32_t type_flags = 0;   // 1 thin-walled, 2 thick-walled
    std::int32_t text_length = 0;  // bytes of text with its terminating zero
    std::int32_t use_count = 0;
    std::int32_t print_mark = 0;
    std::array<char, kImportedNameLength + 1> name = {};
    std::string text;  // the text_length - 1 bytes of the exchange file, without the zero
    ImportedSection* prev = nullptr;
    ImportedSection* next = nullptr;
};

// One selected object.
struct SelectionEntry {
    std::int16_t kind = 0;  // pick kind id
    void* object = nullptr;
    SelectionEntry* prev = nullptr;
    SelectionEntry* next = nullptr;
};

struct PickNode;
struct PickItem {
    std::int16_t kind = 0;
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    void* object = nullptr;
    PickNode* node = nullptr;
    PickItem* prev = nullptr;
    PickItem* next = nullptr;
};

Node* new_node(Editor& editor);
void free_node(Editor& editor, Node* node);
Node* copy_node(Node* destination, const Node& source);
Node* find_node_by_number(Editor& editor, int number);

Beam* new_beam(Editor& editor);
void delete_beam_record(Editor& editor, Beam* beam);
void copy_beam(Beam* destination, const Beam& source);
Beam* find_beam_by_number(Editor& editor, int number);

// The lowest node number no node has (from 1), and whether a node has the number.
int lowest_free_node_number(Editor& editor);
bool node_number_taken(Editor& editor, int number);
// Whether a node other than the given one has the number.
bool node_number_taken(Editor& editor, const Node* node, int number);

// The length between the end nodes; 0 while the beam lacks one.
double beam_length(const Beam* beam);

// A new record for a line of the system table: a row id names the n-th record of the list the
// table showed, whose values the new record takes (0: a new line).
Node* new_node_from_row(Editor& editor, const RecordList<Node>& shown, int row_id);
Beam* new_beam_from_row(Editor& editor, const RecordList<Beam>& shown, int row_id);

// Appends the number unless the list holds it already (lists of missing node numbers);
// true when it was appended.
bool add_number_once(std::vector<int>& numbers, int number);

}  // namespace editor::model
