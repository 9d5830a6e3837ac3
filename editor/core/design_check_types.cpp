/*
 * Reads the design check types from nachweis.def in the private data path into the load model's
 * list, then filters and draws them by the analysis mode. Each block of the file holds a header,
 * three texts, the options and the factors; a block that fails to read ends the file.
 * `set_mode_mask` stores a filter with the extremisation bits in the low half and the collective
 * bits from bit 16 up. `type_allowed` and the `type_over_*` functions test a type's mode_mask
 * against that filter. The file also lays out the options dialog, converts the material factors to
 * and from text and marks the names of types that have checks.
 */
#include "editor/core/design_check_types.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "common/codepage.h"
#include "editor/core/component_files.h"
#include "editor/core/editor.h"
#include "editor/core/global_settings.h"
#include "editor/core/model_text.h"
#include "editor/core/text_format.h"
#include "platform/kvx/desktop.h"
#include "platform/vemowin/sheets.h"
#include "platform/vemowin/vemowin.h"

namespace editor::core {

namespace {

namespace vw = platform::vemowin;

constexpr const char* kCheckTypeFile = "nachweis.def";
// The header's packed value: limit state in the low four bits, the rule above them.
constexpr int kLimitStateBits = 4;
// For example, a packed value of 0x23 gives limit state 3 and superposition rule 2.
constexpr int kLimitStateMask = 0xF;
// Mode index i sets collective bit i + 15 and extremisation bit i − 1, so index 1 uses bits 16 and
// 0.
constexpr int kCollectiveBitOffset = 15;
// The four lines are the first six factors followed by the psi0, psi1 and psi2 rows; read_factors
// asserts this count.
constexpr int kFactorLines = 4;

// Free-format reading of nachweis.def as the C library's formatted input reads it: blanks
// and line ends before each value; a value that cannot be read leaves the position at it.
class DefScanner {
public:
    // The scanner keeps only a view, so the text must outlive it.
    explicit DefScanner(std::string_view text) : text_(text) {}

