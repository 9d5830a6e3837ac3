// The sheet "EINWIRKUNGEN" of the actions, which works on copies of the actions until OK.

#include <algorithm>
#include <map>
#include <string>

#include "common/entry.h"
#include "editor/loads/design_check_sheets.h"
#include "editor/loads/load_case_sheets.h"
#include "editor/loads/loads_state.h"
#include "editor/loads/sheet_frame.h"
#include "editor/model/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::loads {

namespace {

namespace vw = platform::vemowin;
using model::Action;
using model::LoadCase;

}  // namespace

namespace {

// The codes Edit_Prop_Sheet_ returns for the sheet's items; ac_close, ac_ok and ac_cancel end the
// loop of edit_actions.
enum ActionCode {
    ac_close = 1,
    ac_name = 2,
    ac_drop_down = 3,
    ac_list = 4,
    ac_position = 5,
    ac_delete = 6,
    ac_new = 7,
    ac_type = 8,
    ac_cancel = 9,
    ac_ok = 10,
};

// Holds what the sheet's items edit for the shown action. The name goes into the action at once,
// but type and category only through keep_type_and_category, so that call must run before another
// action is shown or the sheet ends.
struct ActionView {
    Action* current = nullptr;
    std::string name;
    int type = 0;
    int category = 0;  // 0-based index of the category buttons
    double position = 1;
    int list_index = 0;
    int list = 0, name_field = 0, drop_down = 0;
    std::vector<int> category_buttons;

    void show(model::Editor& editor, Action* a) {
        current = a;
        name = a->name.data();
        type = a->type;
        // The stored category 1 to 6 becomes the button index 0 to 5; values outside are clamped,
        // so 9 shows as button 5.
        category = std::clamp(a->category, 1, 6) - 1;
        // position is the 1-based place shown to the user, and list_index is the 0-based entry of
        // the list.
        position = model::action_index(editor, a) + 1;
        list_index = model::action_index(editor, a);
        update_categories();
    }
    void keep_type_and_category() const {
        current->type = type;
        current->category = category + 1;
    }
    void update_categories() const {
        // The category buttons take input only for variable actions.
        for (int item : category_buttons) vw::Change_Activity_PS_(item, type == model::variable ? kActive : kInactive);
    }
};

void set_action_name(Action& a, const std::string& name) {
    // The name is padded to kActionNameLength, so a.name must hold one more character for the
    // terminator.
    const std::string text = model::padded(name, model::kActionNameLength);
    std::copy(text.begin(), text.end(), a.name.begin());
    a.name[model::kActionNameLength] = '\0';
}

void fill_actions(model::Editor& editor, int list) {
    vw::Clear_Stringlist_(list);
    for (const Action& a : editor.load_model.actions) vw::Add_String_to_Stringlist_(list, a.name.data());
}

void define_action_sheet(model::Editor& editor, SheetPlace& place, ActionView& v) {
    const vw::Rect s = define_placed_sheet(place, 418, 285, "EINWIRKUNGEN", "#EINWIRKUNGEN");
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 40, "Bezeichnung");
    v.name_field = vw::Add_Text_to_PS_({s.x1 + 10, s.y1 + 46, s.x1 + 180, s.y1 + 66}, &v.name, model::kActionNameLength,
                                       ac_name, kActive);
    vw::Name_PS_Item_(v.name_field, "action_name");
    v.drop_down = add_button({s.x1 + 182, s.y1 + 46, s.x1 + 200, s.y1 + 66}, "v", ac_drop_down);
    // The list lies on the same rectangle as the name field and starts inactive; the drop-down
    // button swaps between the two.
    v.list = vw::Add_Stringlist_to_PS_({s.x1 + 10, s.y1 + 46, s.x1 + 200, s.y1 + 66}, 20, 16, 999, &v.list_index,
                                       ac_list, kInactive);
    vw::Name_PS_Item_(v.list, "action_list");
    fill_actions(editor, v.list);
    vw::Draw_Funny_Text_to_PS_(s.x1 + 10, s.y1 + 90, "lfd.Nr:");
    vw::Name_PS_Item_(
        vw::Add_Float_to_PS_({s.x1 + 60, s.y1 + 76, s.x1 + 110, s.y1 + 96}, &v.position, "%3.0f", ac_position, kActive),
        "action_position");
    vw::Add_Single_Button_to_PS_({s.x1 + 115, s.y1 + 76, s.x1 + 140, s.y1 + 96},
                                 {"", "delbuts.bmp", 0, common::cp850("löschen")}, ac_delete, kActive);
    add_button({s.x1 + 145, s.y1 + 76, s.x1 + 200, s.y1 + 96}, "neu", ac_new);
    const char* types[] = {"ständige Lasten", "veränderliche Lasten", "Zwangslasten", "Sonderlasten"};
    for (int t = 0; t < 4; ++t)
        vw::Add_Alternativ_Button_to_PS_({s.x1 + 20, s.y1 + 110 + 22 * t, s.x1 + 200, s.y1 + 128 + 22 * t},
                                         {ui(types[t]), "", -1, ""}, &v.type, t, ac_type, kActive);
    vw::Draw_Funny_Text_to_PS_(s.x1 + 215, s.y1 + 40, "Verkehr auf Decken");
    const char* categories[] = {"K=1 Wohnräume; Büroräume;",  "K=2 Versammlungsräume;",
                                "K=3 Ausstellungs- und Ver-", "K=4 Windlasten",
                                "K=5 Schneelasten",           "K=6 sonstige Lasten"};
    for (int k = 0; k < 6; ++k)
        v.category_buttons.push_back(
            vw::Add_Alternativ_Button_to_PS_({s.x1 + 215, s.y1 + 50 + 30 * k, s.x2 - 10, s.y1 + 76 + 30 * k},
                                             {ui(categories[k]), "", -1, ""}, &v.category, k, 0, kActive));
    add_button({s.x1 + 10, s.y2 - 34, s.x1 + 90, s.y2 - 10}, "abbrechen", ac_cancel);
    add_button({s.x2 - 90, s.y2 - 34, s.x2 - 10, s.y2 - 10}, "OK", ac_ok);
}

