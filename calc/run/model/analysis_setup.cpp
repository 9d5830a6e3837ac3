#include "calc/run/model/analysis_setup.h"
#include "calc/kernel/entry.h"

#include "calc/run/base/entry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "calc/run/model/haunched_segments.h"
#include "calc/run/model/kernel_input.h"
#include "calc/run/model/model_build.h"
#include "calc/sections/entry.h"

namespace calc::run::model {

using namespace calc::kernel;
using namespace calc::run::base;
using namespace calc::run::conversion;

namespace {

// The kernel input of the pass: the position of the model build in its value, and that of the
// readers of the analysis, which go on from where their own reading left it.
struct PassFiles {
    KernelInputCursor kernel_input;
    KernelInputCursor analysis_input;
    sections::RunProfileTable* profiles = nullptr;
    std::int16_t scratch_slot = -1;
};

// Both kept by the run in progress, from the first set-up of its passes to its end.
PassFiles& pass_files() { return run_in_progress().kept<PassFiles>(Run::Kept::pass_files); }

// Listing unit negated: the chapter search echoes nothing unless the input asks for it.
std::int32_t& echo_flag() {
    return run_in_progress().kept<std::int32_t>(Run::Kept::kernel_echo, [] { return -kListingUnit; });
}

constexpr auto kInteger = PlaceKind::integer_to_integer;
constexpr auto kReal = PlaceKind::real_to_real;

// Packs a text into `words` integer items from `index`, four characters per item.
void pack_words(kernel::Pass& pass, std::int32_t index, std::string_view text, std::int32_t words) {
    std::string padded = common::pad_text(text, static_cast<std::size_t>(4 * words));
    for (std::int32_t w = 0; w < words; ++w) {
        std::memcpy(&pass.wa.integer(index + w), padded.data() + 4 * w, 4);
    }
}

// Scans a chapter of records whose first value is an integer: calls `take` with the record
// reader after the first value has been read, until `stop` says so or the chapter ends.
template <typename Stop, typename Take>
void scan_chapter(std::string_view key, Stop stop, Take take) {
    if (!find_kernel_chapter(key, false)) return;
    KernelRecordReader in(kernel_input());
    for (;;) {
        in.begin_record();
        std::int32_t first = 0;
        const bool present = in.read(first);
        if (in.status() == common::RecordStatus::end_of_file) return;
        if (!present && in.status() == common::RecordStatus::ok) {
            in.end_record();
            continue;  // an empty record ("/") carries nothing
        }
        check_kernel_record(in, key);
        if (stop(first)) return;
        take(first, in);
        if (in.status() == common::RecordStatus::end_of_file) return;
        check_kernel_record(in, key);
        in.end_record();
    }
}

std::string profile_table_path() {
    const char* root = std::getenv("RAZIZIV");
    return common::pad_text(sections::installation_profile_table_path(root ? root : ""), 100);
}

// Step 13: member numbers into ISTNR and the distinct end nodes into inkno in the order of
// their first appearance, start node before end node.
void read_member_nodes(kernel::Pass& pass) {
    kernel::KernelState& ks = pass.ks;
    find_kernel_chapter("SYST", true);
    KernelRecordReader in(kernel_input());
    std::int32_t collected = 0;
    kernel::NodeTable& seen = pass.nodes;
    seen.clear();
    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        std::int32_t number = 0, ignored = 0, start = 0, end = 0;
        in.read_record(number, ignored, start, end);
        check_kernel_record(in, "SYST");
        in.begin_record();
        in.end_record();  // the second record of the member
        check_kernel_record(in, "SYST");
        pass.ISTNR(m) = number;
        for (std::int32_t node : {start, end}) {
            if (seen.position(node) >= 0) continue;
            seen.add(node, collected);
            pass.inkno(collected++) = node;
        }
    }
    ks.nknot = collected;
    ks.nkn = collected;
}

// The ABSC records split onto the elements of their members (after stvou1 has counted the
// segments): a record on a member of n segments can give n rows.
void count_absc_element_rows(kernel::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    b.absc_element_rows = 0;
    const MemberNumberIndex members(pass);
    scan_chapter(
        "ABSC", [](std::int32_t member) { return member < 0; },
        [&](std::int32_t member, KernelRecordReader&) {
            const std::int32_t k = member == 0 ? 0 : members.find(member);
            b.absc_element_rows += (k > 0 && pass.ISEG(k) > 0) ? pass.NSEG(k) : 1;
        });
}

}  // namespace

