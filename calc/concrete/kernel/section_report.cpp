// Section values of the kernel section and the section report.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/report.h"
#include "calc/concrete/kernel/resultants.h"
#include "calc/concrete/kernel/section.h"

namespace calc::concrete::kernel {
namespace {

// For the unit square (0,0),(1,0),(1,1),(0,1) in (y, z), only the last two vertices contribute,
// 1·(1 − 0) each, so the area is 1. Fewer than three points give 0; with count 0 the loop never
// runs, so no modulo by zero occurs.
double polygon_area(const KorvenCommon& c, const PointRange& pts) {
    // Shoelace sum ½·Σ z_j·(y_{j−1} − y_{j+1}), taken cyclically; positive when the vertices
    // turn from +y towards +z.
    double a = 0.0;
    for (int j = 0; j < pts.count; ++j) {
        const auto cur = static_cast<std::size_t>(pts.first + j);
        const auto prev = static_cast<std::size_t>(pts.first + (j + pts.count - 1) % pts.count);
        const auto next = static_cast<std::size_t>(pts.first + (j + 1) % pts.count);
        a += c.point_z[cur] * (c.point_y[prev] - c.point_y[next]);
    }
    return 0.5 * a;
}

// Each consecutive pair of points is one straight segment. Its area is the first point's
// point_area times the segment length. A trailing unpaired point adds nothing.
double line_group_area(const KorvenCommon& c, const PointRange& pts) {
    double a = 0.0;
    for (int i = pts.first; i + 1 < pts.end(); i += 2) {
        const auto p = static_cast<std::size_t>(i), q = static_cast<std::size_t>(i + 1);
        a += c.point_area[p] * std::hypot(c.point_y[q] - c.point_y[p], c.point_z[q] - c.point_z[p]);
    }
    return a;
}

// Appends lines to the report on the kernel's unit, asking the page control for each block.
class ReportWriter {
public:
    ReportWriter(KorvenCommon& c, std::int32_t unit) : c_(c), unit_(unit) {}

    // page_control receives the size of the whole block before any of its lines is written;
    // line_count is then advanced by the same size.
    void block(const std::vector<std::string>& lines) {
        std::int32_t count = static_cast<std::int32_t>(lines.size());
        page_control(unit_, count, c_.line_count, c_.project_name);
        for (const auto& l : lines) report_line(unit_, l);
        c_.line_count += static_cast<std::int32_t>(lines.size());
    }

