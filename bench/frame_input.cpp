#include "bench/frame_input.h"

#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

constexpr double kStoreyHeight = 3.5;  // m
constexpr double kBayWidth = 6.0;      // m
constexpr double kSteelModulus = 210000.0;  // N/mm2, as the editor writes it
constexpr double kSteelDensity = 78.5;      // kN/m3, the self-weight value of a steel beam

// Table values of the rolled profiles (I cm4, A cm2, W cm3 about the strong axis).
struct Profile {
  const char* name;
  double inertia, area, modulus;
};
constexpr Profile kLowerColumns{"HEB300", 25170.0, 149.0, 1680.0};
constexpr Profile kUpperColumns{"HEB240", 11260.0, 106.0, 938.0};
constexpr Profile kGirders{"IPE400", 23130.0, 84.5, 1160.0};

class Text {
 public:
  void line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0 || n >= static_cast<int>(sizeof buffer)) throw std::runtime_error("frame input: record too long");
    text_.append(buffer, static_cast<std::size_t>(n));
    text_ += '\n';
  }
  void chapter(const char* keyword) {
    text_ += '\n';
    text_ += keyword;
    text_ += '\n';
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

struct Beam {
  int number, start, end;
  const Profile* profile;
  bool girder;
};

struct NodeLoad {
  int load_case, node;
  double fx;
};
struct LineLoad {
  int load_case, beam;
  double q;
};

enum class Pattern { live_even, live_odd, wind_left, wind_right };

Pattern pattern_of(int load_case) { return static_cast<Pattern>((load_case - 3) % 4); }

}  // namespace

