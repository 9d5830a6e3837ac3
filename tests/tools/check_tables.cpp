// Prints the utilisations of the design checks of a calc run from the checks' postview files:
// per check, per beam and per point of the beam the largest utilisation over the check's
// extremisations and load collectives with the one that governs, and the largest per beam. With
// a folder named, it also draws per check the utilisation along the members over the frame
// (check-<n>.png).
//
//   check_tables FOLDER ID [PICTURES]
//
// It reads <id>syst.pvw and, for the prefix of the checks' files (the first four characters of
// the identifier), every index file <pfx>A000.PVW, A001, ... with the files it lists. Checks of
// a kind without a utilisation (reinforced concrete, results only) are named without a table.
// Exit code 0 when the tables were printed, 1 when a file is missing, short or malformed (with a
// message naming the file and its line) or a picture cannot be written, 2 for a wrong call.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/entry.h"
#include "platform/screen/entry.h"
#include "tests/tools/check_postview.h"
#include "tests/tools/postview_file.h"
#include "tests/tools/result_picture.h"
#include "tests/tools/tool_files.h"

namespace {

namespace fs = std::filesystem;
namespace cp = check_postview;

struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string utf8(const std::string& cp850) { return common::to_utf8(cp850, common::CodePage::cp850); }

// The utilisation of one row and what it came from.
struct Governing {
    double value = -1;
    std::string by;  // "Lastkollektiv 2: Volllast", code page 850
};

struct CheckTable {
    cp::CheckIndex index;
    cp::Family family = cp::Family::other;
    std::vector<Governing> rows;  // one per beam-point row of the system
};

std::string object_name(const cp::IndexEntry& entry, const cp::CheckResult& r) {
    const std::string kind = entry.section == cp::Section::extremisation ? "Extremierung " : "Lastkollektiv ";
    return kind + std::to_string(r.number) + (r.name.empty() ? "" : ": " + r.name);
}

CheckTable check_table(const fs::path& folder, const fs::path& index_file, std::size_t rows) {
    CheckTable t;
    t.index = cp::read_check_index(tool_files::read_required(index_file), index_file.filename().string());
    t.rows.assign(rows, {});
    for (const cp::IndexEntry& entry : t.index.files) {
        if (entry.section == cp::Section::summary) continue;
        const cp::CheckResult r =
            cp::read_check_result(tool_files::read_required(folder / entry.file), rows, entry.file);
        const cp::Layout layout = cp::layout_of(r.width(), entry.section == cp::Section::extremisation);
        if (t.family == cp::Family::other) t.family = layout.family;
        if (!layout.utilisation) continue;
        for (std::size_t k = 0; k < rows; ++k) {
            // A point the check does not take (another material, a beam not chosen) has no flags.
            if (r.rows[k].item == 0) continue;
            const double u = r.rows[k].values[*layout.utilisation];
            if (u > t.rows[k].value) t.rows[k] = {u, object_name(entry, r)};
        }
    }
    return t;
}

void print_check(const CheckTable& t, const postview::SystemView& system) {
    const char* family = t.family == cp::Family::steel ? "steel stresses" : "timber stresses";
    std::printf("Check %d: %s (%s)\n", t.index.number, utf8(t.index.name).c_str(), family);
    for (const postview::Beam& b : system.beams) {
        if (b.points.empty()) continue;
        const postview::Point& start = b.points.front();
        std::optional<std::size_t> best;
        double last_x = -1;
        bool heading = false;
        for (const postview::Point& p : b.points) {
            const Governing& g = t.rows.at(static_cast<std::size_t>(p.id - 1));
            if (g.value < 0) continue;
            if (!heading) std::printf("  Beam %d\n%12s %8s  %s\n", b.number, "x [m]", "U", "governing"), heading = true;
            const double x = std::hypot(p.x - start.x, p.z - start.z);
            // The two rows of a point shared by two intervals are one line.
            if (std::fabs(x - last_x) > 1e-6) std::printf("%12.3f %8.3f  %s\n", x, g.value, utf8(g.by).c_str());
            last_x = x;
            if (!best || g.value > t.rows[*best].value) best = static_cast<std::size_t>(p.id - 1);
        }
        if (best) {
            const postview::Point& p = b.points[0];
            double at = 0;
            for (const postview::Point& q : b.points)
                if (static_cast<std::size_t>(q.id - 1) == *best) at = std::hypot(q.x - p.x, q.z - p.z);
            std::printf("  Beam %d: max U = %.3f at x = %.3f m (%s)\n", b.number, t.rows[*best].value, at,
                        utf8(t.rows[*best].by).c_str());
        }
    }
}

int print_checks(const fs::path& folder, const std::string& id, const std::optional<fs::path>& pictures) {
    const postview::SystemView system =
        postview::read_system_view(tool_files::read_required(folder / (id + "syst.pvw")), id + "syst.pvw");
    const std::string prefix = id.substr(0, 4);
    int checks = 0;
    for (int n = 0; n < 1000; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "A%03d.PVW", n);
        const fs::path index_file = folder / (prefix + name);
        if (!fs::exists(index_file)) break;
        const CheckTable t = check_table(folder, index_file, system.point_count());
        std::printf("%s", checks++ > 0 ? "\n" : "");
        if (t.family == cp::Family::other) {
            std::printf("Check %d: %s (no utilisation: its files hold reinforcement or results)\n", t.index.number,
                        utf8(t.index.name).c_str());
            continue;
        }
        print_check(t, system);
        if (!pictures) continue;
        std::vector<double> values;
        for (const Governing& g : t.rows) values.push_back(std::max(g.value, 0.0));
        const std::string png = (*pictures / ("check-" + std::to_string(t.index.number) + ".png")).string();
        const std::string heading =
            "Nachweis " + std::to_string(t.index.number) + ": " + t.index.name + common::cp850(", Ausnutzung U");
        if (!result_picture::write_values_picture(system, values, heading, png))
            throw ToolError(png + " cannot be written");
        std::printf("  Picture: %s\n", png.c_str());
    }
    if (checks == 0) std::printf("No design checks: %sA000.PVW does not exist\n", prefix.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s FOLDER ID [PICTURES]\n", argv[0]);
        return 2;
    }
    platform::screen::Screen screen;
    platform::screen::ScreenBinding bound(screen);
    try {
        return print_checks(argv[1], argv[2], argc == 4 ? std::optional<fs::path>(argv[3]) : std::nullopt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "check_tables: %s\n", utf8(e.what()).c_str());
        return 1;
    }
}
