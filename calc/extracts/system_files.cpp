/*
 * Writes the system postview text and the binary system extract from the conversion's tables.
 * build_system_files first writes each node to the text and to a node buffer, then runs SystemWalk
 * over groups and beams. Each group and beam adds a text record, each beam its intervals and
 * lines, and each segment start, inner tenth and end a point record. During the walk
 * DetailPointMarks stores point indices in word 4 of the detail-beam-point table, which the
 * extract reads afterwards, so the walk must come first.
 */
#include "calc/extracts/system_files.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "calc/extracts/extract_files.h"
#include "calc/extracts/postview_text.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"

namespace calc::extracts {

namespace {

std::int32_t& word(run::base::WorkArray& wa, std::int32_t index) { return wa.integer(index); }
float& real(run::base::WorkArray& wa, std::int32_t index) { return wa.real4(index); }

// Cuts toward zero: -2.7 gives -2, 2.7 gives 2.
std::int32_t truncated(float v) { return static_cast<std::int32_t>(std::trunc(v)); }

// Tests run in order on leading characters: 'I', 'H', 'S', "DIL" and 'W' give 1, 'U' and 'C' 3,
// 'L' 5, 'Z' 6, "1/2I" and 'T' 4, 'M' 2, 'R' 7; any other name and an empty one give 0.
std::int32_t shape_code_of_profile(std::string_view name) {
    const auto starts = [&](std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; };
    if (name.empty()) return 0;
    const char first = name[0];
    if (first == 'I' || first == 'H' || first == 'S') return 1;
    if (starts("DIL")) return 1;
    switch (first) {
        case 'W': return 1;
        case 'U': return 3;
        case 'C': return 3;
        case 'L': return 5;
        case 'Z': return 6;
        default: break;
    }
    if (starts("1/2I")) return 4;
    if (first == 'T') return 4;
    if (starts("MSH")) return 2;
    if (first == 'M') return 2;
    if (first == 'R') return 7;
    return 0;
}

// The beam walk of the system files: point records, intervals and detail marks.
class SystemWalk {
public:
    SystemWalk(const ConversionTableView& t, SystemFiles& out)
        : t_(t), walk_(t), out_(out), details_(*t.array, t.detail_points, t.detail_point_count) {}

    // Each group and each beam counts one top record, the A of the extract header; group kind 2 is
    // written as a beam group, any other kind as a free group.
    void run(PostviewText& pvw) {
        walk_.walk(
            [&](const WalkedGroup& g) {
                ++out_.top_records;
                pvw.name(g.kind == 2 ? "TIKO2DBeamGroup" : "TIKO2DBeamFreeGroup");
                pvw.numbered_name(g.number);
                pvw.name(g.name);
                pvw.integer(g.beam_count).end_line();
            },
            [&](const WalkedBeam& b) {
                ++out_.top_records;
                beam(pvw, b);
            });
    }

private:
    void point(std::int32_t id, float position) {
        points_.int32(id);
        points_.float32(position);
        ++out_.points;
    }

    // A segment with n tenths has n - 1 intervals, e.g. tenths 0, 5, 10 give 2.
    std::int32_t interval_count(const WalkedBeam& b) const {
        std::int32_t n = 0;
        for (std::int32_t k = 1; k <= b.segment_count(); ++k)
            n += static_cast<std::int32_t>(segment_tenths(walk_.step(b.first_segment + k - 1)).size()) - 1;
        return n;
    }

