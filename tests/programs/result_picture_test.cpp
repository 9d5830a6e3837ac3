// The result pictures drawn from the postview files of a run: the example portal's snow case
// against a stiffness solution of our own, and two cantilevers, one of them numbered from its
// free end, whose moment diagrams must both lie on the tension side, above the beams.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"
#include "tests/tools/postview_file.h"
#include "tests/tools/result_picture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_text;

// A component of the examples or the fixtures run by calc in a scratch folder.
struct PictureRun {
    testsupport::ScratchDir dir;
    int exit_code = -1;
    PictureRun(const fs::path& folder, const std::string& id) {
        fs::copy(folder, dir.path(), fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        exit_code = testsupport::run_command("RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() +
                                                 "' '" PLANEFRAME_CALC_EXE "' " + id + " > calc.out 2>&1",
                                             dir.path());
    }
    postview::SystemView system(const std::string& file) const {
        return postview::read_system_view(read_text(dir / file), file);
    }
    postview::ResultPicture picture(const std::string& file, const postview::SystemView& s) const {
        return postview::read_result_picture(read_text(dir / file), s, file);
    }
};

// ---- a plane-frame stiffness solution of our own (x right, y up; axial and bending stiffness)

struct Member {
    int a, b;           // node indices
    double e, i, area;  // kN/m², m⁴, m²
    double q = 0;       // uniform load downwards (-y), kN/m, on a horizontal member
};

// The end moments (counter-clockwise on the member, kNm) of every member.
std::vector<std::array<double, 2>> end_moments(const std::vector<std::array<double, 2>>& xy,
                                               const std::vector<Member>& members,
                                               const std::vector<std::array<bool, 3>>& fixed) {
    const std::size_t n = 3 * xy.size();
    std::vector<double> k(n * n, 0.0), f(n, 0.0);
    struct Local {
        double c, s, l;
        std::array<std::array<double, 6>, 6> kl;
    };
    std::vector<Local> locals;
    for (const Member& m : members) {
        const double dx = xy[m.b][0] - xy[m.a][0], dy = xy[m.b][1] - xy[m.a][1], l = std::hypot(dx, dy);
        Local lo{dx / l, dy / l, l, {}};
        const double ea = m.e * m.area / l, ei = m.e * m.i;
        auto& s = lo.kl;
        s[0][0] = s[3][3] = ea, s[0][3] = s[3][0] = -ea;
        const double k1 = 12 * ei / (l * l * l), k2 = 6 * ei / (l * l), k3 = 4 * ei / l, k4 = 2 * ei / l;
        s[1][1] = s[4][4] = k1, s[1][4] = s[4][1] = -k1;
        s[1][2] = s[2][1] = s[1][5] = s[5][1] = k2;
        s[4][2] = s[2][4] = s[4][5] = s[5][4] = -k2;
        s[2][2] = s[5][5] = k3, s[2][5] = s[5][2] = k4;
        // Global stiffness T' k T, T turning global into local components.
        std::array<std::array<double, 6>, 6> t{};
        for (int e = 0; e < 2; ++e) {
            t[3 * e][3 * e] = lo.c, t[3 * e][3 * e + 1] = lo.s;
            t[3 * e + 1][3 * e] = -lo.s, t[3 * e + 1][3 * e + 1] = lo.c;
            t[3 * e + 2][3 * e + 2] = 1;
        }
        const std::size_t dof[6] = {3u * m.a, 3u * m.a + 1, 3u * m.a + 2, 3u * m.b, 3u * m.b + 1, 3u * m.b + 2};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                double v = 0;
                for (int p = 0; p < 6; ++p)
                    for (int q = 0; q < 6; ++q) v += t[p][r] * s[p][q] * t[q][c];
                k[dof[r] * n + dof[c]] += v;
            }
        // Equivalent loads of the uniform load on a horizontal member.
        f[dof[1]] -= m.q * l / 2, f[dof[4]] -= m.q * l / 2;
        f[dof[2]] -= m.q * l * l / 12, f[dof[5]] += m.q * l * l / 12;
        locals.push_back(lo);
    }
    for (std::size_t node = 0; node < xy.size(); ++node)
        for (int d = 0; d < 3; ++d)
            if (fixed[node][d]) {
                const std::size_t r = 3 * node + d;
                for (std::size_t c = 0; c < n; ++c) k[r * n + c] = k[c * n + r] = 0;
                k[r * n + r] = 1, f[r] = 0;
            }
    // Gaussian elimination (the matrix is positive definite: no pivoting).
    for (std::size_t p = 0; p < n; ++p)
        for (std::size_t r = p + 1; r < n; ++r) {
            const double factor = k[r * n + p] / k[p * n + p];
            for (std::size_t c = p; c < n; ++c) k[r * n + c] -= factor * k[p * n + c];
            f[r] -= factor * f[p];
        }
    std::vector<double> u(n);
    for (std::size_t p = n; p-- > 0;) {
        double v = f[p];
        for (std::size_t c = p + 1; c < n; ++c) v -= k[p * n + c] * u[c];
        u[p] = v / k[p * n + p];
    }
    std::vector<std::array<double, 2>> out;
    for (std::size_t e = 0; e < members.size(); ++e) {
        const Member& m = members[e];
        const Local& lo = locals[e];
        const std::size_t nodes[2] = {static_cast<std::size_t>(m.a), static_cast<std::size_t>(m.b)};
        std::array<double, 6> ul{};
        for (int j = 0; j < 2; ++j) {
            const double gx = u[3 * nodes[j]], gy = u[3 * nodes[j] + 1];
            ul[3 * j] = lo.c * gx + lo.s * gy, ul[3 * j + 1] = -lo.s * gx + lo.c * gy,
                   ul[3 * j + 2] = u[3 * nodes[j] + 2];
        }
        std::array<double, 2> moments{};
        for (int j = 0; j < 2; ++j)
            for (int c = 0; c < 6; ++c) moments[j] += lo.kl[3 * j + 2][c] * ul[c];
        moments[0] += m.q * lo.l * lo.l / 12, moments[1] -= m.q * lo.l * lo.l / 12;
        out.push_back(moments);
    }
    return out;
}