AnalysisBlocks& analysis_blocks() { return run_in_progress().kept<AnalysisBlocks>(Run::Kept::analysis_blocks); }

KernelInputCursor& kernel_input() {
    PassFiles& f = pass_files();
    if (f.kernel_input.input == nullptr) {
        write_text_record("Die Berechnungseingabe " + run_identifier() + "YYTK.EIN ist nicht geöffnet");
        NumberRecord(kKernelInputMissing).write();
        run_status(kKernelInputMissing);
    }
    return f.kernel_input;
}

bool find_kernel_chapter(std::string_view key, bool mandatory) {
    std::int32_t found = 0;
    find_block(kernel_input(), true, echo_flag(), found, mandatory ? 1 : 0, key);
    // The readers of the analysis go on from a chapter found here.
    if (found == 1) pass_files().analysis_input.next = pass_files().kernel_input.next;
    return found == 1;
}

KernelInputCursor& analysis_kernel_input() { return pass_files().analysis_input; }

bool find_analysis_chapter(std::string_view key) {
    std::int32_t quiet = 0, found = 0;
    find_block(analysis_kernel_input(), true, quiet, found, 0, key);
    return found == 1;
}

namespace {

void check_record_status(common::RecordStatus status, const std::string& error, std::string_view chapter) {
    if (status == common::RecordStatus::ok) return;
    reject_kernel_input(chapter, status == common::RecordStatus::end_of_file
                                     ? std::string("Datei endet vor dem Ende des Satzes")
                                     : error);
}

}  // namespace

void check_kernel_record(const common::RecordReader& in, std::string_view chapter) {
    check_record_status(in.status(), in.error(), chapter);
}

void check_kernel_record(const KernelRecordReader& in, std::string_view chapter) {
    check_record_status(in.status(), in.error(), chapter);
}

sections::ProfileSource& pass_profile_table() {
    PassFiles& f = pass_files();
    if (f.profiles == nullptr) {
        write_text_record("Die Berechnungseingabe " + run_identifier() + "YYTK.EIN ist nicht geöffnet");
        NumberRecord(kKernelInputMissing).write();
        run_status(kKernelInputMissing);
    }
    return f.profiles->image();
}

void reject_kernel_input(std::string_view chapter, std::string_view reason) {
    write_text_record("Fehlerhafte Berechnungseingabe im Kapitel " + std::string(chapter) + ":");
    write_text_record(reason);
    NumberRecord(kKernelInputMalformed).text(" " + std::string(chapter)).write();
    run_status(kKernelInputMalformed);
}

void close_kernel_files() {
    PassFiles& f = pass_files();
    f.kernel_input = KernelInputCursor{};
    f.analysis_input = KernelInputCursor{};
    f.profiles = nullptr;
    if (f.scratch_slot >= 0) rf_close(f.scratch_slot);
    f.scratch_slot = -1;
}

void open_kernel_files(kernel::Pass& pass, const KernelInput& input, sections::RunProfileTable& profiles) {
    // 1. The run status protocol (opened by the first conversion already).
    std::int32_t counter = 0;
    std::string text1, text2;
    calc_start(counter, text1, text2);

    // 2-3. Units, and the kernel input on unit 5.
    AnalysisBlocks& b = analysis_blocks();
    b.units = {kKernelInputUnit, kListingUnit, kListingUnit};
    close_kernel_files();
    const std::string id = run_identifier();
    PassFiles& f = pass_files();
    f.kernel_input = KernelInputCursor{&input, 0, id + "YYTK.EIN"};
    f.profiles = &profiles;
    f.analysis_input = f.kernel_input;
    announce_analysis_memory(pass);

    // 4-6. The record-file pair of unit 10: a drive-relative name in the working folder. Our
    // file layer has no drives, so the drive letter is always that of drive 3.
    const std::string pair_name = std::string(1, static_cast<char>(3 + 64)) + ":" + id + "XX" + "10";
    set_unit_name(0, kKernelInputUnit, "", -1);
    set_unit_name(1, kPassRecordUnit, pair_name, static_cast<std::int32_t>(pair_name.size()));
    set_unit_name(2, 11, "", -1);
    // A pair still open from a pass that ended without closing it goes first.
    if (unit_pair_slot(kPassRecordUnit) >= 0) da_close(kPassRecordUnit, 2);
    if (pair_exists(pair_name) || rf_exists(pair_name + ".DIR") || rf_exists(pair_name + ".DAT")) {
        pair_delete(pair_name);
    }
    da_open(kPassRecordUnit, 2, 0);

    // 7. The scratch file: created when missing, kept when present.
    f.scratch_slot = rf_open(id + "0009.tmp", 2);

    // 8.
    stbvor(pass);
}

