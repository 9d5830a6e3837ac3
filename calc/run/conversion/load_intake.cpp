/*
 * Reads the load chapters of the model input into the load tables of the work array and derives
 * the values that depend on them. read_load_pictures resets the tables, stores ten record kinds of
 * seven words each (load case, object, direction code, four values), then reads the imperfections
 * into their own table and into kinds 12 to 14, and numbers their load cases.
 * count_listed_load_cases renumbers those load cases once the load model's own load cases raise
 * the highest number. derive_node_loads turns the point loads and moments (kinds 2 and 3) into
 * node loads of kind 11, so it must run after the load tables and the beam, member and node tables
 * are filled. check_result_numbers reads the load-case words written by number_imperfections, so
 * it must run after them.
 */
#include "calc/run/conversion/load_intake.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/conversion/beam_division.h"
#include "calc/run/conversion/conversion_messages.h"
#include "calc/run/conversion/load_model.h"
#include "calc/run/conversion/model_intake.h"

namespace calc::run::conversion {

using namespace calc::kernel;
using namespace calc::run::base;

namespace {

// Direction codes of a load record (word 2): the load acts like self weight, like snow, or
// (code 0) like wind, that is across the beam.
std::int32_t direction_code(const std::string& letter) {
    // An empty letter and any letter other than G or S give code 0, the same code as W.
    if (letter.empty()) return 0;
    if (letter[0] == 'G') return 1;
    if (letter[0] == 'S') return 2;
    return 0;
}

// One load record as read: load case, node or beam, direction code, up to four values.
struct LoadRecord {
    std::int32_t load_case = 0;
    std::int32_t object = 0;
    std::int32_t direction = 0;
    std::array<float, 4> values{};
};

// Reads one record of the given kind; the field layout depends on the kind, and values a kind does
// not read stay 0. Kinds 1 and 10 and kind 3 read no letter and keep the default W; kind 8 reads
// none either but is stored as G.
LoadRecord read_load_record(ModelInput& input, std::int32_t kind) {
    LoadRecord r;
    std::string letter = "W";
    auto& v = r.values;
    switch (kind) {
        case 1:
        // For kinds 2 and 3, v[0] is the position along the beam and v[1] the value;
        // derive_node_loads reads them from words 3 and 4 of the stored record.
        case 10: input.record(r.load_case, r.object, v[0], v[1], v[2]); break;
        case 2: input.record(r.load_case, r.object, letter, v[0], v[1]); break;
        case 3: input.record(r.load_case, r.object, v[0], v[1]); break;
        case 4:
        case 5:
        case 6: input.record(r.load_case, r.object, letter, v[0]); break;
        case 7: input.record(r.load_case, r.object, letter, v[0], v[1], v[2], v[3]); break;
        case 8:
            letter = "G";
            input.record(r.load_case, r.object, v[0]);
            break;
        case 9: {
            std::array<float, 4> t{};
            input.record(r.load_case, r.object, t[0], t[1], t[2], t[3]);
            // Kept as the analysis takes it: second value, first, fourth in 1/100000, third.
            v = {t[1], t[0], t[3] * 0.00001f, t[2]};
            break;
        }
        default: break;
    }
    // Reached for every kind, but only kinds 2 and 4 to 7 read a letter from the input, so only
    // they can fail this check.
    if (letter.empty() || (letter[0] != 'G' && letter[0] != 'S' && letter[0] != 'W')) {
        input.unknown_code("Lastrichtung '" + letter + "' unbekannt (erlaubt G, S und W)");
    }
    // Settlements are entered in mm and mrad, kept in m and rad.
    if (kind == 10) {
        // Example: a settlement of 12 mm is stored as 0.012 m.
        for (float& x : v) x *= 0.001f;
    }
    // Node loads and settlements carry no letter: they act as the letter W would.
    r.direction = kind == 1 || kind == 10 ? direction_code("W") : direction_code(letter);
    return r;
}

// A kind with no records gets index 0, whatever table position was placed for it.
void set_kind(LoadTables& loads, std::int32_t kind, std::int32_t first, std::int32_t count) {
    loads.index[static_cast<std::size_t>(kind - 1)] = count > 0 ? first : 0;
    loads.count[static_cast<std::size_t>(kind - 1)] = count;
}

// Word index of the k-th (0-based) record of a kind, k whole records behind the first.
std::int32_t record_index(const LoadTables& loads, std::int32_t kind, std::int32_t k) {
    return loads.first(kind) + k * kLoadRecordLength;
}

// An imperfection of chapter IMPERFEKTIONEN as read.
struct Imperfection {
    std::int32_t number = 0;
    // 0 for an imperfection given by hand (inclinations and bows), 1 for one taken from an
    // eigenform (mode, eccentricity, creep and load-case rows).
    std::int32_t type = 0;
    std::vector<std::pair<std::int32_t, float>> inclinations;  // beam, percent
    struct Bow {
        std::int32_t beam = 0;
        float bow_mm = 0, length = 0;
    };
    std::vector<Bow> bows;
    std::int32_t mode = 0;
    float eccentricity = 0, creep = 0;
    std::vector<std::pair<std::int32_t, float>> load_cases;  // load case, factor
};

// Returns an empty list when the chapter is missing; otherwise reads a count, then per
// imperfection its number, type and name, followed by the lists that belong to its type.
std::vector<Imperfection> read_imperfections(ModelInput& input) {
    std::vector<Imperfection> list;
    if (!input.find(kImperfections)) return list;
    std::int32_t count = 0;
    input.record(count);
    for (std::int32_t i = 0; i < count; ++i) {
        Imperfection imp;
        std::string name;
        input.record(imp.number, imp.type, name);
        if (imp.type != 0 && imp.type != 1) {
            input.unknown_code("Imperfektion " + std::to_string(imp.number) + ": Art " + std::to_string(imp.type) +
                               " unbekannt (erlaubt 0 von Hand, 1 aus Eigenform)");
        }
        // Any type other than 0 is read in the eigenform layout.
        if (imp.type == 0) {
            std::int32_t n = 0;
            input.record(n);
            for (std::int32_t k = 0; k < n; ++k) {
                std::pair<std::int32_t, float> inclination;
                input.record(inclination.first, inclination.second);
                imp.inclinations.push_back(inclination);
            }
            input.record(n);
            for (std::int32_t k = 0; k < n; ++k) {
                Imperfection::Bow bow;
                input.record(bow.beam, bow.bow_mm, bow.length);
                imp.bows.push_back(bow);
            }
        } else {
            std::int32_t reference_beam = 0, n = 0;
            // The reference beam is read from the record but not kept in the Imperfection.
            input.record(reference_beam, imp.mode, imp.eccentricity, imp.creep);
            input.record(n);
            for (std::int32_t k = 0; k < n; ++k) {
                std::pair<std::int32_t, float> row;
                input.record(row.first, row.second);
                imp.load_cases.push_back(row);
            }
        }
        list.push_back(std::move(imp));
    }
    input.end_chapter();
    return list;
}

// The imperfection table (3 words per imperfection, sized from the count) and the kinds 12, 13
// and 14.
void store_imperfections(const std::vector<Imperfection>& list, ConversionTables& tables) {
    WorkArray& w = tables.work;
    LoadTables& loads = tables.loads;
    const auto count = static_cast<std::int32_t>(list.size());
    // The load-case word is set to 0 here and filled later by number_imperfections.
    loads.imperfection_table = place_table(tables, count, imperfection_word::length);
    loads.imperfection_count = count;
    loads.eigenmode_imperfections = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const Imperfection& imp = list[static_cast<std::size_t>(i)];
        const std::int32_t e = loads.imperfection_table + imperfection_word::length * i;
        w.integer(e + imperfection_word::number) = imp.number;
        w.integer(e + imperfection_word::type) = imp.type;
        w.integer(e + imperfection_word::load_case) = 0;
        if (imp.type == 0) continue;
        // Only eigenform imperfections count towards kMaxEigenmodeSets; hand-given ones have no
        // such limit.
        ++loads.eigenmode_imperfections;
        if (imp.load_cases.empty()) {
            // Its eigenmode, eccentricity and creep coefficient travel with its rows.
            stop_conversion(kMsgEigenmodeWithoutLoadCases,
                            "Imperfektion " + std::to_string(imp.number) +
                                " (aus Eigenform) hat keine Lastfälle für die Knicklastkombination.",
                            imp.number);
        }
    }
    if (loads.eigenmode_imperfections > kMaxEigenmodeSets) {
        stop_conversion(kMsgTooManyEigenmodeSets,
                        "Zu viele Imperfektionen aus Eigenformen: " + std::to_string(loads.eigenmode_imperfections) +
                            " (höchstens " + std::to_string(kMaxEigenmodeSets) + ").",
                        loads.eigenmode_imperfections, kMaxEigenmodeSets);
    }