    void skip_space() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Base 10 (`automatic` false) or, as %i, hexadecimal with 0x and octal with a leading 0.
    bool read_int(std::int32_t& value, bool automatic = false) {
        skip_space();
        // At most 40 characters are copied into a terminated string for strtol; digits beyond that
        // are not seen by this call.
        const std::string rest(text_.substr(pos_, 40));
        char* end = nullptr;
        const long v = std::strtol(rest.c_str(), &end, automatic ? 0 : 10);
        // When end equals the start, nothing was converted: the position stays and `value` is
        // untouched.
        if (end == rest.c_str()) return false;
        pos_ += static_cast<std::size_t>(end - rest.c_str());
        // The long result is narrowed to 32 bits.
        value = static_cast<std::int32_t>(v);
        return true;
    }
    bool read_double(double& value) {
        skip_space();
        // Works like read_int but with a 60-character window for strtod.
        const std::string rest(text_.substr(pos_, 60));
        char* end = nullptr;
        const double v = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str()) return false;
        pos_ += static_cast<std::size_t>(end - rest.c_str());
        value = v;
        return true;
    }
    // The next character that is not blank, consumed; 0 at the end.
    char read_char() {
        skip_space();
        return pos_ < text_.size() ? text_[pos_++] : '\0';
    }
    // A text between « and », at most 55 characters; where no « stands, that character is
    // consumed and the text is empty.
    std::string read_text() {
        const char c = read_char();
        std::string text;
        // The character read in place of « is lost.
        if (c != kNameOpen) return text;
        while (pos_ < text_.size() && text.size() < static_cast<std::size_t>(kOptionLabelLength)) {
            const char d = text_[pos_++];
            if (d == kNameClose) return text;
            text += d;
        }
        // When the text reached its limit, a » right after it is consumed; otherwise the rest
        // stays in the input.
        if (pos_ < text_.size() && text_[pos_] == kNameClose) ++pos_;
        return text;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A text at or under the length is returned unchanged.
std::string cut(std::string text, int length) {
    if (text.size() > static_cast<std::size_t>(length)) text.resize(length);
    return text;
}

// Reads seven integers in this order: the number and the factor count in base 10, the five others
// as %i. Fields read before a failure stay written in `t`. The header is also rejected when the
// factor count is outside 1 to kMaxMaterialFactors.
bool read_header(DefScanner& in, DesignCheckType& t) {
    std::int32_t packed = 0;
    if (!in.read_int(t.number) || !in.read_int(t.material_mask, true) || !in.read_int(t.combination_kinds, true) ||
        !in.read_int(t.mode_mask, true) || !in.read_int(t.material_factor_count) || !in.read_int(packed, true) ||
        !in.read_int(t.service_combinations, true))
        return false;
    t.limit_state = packed & kLimitStateMask;
    t.superposition_rule = packed >> kLimitStateBits;
    return t.material_factor_count >= 1 && t.material_factor_count <= kMaxMaterialFactors;
}

// "#" or "(" depends_on depends_extra ")".
void read_dependency(DefScanner& in, CheckOption& o) {
    // Any character other than '(' (for example '#') is consumed and no dependency is read. The
    // closing character is consumed without being checked.
    if (in.read_char() != '(') return;
    in.read_int(o.depends_on);
    in.read_int(o.depends_extra);
    in.read_char();
}

enum class OptionRead { option, end_of_options, malformed };

// A pixel offset of the dialog: 0 to 10000 (a wider dialog shows nothing more).
bool pixel_offset(int value) { return value >= 0 && value <= 10000; }

OptionRead read_option(DefScanner& in, CheckOption& o) {
    // A negative or unreadable number is the end marker of the list. A number above
    // kMaxOptionNumber makes the block malformed.
    if (!in.read_int(o.number) || o.number < 0) return OptionRead::end_of_options;
    if (o.number > kMaxOptionNumber) return OptionRead::malformed;
    // An unknown kind letter is consumed and no fields are read, so the kind stays at its default.
    switch (in.read_char()) {
        case 'L':
            o.kind = logical_option;
            // Read failures here are ignored, so missing values keep their defaults and the scan
            // goes on at the same position.
            in.read_int(o.default_value);
            read_dependency(in, o);
            break;
        case 'A':
            o.kind = alternative_option;
            in.read_int(o.default_value);
            in.read_int(o.group);
            in.read_int(o.value);
            read_dependency(in, o);
            break;
        case 'T':
            o.kind = text_heading;
            in.read_int(o.space_above);
            in.read_int(o.value);
            break;
        default: break;
    }
    // A missing indent also ends the list, even after a kind letter.
    if (!in.read_int(o.indent)) return OptionRead::end_of_options;
    // The indent and the space above are pixels of the options' dialog, which adds them up.
    if (!pixel_offset(o.indent) || !pixel_offset(o.space_above)) return OptionRead::malformed;
    o.label = in.read_text();
    return OptionRead::option;
}

// False when the file's reading must end here.
bool read_options(DefScanner& in, DesignCheckType& t) {
    // When a further option arrives while the array is full, or when an option is malformed,
    // reading ends. The options already taken stay with the type.
    for (;;) {
        CheckOption o;
        const OptionRead r = read_option(in, o);
        if (r == OptionRead::end_of_options) return true;
        if (r == OptionRead::malformed || t.option_count == kMaxCheckOptions) return false;
        t.options[t.option_count++] = o;
    }
}

// Reads the six values in order and stops at the first failure; values read before it stay
// written.
bool read_six(DefScanner& in, std::array<double*, 6> values) {
    for (double* v : values)
        if (!in.read_double(*v)) return false;
    return true;
}

// With material_factor_count 3, gamma_m[0] is the first value of the first line, and gamma_m[1]
// and gamma_m[2] follow after the psi2 row.
bool read_factors(DefScanner& in, DesignCheckType& t) {
    // Points at the first six entries of a psi row, so kLiveLoadCategories must be at least 6.
    auto row = [](std::array<double, kLiveLoadCategories>& a) {
        return std::array<double*, 6>{&a[0], &a[1], &a[2], &a[3], &a[4], &a[5]};
    };
    const std::array<double*, 6> first = {&t.gamma_m[0],         &t.gamma_g_favourable,   &t.gamma_g_unfavourable,
                                          &t.gamma_q_favourable, &t.gamma_q_unfavourable, &t.gamma_restraint};
    if (!read_six(in, first) || !read_six(in, row(t.psi0)) || !read_six(in, row(t.psi1)) || !read_six(in, row(t.psi2)))
        return false;
    static_assert(kFactorLines == 4);
    for (int i = 1; i < t.material_factor_count; ++i)
        if (!in.read_double(t.gamma_m[i])) return false;
    return true;
}

// One block; false when reading ends (the type stays when its header was complete).
bool read_type_block(Editor& editor, DefScanner& in) {
    // The header goes into a temporary first, so a failed header adds no type to the list.
    DesignCheckType header;
    if (!read_header(in, header)) return false;
    // The type is appended before its texts and options are read. A later failure therefore leaves
    // it in the list with whatever was read.
    DesignCheckType& t = *new_design_check_type(editor);
    t.number = header.number;
    t.material_mask = header.material_mask;
    t.combination_kinds = header.combination_kinds;
    t.mode_mask = header.mode_mask;
    t.material_factor_count = header.material_factor_count;
    t.limit_state = header.limit_state;
    t.superposition_rule = header.superposition_rule;
    t.service_combinations = header.service_combinations;
    t.is_base = 1;
    // A type read from the file is a base, and its base_index is its own position in the list.
    t.base_index = check_type_index(editor, &t);
    // Only the name is padded to its fixed length; the regulation and the help key are only cut.
    t.name = padded(cut(in.read_text(), kCheckTypeNameLength), kCheckTypeNameLength);
    t.regulation = cut(in.read_text(), kRegulationLength);
    t.help_key = cut(in.read_text(), kHelpKeyLength);
    const bool options_complete = read_options(in, t);
    if (t.option_count > 0) layout_options_sheet(t);
    // When the options end badly, the factors are not read and false ends the file's loop.
    return options_complete && read_factors(in, t);
}

// True when the two masks share any bit.
bool meets(std::int32_t a, std::int32_t b) { return (a & b) != 0; }

}  // namespace

DesignCheckType* new_design_check_type(Editor& editor) { return editor.load_model.check_types.append(); }

void delete_design_check_type(Editor& editor, DesignCheckType* type) { editor.load_model.check_types.remove(type); }

void delete_all_check_types(Editor& editor) { editor.load_model.check_types.clear(); }

// Walks the list. A negative index or one past the end gives nullptr.
DesignCheckType* check_type_at(Editor& editor, int index) {
    int i = 0;
    for (DesignCheckType& t : editor.load_model.check_types)
        if (i++ == index) return &t;
    return nullptr;
}

// Gives -1 when the type is not in the list.
int check_type_index(Editor& editor, const DesignCheckType* type) {
    int i = 0;
    for (const DesignCheckType& t : editor.load_model.check_types) {
        if (&t == type) return i;
        ++i;
    }
    return -1;
}

// A derived type is resolved through base_index, which can give nullptr when that index is not in
// the list.
const DesignCheckType* base_type_of(Editor& editor, const DesignCheckType& type) {
    if (type.is_base) return &type;
    return check_type_at(editor, type.base_index);
}

// gamma_m and the options are always copied, with their counts clamped to the array sizes. Without
// `with_factors`, the target keeps its own gamma_g, gamma_q, restraint and psi values. The copy is
// always marked derived, and it takes the source's base_index.
void copy_check_type(DesignCheckType& target, const DesignCheckType& source, bool with_factors) {
    target.regulation = source.regulation;
    target.help_key = source.help_key;
    target.number = source.number;
    target.material_mask = source.material_mask;
    target.combination_kinds = source.combination_kinds;
    target.option_count = source.option_count;
    target.base_index = source.base_index;
    target.superposition_rule = source.superposition_rule;
    target.material_factor_count = source.material_factor_count;
    target.mode_mask = source.mode_mask;
    target.options_height = source.options_height;
    target.options_width = source.options_width;
    target.limit_state = source.limit_state;
    target.service_combinations = source.service_combinations;
    std::copy_n(source.gamma_m.begin(), std::clamp(source.material_factor_count, 0, kMaxMaterialFactors),
                target.gamma_m.begin());
    std::copy_n(source.options.begin(), std::clamp(source.option_count, 0, kMaxCheckOptions), target.options.begin());
    if (with_factors) {
        target.gamma_g_favourable = source.gamma_g_favourable;
        target.gamma_g_unfavourable = source.gamma_g_unfavourable;
        target.gamma_q_favourable = source.gamma_q_favourable;
        target.gamma_q_unfavourable = source.gamma_q_unfavourable;
        target.gamma_restraint = source.gamma_restraint;
        target.psi0 = source.psi0;
        target.psi1 = source.psi1;
        target.psi2 = source.psi2;
    }
    target.is_base = 0;
}

// The first text of the file is the help file's name; the type blocks are then read until one
// fails.
std::string read_check_type_text(Editor& editor, std::string_view text) {
    DefScanner in(text);
    std::string help_file = in.read_text();
    while (read_type_block(editor, in)) {}
    return help_file;
}

// Returns 1 when types already exist or the file was read, and 0 after showing a message when the
// file cannot be read.
int read_check_type_file(Editor& editor) {
    if (!editor.load_model.check_types.empty()) return 1;
    const std::filesystem::path path = std::filesystem::path(platform::kvx::CurOb_Privat_Datapath_()) / kCheckTypeFile;
    const std::optional<std::string> text = read_whole_file(path);
    if (!text) {
        show_file_message({"Dateieröffnungsfehler:", path.string()});
        return 0;
    }
    const std::string help_file = read_check_type_text(editor, *text);
    // The help file is appended only once per load model.
    if (!help_file.empty() && !editor.load_model.check_help_file_added) {
        editor.load_model.check_help_file_added = true;
        const std::string full = (std::filesystem::path(platform::kvx::CurOb_Privat_Datapath_()) / help_file).string();
        vw::Append_Helpfile_(full.c_str());
    }
    return 1;
}

// Example: index 3 with both kinds gives 0x4 | 0x40000 = 0x40004. Index 0, or 17 and above, gives
// 0, which the filters treat as allowing everything. An unknown kind gives -1, where every bit is
// set.
std::int32_t mode_mask_of(int mode_index, int kind) {
    // An index that has no bit (a damaged saved model can carry any) belongs to no mode.
    constexpr int kMaskBits = 32;
    if (mode_index <= 0 || mode_index + kCollectiveBitOffset >= kMaskBits) return 0;
    const std::uint32_t extremisation_bit = 1u << (mode_index - 1);
    const std::uint32_t collective_bit = 1u << (mode_index + kCollectiveBitOffset);
    switch (kind) {
        case over_extremisations: return static_cast<std::int32_t>(extremisation_bit);
        case over_collectives: return static_cast<std::int32_t>(collective_bit);
        case over_extremisations | over_collectives:
            return static_cast<std::int32_t>(extremisation_bit | collective_bit);
        default: return -1;
    }
}

void set_mode_mask(Editor& editor, int mode_index, int kind) {
    ModeFilter& f = editor.load_model.mode_filter;
    f.mode_kind = kind;
    f.mode_mask = mode_mask_of(mode_index, kind);
    // The low 16 bits become the extremisations; the high 16 bits are shifted down into
    // collectives.
    f.extremisations = f.mode_mask & 0xFFFF;
    f.collectives = static_cast<std::int32_t>(static_cast<std::uint32_t>(f.mode_mask) >> 16);
}

void set_mode_mask_from_settings(Editor& editor) {
    const int index = editor.settings.mode_index;
    if (index < 0) return;
    // Index 0 uses the bits of mode 1, while its kind still comes from evaluation_kind(0). A
    // negative index leaves the filter as it was.
    set_mode_mask(editor, index == 0 ? 1 : index, evaluation_kind(index));
}

bool type_allowed(Editor& editor, const DesignCheckType& type) {
    const ModeFilter& f = editor.load_model.mode_filter;
    // A filter mask of 0 allows every type.
    return f.mode_mask == 0 || meets(f.mode_mask, type.mode_mask);
}

namespace {

bool extremisations_meet(const DesignCheckType& type, const ModeFilter& f) {
    return f.mode_mask == 0 || meets(f.extremisations, type.mode_mask);
}

// The collective half is kept shifted down; the type's mask holds it in the high bits.
bool collectives_meet(const DesignCheckType& type, const ModeFilter& f) {
    return f.mode_mask == 0 ||
           meets(static_cast<std::int32_t>(static_cast<std::uint32_t>(f.collectives) << 16), type.mode_mask);
}

}  // namespace

bool mode_meets_extremisations(Editor& editor, const DesignCheckType& type) {
    return extremisations_meet(type, editor.load_model.mode_filter);
}
bool mode_meets_collectives(Editor& editor, const DesignCheckType& type) {
    return collectives_meet(type, editor.load_model.mode_filter);
}

// All three conditions must hold: the type supports extremisations, the mode evaluates over them,
// and the mode bits match.
bool type_over_extremisations(const DesignCheckType& type, const ModeFilter& f) {
    return meets(type.combination_kinds, over_extremisations) && meets(f.mode_kind, over_extremisations) &&
           extremisations_meet(type, f);
}

bool type_over_collectives(const DesignCheckType& type, const ModeFilter& f) {
    return meets(type.combination_kinds, over_collectives) && meets(f.mode_kind, over_collectives) &&
           collectives_meet(type, f);
}

bool type_over_extremisations(Editor& editor, const DesignCheckType& type) {
    return type_over_extremisations(type, editor.load_model.mode_filter);
}
bool type_over_collectives(Editor& editor, const DesignCheckType& type) {
    return type_over_collectives(type, editor.load_model.mode_filter);
}

namespace {

constexpr int kSquareSize = 10;
// The grey of the palette in which a type the mode does not allow is named.
constexpr int kNotAllowedColour = 6;

// Draws the square's outline. The hatch draws lines every 3 pixels, for d from 3 to 18, parallel
// to the rising diagonal and clipped to the square: d = 3 runs from (x, y+3) to (x+3, y), and d =
// 15 from (x+5, y+10) to (x+10, y+5).
void square(int x, int y, int colour, bool hatched) {
    vw::pxFgc_(colour);
    vw::pxLine_(x, y, x + kSquareSize, y);
    vw::pxLine_(x + kSquareSize, y, x + kSquareSize, y + kSquareSize);
    vw::pxLine_(x + kSquareSize, y + kSquareSize, x, y + kSquareSize);
    vw::pxLine_(x, y + kSquareSize, x, y);
    if (!hatched) return;
    for (int d = 3; d < 2 * kSquareSize; d += 3)
        vw::pxLine_(x + std::max(0, d - kSquareSize), y + std::min(d, kSquareSize), x + std::min(d, kSquareSize),
                    y + std::max(0, d - kSquareSize));
}

}  // namespace

// Builds a local filter the same way as set_mode_mask, leaving the editor's filter untouched. Each
// type gets one line: a hatched first square when it runs over extremisations, a hatched red
// square when it runs over collectives, and its name in grey when the mode does not allow it.
void draw_mode_capabilities(Editor& editor, int x, int y, int mode_index, int kind) {
    constexpr int kLineStep = 15, kFirstLine = 25, kLegendX = 300;
    ModeFilter f;
    f.mode_kind = kind;
    f.mode_mask = mode_mask_of(mode_index, kind);
    f.extremisations = f.mode_mask & 0xFFFF;
    f.collectives = static_cast<std::int32_t>(static_cast<std::uint32_t>(f.mode_mask) >> 16);
    const int red = vw::Nearest_Color_Index_(255, 0, 0);
    vw::pxFgc_(vw::_BLACK_CI);
    const std::string heading = common::cp850("Folgende Nachweise können geführt werden:");
    vw::pxText_(x + 5, y, heading.c_str(), static_cast<int>(heading.size()));
    int line_y = y + kFirstLine;
    for (const DesignCheckType& t : editor.load_model.check_types) {
        // This is the same test as type_allowed, applied to the local filter.
        const bool allowed = f.mode_mask == 0 || meets(f.mode_mask, t.mode_mask);
        square(x + 5, line_y - kSquareSize, vw::_BUTTON_CI, type_over_extremisations(t, f));
        square(x + 20, line_y - kSquareSize, red, type_over_collectives(t, f));
        vw::pxFgc_(allowed ? vw::_BLACK_CI : kNotAllowedColour);
        vw::pxText_(x + 35, line_y, t.name.c_str(), static_cast<int>(t.name.size()));
        line_y += kLineStep;
    }
    square(x + kLegendX, y + kFirstLine - kSquareSize, vw::_BUTTON_CI, true);
    square(x + kLegendX, y + kFirstLine + 2 * kLineStep - kSquareSize, red, true);
    vw::pxFgc_(vw::_BLACK_CI);
    const char* legend[] = {"auf der Basis von", "Extremierungen", "auf der Basis von", "Lastkollektiven"};
    for (int i = 0; i < 4; ++i)
        vw::pxText_(x + kLegendX + 15, y + kFirstLine + i * kLineStep, legend[i],
                    static_cast<int>(std::strlen(legend[i])));
}

// The height is 115 plus 19 per option, plus the space above each heading. The width is the larger
// of 213 and indent + 50 + label length × character width, minus 20 for a heading. Example: indent
// 10, a 12-character label and a width of 8 give 156, so the width stays 213. Options of other
// kinds add height but no width.
void layout_options_sheet(DesignCheckType& type) {
    constexpr int kBaseHeight = 115, kRowHeight = 19, kBaseWidth = 213, kControlWidth = 50, kHeadingInset = 20;
    const int w = vw::_RFONT_WIDTH + vw::_RFONT_SPACE;
    int height = kBaseHeight, width = kBaseWidth;
    for (int i = 0; i < type.option_count; ++i) {
        const CheckOption& o = type.options[i];
        height += kRowHeight;
        if (o.kind == text_heading) height += o.space_above;
        if (o.kind < logical_option || o.kind > text_heading) continue;
        int need = o.indent + kControlWidth + w * static_cast<int>(o.label.size());
        if (o.kind == text_heading) need -= kHeadingInset;
        width = std::max(width, need);
    }
    type.options_height = height;
    type.options_width = width;
}

std::string material_factors_text(DesignCheckType& type) {
    constexpr double kShownLimit = 9.99;
    constexpr std::size_t kFieldWidth = 21;
    std::string text;
    // At most three factors are shown, and each stored value is clamped to ±9.99 in the type
    // itself. For example, " 1.10 / 1.30" is padded to at least 21 characters.
    const int shown = std::clamp(type.material_factor_count, 0, 3);
    for (int i = 0; i < shown; ++i) {
        type.gamma_m[i] = std::clamp(type.gamma_m[i], -kShownLimit, kShownLimit);
        text += format_text(i == 0 ? " %4.2f" : " / %4.2f", type.gamma_m[i]);
    }
    return padded(text, std::max(kFieldWidth, text.size()));
}

void take_material_factors_text(DesignCheckType& type, std::string_view text) {
    std::string cleaned(text);
    // Every character other than a digit, '.' or '-' becomes a blank, so "1.10 / 1.30" reads as
    // two numbers.
    for (char& c : cleaned)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = ' ';
    double values[3];
    const int read = std::sscanf(cleaned.c_str(), "%lf %lf %lf", &values[0], &values[1], &values[2]);
    // An EOF result of -1 counts as 0 values. The values taken are limited by the type's factor
    // count and by 3, and factors not read keep their values.
    const int taken = std::min(std::max(read, 0), type.material_factor_count);
    for (int i = 0; i < taken && i < 3; ++i) type.gamma_m[i] = values[i];
}

// Only types with checks get the marker. An already marked name is left exactly as it was.
// Otherwise the trimmed name is stored, with " " and the marker appended only when both fit in
// kCheckTypeNameLength.
void add_name_marker(DesignCheckType& type) {
    if (type.check_count() == 0) return;
    const std::size_t last = type.name.find_last_not_of(' ');
    std::string name = last == std::string::npos ? std::string() : type.name.substr(0, last + 1);
    if (!name.empty() && name.back() == kNameMarker) return;
    if (name.size() + 2 <= static_cast<std::size_t>(kCheckTypeNameLength)) name += std::string(" ") + kNameMarker;
    type.name = name;
}

void remove_name_marker(DesignCheckType& type) {
    // Every marker becomes a blank, so trailing blanks stay in the name.
    std::replace(type.name.begin(), type.name.end(), kNameMarker, ' ');
    if (type.name.size() > static_cast<std::size_t>(kCheckTypeNameLength)) type.name.resize(kCheckTypeNameLength);
}

}  // namespace editor::core