void delete_current_action(model::Editor& editor, ActionView& v) {
    // The last action is never deleted, so load cases always have one to be rebound to.
    if (model::count_actions(editor) < 2) {
        show_lines({" Die letzte", " Einwirkung", " kann nicht", "     gelöscht werden!"}, 1);
        return;
    }
    Action* first = editor.load_model.actions.head();
    // Load cases of the deleted action go to the first action, or to the second one when the first
    // is deleted.
    Action* heir = v.current == first ? first->next : first;
    model::rebind_load_cases(editor, v.current, heir);
    const int position = model::action_index(editor, v.current);
    editor.load_model.actions.remove(v.current);
    // The action that now holds the deleted one's place is shown, or the last one when the deleted
    // action was last.
    v.show(editor, model::action_by_index(editor, std::min(position, model::count_actions(editor) - 1)));
    fill_actions(editor, v.list);
}

void move_current_action(model::Editor& editor, ActionView& v) {
    const int count = model::count_actions(editor);
    // The typed position is clamped to 1..count and written back to the field, so 0 becomes 1. The
    // list is refilled only when move_action reports a move.
    const int wanted = std::clamp(static_cast<int>(v.position), 1, count);
    v.position = wanted;
    if (model::move_action(editor, model::action_index(editor, v.current), wanted - 1)) fill_actions(editor, v.list);
}

}  // namespace