    // Places, clears and registers the table of one kind; with zero records the kind still gets a
    // table position, but set_kind stores index 0.
    auto place_kind = [&](std::int32_t kind, std::int32_t records) {
        const std::int32_t first = place_table(tables, records, kLoadRecordLength);
        clear_words(tables.work, first, records * kLoadRecordLength);
        set_kind(loads, kind, first, records);
        return first;
    };
    // First pass sums the record counts per kind, so each table is placed once at its final size.
    // Example: a hand imperfection with two inclinations and one bow adds 2 to n12 and 1 to n13.
    std::int32_t n12 = 0, n13 = 0, n14 = 0;
    for (const Imperfection& imp : list) {
        if (imp.type == 0) {
            n12 += static_cast<std::int32_t>(imp.inclinations.size());
            n13 += static_cast<std::int32_t>(imp.bows.size());
        } else {
            n14 += static_cast<std::int32_t>(imp.load_cases.size());
        }
    }
    // Kind 12 records: imperfection number, beam, inclination in percent.
    std::int32_t r = place_kind(12, n12);
    for (const Imperfection& imp : list) {
        if (imp.type != 0) continue;
        for (const auto& [beam, percent] : imp.inclinations) {
            w.integer(r) = imp.number;
            w.integer(r + 1) = beam;
            w.real4(r + 2) = percent;
            r += kLoadRecordLength;
        }
    }
    // Kind 13 records: imperfection number, beam, bow in m (15 mm gives 0.015), length.
    r = place_kind(13, n13);
    for (const Imperfection& imp : list) {
        if (imp.type != 0) continue;
        for (const Imperfection::Bow& bow : imp.bows) {
            w.integer(r) = imp.number;
            w.integer(r + 1) = bow.beam;
            w.real4(r + 2) = bow.bow_mm / 1000.0f;  // mm to m
            w.real4(r + 3) = bow.length;
            r += kLoadRecordLength;
        }
    }
    // Kind 14 records: one per load-case row of an eigenform imperfection, each repeating the
    // imperfection's mode, row count, eccentricity and creep next to its own load case and factor.
    r = place_kind(14, n14);
    for (const Imperfection& imp : list) {
        if (imp.type == 0) continue;
        for (const auto& [load_case, factor] : imp.load_cases) {
            w.integer(r) = imp.number;
            w.integer(r + 1) = load_case;
            w.integer(r + 2) = imp.mode;
            w.integer(r + 3) = static_cast<std::int32_t>(imp.load_cases.size());
            w.real4(r + 4) = imp.eccentricity;
            w.real4(r + 5) = imp.creep;
            w.real4(r + 6) = factor;
            r += kLoadRecordLength;
        }
    }
}

// Stops the conversion for a number above kHighestResultNumber, the range kept for the analysis
// results; `what` names the offending kind of number.
[[noreturn]] void refuse_number(std::int32_t number, const std::string& what) {
    stop_conversion(kMsgResultNumberClash,
                    what + " " + std::to_string(number) + ": Nummern ab " + std::to_string(kHighestResultNumber + 1) +
                        " sind den Ergebnissen der Berechnung vorbehalten (höchstens " +
                        std::to_string(kHighestResultNumber) + ").",
                    number, kHighestResultNumber);
}

}  // namespace