namespace {

// One SMAT record: the material of a member as the kernel input gives it.
struct SmatRecord {
    std::int32_t member = 0, material = 0, second_grade = 0, design_option = 0, buckling_option = 0;
    std::int32_t tension_free_foundation = 0;
    float grade = 0.0f, admissible_share = 0.0f;
    std::array<float, 3> options{};  // shear, crack control and the one before them
    std::array<float, 5> further{};
};

SmatRecord read_smat_record(KernelRecordReader& in) {
    SmatRecord s;
    in.begin_record();
    in.read(s.member);
    in.read(s.material);
    in.read(s.grade);
    in.read(s.second_grade);
    in.read(s.design_option);
    for (float& v : s.options) in.read(v);
    in.read(s.buckling_option);
    in.read(s.admissible_share);
    in.read(s.tension_free_foundation);
    for (float& v : s.further) in.read(v);
    in.end_record();
    check_kernel_record(in, "SMAT");
    return s;
}

// The material words of the member record; the options are kept raised by 0.1 (on above 0.9),
// and a member without any option has no design option either.
void fill_member_material(kernel::MemberRecord& r, const SmatRecord& s) {
    using kernel::set_real_word;
    using kernel::word;
    namespace indn_word = kernel::indn_word;
    word(r.indn, indn_word::member_number) = s.member;
    word(r.indn, indn_word::material) = s.material;
    set_real_word(r.indn, indn_word::grade, s.grade);
    word(r.indn, indn_word::second_grade) = s.second_grade;
    const bool any_option = s.options[0] + s.options[1] + s.options[2] != 0.0f;
    word(r.indn, indn_word::design_option) = any_option ? s.design_option : 0;
    for (std::int32_t k = 0; k < 3; ++k)
        set_real_word(r.indn, indn_word::first_option + k, s.options[static_cast<std::size_t>(k)] + 0.1f);
    word(r.indn, indn_word::buckling_option) = s.buckling_option;
    set_real_word(r.indn, indn_word::admissible_share, s.admissible_share);
    word(r.indn, indn_word::tension_free_foundation) = s.tension_free_foundation;
    for (std::int32_t k = 0; k < 5; ++k)
        set_real_word(r.indn, indn_word::first_further_value + k, s.further[static_cast<std::size_t>(k)]);
}
}  // namespace

