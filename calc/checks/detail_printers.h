#pragma once
// The printers of the detail tables of beam points and nodes that do not depend on the
// material: load-case results, supports, combination rows and extremisation totals, the table
// heads, and the frames of the check heading, section description and summaries, into which the
// families print their own lines (FamilyDetailPrinter).
//
// The printers of load cases, supports, combination rows and extremisations make the section of
// their point or node the open one in the detail store; the heading, table-head, section and
// summary printers write into the section that the engine has opened. Beam point rows carry
// u, w (mm), the rotation, N, Q (kN), M (kNm) and σb (MN/m²); node rows u_x, u_z (mm), the
// rotation and, for a supported node, the reactions AP_x, AP_z (kN) and AM (kNm).

#include <cstdint>
#include <cstdio>
#include <span>

#include "calc/checks/check_hooks.h"

namespace calc::checks {

// The detail printers of a design-check run: the functions below.
const DetailPrintHooks& detail_printers();

// The lines a family prints into the frames of the check heading (by check kind), the section
// description and the summaries (by the material of the point's design record). Each prints
// nothing unless the family has lines of its own.
class FamilyDetailPrinter {
public:
    virtual ~FamilyDetailPrinter() = default;
    virtual void check_heading(CheckRun& run, std::int32_t point, const CheckKindParams* params, const CheckNode* check,
                               double first, double second) const;
    virtual void section(CheckRun& run, std::int32_t point) const;
    virtual void summary_table(CheckRun& run, std::int32_t point, std::uint32_t item_word,
                               const double* summary_row) const;
    virtual void summary_text(CheckRun& run, std::int32_t point, const CheckKindParams* params, const CheckNode* check,
                              std::uint32_t item_word, const PointEnvelopeRows* rows) const;
};
// A family's printer made of its four printing functions, with the signatures of the
// functions above.
template <auto heading, auto section_lines, auto table, auto text>
class FamilyPrinterOf final : public FamilyDetailPrinter {
public:
    void check_heading(CheckRun& run, std::int32_t point, const CheckKindParams* params, const CheckNode* check,
                       double first, double second) const override {
        heading(run, point, params, check, first, second);
    }
    void section(CheckRun& run, std::int32_t point) const override { section_lines(run, point); }
    void summary_table(CheckRun& run, std::int32_t point, std::uint32_t item_word,
                       const double* summary_row) const override {
        table(run, point, item_word, summary_row);
    }
    void summary_text(CheckRun& run, std::int32_t point, const CheckKindParams* params, const CheckNode* check,
                      std::uint32_t item_word, const PointEnvelopeRows* rows) const override {
        text(run, point, params, check, item_word, rows);
    }
};
// The printer of a family in `run` (one that prints nothing until the family's is set).
const FamilyDetailPrinter*& family_printer(CheckRun& run, CheckFamily family);
const FamilyDetailPrinter& silent_family_printer();

// The material of the point's design record (1 timber, 2 steel, 3 concrete; 0 without record),
// and the family that prints for it.
CheckFamily material_family(std::int32_t material);
struct PointDesign {
    std::int32_t material = 0;
    std::int32_t section_form = 0;
};
PointDesign point_design(CheckRun& run, std::int32_t point);

// The printers of the detail tables.
void print_point_section(CheckRun& run, std::int32_t point);
void print_point_load_cases(CheckRun& run, std::int32_t point);
void print_point_extremisation(CheckRun& run, std::int32_t point, const ResultEnvelope* envelope,
                               const CheckNode* check);
void print_check_heading(CheckRun& run, std::int32_t point, const CheckKindParams* params, const CheckNode* check,
                         double first, double second);
void print_table_header_010(CheckRun& run);
void print_table_header_011(CheckRun& run);
void print_point_summary_text(CheckRun& run, std::int32_t point, const CheckKindParams* params, const CheckNode* check,
                              double first, double second, std::uint32_t item_word, const PointEnvelopeRows* rows);
void print_point_summary_table(CheckRun& run, std::int32_t point, std::uint32_t item_word, const double* summary_row);
void print_node_supports(CheckRun& run, std::int32_t node);
void print_node_load_cases(CheckRun& run, std::int32_t node);
void print_point_combination_row(CheckRun& run, std::int32_t node, const double* row,
                                 const LoadCollectiveNode* collective);
void print_node_extremisation_row(CheckRun& run, std::int32_t node, int component, int max_flag, const double* row,
                                  const ExtremisationNode* extremisation);
void print_node_extremisation(CheckRun& run, std::int32_t node, const ResultEnvelope* envelope, const CheckNode* check);
void print_node_combination_header(CheckRun& run, std::int32_t node, const CheckNode* check);

// The row printers of beam points that the families share.
void print_collective_row(CheckRun& run, std::int32_t point, const double* row, const LoadCollectiveNode* collective);
void print_extremisation_row(CheckRun& run, std::int32_t point, int component, int max_flag, const double* row,
                             const ExtremisationNode* extremisation);
// Every combination row of a point buffer that holds forces: a load-collective row through the
// load-collective row printer, any other through the extremisation row printer.
void print_point_combination_rows(CheckRun& run, std::int32_t point, const PointBuffer& buffer);
void print_point_row(CheckRun& run, std::int32_t point, int component, int max_flag, const double* row,
                     const char* label);
void print_node_row(CheckRun& run, std::int32_t node, int component, int max_flag, const double* row,
                    const char* label);

// True when a node's support data holds a non-zero value (fixed, negative, or a spring).
bool node_is_supported(std::span<const float> values);

// The default operations of check kinds without member design.
ExtremisationRowOp default_extremisation_row;
CollectiveRowOp default_collective_row;
StoreResultOp default_store_result;

}  // namespace calc::checks