// The kind counts, the indices and the imperfection fields are cleared before the chapter is
// looked up, so a model without load pictures leaves every kind empty and reads no imperfections.
void read_load_pictures(ModelInput& input, ConversionTables& tables) {
    LoadTables& loads = tables.loads;
    loads.index.fill(0);
    loads.count.fill(0);
    loads.imperfection_count = 0;
    loads.eigenmode_imperfections = 0;
    loads.imperfection_table = 0;
    if (!input.find(kLoadPictures)) return;
    loads.highest_load_case = 0;

    WorkArray& w = tables.work;
    for (std::int32_t kind = 1; kind <= 10; ++kind) {
        // Each of the ten kinds is preceded in the chapter by its record count, and the kinds
        // follow in order 1 to 10.
        const std::int32_t count = input.count();
        std::vector<LoadRecord> records;
        for (std::int32_t k = 0; k < count; ++k) records.push_back(read_load_record(input, kind));
        // All records of a kind are read before its table is placed, so the table is sized from
        // the count and placed in one piece.
        const std::int32_t first = place_table(tables, count, kLoadRecordLength);
        clear_words(tables.work, first, count * kLoadRecordLength);
        for (std::int32_t k = 0; k < count; ++k) {
            const LoadRecord& rec = records[static_cast<std::size_t>(k)];
            const std::int32_t r = first + k * kLoadRecordLength;
            w.integer(r) = rec.load_case;
            w.integer(r + 1) = rec.object;
            w.integer(r + 2) = rec.direction;
            for (std::int32_t v = 0; v < 4; ++v) w.real4(r + 3 + v) = rec.values[static_cast<std::size_t>(v)];
            // The highest load case over all ten kinds becomes the base for numbering the
            // hand-given imperfections.
            loads.highest_load_case = std::max(loads.highest_load_case, rec.load_case);
        }
        set_kind(loads, kind, first, count);
    }
    input.end_chapter();

    // The imperfection chapter is read only after the load-picture chapter is closed, and only
    // when that chapter exists.
    store_imperfections(read_imperfections(input), tables);
    number_imperfections(tables.work, loads);
}

