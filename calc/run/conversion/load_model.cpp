/*
 * Reads the actions, load cases and design checks of the calculation input into a LoadModel, then
 * lays that model out in the work array. read_load_model collects the records chapter by chapter,
 * and read_check_body fills each check's factors, options, extremisations, collectives and
 * objects. store_load_model then places the actions, the load cases, a directory of one word per
 * check and one block per check. Each block is sized beforehand by check_block_length, so its
 * writes must match that count word for word. read_loads_model runs the reading and the placing in
 * that order and returns both the model and where it lies.
 */
#include "calc/run/conversion/load_model.h"

#include <algorithm>
#include <cstring>

#include "calc/kernel/entry.h"
#include "calc/run/conversion/model_intake.h"

namespace calc::run::conversion {

using namespace calc::kernel;
using namespace calc::run::base;

namespace {

// The kept characters of a name (the reader takes longer names and drops the rest).
std::string keep(std::string text, std::size_t characters) {
    // Only cuts: a shorter text comes back unchanged, so "AB" kept to 4 characters stays "AB".
    if (text.size() > characters) text.resize(characters);
    return text;
}

// A name as a packed text: its length without trailing blanks, then the characters four per
// word (six words from `index`).
void store_packed_name(std::int32_t index, const std::string& name) {
    // Cut to 20 and padded with blanks, so pack_text always gets exactly 20 characters, whatever
    // the length of the name.
    std::string text = keep(name, 20);
    text.resize(20, ' ');
    std::int32_t used = 0;
    pack_text(index, text, used, 0);
}

// Counts the words of a check block in the order store_load_model writes them. One extremisation
// with 2 rows, one collective with 3 rows and 4 objects give 50 + (10 + 12) + (10 + 9) + 4 = 95.
// If this count falls short of the writes, the next block is overwritten.
std::int32_t check_block_length(const DesignCheck& check) {
    std::int32_t words = kCheckHeadLength;
    for (const Extremisation& e : check.extremisations) {
        words += kExtremisationHeadLength + kExtremisationRowLength * static_cast<std::int32_t>(e.rows.size());
    }
    for (const LoadCollective& c : check.collectives) {
        words += kCollectiveHeadLength + kCollectiveRowLength * static_cast<std::int32_t>(c.rows.size());
    }
    return words + static_cast<std::int32_t>(check.objects.size());
}

// Reads the records that follow a check head, with the counts the head gave. The std::max guards
// make a negative count read no records.
DesignCheck read_check_body(ModelInput& input, std::int32_t extremisations, std::int32_t collectives,
                            std::int32_t objects) {
    DesignCheck check;
    {
        // Ten values each; a record with more keeps the first ten.
        auto& f = check.factors;
        input.free_record(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]);
        auto& o = check.options;
        input.free_record(o[0], o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9]);
    }
    for (std::int32_t e = 0; e < std::max(extremisations, 0); ++e) {
        Extremisation ex;
        std::int32_t rows = 0;
        // The rows count of the extremisation head decides how many row records follow it.
        input.free_record(ex.index, ex.kind, rows, ex.name);
        ex.name = keep(ex.name, 20);
        for (std::int32_t r = 0; r < std::max(rows, 0); ++r) {
            ExtremisationRow row;
            input.free_record(row.number, row.factors[0], row.factors[1], row.factors[2], row.factors[3], row.name);
            // Row names are kept at 4 characters because store_load_model writes them as 4 raw
            // bytes into one word.
            row.name = keep(row.name, 4);
            ex.rows.push_back(row);
        }
        check.extremisations.push_back(std::move(ex));
    }
    for (std::int32_t c = 0; c < std::max(collectives, 0); ++c) {
        LoadCollective lk;
        std::int32_t kind = 0, rows = 0;
        input.free_record(lk.index, kind, rows, lk.name);
        // Only kind 1 means actions; 0 and every other value become load cases.
        lk.kind = kind == 1 ? RowKind::actions : RowKind::load_cases;
        lk.name = keep(lk.name, 20);
        for (std::int32_t r = 0; r < std::max(rows, 0); ++r) {
            CollectiveRow row;
            input.free_record(row.number, row.factor1, row.factor2);
            lk.rows.push_back(row);
        }
        check.collectives.push_back(std::move(lk));
    }
    for (std::int32_t k = 0; k < std::max(objects, 0); ++k) {
        std::int32_t beam = 0;
        // One beam number per record.
        input.free_record(beam);
        check.objects.push_back(beam);
    }
    return check;
}

}  // namespace

