#include "editor/core/startup.h"
#include "editor/files/entry.h"
#include "editor/model/entry.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "common/entry.h"
#include "editor/core/main_window.h"
#include "editor/sheets/entry.h"
#include "editor/view/entry.h"
#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::core {

using namespace model;
using namespace files;
using namespace view;
using namespace sheets;

namespace vw = platform::vemowin;
namespace kvx = platform::kvx;

namespace {

struct PaletteEntry {
    int red, green, blue;
};
constexpr PaletteEntry kPalette[] = {
    {0, 0, 0},       {255, 255, 255}, {120, 120, 140}, {255, 0, 0},     {0, 0, 200},    {50, 50, 30},
    {170, 170, 160}, {0, 100, 90},    {255, 255, 0},   {130, 255, 130}, {177, 139, 95}, {148, 116, 79},
    {97, 76, 52},    {229, 175, 113}, {46, 36, 24},    {255, 251, 240},
};

// Theme colours of the desktop that the editor's buttons and menus take.
constexpr int kThemeButton = -4, kThemeMenu = -1, kThemeShadow = -15, kThemeLine = -3, kThemeLight = -2;

constexpr const char* kHelpFile = "TIKO-DRK.HLP";

int setting_or(const char* variable, int fallback) { return integer_setting(variable).value_or(fallback); }

void hand_stdio_to_kvx() {
    kvx::KVXSetStdioFctPtr_([](int) { return std::getchar(); }, [](int c) { return std::putchar(c); });
}

void set_window_title() {
    const char* name = kvx::CurOb_Basicname_();
    kvx::KVXSetFrameTitle_(name ? name : "");
}

void apply_screen_settings(Editor& editor) {
    for (int i = 0; i < static_cast<int>(std::size(kPalette)); ++i)
        vw::pxSCR_(i, kPalette[i].red, kPalette[i].green, kPalette[i].blue);
    vw::_BUTTON_CI = kvx::GetKVXColor_(kThemeButton);
    vw::_MENUE_CI = kvx::GetKVXColor_(kThemeMenu);
    vw::_MENUE_SHAD_CI = kvx::GetKVXColor_(kThemeShadow);
    vw::_MENUE_LIN_CI = kvx::GetKVXColor_(kThemeLine);
    vw::_MENUE_SUN_CI = kvx::GetKVXColor_(kThemeLight);
    vw::Set_Menue_Colors_({11, 12, 13, 14, 1, 10}, {7, 7, 14, 28});
    vw::Set_Prop_Sheet_Colors_({11, 13, 14, 10, 14, 12, 1, 15, 14, 10, 12, 1, 14, 1});
    vw::Set_Prop_Sheet_Shadow_(4, 4, 14, 28);
    vw::Set_Menue_Spaces_(7, 5, 9, 7, setting_or("MENUE.SPACE", 9));
    vw::Set_Menue_Font_(setting_or("MENUE.FONT", 0));
    const int saver = setting_or("SCREENSAVE.FUNC", 1);
    vw::Define_Screen_Care_Function_(saver != 0 ? 1 : 0, setting_or("SCREENSAVE.DELAY", 120));
    vw::Config_Mouse_Event_(setting_or("MOUSE.DCDT", 3) * 0.1, setting_or("MOUSE.CKEY", 0));
    vw::Define_Call_Allways_Function_([&editor] { on_idle(editor); });
    vw::MenuEntry calculator;
    calculator.label = "Taschenrechner";
    calculator.help_key = "_CALCULATOR";
    calculator.callback = [](int) { open_calculator(); };
    vw::Set_Prop_Sheet_Menue_({calculator}, 13);
    set_ruler_colours(editor, vw::_BUTTON_CI, vw::_MENUE_LIN_CI, palette::grey);
    vw::pxFgc_(palette::background);
    vw::pxRect_(0, 0, vw::_NPIXEL_X - 1, vw::_NPIXEL_Y - 1);
}

void open_help() {
    const std::filesystem::path file = std::filesystem::path(kvx::CurOb_Privat_Datapath_()) / kHelpFile;
    vw::Init_Helpview_(file.string().c_str());
}

void on_allocation_failure() { abort_out_of_memory(); }

// The desktop's size request acts on the editor of the session; it is taken back when the
// session ends, however it ends.
class SizeRequestsTo {
public:
    explicit SizeRequestsTo(Editor& editor) {
        kvx::KVXSetSizeFct_([&editor](int width, int height) { return on_resize(editor, width, height); });
    }
    ~SizeRequestsTo() { kvx::KVXSetSizeFct_(nullptr); }
    SizeRequestsTo(const SizeRequestsTo&) = delete;
    SizeRequestsTo& operator=(const SizeRequestsTo&) = delete;
};

}  // namespace

std::optional<int> integer_setting(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return std::nullopt;
    char* end = nullptr;
    const long n = std::strtol(value, &end, 10);
    if (end == value || *end) return std::nullopt;
    return static_cast<int>(n);
}