    void beam(PostviewText& pvw, const WalkedBeam& b) {
        run::base::WorkArray& wa = *t_.array;
        const std::int32_t segments = b.segment_count();
        for (std::int32_t k = 0; k < segments; ++k)
            out_.segment_order.push_back(static_cast<std::int16_t>(b.first_segment + k));
        const float length = b.length();
        const bool haunched = word(wa, b.record + beam_word::haunch) != 0;
        // dims is the beam's section-dimension entry; below 1, every width and height read through
        // item is 0.
        const std::int32_t dims =
            kernel::find_record_stride(wa, b.number, t_.section_dimensions, t_.beam_count, t_.section_item_length);
        const kernel::NodePair nodes =
            kernel::dxdydz(wa, t_.node_numbers, t_.node_coordinates, t_.node_count, b.start_node, b.end_node);
        const std::int32_t intervals = interval_count(b);

        pvw.name("TIKO2DBeam");
        pvw.numbered_name(b.number);
        pvw.name(" ");
        pvw.integer(word(wa, b.record + beam_word::start_node))
            .integer(word(wa, b.record + beam_word::end_node))
            .integer(word(wa, b.geometry + geometry_word::chapter_integer))
            .end_line();
        pvw.integer(word(wa, b.record + beam_word::material))
            .integer(beam_shape_code(wa, b.record))
            .integer(0)
            .end_line();
        pvw.real(length)
            .real(real(wa, b.geometry + geometry_word::foundation))
            .real(real(wa, b.geometry + geometry_word::chapter_real))
            .real(real(wa, b.geometry + geometry_word::start_zone))
            .real(0.0f)
            .real(real(wa, b.geometry + geometry_word::end_zone))
            .real(0.0f)
            .end_line();
        pvw.integer(intervals).end_line();

        // Width and height of section-dimension item k (0-based) of the beam.
        const auto item = [&](std::int32_t k, std::int32_t w) -> float {
            if (dims < 1) return 0.0f;
            return real(wa, dims + k * t_.section_item_length + w);
        };

        std::int32_t interval = 0;  // j, within the beam
        float p0 = 0, xs = nodes.xa, zs = nodes.za;
        for (std::int32_t k = 1; k <= segments; ++k) {
            const float lk = b.segment_length(k);
            // A haunched beam has two items per segment, 2(k-1) at its start and 2(k-1)+1 at its
            // end, so segment 2 uses items 2 and 3; an unhaunched beam uses item 0 at both ends.
            const std::int32_t first_item = haunched ? 2 * (k - 1) : 0;
            const std::int32_t last_item = haunched ? first_item + 1 : 0;
            float w0 = item(first_item, section_item_word::width), w1 = item(last_item, section_item_word::width);
            float h0 = item(first_item, section_item_word::height), h1 = item(last_item, section_item_word::height);
            const std::int32_t s = walk_.step(b.first_segment + k - 1);
            // A segment without a step is drawn with zero width and height.
            if (!has_step(s)) w0 = w1 = h0 = h1 = 0.0f;

            // Marked before the start point is written, so points is that point's 0-based index.
            details_.mark(b.number, k, 0, out_.points);
            point(-b.number, p0);
            const std::vector<std::int32_t> tenths = segment_tenths(s);
            // Each pair of neighbouring tenths is one interval of two lines: global ids 2c+1 and
            // 2c+2 run over the whole file, local ids 2j-1 and 2j within the beam, and only the
            // beam's first and last point carry a node number, -1 elsewhere.
            for (std::size_t i = 1; i < tenths.size(); ++i) {
                ++interval;
                pvw.integer(interval).end_line();
                const bool first_of_beam = k == 1 && i == 1;
                const bool last_of_beam = k == segments && i + 1 == tenths.size();
                line(pvw, 2 * c_ + 1, 2 * interval - 1, tenths[i - 1], p0, lk, length, xs, zs, nodes, b,
                     first_of_beam ? b.start_node : -1, w0, w1, h0, h1);
                line(pvw, 2 * c_ + 2, 2 * interval, tenths[i], p0, lk, length, xs, zs, nodes, b,
                     last_of_beam ? b.end_node : -1, w0, w1, h0, h1);
                ++c_;
                const float t = static_cast<float>(tenths[i]) / 10.0f;
                // An inner tenth gives a point with id +b; tenth 10 gives the segment end with id
                // -b, marked after it is written, so points - 1 is its index. At an inner segment
                // boundary, this end and the next segment's start are two records at one position.
                if (tenths[i] < 10) {
                    point(b.number, p0 + t * lk);
                } else {
                    point(-b.number, p0 + lk);
                    details_.mark(b.number, k, 1, out_.points);
                }
            }
            p0 += lk;
            // The segment start moves on by the share lk / length of the node offsets dx and dz.
            xs += lk * nodes.dx / length;
            zs += lk * nodes.dz / length;
        }
    }

