// The section-type icon drawn at the middle of a beam: a 24 x 24 box, white when the section
// data are complete and yellow when a dimension is missing, with up to three masks over it.

#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

#include "editor/view/palette.h"
#include "editor/view/symbol_masks.h"
#include "editor/view/system_drawing.h"
#include "platform/vemowin/entry.h"

namespace editor::view {

using namespace model;

namespace vw = platform::vemowin;

namespace {

// The masks are 23 pixels square, and 23 bits fit in three bytes a row.
constexpr int kMaskSide = 23, kMaskStride = 3;
using Mask = std::array<unsigned char, kMaskSide * kMaskStride>;

// Sets pixel (x, y) as bit x % 8, high bit first, of byte x / 8 in row y, the SymbolMask row
// layout. Example: x 9 in row 2 sets 0x40 in byte 7.
Mask make_mask(const std::function<bool(int, int)>& set) {
    Mask m{};
    for (int y = 0; y < kMaskSide; ++y)
        for (int x = 0; x < kMaskSide; ++x)
            if (set(x, y))
                m[static_cast<std::size_t>(y * kMaskStride + x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
    return m;
}

// The patterns of the icons: values, a shape's outline and inside, an imported section, a
// rolled profile (with and without a number), and the question mark of an undefined section.
enum Pattern { values, outline, inside, import_frame, import_mark, import_fill, family, family_numbered, undefined };

// Built once, on the first call, in the order of Pattern. The enum and the array must keep the
// same order, because icon layers and section_icon_masks both index by it.
const Mask& pattern(Pattern p) {
    static const std::array<Mask, 9> masks = {
        make_mask([](int x, int y) { return y % 5 == 3 && x > 3 && x < 19; }),
        make_mask([](int x, int y) {
            return ((x == 5 || x == 17) && y >= 3 && y <= 19) || ((y == 3 || y == 19) && x >= 5 && x <= 17);
        }),
        make_mask([](int x, int y) { return x > 5 && x < 17 && y > 3 && y < 19; }),
        make_mask([](int x, int y) { return x == 2 || x == 20 || y == 2 || y == 20; }),
        make_mask([](int x, int y) { return std::abs(x - y) <= 1 && x > 4 && x < 18; }),
        make_mask([](int x, int y) { return x > 6 && x < 16 && y > 6 && y < 16; }),
        make_mask([](int x, int y) {
            return ((y <= 5 || y >= 17) && x >= 4 && x <= 18) || (x >= 10 && x <= 12 && y > 3 && y < 19);
        }),
        make_mask(
            [](int x, int y) { return ((y <= 5 || y >= 17) && x >= 4 && x <= 18) || (x >= 10 && x <= 12) || y == 11; }),
        make_mask([](int x, int y) {
            const int dx = x - 11, dy = y - 8;
            return (dx * dx + dy * dy >= 16 && dx * dx + dy * dy <= 30 && (dy < 0 || dx > 0)) ||
                   (x >= 10 && x <= 12 && y >= 13 && y <= 16) || (x >= 10 && x <= 12 && y >= 19 && y <= 20);
        }),
    };
    return masks[p];
}

// One mask drawn in one palette colour; an icon's layers are drawn in order, later ones over
// earlier ones.
struct Layer {
    Pattern pattern;
    int colour;
};

struct Icon {
    std::vector<Layer> layers;
    // Chooses the white or yellow fill of the icon's box.
    bool complete = true;
    bool undefined = false;
};

int nearest(int red, int green, int blue) { return vw::Nearest_Color_Index_(red, green, blue); }

// Every value positive, at the start and, for a haunched beam, at the end.
bool positive(const Beam& b, std::initializer_list<EndPair> pairs) {
    for (const EndPair& p : pairs)
        if (p.start <= 0 || (b.haunched && p.end <= 0)) return false;
    return true;
}

bool values_complete(const Beam& b) {
    return positive(b, {{b.area_start, b.area_end}, {b.inertia_start, b.inertia_end}});
}

// Dimension n (from 1) of the typed shapes.
const EndPair& dim(const Beam& b, int n) { return b.shape_dims[static_cast<std::size_t>(n - 1)]; }
// Also counted from 1: steel_dim(b, 2) is steel_dims[1].
const EndPair& steel_dim(const Beam& b, int n) { return b.steel_dims[static_cast<std::size_t>(n - 1)]; }

// Each typed shape checks its own slice of shape_dims: shape 1 dimensions 1 and 2, shape 2
// dimensions 3 to 6, shape 3 dimensions 7 to 12. Shape 4 allows an inner dimension of 0 but needs
// the outer one positive and larger, at both ends when haunched. Any other shape number is
// incomplete.
bool typed_shape_complete(const Beam& b) {
    switch (b.typed_shape) {
        case 1: return positive(b, {dim(b, 1), dim(b, 2)});
        case 2: return positive(b, {dim(b, 3), dim(b, 4), dim(b, 5), dim(b, 6)});
        case 3: return positive(b, {dim(b, 7), dim(b, 8), dim(b, 9), dim(b, 10), dim(b, 11), dim(b, 12)});
        case 4: {
            const EndPair& inner = dim(b, 13);
            const EndPair& outer = dim(b, 14);
            const bool start = inner.start >= 0 && outer.start > 0 && outer.start > inner.start;
            const bool end = !b.haunched || (inner.end >= 0 && outer.end > 0 && outer.end > inner.end);
            return start && end;
        }
        default: return false;
    }
}

// Shapes 1 to 7 need dimensions 2, 3, 7 and 8, and shape 3 also needs 9 and 10. Shape 8 needs
// dimension 11 positive and above a non-negative 12, shape 9 needs 2 and 3, and shape 10 only 11.
bool steel_shape_complete(const Beam& b) {
    const int s = b.steel_shape;
    if (s >= 1 && s <= 7) {
        const bool main = positive(b, {steel_dim(b, 2), steel_dim(b, 3), steel_dim(b, 7), steel_dim(b, 8)});
        return main && (s != 3 || positive(b, {steel_dim(b, 9), steel_dim(b, 10)}));
    }
    if (s == 8) {
        const EndPair& d11 = steel_dim(b, 11);
        const EndPair& d12 = steel_dim(b, 12);
        return d11.start > 0 && d12.start >= 0 && d11.start > d12.start &&
               (!b.haunched || (d11.end > 0 && d12.end >= 0 && d11.end > d12.end));
    }
    if (s == 9) return positive(b, {steel_dim(b, 2), steel_dim(b, 3)});
    if (s == 10) return positive(b, {steel_dim(b, 11)});
    return false;
}

// Framed in black, marked in red and filled with the material's fill; whether it counts as
// complete comes from the caller's type flag test.
Icon imported_icon(const Beam& b, int fill, bool complete) {
    (void)b;
    return {{{import_frame, palette::black}, {import_mark, palette::red}, {import_fill, fill}}, complete, false};
}

// 0 when the beam has no imported section, which fails every completeness test in icon_of.
int type_flags(const Beam& b) { return b.imported_section ? b.imported_section->type_flags : 0; }

// A red question mark on a yellow box: undefined sections never count as complete.
Icon undefined_icon() { return {{{undefined, palette::red}}, false, true}; }

// Picks the icon by material and section kind; any combination not handled falls through to the
// undefined icon. Imported sections count as complete when their type flags are 2 for timber and
// concrete, 1 for steel and at least 1 for other materials.
Icon icon_of(const Beam& b) {
    const int steel_fill = nearest(128, 192, 192);
    const bool typed_in_range = b.typed_shape >= 1 && b.typed_shape <= 4;
    switch (b.material) {
        case timber:
            if (b.section_kind == general_values) return {{{values, vw::_MENUE_CI}}, values_complete(b)};
            if (b.section_kind == typed_thick_walled && typed_in_range)
                return {{{outline, palette::black}, {inside, palette::light_brown}}, typed_shape_complete(b)};
            if (b.section_kind == imported) return imported_icon(b, nearest(229, 175, 113), type_flags(b) == 2);
            break;
        case steel:
            if (b.section_kind == general_values) return {{{values, steel_fill}}, values_complete(b)};
            if (b.section_kind == rolled_profile) {
                // Rolled profiles go by the first letter of their name. D, L, T, U and Z take the
                // numbered pattern when section_aux_int is nonzero, K and R take the plain one,
                // and any other letter is undefined. Rolled profiles are always drawn complete.
                const char letter = b.profile_name[0];
                const bool numbered_family =
                    letter == 'D' || letter == 'L' || letter == 'T' || letter == 'U' || letter == 'Z';
                if (!numbered_family && letter != 'K' && letter != 'R') return undefined_icon();
                const Pattern p = numbered_family && b.section_aux_int != 0 ? family_numbered : family;
                return {{{p, palette::black}, {inside, steel_fill}}, true};
            }
            if (b.section_kind == typed_thin_walled) {
                // Thin-walled shape numbers outside 1 to 10 get the undefined icon.
                if (b.steel_shape < 1 || b.steel_shape > 10) return undefined_icon();
                return {{{outline, palette::black}, {family, steel_fill}}, steel_shape_complete(b)};
            }
            if (b.section_kind == imported) return imported_icon(b, steel_fill, type_flags(b) == 1);
            break;
        case concrete:
            if (b.section_kind == general_values) return {{{values, palette::grey}}, values_complete(b)};
            if (b.section_kind == typed_thick_walled && typed_in_range)
                return {{{outline, palette::black}, {inside, palette::grey}}, typed_shape_complete(b)};
            if (b.section_kind == imported) return imported_icon(b, nearest(200, 200, 170), type_flags(b) == 2);
            break;
        case other:
            if (b.section_kind == imported) return imported_icon(b, palette::white, type_flags(b) >= 1);
            // Other materials without an imported section show the question-mark pattern in black,
            // complete once emod_other and the general values are positive.
            return {{{undefined, palette::black}}, b.emod_other > 0 && values_complete(b)};
        default: break;
    }
    return undefined_icon();
}

}  // namespace

// Fills a 24 x 24 box from x - 11 to x + 12 in white or yellow and frames it in black. It then
// paints each layer's 23 x 23 mask from the box's top-left corner, so the masks stay inside the
// right and bottom frame lines.
void draw_section_type_icon(const Beam& beam, int x, int y) {
    const Icon icon = icon_of(beam);
    vw::pxFgc_(icon.complete ? palette::white : palette::yellow);
    vw::pxRect_(x - 11, y - 11, x + 12, y + 12);
    vw::pxFgc_(palette::black);
    vw::pxLine_(x - 11, y - 11, x + 12, y - 11);
    vw::pxLine_(x + 12, y - 11, x + 12, y + 12);
    vw::pxLine_(x + 12, y + 12, x - 11, y + 12);
    vw::pxLine_(x - 11, y + 12, x - 11, y - 11);
    for (const Layer& l : icon.layers) {
        vw::pxFgc_(l.colour);
        vw::pxMask_(x - 11, y - 11, x + 11, y + 11, pattern(l.pattern).data(), 0);
    }
}

// One SymbolMask per pattern in enum order; the spans point into the function-local static masks,
// which last for the rest of the program.
std::vector<SymbolMask> section_icon_masks() {
    std::vector<SymbolMask> out;
    for (int p = values; p <= undefined; ++p) out.push_back({kMaskSide, kMaskSide, pattern(static_cast<Pattern>(p))});
    return out;
}

}  // namespace editor::view