// Assigns the load-case word of every imperfection in table order: eigenform ones get
// kEigenmodeLoadCaseBase + 1, + 2, ..., hand-given ones get the highest load case plus their own
// number. Example: highest load case 12 and hand imperfection 3 give load case 15.
void number_imperfections(WorkArray& w, LoadTables& loads) {
    std::int32_t eigenmode = 0;
    for (std::int32_t i = 0; i < loads.imperfection_count; ++i) {
        const std::int32_t e = loads.imperfection_table + imperfection_word::length * i;
        w.integer(e + imperfection_word::load_case) =
            w.integer(e + imperfection_word::type) != 0
                ? kEigenmodeLoadCaseBase + ++eigenmode
                : loads.highest_load_case + w.integer(e + imperfection_word::number);
    }
}

// Raises the highest load case to the highest number listed in the load model and, only when that
// raises it, renumbers the imperfections. Example: pictures up to 12 and a listed load case 20
// move hand imperfection 3 from 15 to 23.
void count_listed_load_cases(WorkArray& work, LoadTables& loads, const LoadModel& model) {
    std::int32_t highest = loads.highest_load_case;
    for (const LoadCase& c : model.load_cases) highest = std::max(highest, c.number);
    if (highest == loads.highest_load_case) return;
    loads.highest_load_case = highest;
    number_imperfections(work, loads);
}

