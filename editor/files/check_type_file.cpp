/*
 * Reads the design-check base types from nachweis.def in the program's private data folder.
 * DefScanner walks the text with one position. read_check_type_text first reads the help-file text
 * and then reads blocks until one fails. Each block has a header of seven integers, three texts,
 * options ended by an unreadable or negative number, and then the factor rows. A type is created
 * as soon as its header reads, so a block cut short later keeps its type with what was read.
 * read_check_type_file reads only when no types exist and registers the help file at most once per
 * editor.
 */
#include "editor/files/check_type_file.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "editor/files/component_files.h"
#include "editor/files/model_text.h"
#include "editor/model/entry.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::files {

using namespace model;

namespace {

namespace vw = platform::vemowin;

constexpr const char* kCheckTypeFile = "nachweis.def";
// The header's packed value: limit state in the low four bits, the rule above them.
constexpr int kLimitStateBits = 4;
constexpr int kLimitStateMask = 0xF;
// The factor rows are the line of gamma_m[0] and partial factors, then psi0, psi1 and psi2;
// read_factors reads these four lines.
constexpr int kFactorLines = 4;

// Free-format reading of nachweis.def as the C library's formatted input reads it: blanks
// and line ends before each value; a value that cannot be read leaves the position at it.
class DefScanner {
public:
    // The scanner holds only a view, so the text must outlive it.
    explicit DefScanner(std::string_view text) : text_(text) {}

