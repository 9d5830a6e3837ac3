// Frames of the window back end (offscreen, software renderer) against golden pictures: one
// sheet per kind of control, a message, a question and a menu with its submenu open, within
// the tolerance of tests/platform/sdl/frame_picture.h.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/entry.h"
#include "platform/screen/entry.h"
#include "platform/sdl/view.h"
#include "platform/sdl/window.h"
#include "platform/vemowin/entry.h"
#include "tests/platform/sdl/frame_picture.h"
#include "tests/support/golden.h"

namespace {

namespace vw = platform::vemowin;
namespace scr = platform::screen;
namespace sdl = platform::sdl;

// Size of the offscreen window and of the software screen that each scene sets before its frame;
// the full-window sheets span 0 to kWidth - 1 by 0 to kHeight - 1.
constexpr int kWidth = 640, kHeight = 480;
using sdltest::encode_png;
using sdltest::expect_within_tolerance;
using sdltest::Image;

// What a frame shows: the sheets defined by `define`, the wait and overlay, and input
// frames given before the picture is taken.
struct Scene {
    // Also the golden file's name, under sdl/ with .png appended.
    const char* name;
    std::function<void()> define;
    // What the window waits for: a default state unless the scene sets a question or a menu.
    vw::WaitState wait;
    // Message lines shown over the sheets; when empty, the overlay carries no message.
    std::vector<std::string> message;
    // Keys for sdl::box_of, each clicked at its centre over three frames: released, pressed,
    // released.
    std::vector<std::string> boxes_to_click;
    // Key of the box the mouse rests on for the forty last frames; when empty, the mouse stays at
    // -1000, -1000, off the window.
    std::string box_to_rest_on;
};

// The values the controls show and edit, shared by every scene and kept from one scene to the
// next: text_logical_alternatives and register_tabs both point at g_flag, and g_side 0 matches the
// value of the alternative "links".
int g_choice = 0, g_drop = 1, g_flag = 1, g_side = 0, g_tab = 1;
double g_real = 12.5;
// Held in code page 850, as the sheets take their texts.
std::string g_text = common::cp850("Träger");
// A menu entry; `submenu` is only pointed to and must outlive the menu, as g_sub does.
vw::MenuEntry entry(const char* label, bool enabled, std::vector<vw::MenuEntry>* submenu = nullptr) {
    vw::MenuEntry e;
    e.label = label, e.enabled = enabled, e.submenu = submenu;
    return e;
}
std::vector<vw::MenuEntry> g_sub = {entry("ganz", true), entry("Ausschnitt", true)};
// The menu of menu_with_submenu: "Zoom" leads to g_sub, and "Ende" is disabled.
std::vector<vw::MenuEntry> g_menu = {entry("Knoten", true), entry("Zoom", true, &g_sub), entry("Ende", false)};

// Every small sheet lies at the same place, with its title converted to code page 850.
void sheet(const char* title) { vw::Define_Prop_Sheet_(120, 80, 520, 400, common::cp850(title).c_str()); }
// A text button with no picture or tooltip; an activity of -1 makes it inactive, as the "gesperrt"
// button uses.
int button(vw::Rect r, const char* label, int code, int activity = 1) {
    return vw::Add_Single_Button_to_PS_(r, {common::cp850(label), "", -1, ""}, code, activity);
}

// Draws a portal on the software screen beneath the sheets: a white ground in colour 1 and, in
// blue colour 2, two columns at x 200 and 440 rising from y 380 to a beam at y 180.
void draw_portal() {
    scr::set_viewport(0, 0, kWidth - 1, kHeight - 1);
    scr::set_palette(1, 255, 255, 255);
    scr::set_palette(2, 0, 0, 200);
    scr::set_colour(1);
    scr::fill_rect(0, 0, kWidth - 1, kHeight - 1);
    scr::set_colour(2);
    scr::line(200, 380, 200, 180);
    scr::line(200, 180, 440, 180);
    scr::line(440, 180, 440, 380);
}

void float_field() {
    sheet("Zahl");
    // The format %8.3f shows g_real's 12.5 as "  12.500"; the field returns code 11.
    vw::Add_Float_to_PS_({160, 140, 260, 162}, &g_real, "%8.3f", 11, 1);
    vw::Draw_Funny_Text_to_PS_(280, 156, "kN");
    button({400, 360, 500, 385}, "bestätigen", 2);
}

void text_logical_alternatives() {
    sheet("Angaben");
    // A text of at most 20 characters, returning code 12.
    vw::Add_Text_to_PS_({160, 130, 360, 152}, &g_text, 20, 12, 1);
    vw::Add_Logical_Button_to_PS_({160, 170, 360, 190}, "Knoten zeigen", &g_flag, 13, 1);
    // Both alternatives write g_side, "links" with value 0 and "rechts" with value 1.
    vw::Add_Alternativ_Button_to_PS_({160, 210, 240, 235}, {"links", "", -1, ""}, &g_side, 0, 0, 1);
    vw::Add_Alternativ_Button_to_PS_({250, 210, 330, 235}, {"rechts", "", -1, ""}, &g_side, 1, 0, 1);
    button({400, 360, 500, 385}, "gesperrt", 3, -1);
}

void string_lists() {
    sheet("Listen");
    // The first list is a box of several lines; the second, one line high, is the drop-down that
    // the scene opens through "item 2".
    const int list = vw::Add_Stringlist_to_PS_({160, 130, 300, 210}, 10, 4, 10, &g_choice, 14, 1);
    for (const char* e : {"Stahl", "Holz", "Beton", "Mauerwerk"}) vw::Add_String_to_Stringlist_(list, e);
    const int drop = vw::Add_Stringlist_to_PS_({330, 130, 470, 152}, 10, 1, 10, &g_drop, 15, 1);
    for (const char* e : {"S235", "S355", "S460"}) vw::Add_String_to_Stringlist_(drop, e);
}

void table() {
    sheet("Tabelle");
    // Three columns of width 8, then three rows with one text cell per column.
    const int t = vw::Add_Tabel_to_PS_({140, 120, 500, 300}, 6, 16, 1);
    vw::Add_Column_to_Tabel_(t, "Knoten", 8);
    vw::Add_Column_to_Tabel_(t, "x [m]", 8);
    vw::Add_Column_to_Tabel_(t, "z [m]", 8);
    vw::Add_Row_to_Tabel_(t, {"1", "0.000", "0.000"});
    vw::Add_Row_to_Tabel_(t, {"2", "0.000", "-4.000"});
    vw::Add_Row_to_Tabel_(t, {"3", "6.000", "-4.000"});
}

void register_tabs() {
    sheet("Register");
    const int r = vw::Add_Register_to_PS_({140, 110, 500, 132}, &g_tab, 1);
    for (const char* tab : {"Knoten", "Stäbe", "Lasten"})
        vw::Add_Member_to_Register_(r, common::cp850(tab).c_str(), 20);
    vw::Add_Logical_Button_to_PS_({160, 160, 360, 180}, "Gelenk links", &g_flag, 13, 1);
}

// A register of twelve pages with long tab labels, too many for the sheet's width, and a
// table on each page at one shared place: the first page shows.
int g_page = 0;
void register_pages() {
    // Spans nearly the whole window, yet the twelve tab labels still outrun its width.
    vw::Define_Prop_Sheet_(40, 10, 599, 469, "tabellarische Bearbeitung der Lastbilder");
    const int r = vw::Add_Register_to_PS_({48, 36, 591, 70}, &g_page, 1);
    const char* const labels[] = {"Eigengewichtslasten",    "Dreieckslasten (rechts)",
                                  "Dreieckslasten (links)", "Gleichstreckenlasten",
                                  "Trapezlasten",           "Stabeinzellasten",
                                  "Stabeinzelmomente",      "Temperaturlasten",
                                  "Knotenlasten",           "Auflager\nzwangsver\nformungen",
                                  "Schiefstellungen",       "Vorverformungen"};
    // The member codes 1 to 12 equal the page numbers that Put_on_Register_Page_ takes below.
    for (int page = 1; page <= 12; ++page) vw::Add_Member_to_Register_(r, labels[page - 1], page);
    for (int page = 1; page <= 12; ++page) {
        // Every page's table uses the same rectangle; each is tied to its page right after it is
        // made.
        const int t = vw::Add_Tabel_to_PS_({50, 76, 420, 425}, 17, 0, 1);
        vw::Put_on_Register_Page_(t, r, page);
        // Pages 9 and 10, "Knotenlasten" and the support displacements, list nodes; every other
        // page lists members.
        for (const char* column : {"LF", page >= 9 && page <= 10 ? "Knoten" : "Stab"})
            vw::Add_Column_to_Tabel_(t, column, 4);
        vw::Add_Column_to_Tabel_(t, ("Wert " + std::to_string(page)).c_str(), 8);
        // One row per table: load case 1, the page number, and 1.000; page 3, for example, gives
        // "1", "3", "1.000".
        vw::Add_Row_to_Tabel_(t, {"1", std::to_string(page), "1.000"});
    }
    button({50, 435, 150, 460}, "abbrechen", 1002);
    button({490, 435, 590, 460}, "OK", 1001);
}

void areas() {
    draw_portal();
    sheet("Bereiche");
    vw::Add_Escape_Area_to_PS_({140, 110, 500, 150}, 30);
    vw::Add_Scrollable_Area_to_PS_({180, 170, 460, 390}, 300, 600, nullptr, 1);
}

void picture_buttons() {
    draw_portal();
    vw::Define_Prop_Sheet_(0, 0, kWidth - 1, kHeight - 1, "");
    // PLANEFRAME_FIXTURES_DIR is defined by the build; the indices 0 and 1 pick pictures from this
    // strip.
    const std::string strip = PLANEFRAME_FIXTURES_DIR "/sdl/buttons.bmp";
    vw::Add_Single_Button_to_PS_({4, 4, 57, 41}, {"", strip, 0, "globale\nEinstellungen"}, 1, 1);
    // The second button is inactive, with the tooltip "Knoten".
    vw::Add_Single_Button_to_PS_({62, 4, 115, 41}, {"", strip, 1, "Knoten"}, 2, -1);
    vw::Add_Escape_Area_to_PS_({4, 60, kWidth - 5, kHeight - 5}, 18);
    // The sheet draws the buttons' pictures onto the software screen, where the window shows them.
    scr::set_palette(vw::_BUTTON_CI, 177, 139, 95);
    scr::set_palette(vw::_MENUE_CI, 255, 251, 240);
    scr::set_palette(vw::_MENUE_SHAD_CI, 97, 76, 52);
    // Activates the main sheet; modal_over_picture_buttons defines its own sheet above this one
    // afterwards.
    vw::Activate_Prop_Sheet_();
}

// A modal sheet over the main sheet: the main sheet's buttons lie inert below it, without
// tooltips. Its first item is a label, which keeps no place, so "item 1" stays the button below.
void modal_over_picture_buttons() {
    // Leaves the picture sheet active below, so two sheets are defined and take_frame undefines
    // both.
    picture_buttons();
    sheet("Modal");
    vw::Draw_Funny_Text_to_PS_(140, 120, "oben");
    button({400, 360, 500, 385}, "bestätigen", 2);
}

// The drawing of an active area covers the inactive controls within it (a panel shown there
// at times); inactive controls elsewhere and active ones within show as always.
void controls_in_an_area() {
    draw_portal();
    vw::Define_Prop_Sheet_(0, 0, kWidth - 1, kHeight - 1, "");
    vw::Add_Escape_Area_to_PS_({20, 60, 620, 460}, 18);
    // Inactive and inside the area: its drawing covers this field.
    vw::Add_Float_to_PS_({260, 250, 330, 270}, &g_real, "%6.2f", 39, -1);
    // Active and inside the area: shown.
    vw::Add_Float_to_PS_({360, 250, 430, 270}, &g_real, "%6.2f", 39, 1);
    // Inactive but above the area, which starts at y 60: shown.
    vw::Add_Float_to_PS_({20, 10, 90, 30}, &g_real, "%6.2f", 39, -1);
}

void main_window() {
    draw_portal();
    // An empty full-window sheet; the menu comes from the scene's wait state, not from the sheet.
    vw::Define_Prop_Sheet_(0, 0, kWidth - 1, kHeight - 1, "");
}

Scene scene(const char* name, std::function<void()> define) {
    Scene s;
    s.name = name;
    s.define = std::move(define);
    return s;
}

const std::vector<Scene>& scenes() {
    // Built on the first call only. The indices below are list positions: 2 the drop-down, 6 the
    // picture buttons, 7 the message, 8 the question, 9 the menu, 10 the modal sheet. A scene
    // inserted above any of them moves its settings onto another scene.
    static const std::vector<Scene> all = [] {
        std::vector<Scene> v = {scene("float_field", float_field),
                                scene("text_logical_alternatives", text_logical_alternatives),
                                scene("string_list_dropdown", string_lists),
                                scene("table", table),
                                scene("register", register_tabs),
                                scene("escape_and_scroll_area", areas),
                                scene("picture_buttons_with_tooltip", picture_buttons),
                                scene("message", [] { sheet("Unter der Meldung"); }),
                                scene("question", [] { sheet("Unter der Frage"); }),
                                scene("menu_with_submenu", main_window),
                                scene("no_tooltip_under_a_modal_sheet", modal_over_picture_buttons),
                                scene("inactive_controls_covered_by_an_area", controls_in_an_area),
                                scene("register_pages_first_shown", register_pages)};
        v[2].boxes_to_click = {"item 2"};  // the drop-down opened
        v[6].box_to_rest_on = "item 1";
        v[7].message = {"Die Datei kann nicht", "geschrieben werden."};
        // Waits on a question over the sheet instead of on the sheet itself.
        v[8].wait.wait = vw::Wait::question;
        v[9].wait.wait = vw::Wait::menu;
        v[9].wait.menu = &g_menu;
        // The menu opens at 200, 150; resting the mouse on "menu Zoom" opens its submenu.
        v[9].wait.menu_x = 200, v[9].wait.menu_y = 150;
        v[9].box_to_rest_on = "menu Zoom";
        v[10].box_to_rest_on = "item 1";
        return v;
    }();
    return all;
}

Image take_frame(const Scene& s) {
    // The message is rebuilt for each scene, its own lines first and then "Wirklich beenden?", so
    // no lines carry over from the scene before.
    vw::Init_Message_();
    for (const auto& line : s.message) vw::Fill_Message_(line.c_str());
    vw::Fill_Message_("Wirklich beenden?");
    s.define();
    sdl::Overlay overlay;
    // Only scenes with message lines show the message overlay.
    if (!s.message.empty()) overlay.message = &vw::message_lines();
    sdl::start_wait();
    auto frame = [&](const sdl::InjectedInput* in) {
        sdl::begin_frame(in);
        sdl::lay_out(s.wait, overlay);
        sdl::end_frame();
    };
    // A first frame without input lays out the boxes that box_of looks up.
    frame(nullptr);
    for (const auto& key : s.boxes_to_click)
        for (bool left : {false, true, false}) {
            // Looked up again on each frame, from the latest layout; a missing box fails the
            // expectation, and that frame then runs without the mouse.
            const sdl::Box* b = sdl::box_of(key);
            EXPECT_NE(b, nullptr) << key;
            sdl::InjectedInput in;
            in.mouse = b != nullptr, in.left = left;
            if (b) in.x = b->centre_x(), in.y = b->centre_y();
            frame(&in);
        }
    // A tooltip shows after the mouse has rested a while.
    for (int i = 0; i < 40; ++i) {
        // Forty frames at rest; with no box named, the mouse stays at -1000, -1000, so nothing is
        // hovered.
        const sdl::Box* b = s.box_to_rest_on.empty() ? nullptr : sdl::box_of(s.box_to_rest_on);
        sdl::InjectedInput in;
        in.mouse = true, in.x = b ? b->centre_x() : -1000, in.y = b ? b->centre_y() : -1000;
        frame(&in);
    }
    Image image;
    std::vector<scr::Rgb> pixels;
    EXPECT_TRUE(sdl::read_frame(&pixels, &image.width, &image.height));
    // Each scr::Rgb adds its three bytes, giving the packed rows that encode_png takes.
    for (const scr::Rgb& p : pixels) image.rgb.insert(image.rgb.end(), {p.r, p.g, p.b});
    while (vw::Prop_Sheet_Depth_() > 0) vw::Undefine_Prop_Sheet_();
    return image;
}

TEST(WindowFrames, EveryKindOfControlLooksAsItsGoldenPicture) {
    // Set before open_window, so SDL draws offscreen.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string reason;
    ASSERT_TRUE(sdl::open_window(kWidth, kHeight, &reason)) << reason;
    for (const Scene& s : scenes()) {
        // Resets the size of the software screen for each scene.
        scr::set_size(kWidth, kHeight);
        const Image image = take_frame(s);
        SCOPED_TRACE(s.name);
        testsupport::expect_golden(std::string("sdl/") + s.name + ".png", encode_png(image), expect_within_tolerance);
    }
    sdl::close_window();
}

}  // namespace