void read_special_points(ModelInput& input, ConversionTables& tables) {
    LoadTables& loads = tables.loads;
    WorkArray& w = tables.work;
    loads.special_node_count = 0;
    loads.special_point_count = 0;
    // Both tables point at the next free word with count 0, so a missing chapter leaves two empty
    // tables.
    loads.special_nodes = tables.next_free;
    loads.special_points = tables.next_free;
    if (!input.find(kSpecialPoints)) return;

    std::int32_t count = input.count();
    std::vector<float> nodes;
    for (std::int32_t k = 0; k < count; ++k) {
        std::int32_t node = 0;
        input.record(node);
        // Node numbers are stored as reals with 0.1 added, so node 7 is kept as 7.1.
        nodes.push_back(static_cast<float>(node) + 0.1f);
    }
    run::base::sort_by_float_keys(std::span<float>(nodes), count, 1, 1);
    loads.special_nodes = place_table(tables, count);
    loads.special_node_count = count;
    for (std::int32_t k = 0; k < count; ++k) w.real4(loads.special_nodes + k) = nodes[static_cast<std::size_t>(k)];

    count = input.count();
    std::vector<float> points;
    for (std::int32_t k = 0; k < count; ++k) {
        std::int32_t beam = 0;
        float position = 0;
        input.record(beam, position);
        // Each point takes five reals: beam number + 0.1, position, and three words set to -1.
        points.insert(points.end(), {static_cast<float>(beam) + 0.1f, position, -1.0f, -1.0f, -1.0f});
    }
    run::base::sort_by_float_keys(std::span<float>(points), count, 2, kSpecialPointLength);
    loads.special_points = place_table(tables, count, kSpecialPointLength);
    loads.special_point_count = count;
    for (std::int32_t k = 0; k < kSpecialPointLength * count; ++k) {
        w.real4(loads.special_points + k) = points[static_cast<std::size_t>(k)];
    }
    input.end_chapter();
}

// Returns the number of a node of the beam that lies at `position` along it, or -1 when none does.
std::int32_t point_load_node(const ConversionTables& tables, std::int32_t beam, float position) {
    WorkArray& w = tables.work;
    const std::int32_t b = tables.beam(beam);
    const std::int32_t start = w.integer(b + beam_word::start_node);
    const std::int32_t end = w.integer(b + beam_word::end_node);
    const DivisionRecord division = division_record(tables, beam);
    const float length = division.length;
    // Example: a beam of length 4 from x 0 to x 4 with position 1.0 gives xsi 0.25, x 1.0, and a
    // tolerance of 0.004 in each direction.
    const float xsi = position / length;
    const float tolerance = 0.001f * length;
    const NodePair ends = dxdydz(tables.node_numbers, tables.node_coordinates, tables.node_count, start, end);
    const float x = ends.xa + xsi * ends.dx;
    const float z = ends.za + xsi * ends.dz;

    // The beam's own nodes: its end nodes and the nodes between its segments.
    std::set<std::int32_t> own{start, end};
    for (std::int32_t k = 0; k < tables.member_count; ++k) {
        const std::int32_t m = tables.member(k);
        // Member records store the beam's position 1-based, while `beam` is 0-based.
        if (w.integer(m + member_word::beam_position) != beam + 1) continue;
        own.insert(w.integer(m + member_word::start_node));
        own.insert(w.integer(m + member_word::end_node));
    }
    // Model nodes are scanned in table order and the first own node within the tolerance in both x
    // and z is returned; other nodes at the same place are ignored.
    for (std::int32_t j = 0; j < tables.model_node_count; ++j) {
        const std::int32_t number = tables.model_node_number(j);
        if (!own.contains(number)) continue;
        const std::int32_t c = tables.model_node_coordinates + 2 * j;
        if (std::fabs(x - w.real4(c)) <= tolerance && std::fabs(z - w.real4(c + 1)) <= tolerance) return number;
    }
    return -1;
}