// Two checks with 3 and 2 collectives give 5 combinations.
std::int32_t LoadModel::combination_count() const {
    std::int32_t n = 0;
    for (const DesignCheck& c : checks) n += static_cast<std::int32_t>(c.collectives.size());
    return n;
}

LoadModel read_load_model(ModelInput& input) {
    LoadModel model;
    // Each chapter is optional, and a missing one leaves its list empty. A count of 0 or less
    // reads no records, and end_chapter refuses a record line left over behind the counted ones.
    if (input.find(kActions)) {
        std::int32_t count = 0;
        input.record(count);
        for (std::int32_t k = 0; k < count; ++k) {
            Action a;
            input.record(a.number, a.type, a.attribute, a.category, a.name);
            a.name = keep(a.name, 20);
            model.actions.push_back(std::move(a));
        }
        input.end_chapter();
    }
    if (input.find(kLoadCases)) {
        std::int32_t count = 0;
        input.record(count);
        for (std::int32_t k = 0; k < count; ++k) {
            LoadCase c;
            // With load-case groups (chapter LOADBOXES) a record carries its group behind the name.
            input.leading(c.number, c.alternative, c.action, c.action_type, c.name);
            // leading above reads only the values it is given, so a group number behind the name
            // is left unread instead of being refused.
            c.name = keep(c.name, 20);
            model.load_cases.push_back(std::move(c));
        }
        input.end_chapter();
    }
    if (input.find(kDesignChecks)) {
        for (;;) {
            std::int32_t number = 0, type = 0, extremisations = 0, collectives = 0, objects = 0;
            std::string name;
            // In the design checks' free form (a head may go on over two lines, and their reader
            // takes one more value behind the name); the chapter ends with a head of number 0.
            input.free_record(number, type, extremisations, collectives, objects, name);
            // The head is read first so that its number can end the loop before any body records
            // are read.
            if (number <= 0) break;
            DesignCheck check = read_check_body(input, extremisations, collectives, objects);
            check.number = number;
            check.type = type;
            check.name = keep(name, 20);
            model.checks.push_back(std::move(check));
        }
    }
    return model;
}