bool check_environment(Frame& f) {
    std::string* dirs[] = {&f.data_dir, &f.exec_dir, &f.temp_dir};
    const char* names[] = {"DATA", "EXEC", "TEMP"};
    for (int i = 0; i < 3; ++i) {
        const char* value = std::getenv(names[i]);
        if (!value) {
            vw::Init_Message_();
            vw::Fill_Message_("ABBRUCH");
            vw::Fill_Message_("KVX ist nicht korrekt installiert");
            vw::Fill_Message_("(DATA, EXEC oder/und TEMP unbekannt)");
            vw::Draw_Message_();
            return false;
        }
        *dirs[i] = value;
    }
    return true;
}

namespace {

// The saved model is named after the whole identifier, with "XXTK.EIN"; a damaged one is kept
// with ".DEFEKT" and up to two digits behind that, and every file is written under its name
// with ".new" first. A file name has at most 255 bytes.
constexpr std::size_t kLongestFileName = 255;
constexpr std::size_t kLongestIdentifier = kLongestFileName - std::char_traits<char>::length("XXTK.EIN.DEFEKT99.new");
constexpr std::size_t kPrefixLength = 4;

// An identifier the saved model's name cannot carry ends the program with a message; one whose
// saved model's name would not fit a line of a message is told which files the component
// gets, as only its first four characters name all but the saved model.
bool check_component_name(const std::string& identifier) {
    const std::string shown = identifier.size() > files::kMessageLineWidth
                                  ? identifier.substr(0, files::kMessageLineWidth - 3) + "..."
                                  : identifier;
    if (identifier.size() > kLongestIdentifier) {
        files::show_file_message(
            {"ABBRUCH", "Die Bauteilkennung", common::to_utf8(shown, common::CodePage::cp850),
             format_text("hat %d Zeichen; der Datenbestand, der nach der ganzen Kennung heißt, erlaubt "
                         "höchstens %d.",
                         static_cast<int>(identifier.size()), static_cast<int>(kLongestIdentifier))});
        return false;
    }
    const std::string model = identifier + "XXTK.EIN";
    if (model.size() <= files::kMessageLineWidth) return true;
    const std::string id = common::to_utf8(identifier.substr(0, kPrefixLength), common::CodePage::cp850);
    std::string names;
    for (const char* suffix : {".EIN", "QUER.EIN", "_SYS.OLI", "L000.PSL", "OBJS.PSL", ".DKS", ".RTI"})
        names += id + suffix + ", ";
    files::show_file_message(
        {"Hinweis:",
         format_text("Die Bauteilkennung hat %d Zeichen. Die Dateien des Bauteils heißen "
                     "nach ihren ersten vier Zeichen: ",
                     static_cast<int>(identifier.size())) +
             names + id + ".MSK;",
         "nur der Datenbestand nach der ganzen Kennung:", common::to_utf8(model, common::CodePage::cp850)});
    return true;
}

}  // namespace

int editor_main(Editor& editor, int argc, char** argv) {
    std::set_new_handler(on_allocation_failure);
    // A file grown past the size limit fails its write (and the save says so) rather than
    // ending the editor with the temporary file of the write left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    const char* argument = argc > 1 ? argv[1] : nullptr;
    if (!common::component_prefix(argument, common::IdentifierUse::whole_name)) {
        std::printf("usage: %s Bauteilkennung\n", argc > 0 ? argv[0] : "editor");
        return kExitUsage;
    }
    Frame& f = editor.frame;
    f.model_path = std::string(argument) + "XXTK.EIN";
    // The component named on the command line is the current object, unless the desktop
    // names one.
    kvx::set_current_object(argument);
    set_window_title();
    kvx::KVXSetCloseFct_(on_close_request);
    const SizeRequestsTo size_requests(editor);
    if (kvx::Init_Grafik_Mode_() != 0) return kExitFailure;
    vw::_NPIXEL_X = platform::screen::width();
    vw::_NPIXEL_Y = platform::screen::height();
    hand_stdio_to_kvx();
    set_window_title();
    vw::Pop_Mouse_Move_Restriction_(0, 0, vw::_NPIXEL_X - 1, vw::_NPIXEL_Y - 1);
    vw::msStCu_(vw::_NPIXEL_X / 2, vw::_NPIXEL_Y / 2);
    vw::Init_Raster_Fonts_();
    vw::Init_Prop_Sheets_();
    apply_screen_settings(editor);
    if (!check_environment(f)) end_program(kExitFailure);
    if (!check_component_name(argument)) end_program(kExitUsage);
    open_help();
    fill_help_pictures();
    create_pick_root(editor);
    register_node_pick(editor);
    register_beam_pick(editor);
    register_load_picture_clicks(editor);
    read_saved_model(editor);
    read_check_type_file(editor);
    if (f.last_window_size_known)
        kvx::KVXSetMinMaxSize_(f.last_window_width, f.last_window_height, f.last_window_width, f.last_window_height);
    vw::set_model_transform([&editor](double x, double z, int* sx, int* sy) { world_to_screen(editor, x, z, sx, sy); });
    do {
        run_main_sheet(editor);
    } while (f.resize_flag);
    end_program(kExitSuccess);
}

}  // namespace editor::core