// The label of a beam's diagram nearest to a place.
const result_picture::Label* label_near(const std::vector<result_picture::Label>& labels, double x, double z) {
    const result_picture::Label* best = nullptr;
    for (const auto& l : labels)
        if (!best || std::hypot(l.at.x - x, l.at.z - z) < std::hypot(best->at.x - x, best->at.z - z)) best = &l;
    return best;
}

// The written moments, their tips and the deformation factor, as the golden file holds them.
std::string description(const std::vector<result_picture::BeamDiagram>& ds, double factor) {
    std::string out = "deformation factor " + std::to_string(factor) + "\n";
    for (const auto& d : ds)
        for (const auto& l : result_picture::labels({d})) {
            char line[120];
            std::snprintf(line, sizeof line, "beam %d: M = %.2f kNm at x = %.3f m, z = %.3f m\n", d.beam, l.value,
                          l.at.x, l.at.z);
            out += line;
        }
    return out;
}

// The portal of the examples under its snow (load case 2): timber columns 16/32 (E = 11000 MN/m²),
// an IPE 300 girder (E = 210000 MN/m²) of 6 m under 5 kN/m, fixed at node 1, hinged at node 4.
// The moments at the corners, at the base and at mid-span come from our own stiffness solution
// (mid-span: the simple beam's qL²/8 and the mean of the end moments); the picture writes them
// where they lie: the corner moments outside the frame, the mid-span moment below the girder.
// The golden description was checked against these values and the picture looked at.
TEST(ResultPicture, ThePortalsSnowMomentsAreTheHandValuesWrittenAtTheirPlaces) {
    const PictureRun run(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal", "PORT");
    ASSERT_EQ(run.exit_code, 0) << read_text(run.dir / "calc.out");
    const auto system = run.system("PORTsyst.pvw");
    const auto picture = run.picture("PORTL002.pvw", system);
    EXPECT_EQ(picture.title, "Schnee");

    const double timber_i = 0.16 * std::pow(0.32, 3) / 12, timber_a = 0.16 * 0.32;
    const std::vector<std::array<double, 2>> xy = {{0, 0}, {0, 4}, {6, 4}, {6, 0}};
    const std::vector<Member> members = {
        {0, 1, 11.0e6, timber_i, timber_a}, {1, 2, 210.0e6, 8356e-8, 53.8e-4, 5.0}, {2, 3, 11.0e6, timber_i, timber_a}};
    const auto m = end_moments(xy, members, {{true, true, true}, {}, {}, {true, true, false}});
    // Moments with tension on the right-hand side of a member walked from its start, which is
    // the inside of the portal: -m at the start, +m at the end.
    const double base = -m[0][0], corner_left = m[0][1], girder_left = -m[1][0], girder_right = m[1][1];
    const double mid = (girder_left + girder_right) / 2 + 5.0 * 36 / 8;
    EXPECT_NEAR(corner_left, girder_left, 1e-9);  // the corner is in balance

    const auto ds = result_picture::diagrams(system, picture, result_picture::Diagram::moment, 1.0);
    std::vector<result_picture::Label> all;
    for (const auto& d : ds)
        for (const auto& l : result_picture::labels({d})) all.push_back(l);
    // Where each value must be written: at the tip of its ordinate, drawn from the member's axis
    // towards the inside of the portal for a positive value (tension inside), outwards for a
    // negative one; the largest moment is drawn 1 m long.
    const double largest = std::max({std::fabs(base), std::fabs(corner_left), std::fabs(girder_right), mid});
    struct Expected {
        const char* where;
        double value, x, z;         // the point on the axis (z downwards)
        double inside_x, inside_z;  // the member's side towards the inside of the portal
    };
    const Expected expected[] = {
        {"base of the left column", base, 0, 0, 1, 0},
        {"left column at the corner", corner_left, 0, -4, 1, 0},
        {"girder at the left corner", girder_left, 0, -4, 0, 1},
        {"girder at mid-span", mid, 3, -4, 0, 1},
        {"girder at the right corner", girder_right, 6, -4, 0, 1},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.where);
        const double x = e.x + e.value / largest * e.inside_x, z = e.z + e.value / largest * e.inside_z;
        const result_picture::Label* l = label_near(all, x, z);
        ASSERT_NE(l, nullptr);
        EXPECT_NEAR(l->value, e.value, 0.006);
        EXPECT_LT(std::hypot(l->at.x - x, l->at.z - z), 0.01);
    }
    // The corners hog (tension outside, the values drawn outside the frame), the base and the
    // girder's middle sag.
    EXPECT_LT(corner_left, 0);
    EXPECT_LT(girder_right, 0);
    EXPECT_GT(base, 0);
    EXPECT_NEAR(mid, 16.565, 0.01);
    testsupport::expect_golden("result_picture/PORTL002.txt",
                               description(ds, result_picture::deformation_factor(system, picture)));
    EXPECT_TRUE(result_picture::write_picture(system, picture, "Lastfall 2: Schnee", (run.dir / "L002.png").string()));
    if (const char* keep = std::getenv("PLANEFRAME_KEEP_PICTURE"))
        fs::copy_file(run.dir / "L002.png", keep, fs::copy_options::overwrite_existing);
}