// Builds one kind 11 record per point load (kind 2) or point moment (kind 3) that hits a node of
// its beam, and leaves out with a warning those that do not.
void derive_node_loads(ConversionTables& tables) {
    WorkArray& w = tables.work;
    LoadTables& loads = tables.loads;
    // The kind 11 table starts at the next free word; each accepted record is placed there one
    // after the other, and kind 11 covers them as one table.
    const std::int32_t first = tables.next_free;
    std::int32_t count = 0;
    for (const std::int32_t kind : {2, 3}) {
        for (std::int32_t k = 0; k < loads.records(kind); ++k) {
            const std::int32_t r = record_index(loads, kind, k);
            const std::int32_t beam_number = w.integer(r + 1);
            const std::int32_t beam =
                find_in_table(beam_number, tables.beam_table, tables.beam_count, kBeamRecordLength) - 1;
            const std::int32_t node = beam >= 0 ? point_load_node(tables, beam, w.real4(r + 3)) : -1;
            if (node < 0) {
                warn_conversion(kMsgPointLoadNodeMissing,
                                "Stab " + std::to_string(beam_number) + ": " +
                                    (kind == 2 ? "Einzellast" : "Einzelmoment") + " im Lastfall " +
                                    std::to_string(w.integer(r)) +
                                    " liegt an keinem Knoten des Stabes und wird nicht angesetzt.",
                                beam_number, w.integer(r));
                continue;
            }
            // The new record is cleared first, so its direction word and the unused value words
            // stay 0.
            const std::int32_t d = place_table(tables, kLoadRecordLength);
            clear_words(tables.work, d, kLoadRecordLength);
            w.integer(d) = w.integer(r);
            w.integer(d + 1) = node;
            // Kernel order: force X, moment, force Z.
            const float value = w.real4(r + 4);
            if (kind == 2) {
                // Direction 0 (W) acts across the beam and is split by the beam's angle. Example:
                // angle 30 degrees and value 10 give X 5.0 and Z 8.66; G and S put the whole value
                // into Z.
                if (w.integer(r + 2) == 0) {
                    const float phi = w.real4(tables.geometry(beam) + geometry_word::angle) *
                                      static_cast<float>(std::numbers::pi / 180.0);
                    w.real4(d + 3) = value * std::sin(phi);
                    w.real4(d + 5) = value * std::cos(phi);
                } else {
                    w.real4(d + 5) = value;
                }
            } else {
                // A point moment goes straight into the moment word.
                w.real4(d + 4) = value;
            }
            // The source record keeps its place but gets the beam number negated, marking it as
            // turned into a node load.
            w.integer(r + 1) = -beam_number;
            ++count;
        }
    }
    // With no accepted record, kind 11 is registered with count 0 and index 0.
    set_kind(loads, 11, first, count);
}

// Stops the conversion when a load case of the pictures or the load model, the load case of a
// hand-given imperfection, or the number of combinations exceeds kHighestResultNumber.
void check_result_numbers(WorkArray& w, const LoadTables& loads, const LoadModel& model) {
    if (loads.highest_load_case > kHighestResultNumber) refuse_number(loads.highest_load_case, "Lastfall");
    for (const LoadCase& c : model.load_cases) {
        if (c.number > kHighestResultNumber) refuse_number(c.number, "Lastfall");
    }
    for (std::int32_t i = 0; i < loads.imperfection_count; ++i) {
        const std::int32_t e = loads.imperfection_table + imperfection_word::length * i;
        // Eigenform imperfections are skipped; their numbers come from kEigenmodeLoadCaseBase.
        if (w.integer(e + imperfection_word::type) != 0) continue;
        const std::int32_t load_case = w.integer(e + imperfection_word::load_case);
        const std::string what =
            "Imperfektion " + std::to_string(w.integer(e + imperfection_word::number)) + " als Lastfall";
        if (load_case > kHighestResultNumber) refuse_number(load_case, what);
        // A hand imperfection's load case, the highest load case plus its number, must also not
        // coincide with a load case of the load model.
        for (const LoadCase& c : model.load_cases) {
            if (c.number == load_case) {
                stop_conversion(kMsgResultNumberClash,
                                what + " " + std::to_string(load_case) +
                                    ": die Nummer ist schon ein Lastfall des Lastmodells (höchstens " +
                                    std::to_string(kHighestResultNumber) + ").",
                                load_case, kHighestResultNumber);
            }
        }
    }
    const std::int32_t combinations = model.combination_count();
    if (combinations > kHighestResultNumber) refuse_number(combinations, "Lastkollektiv");
}

}  // namespace calc::run::conversion