    // x and z move from the segment start along dx and dz, and the abscissa is start_abscissa plus
    // the beam position. Height and width go linearly from the segment's start item to its end
    // item, e.g. h0 = 0.3, h1 = 0.5 at tenth 5 give 0.4.
    void line(PostviewText& pvw, std::int32_t global_id, std::int32_t local_id, std::int32_t tenth, float p0, float lk,
              float length, float xs, float zs, const kernel::NodePair& nodes, const WalkedBeam& b, std::int32_t node,
              float w0, float w1, float h0, float h1) {
        const float t = static_cast<float>(tenth) / 10.0f;
        const float p = p0 + t * lk;
        const float x = xs + t * nodes.dx * lk / length;
        const float z = zs + t * nodes.dz * lk / length;
        pvw.integer(global_id)
            .integer(local_id)
            .real(x)
            .real(0.0f)
            .real(z)
            .real(b.start_abscissa + p)
            .integer(node)
            .real(h0 + t * (h1 - h0))
            .real(w0 + t * (w1 - w0))
            .end_line();
    }

public:
    ByteBuffer points_;

private:
    const ConversionTableView& t_;
    ModelWalk walk_;
    SystemFiles& out_;
    DetailPointMarks details_;
    std::int32_t c_ = 0;  // intervals written in the whole file
};

}  // namespace

// Materials 1 and 3 swap types 3 and 4 and keep the rest. Material 2 without a profile maps type 2
// to 4, keeps types up to 13 and gives 0 above; with a profile, the code comes from the name.
// Other materials return the type unchanged.
std::int32_t beam_shape_code(run::base::WorkArray& wa, std::int32_t record) {
    const std::int32_t material = word(wa, record + beam_word::material);
    const std::int32_t type = word(wa, record + beam_word::type);
    if (material == 1 || material == 3) {
        if (type == 3) return 4;
        if (type == 4) return 3;
        return type;
    }
    if (material != 2) return type;
    if (word(wa, record + beam_word::profile) <= 0) {
        if (type == 2) return 4;
        return type <= 13 ? type : 0;
    }
    // The profile's kind is told by the first four characters of its name, the first name word.
    const std::int32_t first_name_word = word(wa, record + beam_word::name);
    char name[sizeof first_name_word];
    // The view is always four bytes and may end in zero bytes; the tests in shape_code_of_profile
    // only compare prefixes.
    std::memcpy(name, &first_name_word, sizeof name);
    return shape_code_of_profile(std::string_view(name, sizeof name));
}

std::size_t DetailPointMarks::KeyHash::operator()(const Key& k) const {
    // Uses the 64-bit FNV-1a offset basis and prime, but folds in each 32-bit value whole rather
    // than byte by byte.
    const auto mix = [](std::uint64_t h, std::int32_t v) {
        return (h ^ static_cast<std::uint32_t>(v)) * 0x100000001b3ULL;
    };
    return static_cast<std::size_t>(mix(mix(mix(0xcbf29ce484222325ULL, k.beam), k.segment), k.end));
}

DetailPointMarks::DetailPointMarks(run::base::WorkArray& wa, std::int32_t table, std::int32_t count)
    : wa_(wa), table_(table) {
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t entry = table + 5 * i;
        // Words 0, 2 and 3 of an entry are reals truncated toward zero; word 2 gets 1 added first,
        // so a stored 0 meets the walk's first segment, k = 1.
        const Key key{truncated(real(wa, entry)), truncated(real(wa, entry + 2) + 1.0f),
                      truncated(real(wa, entry + 3))};
        first_entry_.try_emplace(key, i);  // a later entry of the same point is never marked
    }
}