namespace {

// Clears the blocks and the pass layout; the units and the driver's KSPMAX survive.
void reset_pass_blocks(kernel::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    kernel::KernelState& ks = pass.ks;
    WorkArray& wa = pass.wa;
    const auto units = b.units;
    const std::int32_t kspmax = ks.iwend > 0 ? ks.iwend : wa.last();
    b = AnalysisBlocks{};
    static_cast<kernel::PassLayout&>(ks) = kernel::PassLayout{};
    b.units = units;
    ks.iwend = kspmax;
    ks.iwend_real = static_cast<float>(kspmax);
    b.record_unit = kPassRecordUnit;

    b.profile_path = profile_table_path();
}

// The general values of chapters ALLG and XLFM.
void read_general_values(kernel::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    kernel::KernelState& ks = pass.ks;
    find_kernel_chapter("ALLG", true);
    {
        KernelRecordReader in(kernel_input());
        std::int32_t ignored = 0;
        in.read_record(ks.kmodein, ks.nstab, b.allg_node_count, ignored, b.maxit_as_read, b.allg_value6,
                       b.allg_values_7_9[0], b.allg_values_7_9[1], b.allg_values_7_9[2]);
        check_kernel_record(in, "ALLG");
        std::int32_t i1 = 0, i2 = 0, i3 = 0, i4 = 0, i5 = 0;
        float r4 = 0.0f, r5 = 0.0f;
        in.read_record(i1, i2, i3, i4, i5, b.design_key, ks.tol1, ks.tol2, ks.tol3, r4, r5);
        check_kernel_record(in, "ALLG");
    }
    ks.kmode = std::abs(ks.kmodein);
    ks.ktheo = ks.kmode;
    b.units[2] = kListingUnit;
    ks.maxit0 = b.maxit_as_read <= 0 ? 10 : b.maxit_as_read;
    if (b.maxit_as_read == 0) b.maxit_as_read = 10;
    if (ks.tol1 == 0.0f) ks.tol1 = 0.01f;
    if (ks.tol2 == 0.0f) ks.tol2 = 0.01f;
    if (ks.tol3 == 0.0f) ks.tol3 = 5.0f;
    ks.nhmax = b.allg_value6;
    ks.nknot = b.allg_node_count;
    if (ks.nstab < 0 || b.allg_node_count < 0) reject_kernel_input("ALLG", "Negative Anzahl der Stäbe oder Knoten");

    b.xlfm = -1;
    if (find_kernel_chapter("XLFM", false)) {
        KernelRecordReader in(kernel_input());
        in.read_record(b.xlfm);
        check_kernel_record(in, "XLFM");
    }
}

// The profile path at the start of the work array, the load-case names behind it.
void place_profile_path(kernel::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    kernel::KernelState& ks = pass.ks;
    kernel::PassArrays& a = ks.arrays;
    a.iprona = 1;
    place_array(a.iprona, 32, kInteger);
    pack_words(pass, a.iprona, b.profile_path.substr(0, 32), 8);
    a.LFBZ = place_array(a.iprona, 32, kInteger);
}

// Counts of the load chapters: the largest load case and the records of ABSC, KNOT and STUE,
// the presence of LFKD and EULE, the sets of LKOM and EXTR and the imperfection sets. Returns
// the number of load cases (`load_case_count`).
std::int32_t scan_load_chapters() {
    AnalysisBlocks& b = analysis_blocks();
    std::int32_t largest = 0;
    auto load_case_scan = [&](std::string_view key, std::int32_t& count) {
        count = 0;
        scan_chapter(
            key, [](std::int32_t object) { return object <= 0; },
            [&](std::int32_t, KernelRecordReader& in) {
                std::int32_t load_case = 0;
                in.read(load_case);
                largest = std::max(largest, load_case);
                ++count;
            });
    };
    load_case_scan("ABSC", b.absc_records);
    load_case_scan("KNOT", b.knot_records);
    load_case_scan("STUE", b.stue_records);
    b.scanned_load_case = largest;

    b.has_lfkd = find_kernel_chapter("LFKD", false) ? 1 : 0;
    b.has_eule = find_kernel_chapter("EULE", false) ? 1 : 0;

    auto count_sets = [](std::string_view key) {
        std::int32_t sets = 0;
        scan_chapter(
            key, [](std::int32_t first) { return first == -999; },
            [&](std::int32_t first, KernelRecordReader&) {
                if (first < 0) ++sets;
            });
        return sets;
    };
    b.combinations = count_sets("LKOM");
    b.extremisation_sets = count_sets("EXTR");

    // The imperfection sets: the size of the load-row table, and the sets the iterative pass
    // computes.
    b.imperfection_sets = 0;
    if (find_kernel_chapter("SCHI", false)) {
        KernelRecordReader in(kernel_input());
        in.read_record(b.imperfection_sets);
        check_kernel_record(in, "SCHI");
        b.imperfection_sets = std::max(b.imperfection_sets, 0);
    }
    return load_case_count(b);
}

// The combination names behind the load-case names; the names blank; the node numbers and
// the per-member lists behind them.
void place_member_lists(kernel::Pass& pass, std::int32_t load_cases) {
    AnalysisBlocks& b = analysis_blocks();
    kernel::KernelState& ks = pass.ks;
    kernel::PassArrays& a = ks.arrays;
    a.LKBZ = static_cast<std::int32_t>(a.LFBZ + 32 * std::int64_t{load_cases});  // checked with the names below

    // Counts of the kernel input size the arrays in 64 bits: a count that does not fit the work
    // array stops the run with 9996 instead of wrapping to a small array.
    const std::int64_t name_records = std::int64_t{load_cases} + b.combinations;
    const std::int32_t knnr = place_array(a.LFBZ, 32 * name_records, kInteger);
    for (std::int32_t r = 0; r < name_records; ++r) pack_words(pass, a.LFBZ + 32 * r, "", 8);
    a.KNNR = knnr;
    a.IVOUT = place_array(a.KNNR, b.allg_node_count, kInteger);
    a.NELS = place_array(a.IVOUT, ks.nstab, kInteger);
    a.IBETT = place_array(a.NELS, ks.nstab, kInteger);
    a.IEL1 = place_array(a.IBETT, ks.nstab, kInteger);
    a.IVOU = place_array(a.IEL1, ks.nstab, kInteger);
    a.STNR = place_array(a.IVOU, ks.nstab, kInteger);
    a.inkno = place_array(a.STNR, 2 * std::int64_t{ks.nstab}, kInteger);
    place_array(a.inkno, 2 * std::int64_t{ks.nstab}, kInteger);  // room for the nodes collected below
    pass.member_numbers = {a.STNR, ks.nstab};
}

// Per-element lists, the member slot and records, the gap and inzufr.
void place_member_area(kernel::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    kernel::KernelState& ks = pass.ks;
    kernel::PassArrays& a = ks.arrays;
    const std::int32_t nodes = pass.ks.nkn;
    const std::int32_t elements = pass.ks.nel;
    const std::int64_t member_area = (std::int64_t{elements} + 1) * kernel::islaen;
    a.list_a = place_array(a.inkno, 2 * std::int64_t{nodes}, kInteger);
    a.list_b = place_array(a.list_a, elements, kInteger);
    a.member_slot = place_array(a.list_b, elements, PlaceKind::integer_to_real);
    // The lists in front of the member area are the set-up's own; behind them the array holds
    // what the conversion left, up to its mark.
    pass.wa.mark_written(8 * (std::int64_t{a.member_slot} - 1));
    a.INDA = 2 * a.member_slot - 1;  // the first 4-byte word of the slot
    a.member_records = a.member_slot + kernel::islaen;
    const std::int32_t gap = place_array(a.member_slot, member_area + 10, kReal);
    b.member_area_size = static_cast<std::int32_t>(member_area);  // fits: the work array holds it
    a.inzufr = place_array(gap, 100, kReal);
}

// The dump flags of chapter DUMP.
void read_dump_flags() {
    AnalysisBlocks& b = analysis_blocks();
    scan_chapter(
        "DUMP", [](std::int32_t first) { return first < 0; },
        [&](std::int32_t first, KernelRecordReader& in) {
            std::int32_t last = 0, step = 0;
            in.read(last);
            in.read(step);
            if (last == 0) last = first;
            if (step <= 0) step = 1;
            for (std::int32_t k = std::max(first, 1); k <= std::min(last, 83); k += step) {
                b.dump_flags[static_cast<std::size_t>(k - 1)] = 1;
            }
        });
}

// The size of the load-row table.
std::int64_t count_load_rows(kernel::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    const std::int32_t elements = pass.ks.nel;
    // Load rows: every ABSC record on every element of its member, the generated rows of every
    // element (one per imperfection set and one of load case 100), then the KNOT and STUE rows.
    count_absc_element_rows(pass);
    const std::int64_t load_rows =
        std::max<std::int64_t>(kMinimumLoadRows, std::int64_t{b.absc_element_rows} +
                                                     std::int64_t{elements} * (std::int64_t{b.imperfection_sets} + 1) +
                                                     b.knot_records + b.stue_records);
    // Kept in 32 bits only when it fits the work array (the arrays below stop the run otherwise).
    b.load_row_capacity = static_cast<std::int32_t>(std::min<std::int64_t>(load_rows, INT32_MAX));
    return load_rows;
}

// Global vectors and matrices, the load-row table and the free space behind them.
void place_global_arrays(kernel::Pass& pass, std::int64_t load_rows) {
    AnalysisBlocks& b = analysis_blocks();
    kernel::KernelState& ks = pass.ks;
    kernel::PassArrays& a = ks.arrays;
    const std::int32_t nodes = pass.ks.nkn;
    const std::int32_t elements = pass.ks.nel;
    ks.neq = 3 * nodes;
    const std::int32_t neq = pass.ks.neq;
    a.element_pairs = place_array(a.inzufr, elements, kReal);
    a.VWERT = place_array(a.element_pairs, 2 * std::int64_t{elements}, kReal);
    a.STE1 = place_array(a.VWERT, 2 * kVwertBlock * std::int64_t{b.haunched_members}, kReal);
    a.IGEO = place_array(a.STE1, 36, kReal);
    a.MAXA = place_array(a.IGEO, 36, PlaceKind::real_to_integer);
    a.MHT = place_array(a.MAXA, neq + 1, kInteger);
    a.DREH = place_array(a.MHT, 0, PlaceKind::integer_to_real);
    a.rese = place_array(a.DREH, 36, kReal);
    a.FEST = place_array(a.rese, 2 * neq, kReal);
    a.res0 = place_array(a.FEST, neq, kReal);
    a.RES2 = place_array(a.res0, neq, kReal);
    a.DVEK = place_array(a.RES2, neq, kReal);
    a.LAST = place_array(a.DVEK, neq, kReal);
    a.STUV = place_array(a.LAST, neq, kReal);
    a.KOOR = place_array(a.STUV, neq, kReal);
    a.row_table = place_array(a.KOOR, 2 * neq, PlaceKind::real_to_integer);
    a.row_data = place_array(a.row_table, load_rows, kInteger);
    a.RFA = place_array(a.row_data, kLoadRowWords * load_rows, PlaceKind::integer_to_real);
    ks.ifree = a.RFA;
}

// Clears the tables of the pass; the load rows for the shared layers. Only what has been
// written since the array was allocated is cleared (in the first set-up of a pass the
// conversion's tables, which lie in front): the rest still holds the zeros of fresh memory, and
// clearing it would make the kernel give it pages the model may never use (most of a member
// record's design areas). From here on the analysis writes where it wants.
void clear_tables(kernel::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    kernel::KernelState& ks = pass.ks;
    kernel::PassArrays& a = ks.arrays;
    WorkArray& wa = pass.wa;
    const std::int32_t nodes = pass.ks.nkn;
    const std::int32_t elements = pass.ks.nel;
    wa.clear_integers(a.row_table, (kLoadRowWords + 1) * std::int64_t{b.load_row_capacity});
    if (elements > 0) {
        wa.clear_integers(a.list_a, elements);
        wa.clear_integers(a.list_b, elements);
        wa.clear_reals(a.inzufr, elements);
        wa.clear_reals(a.element_pairs, 2 * std::int64_t{elements});
    }
    for (std::int32_t m = 1; m <= ks.nstab; ++m) pass.ISTNR(m) = -1;
    for (std::int32_t p = ks.nknot; p < nodes; ++p) pass.inkno(p) = -1;
    b.next_record = da_next_record(kPassRecordUnit);
    wa.clear_reals(a.member_slot, std::int64_t{b.member_area_size} + 10);
    wa.mark_all_written();

    pass.element_records = {a.row_data, kLoadRowWords};
}

// The materials of chapter SMAT into the member records.
void read_materials(kernel::Pass& pass) {
    AnalysisBlocks& b = analysis_blocks();
    kernel::KernelState& ks = pass.ks;
    b.member_failure = 0;
    if (find_kernel_chapter("SMAT", false)) {
        KernelRecordReader in(kernel_input());
        // In the members' own records: a copy of each into the working slot and back would cost
        // more than the fill. The slot is left holding the last member, as the copies left it.
        for (std::int32_t m = 1; m <= ks.nstab; ++m) {
            const SmatRecord smat = read_smat_record(in);
            fill_member_material(pass.member_record(m), smat);
            if (smat.buckling_option > 0) b.member_failure = 1;
        }
        if (ks.nstab >= 1) fetch_member(pass, ks.nstab);
    }
}

}  // namespace

void stbvor(kernel::Pass& pass) {
    reset_pass_blocks(pass);
    read_general_values(pass);
    place_profile_path(pass);
    place_member_lists(pass, scan_load_chapters());
    // Members and their end nodes; segments of haunched and bedded members.
    read_member_nodes(pass);
    stvou(pass, 1);
    place_member_area(pass);
    read_dump_flags();
    place_global_arrays(pass, count_load_rows(pass));
    clear_tables(pass);
    read_materials(pass);
}

// ---- Access ----------------------------------------------------------------------------------

void fetch_member(kernel::Pass& pass, std::int32_t k) { fetch_member_record(pass.wa, pass.ks.arrays.member_slot, k); }
void store_member(kernel::Pass& pass, std::int32_t k) { store_member_record(pass.wa, pass.ks.arrays.member_slot, k); }

std::int32_t node_position(kernel::Pass& pass, std::int32_t node, std::int32_t count) {
    return kernel::node_list_position(pass, node, count);
}

}  // namespace calc::run::model