    // Rounds line_count up to a whole number of pages so the next block starts at a page boundary:
    // with 60 lines a page, 130 becomes 180. An exact multiple is left unchanged.
    void new_page() {
        const int rest = c_.line_count % kLinesPerPage;
        if (rest != 0) c_.line_count += kLinesPerPage - rest;
    }

private:
    KorvenCommon& c_;
    std::int32_t unit_;
};

// Values for which print_decimals gives fewer than two decimals are printed as whole numbers in a
// 10-wide field.
std::string decimals_field(double v) {
    int d = print_decimals(v);
    if (d < 2) d = 0;
    return fmt_f(v, 10, d);
}

void print_report(KorvenCommon& c, std::int32_t unit, std::int32_t picture, int highest_line) {
    ReportWriter out(c, unit);
    const std::string in = blanks(9);
    out.new_page();
    out.block({in + std::string(27, '-'), in + "E R L A E U T E R U N G E N", in + std::string(27, '-'), ""});
    out.block({
        in + "SPANNUNGSDEHNUNGSLINIEN:",
        in + "                         SIGMA",
        in + "                           !        BETA.Z",
        in + "        DRUCK              !      +------- ZUG",
        in + "   EPS.U       EPS.D       !     /",
        in + "  ---+-----------+---------0----+------------ EPS",
        in + "     !           !        /!  EPS.Z",
        in + "     +-----------+-------/ !",
        in + "                -BETA.D      !",
        in + "E.0 = EXPONENT * BETA.D/(-EPS.D)",
        in + "GRENZEN FUER EPS.Q:  FASER(1) >= EPS.U,  FASER(2) <= EPS.U",
        in + "EPS.Q = QUERSCHNITTSDEHNUNG,  EPS = EPS.Q + EPS.V = MATERIALDEHNUNG",
        "",
    });
    out.block({
        in + "BEREICH   BEWEHRUNG       BETON",
        in + "(1): SIGMA = -BETA.D + SLOPE * (EPS - EPS.D)",
        in + "(2): -SIGMA / BETA.D = 1 - (1 -EPS/EPS.D)^EXPONENT",
        in + "(3):  SIGMA / BETA.Z = 1 - (1 -EPS/EPS.Z)^EXPONENT",
        in + "(4): SIGMA =  BETA.Z + SLOPE * (EPS - EPS.Z)",
        in + "BETA.Z =-BETA * EPS.Z / EPS.D ,  LINEAR BIS 0 FUER MAX.EPS > EPS.Z",
        "",
        in + "S P A N N U N G S D E H N U N G S L I N I E N",
        in + "LINIE       BETA        EPS.D      EPS.U     EPS.V      EPS.Z EXPONENT",
    });
    // One row is printed per stress-strain line, up to the highest line any group uses. Slopes
    // below 0.001 in magnitude are zeroed in the common table itself, not only in the print.
    for (int l = 1; l <= highest_line; ++l) {
        auto& row = c.line_table[static_cast<std::size_t>(l - 1)];
        if (std::fabs(row[kSlope]) < 0.001) row[kSlope] = 0.0;
        std::string text = in + fmt_i(l, 3) + blanks(2);
        for (int k = 0; k < 6; ++k) text += decimals_field(row[static_cast<std::size_t>(k)]);
        out.block({text});
    }
    out.block({"", in + std::string(33, '-') + "     Y,M.Y---+----o-------",
               in + "Q U E R S C H N I T T S W E R T E" + "     ALF   /!",
               in + std::string(33, '-') + "          /  !"});

    PictureGrid grid;
    PictureFrame frame;
    // The picture is set up over points 1..total_points, the sum of all group counts, so its frame
    // covers every group drawn below.
    int total_points = 0;
    const int groups = std::clamp(c.group_count, 0, kMaxGroups);
    for (int g = 0; g < groups; ++g) total_points += group_point_range(c, g).count;
    if (picture == 1)
        section_picture(grid, c.point_y.data(), c.point_z.data(), 1, total_points, kPictureSetUp, ' ', frame);

    for (int g = 0; g < groups; ++g) {
        const PointRange pts = group_point_range(c, g);
        const int kind = c.group_kind[static_cast<std::size_t>(g)];
        // Group 1's header line carries the last part of the axis sketch begun in the preceding
        // block.
        std::vector<std::string> lines{"", in + "GRUPPE" + fmt_i(g + 1, 3) + "   SPANNUNGSDEHNUNGSLINIE" +
                                               fmt_i(c.group_line[static_cast<std::size_t>(g)], 3) +
                                               (g == 0 ? "        Z,M.Z" : "")};
        const bool polygon = kind == kPolygonGroup;
        // Polygon points have no area column. Point and line groups show 1E4·A for each point and
        // their sum on the last line.
        const std::string head = "   NR    y-Wert    z-Wert" + std::string(polygon ? "" : "    1E4*A");
        lines.push_back(in + head + blanks(4) + head);
        // Two points are printed per row; an odd count leaves one point in the last row.
        for (int i = pts.first; i < pts.end(); i += 2) {
            std::string row = in;
            for (int j = i; j < std::min(i + 2, pts.end()); ++j) {
                const auto k = static_cast<std::size_t>(j);
                if (j != i) row += blanks(4);
                row += fmt_i(j + 1, 5) + fmt_f(c.point_y[k], 10, 4) + fmt_f(c.point_z[k], 10, 4);
                if (!polygon) row += fmt_f(1.0e4 * c.point_area[k], 9, 3);
            }
            lines.push_back(row);
        }
        const double area = c.group_area[static_cast<std::size_t>(g)];
        if (polygon)
            lines.push_back(in + "FLAECHE:" + fmt_f(area, 26, 6));
        else
            lines.push_back(in + "SUMME:" + fmt_f(1.0e4 * area, 25, 3));
        out.block(lines);
        // Polygon and line groups are drawn as '*' outlines, so a line group is also closed back
        // to its first point. Other groups show their point numbers.
        if (picture == 1 && pts.count > 0) {
            const bool outline = kind == kPolygonGroup || kind == kLineGroup;
            section_picture(grid, c.point_y.data(), c.point_z.data(), pts.first + 1, pts.end(),
                            outline ? kPictureOutline : kPicturePoints, outline ? '*' : ' ', frame);
        }
    }
    if (picture == 1) {
        // The reference mark is drawn only when section_report computed the reference point from
        // the resultants.
        if (c.reference_option < kOrigin) {
            const double ry = c.ref_y, rz = c.ref_z;
            section_picture(grid, &ry, &rz, 1, 1, kPicturePoints, 'S', frame);
        }
        std::vector<std::string> lines{""};
        for (const auto& row : grid) lines.push_back(in + row);
        out.block(lines);
    }
    if (c.reference_option == kConcreteCentroid || c.reference_option == kIdealCentroid) {
        const char* what = c.reference_option == kConcreteCentroid ? "BETONSCHWERPUNKT:" : "IDEELLEN SCHWERPUNKT:";
        out.block({"", in + "BEZUG DER SCHNITTGROESSEN AUF DEN " + what,
                   in + "YSP =" + fmt_f(c.ref_y, 8, 4) + blanks(6) + "ZSP =" + fmt_f(c.ref_z, 8, 4)});
    } else {
        out.block({"", in + "BEZUG DER SCHNITTGROESSEN AUF DEN NULLPUNKT."});
    }
}

}  // namespace

void section_report(std::int32_t unit, std::int32_t picture) {
    KorvenCommon& c = korven_common();
    // A negative unit sets trace_level to −1, which also suppresses the report at the end.
    if (unit < 0) c.trace_level = -1;
    c.max_abs_y = 0.0;
    c.max_abs_z = 0.0;
    c.concrete_area = 0.0;
    // Extents are taken over polygon points only and give concrete_height and concrete_width;
    // sicher compares a tensile force's eccentricity against these. max_abs_y and max_abs_z cover
    // all points of all groups.
    double ymax = -1.0e8, ymin = 1.0e8, zmax = -1.0e8, zmin = 1.0e8;
    int highest_line = 0;
    const int groups = std::clamp(c.group_count, 0, kMaxGroups);
    for (int g = 0; g < groups; ++g) {
        const auto gs = static_cast<std::size_t>(g);
        highest_line = std::max(highest_line, static_cast<int>(c.group_line[gs]));
        const PointRange pts = group_point_range(c, g);
        double area = 0.0;
        switch (c.group_kind[gs]) {
            case kPolygonGroup: area = polygon_area(c, pts); break;
            case kLineGroup: area = line_group_area(c, pts); break;
            default:
                for (int i = pts.first; i < pts.end(); ++i) area += c.point_area[static_cast<std::size_t>(i)];
                break;
        }
        c.group_area[gs] = area;
        if (group_is_concrete(c, g)) c.concrete_area += area;
        for (int i = pts.first; i < pts.end(); ++i) {
            const double y = c.point_y[static_cast<std::size_t>(i)], z = c.point_z[static_cast<std::size_t>(i)];
            c.max_abs_y = std::max(c.max_abs_y, std::fabs(y));
            c.max_abs_z = std::max(c.max_abs_z, std::fabs(z));
            if (c.group_kind[gs] == kPolygonGroup) {
                ymax = std::max(ymax, y);
                ymin = std::min(ymin, y);
                zmax = std::max(zmax, z);
                zmin = std::min(zmin, z);
            }
        }
    }
    // line_table has kMaxLines rows, so no higher line number is printed.
    highest_line = std::min(highest_line, kMaxLines);
    c.concrete_height = std::fabs(zmax - zmin);
    c.concrete_width = std::fabs(ymax - ymin);

    if (c.reference_option < kOrigin) {
        // A uniform strain of −0.01 with zero gradients is integrated without a limit state, about
        // the origin, because the reference point is not yet fixed. For uniform stress σ, N = σ·A
        // and MZ = −σ·A·ȳ, so −MZ/N and MY/N give the stress-weighted centroid.
        c.eps0 = -0.01;
        c.deps_dy = 0.0;
        c.deps_dz = 0.0;
        double n = 0.0, my = 0.0, mz = 0.0;
        std::int32_t ierr = 0;
        spareq(unit, 2, 0.0, kNoLimitState, n, my, mz, ierr);
        // A failed integration returns before the results are filled and before reference_option
        // is consumed.
        if (ierr == 1) return;
        // A section whose centroid groups carry no stress at all has no centroid; the
        // reference point then stays at the origin.
        if (n != 0.0) {
            c.ref_y = -mz / n;
            c.ref_z = my / n;
        } else {
            c.ref_y = 0.0;
            c.ref_z = 0.0;
        }
    } else {
        c.ref_y = 0.0;
        c.ref_z = 0.0;
    }
    // All results are cleared; only entries 21 and 22 receive the reference point.
    c.result.fill(0.0);
    c.result_at(21) = c.ref_y;
    c.result_at(22) = c.ref_z;
    // No report is written to kScreenUnit.
    if (c.trace_level > -1 && unit != kScreenUnit) print_report(c, unit, picture, highest_line);
    // The reference option is marked as consumed, so a later call sees kReferenceTaken instead of
    // the option that was set.
    c.reference_option = kReferenceTaken;
}

}  // namespace calc::concrete::kernel
