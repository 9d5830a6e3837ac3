/*
 * Passes a cross-section to the external program Q7-SEKA and back through an exchange file, turns
 * that file into an ImportedSection, and draws the section's picture. exchange_with_seka first
 * writes the given section's text to the file, or leaves no file at all. It then spawns the
 * program with the type mask, the file path and "Q7-TIKO", and if a file exists afterwards it
 * reads it with read_exchange_file. merge_equal_section can then let an equal section already in
 * the model take over the uses. draw_section_picture reads the PICTURE block of the same text:
 * thin-walled sections are drawn as strips, all others as filled polygons.
 */
#include "editor/sections/seka_exchange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/entry.h"
#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "editor/sections/sheet_parts.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sections {

namespace {

namespace fs = std::filesystem;

// The one file path used for both directions of the exchange, taken from files::component_file.
fs::path exchange_file(model::Editor& editor) { return files::component_file(editor, "XPRT.TMP"); }

// Every failed read leaves the section in this one state, so callers only need to test type_flags
// or text_length.
void empty_section(ImportedSection* s) {
    s->name = {};
    s->text_length = 0;
    s->text.clear();
    s->type_flags = 0;
}

// The line "OBJECT" with the type flags, two numbers not used and the name of exactly 24
// characters; nullopt when any of it is missing.
struct ObjectLine {
    int type_flags = 0;
    std::string name;
};
// Scans the text line by line. Only the first line starting with "OBJECT" is parsed; if that line
// is damaged, the result is nullopt and no later line is tried.
std::optional<ObjectLine> object_line(const std::string& text) {
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text.
        if (end == std::string::npos) end = text.size();
        const std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        constexpr std::string_view kObject = "OBJECT";
        if (!line.starts_with(kObject)) continue;
        files::ModelText rest{std::string(line.substr(kObject.size()))};
        std::int32_t numbers[3] = {};
        ObjectLine object;
        // All three numbers must be read before the name.
        for (std::int32_t& n : numbers)
            if (!rest.read(n)) return std::nullopt;
        // The read is allowed one character more than kImportedNameLength, so a longer name shows
        // up by its size. A name of any length other than kImportedNameLength is refused.
        if (!rest.read_name(object.name, model::kImportedNameLength + 1) ||
            object.name.size() != model::kImportedNameLength)
            return std::nullopt;
        // Of the three numbers, only the first is kept, as the type flags.
        object.type_flags = numbers[0];
        return object;
    }
    return std::nullopt;
}

// Any filesystem error counts as the file not being there.
bool file_exists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

void remove_file(const fs::path& path) {
    std::error_code ec;
    // Errors are ignored; a file that cannot be removed is simply left.
    fs::remove(common::resolve_for_writing(path), ec);
}

void tell_program_missing() {
    show_lines({"INSTALLATIONSFEHLER ?", "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀", "Das Programm Q7-SEKA", "ist nicht verfügbar."});
}

// The section goes to the program only when it has a text of a wanted type.
void hand_over(model::Editor& editor, int type_mask, const ImportedSection* section) {
    // Runs before the checks, so after this call an exchange file can exist only if the program
    // writes one. exchange_with_seka relies on that when it tests for the file after the run.
    remove_file(exchange_file(editor));
    // The type test is a bit mask: with kAnyType (3), both type 1 and type 2 pass.
    if (!section || section->text_length <= 0 || !(section->type_flags & type_mask)) return;
    // text_length counts one character past the text (read_exchange_file stores size + 1), so
    // length - 1 is the text itself. The min keeps the substring inside the string.
    const std::size_t length = std::min(section->text.size(), static_cast<std::size_t>(section->text_length - 1));
    files::write_file_safely(exchange_file(editor), std::string_view(section->text).substr(0, length));
}

void run_seka(model::Editor& editor, const std::string& program, int type_mask) {
    vw::Init_Message_();
    for (const char* line : {"    Warte auf", "    Q7-SEKA", " "}) vw::Fill_Message_(line);
    vw::Set_Message_Symbol_(4);
    // The waiting message stays up during the spawn and is removed once it returns.
    vw::Show_Message_();
    const std::string mask = std::to_string(type_mask);
    const std::string exchange = exchange_file(editor).string();
    const char* const arguments[] = {program.c_str(), mask.c_str(), exchange.c_str(), "Q7-TIKO", nullptr};
    platform::kvx::KVXSpawnv_(0, program.c_str(), arguments);
    vw::Quit_Message_();
}