// The pixel rows of a PNG of 8-bit RGB.
struct Image {
    int width = 0, height = 0;
    std::vector<std::vector<png_byte>> rows;
    bool red_fill(int x, int y) const {  // the light red of the moment diagram
        const png_byte* p = &rows[y][3 * x];
        return p[0] == 250 && p[1] == 200 && p[2] == 200;
    }
};
Image read_png(const fs::path& path) {
    Image out;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f) return out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Image{};
    }
    png_init_io(png, f.get());
    png_read_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.rows.assign(out.height, std::vector<png_byte>(png_get_rowbytes(png, info)));
    for (auto& r : out.rows) png_read_row(png, r.data(), nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

// Two cantilevers under their self weight (16/32 timber, 5 kN/m³: q = 0.256 kN/m): beam 1 of
// 4 m numbered from its clamped end, beam 2 of 3 m numbered from its free end, so that its
// dashed fibre lies on top. Both hang down, both have tension on top: their moment diagrams lie
// above the beams with qL²/2 at the clamped ends, whatever the sign in the member's convention.
TEST(ResultPicture, ACantileversMomentLiesOnItsTensionSideWhicheverWayItIsNumbered) {
    const PictureRun run(testsupport::fixtures_dir() / "result_picture", "CANT");
    ASSERT_EQ(run.exit_code, 0) << read_text(run.dir / "calc.out");
    const auto system = run.system("CANTsyst.pvw");
    const auto picture = run.picture("CANTL001.pvw", system);
    const double q = 0.16 * 0.32 * 5.0;
    const auto ds = result_picture::diagrams(system, picture, result_picture::Diagram::moment, 1.0);
    ASSERT_EQ(ds.size(), 2u);
    struct Clamp {
        double x, length;
    } clamps[] = {{0, 4}, {11, 3}};
    for (std::size_t b = 0; b < 2; ++b) {
        SCOPED_TRACE("beam " + std::to_string(b + 1));
        for (std::size_t i = 0; i < ds[b].tips.size(); ++i) EXPECT_LE(ds[b].tips[i].z, 1e-9) << i;  // z upwards < 0
        const auto labels = result_picture::labels({ds[b]});
        ASSERT_EQ(labels.size(), 1u);  // the free end carries no moment
        EXPECT_NEAR(std::fabs(labels[0].value), q * clamps[b].length * clamps[b].length / 2, 0.002);
        EXPECT_NEAR(labels[0].at.x, clamps[b].x, 1e-6);
        EXPECT_LT(labels[0].at.z, -0.1);
    }
    // The members' own signs differ: the beam walked from its free end has the positive moment.
    EXPECT_LT(result_picture::labels({ds[0]})[0].value, 0);
    EXPECT_GT(result_picture::labels({ds[1]})[0].value, 0);

    // In the picture the moment panel (top right) is light red above the beams' line only.
    const fs::path png = run.dir / "L001.png";
    ASSERT_TRUE(result_picture::write_picture(system, picture, "Lastfall 1", png.string()));
    const Image image = read_png(png);
    ASSERT_EQ(image.width, 1200);
    int beam_row = -1;  // the black line of the beams in the moment panel, found at x = 700
    for (int y = 60; y < image.height / 2 && beam_row < 0; ++y)
        if (image.rows[y][3 * 700] == 0 && image.rows[y][3 * 700 + 1] == 0) beam_row = y;
    ASSERT_GT(beam_row, 0);
    int above = 0, below = 0;
    for (int y = 45; y < image.height / 2; ++y)
        for (int x = 605; x < image.width - 5; ++x)
            if (image.red_fill(x, y)) ++(y < beam_row ? above : below);
    EXPECT_GT(above, 1000);
    EXPECT_EQ(below, 0);
}

}  // namespace