// The tables follow one another from the next free index, in this order: actions, load cases,
// check directory, check blocks.
LoadModelTables store_load_model(const LoadModel& model, ConversionTables& tables) {
    WorkArray& w = tables.work;
    LoadModelTables placed;

    placed.actions = place_table(tables, static_cast<std::int64_t>(model.actions.size()), kActionRecordLength);
    for (std::size_t k = 0; k < model.actions.size(); ++k) {
        const Action& a = model.actions[k];
        // Record k starts 10·k words behind the table start.
        const std::int32_t r = placed.actions + kActionRecordLength * static_cast<std::int32_t>(k);
        w.integer(r) = a.number;
        w.integer(r + 1) = a.type;
        // Attribute and category are integers in the model but are stored as real words.
        w.real4(r + 2) = static_cast<float>(a.attribute);
        w.real4(r + 3) = static_cast<float>(a.category);
        store_packed_name(r + 4, a.name);
    }

    placed.load_cases = place_table(tables, static_cast<std::int64_t>(model.load_cases.size()), kLoadCaseRecordLength);
    for (std::size_t k = 0; k < model.load_cases.size(); ++k) {
        const LoadCase& c = model.load_cases[k];
        const std::int32_t r = placed.load_cases + kLoadCaseRecordLength * static_cast<std::int32_t>(k);
        // Only the first four words and the name of the 36-word record are written; clearing first
        // leaves the rest zero.
        clear_words(tables.work, r, kLoadCaseRecordLength);
        w.integer(r) = c.number;
        w.integer(r + 1) = c.alternative;
        w.integer(r + 2) = c.action;
        w.integer(r + 3) = c.action_type;
        store_packed_name(r + 4, c.name);
    }

    // One directory word per check: a fixed directory would run into the first block.
    placed.check_count = static_cast<std::int32_t>(model.checks.size());
    // The directory is sized by the check count alone. Each block is placed behind it once that
    // block's length is known.
    placed.check_directory = place_table(tables, placed.check_count);
    for (std::size_t k = 0; k < model.checks.size(); ++k) {
        const DesignCheck& check = model.checks[k];
        const std::int32_t b = place_table(tables, check_block_length(check));
        w.integer(placed.check_directory + static_cast<std::int32_t>(k)) = b;
        // Head words that are not written below stay zero.
        clear_words(tables.work, b, kCheckHeadLength);
        // The part lengths at b + 3 and b + 45 to b + 48 let a reader step through the block
        // without these constants.
        w.integer(b + 3) = kCheckHeadLength;
        w.integer(b + 10) = check.number;
        w.integer(b + 11) = check.type;
        w.integer(b + 12) = static_cast<std::int32_t>(check.extremisations.size());
        w.integer(b + 13) = static_cast<std::int32_t>(check.collectives.size());
        w.integer(b + 14) = static_cast<std::int32_t>(check.objects.size());
        store_packed_name(b + 15, check.name);
        for (std::size_t f = 0; f < kCheckValues; ++f) {
            w.real4(b + 25 + static_cast<std::int32_t>(f)) = check.factors[f];
            w.integer(b + 35 + static_cast<std::int32_t>(f)) = check.options[f];
        }
        w.integer(b + 45) = kExtremisationHeadLength;
        w.integer(b + 46) = kExtremisationRowLength;
        w.integer(b + 47) = kCollectiveHeadLength;
        w.integer(b + 48) = kCollectiveRowLength;

        // Words b, b + 1 and b + 2 hold where the extremisations, collectives and objects start.
        // For a block at 1000 with one extremisation of 2 rows, b holds 1050 and b + 1 holds 1072.
        std::int32_t p = b + kCheckHeadLength;
        w.integer(b) = p;
        for (const Extremisation& e : check.extremisations) {
            clear_words(tables.work, p, kExtremisationHeadLength);
            w.integer(p) = e.index;
            w.integer(p + 1) = e.kind;
            w.integer(p + 2) = static_cast<std::int32_t>(e.rows.size());
            store_packed_name(p + 3, e.name);
            p += kExtremisationHeadLength;
            for (const ExtremisationRow& row : e.rows) {
                w.integer(p) = row.number;
                for (std::int32_t f = 0; f < 4; ++f) w.real4(p + 1 + f) = row.factors[static_cast<std::size_t>(f)];
                // The name is padded with blanks to 4 characters and copied as raw bytes into the
                // row's sixth word.
                std::string four = row.name;
                four.resize(4, ' ');
                std::memcpy(w.integer_bytes(p + 5), four.data(), 4);
                p += kExtremisationRowLength;
            }
        }
        w.integer(b + 1) = p;
        for (const LoadCollective& c : check.collectives) {
            clear_words(tables.work, p, kCollectiveHeadLength);
            w.integer(p) = c.index;
            w.integer(p + 1) = static_cast<std::int32_t>(c.kind);
            w.integer(p + 2) = static_cast<std::int32_t>(c.rows.size());
            store_packed_name(p + 3, c.name);
            p += kCollectiveHeadLength;
            for (const CollectiveRow& row : c.rows) {
                w.integer(p) = row.number;
                w.real4(p + 1) = row.factor1;
                w.real4(p + 2) = row.factor2;
                p += kCollectiveRowLength;
            }
        }
        w.integer(b + 2) = p;
        // The objects close the block, so p ends at b + check_block_length(check).
        for (const std::int32_t beam : check.objects) w.integer(p++) = beam;
    }
    return placed;
}

// The model is fully read before any of it is placed, so a refused record leaves the work array
// untouched by this model.
LoadModel read_loads_model(ModelInput& input, ConversionTables& tables, LoadModelTables& placed) {
    LoadModel model = read_load_model(input);
    placed = store_load_model(model, tables);
    return model;
}

}  // namespace calc::run::conversion