std::string frame_input_text(const FrameInput& f) {
  if (f.storeys < 1 || f.bays < 1 || f.segments < 1 || f.load_cases < 2 || f.load_cases > 98)
    throw std::invalid_argument("frame input: storeys, bays and segments from 1, load cases 2 to 98");
  const int per_floor = f.bays + 1;
  const auto node = [&](int floor, int axis) { return floor * per_floor + axis + 1; };

  std::vector<Beam> beams;
  for (int s = 1; s <= f.storeys; ++s) {
    const Profile* column = 2 * s <= f.storeys ? &kLowerColumns : &kUpperColumns;
    for (int c = 0; c <= f.bays; ++c)
      beams.push_back({static_cast<int>(beams.size()) + 1, node(s - 1, c), node(s, c), column, false});
    for (int c = 0; c < f.bays; ++c)
      beams.push_back({static_cast<int>(beams.size()) + 1, node(s, c), node(s, c + 1), &kGirders, true});
  }

  // Load case 1 self weight, 2 the finishes on every girder; from 3 on in turn live load on the
  // girders of a chequered pattern, its complement, wind from the left and from the right, each
  // repetition a little larger so that no two load cases are alike.
  std::vector<LineLoad> line_loads, self_weight;
  std::vector<NodeLoad> node_loads;
  for (const Beam& b : beams) self_weight.push_back({1, b.number, kSteelDensity});
  for (int k = 2; k <= f.load_cases; ++k) {
    const double grow = 1.0 + 0.05 * ((k - 3) / 4);
    if (k == 2) {
      for (const Beam& b : beams)
        if (b.girder) line_loads.push_back({k, b.number, 15.0});
      continue;
    }
    const Pattern p = pattern_of(k);
    if (p == Pattern::live_even || p == Pattern::live_odd) {
      const int parity = p == Pattern::live_even ? 0 : 1;
      for (const Beam& b : beams) {
        if (!b.girder) continue;
        const int floor = (b.start - 1) / per_floor, bay = (b.start - 1) % per_floor;
        if ((floor + bay) % 2 == parity) line_loads.push_back({k, b.number, 12.0 * grow});
      }
    } else {
      const double sign = p == Pattern::wind_left ? 1.0 : -1.0;
      const double pressure = 0.8 * 0.65 * kStoreyHeight * kBayWidth * grow;  // kN per storey node
      for (int s = 1; s <= f.storeys; ++s) {
        const double share = s == f.storeys ? 0.5 : 1.0;
        const int windward = p == Pattern::wind_left ? node(s, 0) : node(s, f.bays);
        const int leeward = p == Pattern::wind_left ? node(s, f.bays) : node(s, 0);
        node_loads.push_back({k, windward, sign * share * pressure});
        node_loads.push_back({k, leeward, sign * share * 0.5 * pressure});
      }
    }
  }

  Text t;
  t.chapter("PROG-ID");
  t.line(" Q7-TIKO");
  t.line(" V1.0");
  t.chapter("GLOBALS");
  t.line(" %d %.0f %f %f /", f.mode, 10.0, 0.0001, 0.01);

  t.chapter("NODES");
  t.line("%d /", f.nodes());
  for (int s = 0; s <= f.storeys; ++s)
    for (int c = 0; c <= f.bays; ++c) {
      const double fixed = s == 0 ? -1.0 : 0.0;
      t.line("%5d %f %f  %f %f %f /", node(s, c), c * kBayWidth, -s * kStoreyHeight, fixed, fixed, fixed);
    }

  t.chapter("BEAMS");
  t.line("%d /", static_cast<int>(beams.size()));
  for (const Beam& b : beams) {
    const Profile& q = *b.profile;
    t.line("%d %d %d  %f %f %f %f /", b.number, b.start, b.end, 0.0, 0.0, 0.0, 0.0);
    t.line("    %d %f  0 0  0 /", 0, 0.0);
    t.line("    %d %f   %f %f %f %f   %f %f %f %f /", 0, kSteelModulus, q.inertia, q.area, q.modulus, q.modulus,
           q.inertia, q.area, q.modulus, q.modulus);
    t.line("    %d %d %d %d /", 2, 0, 0, -1);
    t.line("        %d '%s' / ", 1, q.name);
  }

  t.chapter("EINWIRK");
  t.line(" %d /", 3);
  t.line("%3d %d %d %d '%s' /", 1, 0, 0, 6, "Eigengewicht");
  t.line("%3d %d %d %d '%s' /", 2, 1, 0, 1, "Nutzlast");
  t.line("%3d %d %d %d '%s' /", 3, 1, 0, 6, "Wind");

  t.chapter("LOADCASES");
  t.line(" %d /", f.load_cases);
  t.line("%3d %d %d %d '%s' /", 1, 0, 1, 0, "Eigengewicht");
  t.line("%3d %d %d %d '%s' /", 2, 0, 1, 0, "Ausbau");
  for (int k = 3; k <= f.load_cases; ++k) {
    const int round = (k - 3) / 4 + 1;
    char name[40];
    switch (pattern_of(k)) {
      case Pattern::live_even: std::snprintf(name, sizeof name, "Nutzlast gerade %d", round); break;
      case Pattern::live_odd: std::snprintf(name, sizeof name, "Nutzlast ungerade %d", round); break;
      case Pattern::wind_left: std::snprintf(name, sizeof name, "Wind links %d", round); break;
      case Pattern::wind_right: std::snprintf(name, sizeof name, "Wind rechts %d", round); break;
    }
    const bool wind = pattern_of(k) == Pattern::wind_left || pattern_of(k) == Pattern::wind_right;
    // Live load alternates in superposition group 1, the wind directions in group 2.
    t.line("%3d %d %d %d '%s' /", k, wind ? 2 : 1, wind ? 3 : 2, 1, name);
  }

  t.chapter("ALTGROUPS");
  t.line(" %d /", 0);

  t.chapter("LOADPICTURES");
  t.line(" %d / Knotenlasten", static_cast<int>(node_loads.size()));
  for (const NodeLoad& l : node_loads) t.line(" %d %d %f %f %f /", l.load_case, l.node, l.fx, 0.0, 0.0);
  t.line(" 0 / Stabeinzellasten");
  t.line(" 0 / Stabeinzelmomente");
  t.line(" 0 / Dreieckslast (rechts)");
  t.line(" 0 / Dreieckslast (links)");
  t.line(" %d / Gleichstreckenlast", static_cast<int>(line_loads.size()));
  for (const LineLoad& l : line_loads) t.line(" %d %d '%s' %f /", l.load_case, l.beam, "G", l.q);
  t.line(" 0 / Trapezlast");
  t.line(" %d / Eigengewicht", static_cast<int>(self_weight.size()));
  for (const LineLoad& l : self_weight) t.line(" %d %d %f /", l.load_case, l.beam, l.q);
  t.line(" 0 / Temperatur");
  t.line(" 0 / St\x81tzensenkungen");  // u umlaut in code page 850

  t.chapter("IMPERFEKTIONEN");
  t.line(" %d /", 0);

  t.chapter("#BEAMBEM_PROPS");
  for (const Beam& b : beams) {
    t.line(" %d %d /", b.number, 2);
    t.line(" %d %d %d 0", 1, 0, 0);
  }

  t.chapter("GROUPS");
  t.line("%d /", 0);

  t.chapter("SPECIALPOINTS");
  t.line(" %d /", 0);
  const int points = f.segments - 1;
  t.line(" %d /", static_cast<int>(beams.size()) * points);
  for (const Beam& b : beams) {
    const double length = b.girder ? kBayWidth : kStoreyHeight;
    for (int p = 1; p <= points; ++p) t.line("    %d %f /", b.number, length * p / f.segments);
  }

  t.chapter("#NACHWEISE");
  t.line(" %d /", 0);
  return t.take();
}

}  // namespace bench