// The originals move into aside in their order, and the list gets field-by-field copies. Each load
// case remembers its original in saved_action and points to the copy, so the sheet edits only
// copies until restore_actions or drop_action_backup runs.
void backup_actions(model::Editor& editor, model::RecordList<Action>& aside) {
    std::map<const Action*, Action*> copies;
    while (Action* a = editor.load_model.actions.head()) {
        editor.load_model.actions.unlink(a);
        aside.insert_before(nullptr, a);
    }
    for (Action& original : aside) {
        Action* copy = editor.load_model.actions.append();
        copy->name = original.name;
        copy->type = original.type;
        copy->reserved = original.reserved;
        copy->category = original.category;
        copy->number = original.number;
        copies[&original] = copy;
    }
    for (LoadCase& c : editor.load_model.load_cases) {
        c.saved_action = c.action;
        c.action = c.action ? copies[c.action] : nullptr;
    }
}

void restore_actions(model::Editor& editor, model::RecordList<Action>& aside) {
    // Load cases are pointed back at the originals before the copies are cleared.
    for (LoadCase& c : editor.load_model.load_cases) c.action = c.saved_action;
    editor.load_model.actions.clear();
    while (Action* a = aside.head()) {
        aside.unlink(a);
        editor.load_model.actions.insert_before(nullptr, a);
    }
}

void drop_action_backup(model::Editor& editor, model::RecordList<Action>& aside) {
    // After OK the originals are discarded and the copies stay; the load cases already point to
    // them.
    aside.clear();
    for (LoadCase& c : editor.load_model.load_cases) c.saved_action = nullptr;
}

void edit_actions(model::Editor& editor, Action* action) {
    LoadsState& loads = state(editor);
    // An empty list gets a default action first, so the sheet always has one to show.
    if (editor.load_model.actions.empty()) model::ensure_default_action(editor);
    const int start = action ? model::action_index(editor, action) : 0;
    // An action that is not in the list opens the sheet at the first action.
    const bool found = action && editor.load_model.actions.find_first([&](const Action& a) { return &a == action; });
    backup_actions(editor, loads.set_aside_actions);
    ActionView v;
    define_action_sheet(editor, loads.places.action, v);
    v.show(editor, model::action_by_index(editor, found ? start : 0));
    vw::Activate_Prop_Sheet_();
    show_check_warning(editor);
    int code = 0;
    for (;;) {
        code = vw::Edit_Prop_Sheet_();
        // Closing the sheet keeps the changes as OK does; only cancel restores the originals.
        if (code == ac_ok || code == ac_close || code == ac_cancel) break;
        switch (code) {
            case ac_name: set_action_name(*v.current, v.name); break;
            case ac_type: v.update_categories(); break;
            case ac_drop_down:
                vw::Change_Activity_PS_(v.name_field, kInactive);
                vw::Change_Activity_PS_(v.drop_down, kInactive);
                vw::Change_Activity_PS_(v.list, kActive);
                break;
            case ac_list:
                // The shown action's type and category are stored before another action replaces
                // it.
                v.keep_type_and_category();
                v.show(editor, model::action_by_index(editor, v.list_index));
                vw::Change_Activity_PS_(v.list, kInactive);
                vw::Change_Activity_PS_(v.name_field, kActive);
                vw::Change_Activity_PS_(v.drop_down, kActive);
                break;
            case ac_delete: delete_current_action(editor, v); break;
            case ac_position: move_current_action(editor, v); break;
            case ac_new: {
                v.keep_type_and_category();
                Action* a = model::append_action(editor);
                set_action_name(*a, "neue Einwirkung");
                a->type = model::permanent;
                // A new action starts as permanent with category 6, shown as the last category
                // button.
                a->category = 6;
                v.show(editor, a);
                fill_actions(editor, v.list);
                break;
            }
            default: break;
        }
    }
    vw::Undefine_Prop_Sheet_();
    if (code == ac_cancel) {
        restore_actions(editor, loads.set_aside_actions);
    } else {
        v.keep_type_and_category();
        drop_action_backup(editor, loads.set_aside_actions);
    }
    // The actions are renumbered after OK and after cancel alike.
    model::renumber_actions(editor);
}

}  // namespace editor::loads