    void skip_space() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Base 10 (`automatic` false) or, as %i, hexadecimal with 0x and octal with a leading 0.
    bool read_int(std::int32_t& value, bool automatic = false) {
        skip_space();
        // The view is not null-terminated, so at most 40 characters are copied before strtol reads
        // them. On failure the position stays behind the skipped blanks.
        const std::string rest(text_.substr(pos_, 40));
        char* end = nullptr;
        const long v = std::strtol(rest.c_str(), &end, automatic ? 0 : 10);
        if (end == rest.c_str()) return false;
        pos_ += static_cast<std::size_t>(end - rest.c_str());
        value = static_cast<std::int32_t>(v);
        return true;
    }
    bool read_double(double& value) {
        skip_space();
        // The same bounded copy as in read_int, 60 characters for a real.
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
        // A character is consumed even when it is not the one the caller expects, for example a
        // "#" where read_dependency looks for "(".
        return pos_ < text_.size() ? text_[pos_++] : '\0';
    }
    // A text between « and », at most 55 characters; where no « stands, that character is
    // consumed and the text is empty.
    std::string read_text() {
        // Where the first non-blank character is not the opening mark, that character is consumed
        // and the text is empty. This is also how a missing help-file name reads.
        const char c = read_char();
        std::string text;
        if (c != kNameOpen) return text;
        while (pos_ < text_.size() && text.size() < static_cast<std::size_t>(kOptionLabelLength)) {
            const char d = text_[pos_++];
            if (d == kNameClose) return text;
            text += d;
        }
        // When the text reaches the length limit and the closing mark stands next, the mark is
        // consumed as well.
        if (pos_ < text_.size() && text_[pos_] == kNameClose) ++pos_;
        return text;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Shortens to length bytes and never pads; padding is left to the caller.
std::string cut(std::string text, int length) {
    if (text.size() > static_cast<std::size_t>(length)) text.resize(length);
    return text;
}

// The number and the factor count are read in base 10; the masks and the packed value are read as
// %i. A packed value of 0x23 gives limit state 3 and rule 2. A factor count outside 1 to
// kMaxMaterialFactors rejects the header.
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
    // Any character other than "(" means no dependency, and that character is consumed.
    if (in.read_char() != '(') return;
    in.read_int(o.depends_on);
    in.read_int(o.depends_extra);
    in.read_char();
}

enum class OptionRead { option, end_of_options, malformed };

// A pixel offset of the dialog: 0 to 10000 (a wider dialog shows nothing more).
bool pixel_offset(int value) { return value >= 0 && value <= 10000; }

// An unreadable or negative number ends the options normally, while a number above
// kMaxOptionNumber is malformed. An unknown kind letter reads no kind fields and goes straight on
// to the indent.
OptionRead read_option(DefScanner& in, CheckOption& o) {
    if (!in.read_int(o.number) || o.number < 0) return OptionRead::end_of_options;
    if (o.number > kMaxOptionNumber) return OptionRead::malformed;
    switch (in.read_char()) {
        case 'L':
            o.kind = logical_option;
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
    // A missing indent also ends the options, and the option read so far is dropped.
    if (!in.read_int(o.indent)) return OptionRead::end_of_options;
    // The indent and the space above are pixels of the options' dialog, which adds them up.
    if (!pixel_offset(o.indent) || !pixel_offset(o.space_above)) return OptionRead::malformed;
    o.label = in.read_text();
    return OptionRead::option;
}

// False when the file's reading must end here.
bool read_options(DefScanner& in, DesignCheckType& t) {
    // Options are appended until the end marker. A malformed option, or one more option than the
    // array holds, ends the whole file's reading; the options already appended stay.
    for (;;) {
        CheckOption o;
        const OptionRead r = read_option(in, o);
        if (r == OptionRead::end_of_options) return true;
        if (r == OptionRead::malformed || t.option_count == kMaxCheckOptions) return false;
        t.options[t.option_count++] = o;
    }
}

bool read_six(DefScanner& in, std::array<double*, 6> values) {
    for (double* v : values)
        if (!in.read_double(*v)) return false;
    return true;
}

// The first six values are gamma_m[0] and the five partial factors. Each psi row has six live-load
// categories, and gamma_m[1] onwards up to the factor count follow last.
bool read_factors(DefScanner& in, DesignCheckType& t) {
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
    // The header is read into a local first, so a header that fails creates no type.
    DesignCheckType header;
    if (!read_header(in, header)) return false;
    DesignCheckType& t = *new_design_check_type(editor);
    t.number = header.number;
    t.material_mask = header.material_mask;
    t.combination_kinds = header.combination_kinds;
    t.mode_mask = header.mode_mask;
    t.material_factor_count = header.material_factor_count;
    t.limit_state = header.limit_state;
    t.superposition_rule = header.superposition_rule;
    t.service_combinations = header.service_combinations;
    // Every type read here is a base type, and its base index is its own position in the list.
    t.is_base = 1;
    t.base_index = check_type_index(editor, &t);
    t.name = padded(cut(in.read_text(), kCheckTypeNameLength), kCheckTypeNameLength);
    t.regulation = cut(in.read_text(), kRegulationLength);
    t.help_key = cut(in.read_text(), kHelpKeyLength);
    const bool options_complete = read_options(in, t);
    // Only a type with options is laid out; without options the sheet's size stays as
    // new_design_check_type left it.
    if (t.option_count > 0) layout_options_sheet(t);
    // The factors are read only when the options ended properly. A false result stops all further
    // blocks, but this type stays in the list.
    return options_complete && read_factors(in, t);
}

}  // namespace

std::string read_check_type_text(Editor& editor, std::string_view text) {
    DefScanner in(text);
    std::string help_file = in.read_text();
    // Reads blocks until one fails; the text's end also ends the loop through a failed header.
    while (read_type_block(editor, in)) {}
    return help_file;
}

int read_check_type_file(Editor& editor) {
    // Existing types are kept as they are. read_design_checks deletes all types first, so that it
    // gets a fresh read.
    if (!editor.load_model.check_types.empty()) return 1;
    const std::filesystem::path path = std::filesystem::path(platform::kvx::CurOb_Privat_Datapath_()) / kCheckTypeFile;
    const std::optional<std::string> text = read_whole_file(path);
    if (!text) {
        show_file_message({"Dateieröffnungsfehler:", path.string()});
        return 0;
    }
    const std::string help_file = read_check_type_text(editor, *text);
    // The flag registers the help file at most once, however often the file is read.
    if (!help_file.empty() && !editor.load_model.check_help_file_added) {
        editor.load_model.check_help_file_added = true;
        const std::string full = (std::filesystem::path(platform::kvx::CurOb_Privat_Datapath_()) / help_file).string();
        vw::Append_Helpfile_(full.c_str());
    }
    return 1;
}

// The height is 115, plus 19 per option, plus the space above each heading. The width is the
// largest of 213 and each need. For example, indent 10 with a 20-byte label and w=8 needs
// 10+50+160=220. A heading needs 20 less, and options of other kinds add height but no width.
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

}  // namespace editor::files