void note_rotated_axes(const ImportedSection* section) {
    double angle = 0;
    // A missing .ALF value, an angle of at most 0.01 in magnitude, or a NaN angle shows no hint.
    if (!files::section_value(section, ".ALF", &angle) || !(std::fabs(angle) > 0.01)) return;
    show_lines({"Hinweis:", "Das Hauptträgheitsachsensystem stimmt nicht",
                "mit dem y-z-Koordinatensystem des gewählten", "Querschnitts überein. Beachten Sie bitte,",
                "daß Q7-TIKO die Ermittlung der Verformungen", "und Randspannungen auf der Grundlage des",
                "y-z-Koordinatensystems durchführt", "(gebundenes Koordinatensystem)!"});
}

// Drawing ---------------------------------------------------------------------------------

struct Placement {
    // Maps section coordinates to pixels: y goes to the screen x, z to the screen y, and results
    // are truncated toward zero. With scale 100 and cx 150, y = 0.3 gives x = 180.
    double scale = 0, cx = 0, cy = 0;
    int x(double y) const { return static_cast<int>(cx + scale * y); }
    int y(double z) const { return static_cast<int>(cy + scale * z); }
};

// A thin-walled element: the strip of its thickness around the segment.
void draw_strip(const Placement& p, double y1, double z1, double y2, double z2, double t, int fill, int edge) {
    const double length = std::hypot(y2 - y1, z2 - z1);
    // A zero-length or NaN segment has no direction for its thickness and is skipped.
    if (!(length > 0)) return;
    // The normal scaled to half the thickness. For the segment (0,0)–(1,0) with t = 0.2, ny = 0
    // and nz = 0.1, so the strip spans z from -0.1 to 0.1.
    const double ny = -(z2 - z1) / length * t / 2, nz = (y2 - y1) / length * t / 2;
    const int xs[4] = {p.x(y1 + ny), p.x(y2 + ny), p.x(y2 - ny), p.x(y1 - ny)};
    const int ys[4] = {p.y(z1 + nz), p.y(z2 + nz), p.y(z2 - nz), p.y(z1 - nz)};
    vw::pxFgc_(fill);
    vw::pxFill_(4, xs, ys, 0);
    vw::pxFgc_(edge);
    for (int i = 0; i < 4; ++i) vw::pxLine_(xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4]);
}

void draw_thin_walled(files::ModelText& text, int n, const Placement& p) {
    const int fill = vw::Nearest_Color_Index_(128, 192, 192), edge = vw::Nearest_Color_Index_(64, 96, 128);
    // Each element is five numbers: y1, z1, y2, z2 and the thickness. A short read ends the whole
    // drawing, not just that element.
    for (int i = 0; i < n; ++i) {
        double v[5] = {};
        for (double& x : v)
            if (!text.read(x)) return;
        draw_strip(p, v[0], v[1], v[2], v[3], v[4], fill, edge);
    }
}

// The outline and its holes; the reading stops at the first polygon without a point count.
void draw_thick_walled(files::ModelText& text, int n, const Placement& p, int background) {
    const int outline_fill = vw::Nearest_Color_Index_(200, 0, 0);
    // Reads n + 1 polygons. Polygon 0 is filled in red as the outline; the later ones are filled
    // in the background colour, so they appear as holes.
    for (int polygon = 0; polygon <= n; ++polygon) {
        std::int32_t count = 0;
        // A negative count, or one larger than what is left of the text, ends the reading.
        if (!text.read(count) || count < 0 || static_cast<std::size_t>(count) > text.remaining()) return;
        std::vector<int> xs, ys;
        for (int k = 0; k < count; ++k) {
            double y = 0, z = 0;
            if (!text.read(y) || !text.read(z)) return;
            xs.push_back(p.x(y));
            ys.push_back(p.y(z));
        }
        // A polygon with no points is skipped but still takes up its number, so it cannot become
        // the outline of a later one.
        if (xs.empty()) continue;
        vw::pxFgc_(polygon == 0 ? outline_fill : background);
        vw::pxFill_(static_cast<int>(xs.size()), xs.data(), ys.data(), 0);
        vw::pxFgc_(vw::_BLACK_CI);
        for (std::size_t k = 0; k < xs.size(); ++k) {
            const std::size_t next = (k + 1) % xs.size();
            vw::pxLine_(xs[k], ys[k], xs[next], ys[next]);
        }
    }
}

}  // namespace

