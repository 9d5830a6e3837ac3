// "normiertes Stahlbauprofil": a rolled profile of the profile table, typed, picked from the
// recently used names or fetched from the profile manager, and checked against the table.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "common/entry.h"
#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "editor/sections/sections.h"
#include "editor/sections/sections_state.h"
#include "editor/sections/sheet_parts.h"
#include "editor/sections/working_copy.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sections {

namespace {

// The name buffers are kNameLength + 1 long, so set_name can always put a terminating null after
// the padded name.
constexpr std::size_t kNameLength = model::kProfileNameLength;
// The recent list never grows past this: add_recent stops adding once the list is full, while
// remember_profile drops the last name.
constexpr std::size_t kRecentCapacity = 20;
// These are the codes Edit_Prop_Sheet_ returns for this sheet's items; the edit loop also ends on
// code 1.
enum Code { list_button = 3, name_entered = 4, confirm = 12, cancel = 14, manager = 10 };

// Reads up to the first null, so a padded name keeps its trailing blanks.
std::string name_text(const std::array<char, kNameLength + 1>& name) { return std::string(name.data()); }

void set_name(std::array<char, kNameLength + 1>& name, std::string_view text) {
    // The stored name always has the same blank-padded width, and the buffer ends with a null at
    // kNameLength.
    const std::string padded = model::padded(text, kNameLength);
    std::copy(padded.begin(), padded.end(), name.begin());
    name[kNameLength] = '\0';
}

std::filesystem::path profile_table(const model::Frame& frame) {
    return std::filesystem::path(frame.data_dir) / "RADEDE";
}

bool table_opens(const model::Frame& frame) {
    // Only checks that the resolved table can be opened. Callers use this to tell a missing table
    // apart from an unknown name.
    std::ifstream in(common::resolve_for_reading(profile_table(frame)), std::ios::binary);
    return static_cast<bool>(in);
}

// The name without its blanks, upper-cased; empty when only blanks were typed.
std::string normalised(std::string_view name) {
    // Only the first kNameLength characters count, as in the fixed buffer.
    std::string out(model::trimmed(name.substr(0, std::min(name.size(), kNameLength))));
    // Goes through unsigned char, so bytes above 127 (the cp850 letters) never reach toupper as
    // negative values.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

void add_recent(std::vector<std::string>& names, const std::string& name) {
    // A name already in the list is not added again; once the list is full, further names are
    // dropped.
    if (std::find(names.begin(), names.end(), name) != names.end()) return;
    if (names.size() < kRecentCapacity) names.push_back(name);
}

// Whenever the sheet opens with the list empty: the current name, then the names of the steel
// beams with a found rolled profile, in beam order.
void fill_recent_list(model::Editor& editor) {
    std::vector<std::string>& names = state(editor).recent_profiles;
    // The list is filled only while it is empty, so the beams are read at most once until the list
    // is cleared.
    if (!names.empty()) return;
    const SectionFields& c = current_section(editor);
    // The current name comes first, and only when its lookup found a profile.
    if (c.profile_found) add_recent(names, name_text(c.profile_name));
    for (const Beam& b : editor.model.beams)
        if (b.material == model::steel && b.section_kind == model::rolled_profile && b.profile_found)
            add_recent(names, name_text(b.profile_name));
}

// The list's line of the name, put first when it is new.
int remember_profile(std::vector<std::string>& names, const std::string& name) {
    const auto at = std::find(names.begin(), names.end(), name);
    if (at != names.end()) return static_cast<int>(at - names.begin());
    names.insert(names.begin(), name);
    // With 20 names, a new one makes 21, and the 21st, the oldest, is dropped.
    if (names.size() > kRecentCapacity) names.resize(kRecentCapacity);
    return 0;
}

// text and list_index are bound by pointer to the sheet's items in define_profile_sheet, so the
// sheet edits them in place.
struct ProfileSheet {
    std::string text;
    // 1 for the "y-Achse" button and 0 for "z-Achse", the values of the two alternative buttons.
    int axis = 1;
    int list_index = 0;
    // The item handles returned by the vw Add_ calls; they stay 0 until define_profile_sheet sets
    // them.
    int text_field = 0, list = 0, button = 0;
    bool rotated_found = false;  // the last lookup that found a profile found a rotated one
};

void refill_list(const ProfileSheet& s, const std::vector<std::string>& names) {
    // Rebuilt in vector order, so line i of the list is always names[i], which pick_from_list and
    // list_index rely on.
    vw::Clear_Stringlist_(s.list);
    for (const std::string& name : names) vw::Add_String_to_Stringlist_(s.list, name.c_str());
}

// The profile sheet's lookup of its text: the text normalised in place, the list updated.
int look_up_text(model::Editor& editor, ProfileSheet& s, float* height, float* width) {
    std::array<char, kNameLength + 1> name{};
    // lookup_profile works on the fixed blank-padded buffer, so the text is copied into one.
    set_name(name, s.text);
    int rotated = 0;
    const int found = lookup_profile(editor, name, height, width, &rotated);
    // The text takes back whatever lookup_profile left in the buffer: the record's spelling when
    // the profile was found, otherwise the normalised name.
    s.text = name_text(name);
    // Only a lookup that finds a profile changes the flag, so a failed lookup keeps the earlier
    // result.
    if (found) s.rotated_found = rotated != 0;
    return found;
}

// A name the table does not hold is refused where it was typed, with the name shown; the
// lookup itself has said when the table cannot be read.
void refuse_name(const model::Frame& frame, const ProfileSheet& s) {
    // lookup_profile has already shown the message for a missing table, so none is shown twice.
    if (!table_opens(frame)) return;
    // The name is converted from cp850 so it shows properly in the message.
    const std::string typed = common::to_utf8(normalised(s.text), common::CodePage::cp850);
    if (typed.empty()) {
        show_lines({"Bitte eine Profilbezeichnung", "eingeben."});
        return;
    }
    show_lines({"Das Profil \"" + typed + "\"", "steht nicht in der Profildatei."});
}

bool name_known(model::Editor& editor, ProfileSheet& s) {
    float height = 0, width = 0;
    if (look_up_text(editor, s, &height, &width)) return true;
    refuse_name(editor.frame, s);
    return false;
}

void enter_name(model::Editor& editor, ProfileSheet& s) {
    // An unknown name is refused and leaves the list unchanged.
    if (!name_known(editor, s)) return;
    std::vector<std::string>& names = state(editor).recent_profiles;
    // list_index is set to the name's line, so the rebuilt list selects it.
    s.list_index = remember_profile(names, s.text);
    refill_list(s, names);
}

void pick_from_list(ProfileSheet& s, const std::vector<std::string>& names) {
    // While the list is open, only the list is active, so the field and the button cannot be used.
    vw::Change_Activity_PS_(s.text_field, kInactive);
    vw::Change_Activity_PS_(s.button, kInactive);
    vw::Change_Activity_PS_(s.list, kActive);
    const int picked = vw::Quick_Edit_Prop_Sheet_(s.list);
    // Any result outside the list's lines, including a negative one, leaves the text as it was.
    if (picked >= 0 && picked < static_cast<int>(names.size())) s.text = names[static_cast<std::size_t>(picked)];
    vw::Change_Activity_PS_(s.list, kInactive);
    vw::Change_Activity_PS_(s.text_field, kActive);
    vw::Change_Activity_PS_(s.button, kActive);
}

// The first word of the profile manager's answer file, which is deleted; nullopt without one.
std::optional<std::string> take_manager_answer(const model::Frame& frame) {
    // The answer file has the table's name but sits in temp_dir, not data_dir.
    const std::filesystem::path answer = common::resolve_for_reading(std::filesystem::path(frame.temp_dir) / "RADEDE");
    std::ifstream in(answer);
    if (!in) return std::nullopt;
    std::string word;
    in >> word;
    // Closed before it is removed. Removal errors are ignored, so a file that cannot be deleted is
    // left in place.
    in.close();
    std::error_code ec;
    std::filesystem::remove(answer, ec);
    return word;
}

// The profile manager, started with its own path and "TRANSFER"; true when it left a name.
// Without the program, the user is told where it was looked for, as for the cross-section
// program.
bool ask_profile_manager(const model::Frame& frame, ProfileSheet& s) {
    const std::filesystem::path path = std::filesystem::path(frame.exec_dir) / "RUZARUD";
    const std::string program = path.string();
    std::error_code ec;
    // A relative exec_dir counts as not installed, just like a missing file.
    if (!path.is_absolute() || !std::filesystem::is_regular_file(path, ec)) {
        files::show_file_message({"INSTALLATIONSFEHLER ?", "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀", "Der Profil-Manager RUZARUD",
                                  "ist nicht installiert:", program});
        return false;
    }
    // The window server state is saved before the spawn and restored after it, and all C output
    // streams are flushed before the child starts.
    vw::Save_Server_State_();
    std::fflush(nullptr);
    const char* const arguments[] = {program.c_str(), "TRANSFER", nullptr};
    const int started = platform::kvx::KVXSpawnv_(0, program.c_str(), arguments);
    vw::Restore_Server_State_();
    vw::Reset_Screen_Care_Intervall_();
    // A failed start leaves the text unchanged.
    if (started < 0) return false;
    const std::optional<std::string> word = take_manager_answer(frame);
    if (!word) return false;
    // The word is padded to the name width like every other name. enter_name checks it against the
    // table afterwards.
    s.text = model::padded(*word, kNameLength);
    return true;
}

void define_profile_sheet(model::Editor& editor, ProfileSheet& s) {
    // define_placed_sheet is given the sheet's size and its stored place; remember_place updates
    // that place when the sheet closes.
    const vw::Rect r = define_placed_sheet(state(editor).profile_sheet, 320, 174, "normiertes Stahlbauprofil", "");
    vw::Draw_Funny_Text_to_PS_(r.x1 + 15, r.y1 + 40, "Profilbezeichnung");
    const vw::Rect field{r.x1 + 15, r.y1 + 46, r.x1 + 150, r.y1 + 64};
    // The field returns name_entered when the user finishes typing, and holds at most kNameLength
    // characters.
    s.text_field = vw::Add_Text_to_PS_(field, &s.text, static_cast<int>(kNameLength), name_entered, kActive);
    vw::Name_PS_Item_(s.text_field, "profile");
    // The list has the field's top-left corner and is 120 pixels tall, so it opens over the field.
    // It stays inactive until pick_from_list.
    s.list = vw::Add_Stringlist_to_PS_({field.x1, field.y1, field.x2 + 10, field.y1 + 120}, 17, 10,
                                       static_cast<int>(kRecentCapacity), &s.list_index, 0, kInactive);
    vw::Name_PS_Item_(s.list, "recent");
    refill_list(s, state(editor).recent_profiles);
    s.button = vw::Add_Single_Button_to_PS_({field.x2 + 2, field.y1, field.x2 + 18, field.y2},
                                            {"", "listbut.bmp", 0, ""}, list_button, kActive);
    vw::Draw_Funny_Text_to_PS_(r.x1 + 180, r.y1 + 40, "Biegung um die");
    // Both buttons are bound to s.axis, with the values 1 (y) and 0 (z).
    vw::Add_Alternativ_Button_to_PS_({r.x1 + 180, r.y1 + 46, r.x1 + 250, r.y1 + 62}, {"y-Achse", "", -1, ""}, &s.axis,
                                     1, 0, kActive);
    vw::Add_Alternativ_Button_to_PS_({r.x1 + 180, r.y1 + 66, r.x1 + 250, r.y1 + 82}, {"z-Achse", "", -1, ""}, &s.axis,
                                     0, 0, kActive);
    vw::Draw_Funny_Text_to_PS_(r.x1 + 15, r.y1 + 100, "Im Profil-Manager");
    add_button({r.x1 + 15, r.y1 + 106, r.x1 + 110, r.y1 + 126}, "  suchen  ", manager);
    vw::Add_Single_Button_to_PS_({r.x1 + 10, r.y2 - 28, r.x1 + 60, r.y2 - 8}, {"", "rastbuts.bmp", 0, "abbrechen"},
                                 cancel, kActive);
    vw::Add_Single_Button_to_PS_({r.x2 - 60, r.y2 - 28, r.x2 - 10, r.y2 - 8}, {"", "rastbuts.bmp", 1, "OK"}, confirm,
                                 kActive);
}

void confirm_profile(model::Editor& editor, ProfileSheet& s) {
    SectionFields& c = current_section(editor);
    // A rolled profile is set non-haunched, with the same height at start and end below.
    c.haunched = 0;
    c.bending_axis = s.axis;
    float height = 0, width = 0;
    // The text is looked up again here, so the stored name and dimensions always come from a fresh
    // lookup.
    c.profile_found = look_up_text(editor, s, &height, &width);
    set_name(c.profile_name, s.text);
    // Without a found profile, both dimensions are 0.
    c.profile_height = c.profile_found ? height : 0;
    c.profile_width = c.profile_found ? width : 0;
    // Bending about y uses the profile's height, about z its width. With height 200, width 100 and
    // axis 0, both ends get 100.
    const double section_height = c.bending_axis == 1 ? c.profile_height : c.profile_width;
    c.section_height_start = c.section_height_end = section_height;
}

void show_rotated_axes_hint() {
    show_lines({"Hinweis:", "Das Hauptträgheitsachsensystem stimmt nicht",
                "mit dem y-z-Koordinatensystem des gewählten", "Querschnitts überein. Beachten Sie bitte,",
                "daß Q7-TIKO die Ermittlung der Verformungen", "und Randspannungen auf der Grundlage des",
                "y-z-Koordinatensystems durchführt!", "(gebundenes Koordinatensystem)"});
}

}  // namespace

int lookup_profile(model::Editor& editor, std::array<char, kNameLength + 1>& name, float* height, float* width,
                   int* rotated) {
    // Reads the whole fixed width of the buffer, not just up to a null.
    const std::string typed = normalised(std::string_view(name.data(), kNameLength));
    // A blank name returns 0 with no message and an unchanged buffer.
    if (typed.empty()) return 0;
    // The buffer is normalised before the table is read, so even a failed lookup leaves it
    // upper-cased and trimmed.
    set_name(name, typed);
    if (!table_opens(editor.frame)) {
        show_lines({"Die vemo-Profildatei kann", "nicht eröffnet werden !?!"});
        return 0;
    }
    const std::optional<files::ProfileFileRecord> record =
        files::find_profile_record(profile_table(editor.frame), typed);
    // A record whose family letter is 0 counts as not found.
    if (!record || record->family == 0) return 0;
    set_name(name, record->name);
    *height = record->value(files::profile_height_value);
    *width = record->value(files::profile_width_value);
    *rotated = record->value(files::principal_angle_value) != 0.0f ? 1 : 0;
    // The family letter is returned through unsigned char, so the result is never negative and is
    // nonzero exactly when a profile was found.
    return static_cast<unsigned char>(record->family);
}

const std::vector<std::string>& recent_profiles(model::Editor& editor) { return state(editor).recent_profiles; }

void edit_steel_profile(model::Editor& editor) {
    const SectionFields& c = current_section(editor);
    ProfileSheet s;
    s.text = name_text(c.profile_name);
    s.axis = c.bending_axis;
    fill_recent_list(editor);
    const std::vector<std::string>& names = state(editor).recent_profiles;
    if (c.profile_found) {
        const auto at = std::find(names.begin(), names.end(), s.text);
        s.list_index = at != names.end() ? static_cast<int>(at - names.begin()) : 0;
    }
    define_profile_sheet(editor, s);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    // Besides cancel, code 1 also ends the loop, and then nothing is written back.
    while ((code = vw::Edit_Prop_Sheet_()) != cancel && code != 1) {
        // OK leaves the loop only for a known name; otherwise the refusal is shown and the sheet
        // stays open.
        if (code == confirm && name_known(editor, s)) break;
        if (code == list_button) pick_from_list(s, names);
        // A name from the profile manager goes through enter_name, so it is checked against the
        // table and remembered like a typed one.
        if (code == manager && ask_profile_manager(editor.frame, s)) enter_name(editor, s);
        if (code == name_entered) enter_name(editor, s);
    }
    // Only OK writes to the working copy; cancel leaves it untouched.
    if (code == confirm) confirm_profile(editor, s);
    // The sheet's place is stored before the sheet is undefined.
    remember_place(state(editor).profile_sheet);
    vw::Undefine_Prop_Sheet_();
    // Shown after the sheet has closed. Any found lookup during the sheet can set the flag, even
    // when the sheet was then cancelled.
    if (s.rotated_found) show_rotated_axes_hint();
}

}  // namespace editor::sections