void DetailPointMarks::mark(std::int32_t beam, std::int32_t segment, std::int32_t end, std::int32_t points) const {
    const auto found = first_entry_.find(Key{beam, segment, end});
    if (found == first_entry_.end()) return;
    // Though const, this writes word 4 in the work array: points 12 with end 1 store 11.1, which
    // build_system_files truncates back to 11.
    real(wa_, table_ + 5 * found->second + 4) = static_cast<float>(points - end) + 0.1f;
}

SystemFiles build_system_files(const ConversionTableView& t) {
    run::base::WorkArray& wa = *t.array;
    SystemFiles out;
    PostviewText pvw([&out](std::string_view piece) {
        out.postview.emplace_back(piece);
        return true;
    });
    pvw.name("TIKO2DView");
    pvw.name(" ");
    pvw.name(" ");
    // The object count of the view: nodes, groups and ungrouped beams, with a negative ungrouped
    // count taken as 0.
    pvw.integer(t.node_count + t.group_count + std::max(0, t.ungrouped_count)).end_line();

    ByteBuffer nodes;
    for (std::int32_t i = 0; i < t.node_count; ++i) {
        const std::int32_t number = word(wa, t.node_numbers + i);
        const float x = real(wa, t.node_coordinates + t.coordinate_stride * i);
        const float z = real(wa, t.node_coordinates + t.coordinate_stride * i + 1);
        const std::int32_t s = t.supports + t.support_stride * i;
        const float support[3] = {real(wa, s), real(wa, s + 1), real(wa, s + 2)};
        // A node is constrained when any of its three support reals is non-zero; only then does it
        // get the constraint name and the support line.
        const bool constrained = support[0] != 0.0f || support[1] != 0.0f || support[2] != 0.0f;
        pvw.name(constrained ? "TIKO2DConstraintNode" : "TIKO2DNode");
        pvw.integer(number).integer(i).real(x).real(0.0f).real(z).end_line();
        pvw.literal(" 0");
        pvw.literal(" 0 0 0 0");
        if (constrained) {
            pvw.text(" 1");
            for (const float v : support) pvw.real(v).real(0.0f);
            pvw.end_line();
        }
        nodes.int32(number);
        for (const float v : {x, z, support[0], support[1], support[2]}) nodes.float32(v);
    }

    SystemWalk walk(t, out);
    walk.run(pvw);

    ByteBuffer xtr;
    // The walk has already run, so top_records and points hold their final counts.
    for (const std::int32_t w : {out.top_records, out.points, t.node_count, t.node_count}) xtr.int32(w);
    xtr.bytes(walk.points_.view());
    xtr.int32(t.detail_point_count);
    for (std::int32_t i = 0; i < t.detail_point_count; ++i) {
        // Word 4 holds the point index that mark stored during the walk; an entry no point matched
        // keeps its earlier word 4.
        xtr.int32(truncated(real(wa, t.detail_points + 5 * i + 4)));
        xtr.int32(i + 1);
    }
    xtr.bytes(nodes.view());
    xtr.int32(t.detail_node_count);
    for (std::int32_t i = 0; i < t.detail_node_count; ++i) {
        const std::int32_t number = truncated(real(wa, t.detail_nodes + i));
        // find_in_table gives a 1-based position, so a found node is written as its 0-based index
        // and an unknown number as -1.
        const std::int32_t position = kernel::find_in_table(wa, number, t.node_numbers, t.node_count, 1);
        xtr.int32(position > 0 ? position - 1 : -1);
        xtr.int32(i + 1);
    }

    // The text ends with a line holding the node count and is flushed before out is returned.
    pvw.integer(t.node_count).end_line();
    pvw.flush();
    out.extract.assign(xtr.view().begin(), xtr.view().end());
    return out;
}

}  // namespace calc::extracts