// Steel takes thin-walled sections, timber and concrete thick-walled ones, and any other material
// both.
int type_mask_of_material(int material) {
    if (material == model::steel) return kThinWalledType;
    if (material == model::timber || material == model::concrete) return kThickWalledType;
    return kAnyType;
}

void read_exchange_file(model::Editor& editor, ImportedSection* section) {
    if (!section) return;
    // Emptied first, so each early return below leaves the empty state rather than the old
    // contents.
    empty_section(section);
    const std::optional<std::string> text = files::read_whole_file(exchange_file(editor));
    if (!text) return;
    const std::optional<ObjectLine> object = object_line(*text);
    if (!object) return;
    section->type_flags = object->type_flags;
    // Copies exactly kImportedNameLength characters; object_line has already checked that the name
    // has that length.
    std::memcpy(section->name.data(), object->name.data(), model::kImportedNameLength);
    section->text = *text;
    // Stored one past the size, matching the - 1 in hand_over.
    section->text_length = static_cast<std::int32_t>(text->size() + 1);
}

ImportedSection* exchange_with_seka(model::Editor& editor, int type_mask, ImportedSection* section) {
    const std::string program = (fs::path(editor.frame.exec_dir) / "Q7-SEKA" / "Q.EXE").string();
    // A relative exec_dir or a missing program is told, and nothing is handed over or deleted.
    if (!fs::path(program).is_absolute() || !file_exists(program)) {
        tell_program_missing();
        return section;
    }
    hand_over(editor, type_mask, section);
    run_seka(editor, program, type_mask);
    // hand_over removed any earlier file, so a missing file here means the program left no result,
    // and the section comes back as given.
    if (!common::find_existing_nocase(exchange_file(editor).string())) return section;
    // A new section is made only when there is a result to read into it.
    if (!section) section = model::new_imported_section(editor);
    read_exchange_file(editor, section);
    note_rotated_axes(section);
    return section;
}

// On success the given pointer is freed, so the caller must go on with the returned one.
ImportedSection* merge_equal_section(model::Editor& editor, ImportedSection* section) {
    if (!section) return nullptr;
    for (ImportedSection& other : editor.model.imported_sections) {
        if (&other == section || model::sections_differ(&other, section)) continue;
        // The uses are added to the kept section before the other is freed.
        other.use_count += section->use_count;
        model::free_imported_section(editor, section);
        return &other;
    }
    return section;
}

void draw_section_picture(const ImportedSection* section, int x1, int y1, int x2, int y2, int margin, int wanted) {
    const int background = vw::Nearest_Color_Index_(255, 251, 240);
    vw::pxFgc_(background);
    // The background is filled even when there is no picture to draw.
    vw::pxRect_(x1, y1, x2, y2);
    // The type must equal the wanted one exactly, unless kAnyType is wanted.
    if (!section || section->text.empty() || !(wanted == kAnyType || wanted == section->type_flags)) return;
    files::ModelText text(section->text);
    int n = 0;
    // find_keyword also gives n: the number of elements for thin-walled sections, or the number of
    // polygons after the outline.
    if (!text.find_keyword("PICTURE", &n)) return;
    int vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;
    // The caller's viewport is saved here and restored after drawing; pxView_ limits the drawing
    // to the rectangle.
    vw::pxQVwp_(&vx1, &vy1, &vx2, &vy2);
    vw::pxView_(x1, y1, x2, y2);
    const double inner_w = x2 - x1 - 2 * margin, inner_h = y2 - y1 - 2 * margin;
    // The scale is the shorter inner side. For (0,0)–(200,100) with margin 10, the inner area is
    // 180 × 80, the scale 80 and the centre (100, 50), so z = ±0.5 reaches y = 10 and 90, the
    // inner edges.
    const Placement p{std::min(inner_w, inner_h), x1 + margin + inner_w / 2, y1 + margin + inner_h / 2};
    // Only type 1 exactly is drawn as strips; every other type, including 3, is read as polygons.
    if (section->type_flags == kThinWalledType)
        draw_thin_walled(text, n, p);
    else
        draw_thick_walled(text, n, p, background);
    vw::pxView_(vx1, vy1, vx2, vy2);
}

}  // namespace editor::sections
