/*
 * Turns a script's verb into frames of mouse and keyboard input that work the named control of the
 * innermost sheet, or into a window event for quit and resize. plan_for chooses the builder by the
 * layer's current wait: sheet verbs, list choices, yes/no answers or menu paths. Each builder
 * names its targets by box keys such as "item 3", "entry 3 1", "tab 2 0" or "menu File/Open",
 * which must match the keys the view keeps for the controls it laid out. Each finished plan ends
 * with an empty step. Any check that fails gives nullopt, so the verb goes to the layer as it
 * stands.
 */
#include "platform/sdl/script_input.h"

#include <imgui.h>

#include <cstdlib>

#include "common/entry.h"
#include "platform/sdl/view.h"

namespace platform::sdl {

namespace {

namespace vw = platform::vemowin;
using vw::ItemKind;
using vw::Verb;

// number_key("item", 3) gives "item 3", the key under which the view keeps the third item's box.
std::string number_key(const char* what, int item) { return std::string(what) + " " + std::to_string(item); }

Step over(const std::string& box, bool left = false) {
    Step s;
    s.box = box;
    s.left = left;
    return s;
}

Step typing(const std::string& characters, int key = -1) {
    Step s;
    s.characters = characters;
    s.key = key;
    return s;
}

// A click: the mouse comes over the control, goes down, comes up.
void click(Plan& p, const std::string& box) {
    p.steps.push_back(over(box));
    p.steps.push_back(over(box, true));
    p.steps.push_back(over(box));
}

// The last frame of a plan leaves the keys and buttons up.
Plan finished(Plan p) {
    p.steps.push_back({});
    return p;
}

// Only a word that is wholly a base-10 number counts: "12" sets 12, while "" or "12a" return false
// and leave *n as it was.
bool whole(const std::string& word, int* n) {
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (end == word.c_str() || *end) return false;
    *n = static_cast<int>(value);
    return true;
}

// The innermost sheet is the last one defined; it is nullptr when no sheet is defined.
const vw::Sheet* innermost() {
    const auto& sheets = vw::defined_sheets();
    return sheets.empty() ? nullptr : &sheets.back();
}

// The active control a verb's first word names, and its number; nullptr where the layer
// will refuse the verb.
const vw::Item* target(const Verb& v, int* number) {
    // item_number_of gives 0 for a name that matches no item, so 0 stops here; numbers start at 1,
    // hence the index number - 1.
    const vw::Sheet* s = innermost();
    if (!s || v.args.empty()) return nullptr;
    *number = vw::item_number_of(*s, v.args[0]);
    if (!*number) return nullptr;
    const vw::Item& it = s->items[static_cast<std::size_t>(*number - 1)];
    return it.activity > 0 ? &it : nullptr;
}

// A register tab named by its label or code, as the layer finds it for "press".
std::optional<std::string> tab_box(const std::string& name) {
    const vw::Sheet* s = innermost();
    if (!s) return std::nullopt;
    // Items are counted from 1 and tabs from 0, so the second tab of item 4 gives "tab 4 1". Items
    // not shown are skipped, and the first match wins.
    for (std::size_t i = 0; i < s->items.size(); ++i) {
        const vw::Item& it = s->items[i];
        if (!vw::item_shown(*s, static_cast<int>(i) + 1)) continue;
        for (std::size_t t = 0; it.kind == ItemKind::reg && t < it.tabs.size(); ++t)
            if (it.tabs[t].first == name || "#" + std::to_string(it.tabs[t].second) == name)
                return "tab " + std::to_string(i + 1) + " " + std::to_string(t);
    }
    return std::nullopt;
}

std::optional<Plan> press(const Verb& v) {
    if (v.args.empty()) return std::nullopt;
    Plan p;
    // A tab name is tried before an item name, so a word that names both presses the tab.
    if (auto tab = tab_box(v.args[0])) {
        click(p, *tab);
        return finished(p);
    }
    int n = 0;
    const vw::Item* it = target(v, &n);
    if (!it || (it->kind != ItemKind::button && it->kind != ItemKind::alternative)) return std::nullopt;
    click(p, number_key("item", n));
    return finished(p);
}

std::optional<Plan> set(const Verb& v) {
    int n = 0;
    const vw::Item* it = target(v, &n);
    // Float fields and slides take numbers, text fields take any text, and other kinds are
    // refused.
    const bool numeric = it && (it->kind == ItemKind::float_field || it->kind == ItemKind::slide);
    if (!it || v.args.size() < 2 || (!numeric && it->kind != ItemKind::text_field)) return std::nullopt;
    // A text that is no number goes to the layer as it stands, which refuses it as it refuses
    // a person's typing.
    if (numeric && !vw::number_of_text(v.args[1])) return std::nullopt;
    Plan p;
    // The click selects the whole text, which Backspace clears; what is typed follows; Enter
    // ends the field.
    click(p, number_key("item", n));
    p.steps.push_back(typing("", ImGuiKey_Backspace));
    p.steps.push_back(typing(common::to_utf8(v.args[1], common::CodePage::cp850)));
    p.steps.push_back(typing("", ImGuiKey_Enter));
    return finished(p);
}

std::optional<Plan> toggle(const Verb& v) {
    int n = 0;
    const vw::Item* it = target(v, &n);
    if (!it || it->kind != ItemKind::logical) return std::nullopt;
    Plan p;
    click(p, number_key("item", n));
    return finished(p);
}

std::optional<Plan> choose(const Verb& v) {
    int n = 0, e = 0;
    const vw::Item* it = target(v, &n);
    // The entry must be a whole number, at least 0 and below the item's count of entries; each
    // kind counts them its own way.
    if (!it || v.args.size() < 2 || !whole(v.args[1], &e) || e < 0) return std::nullopt;
    const std::string entry = "entry " + std::to_string(n) + " " + std::to_string(e);
    Plan p;
    switch (it->kind) {
        case ItemKind::string_list:
            if (e >= static_cast<int>(it->strings.size())) return std::nullopt;
            // A list that drops down is first opened by a click on the item, so that its entries
            // are laid out to be clicked.
            if (drops_down(*it)) click(p, number_key("item", n));
            click(p, entry);
            break;
        case ItemKind::symbol_list:
            // For a symbol list, the item's value serves as its count of entries.
            if (e >= it->value) return std::nullopt;
            click(p, entry);
            break;
        case ItemKind::reg:
            if (e >= static_cast<int>(it->tabs.size())) return std::nullopt;
            click(p, "tab " + std::to_string(n) + " " + std::to_string(e));
            break;
        default: return std::nullopt;
    }
    return finished(p);
}

// The Escape key.
std::optional<Plan> escape() {
    Plan p;
    p.steps.push_back(typing("", ImGuiKey_Escape));
    return finished(p);
}

std::optional<Plan> list_choice(const Verb& v, const vw::WaitState& wait) {
    Plan p;
    if (v.name == "escape") return escape();
    if (v.name == "close") {
        p.steps.push_back(typing("", ImGuiKey_Escape));
        return finished(p);
    }
    int e = 0;
    const vw::Sheet* s = innermost();
    // wait.item names the item whose list is open; the entry must lie within that item's strings.
    if (v.name != "choose" || v.args.size() < 2 || !whole(v.args[1], &e) || !s || wait.item < 1 ||
        wait.item > static_cast<int>(s->items.size()) || e < 0 ||
        e >= static_cast<int>(s->items[static_cast<std::size_t>(wait.item - 1)].strings.size()))
        return std::nullopt;
    click(p, "entry " + std::to_string(wait.item) + " " + std::to_string(e));
    return finished(p);
}

std::optional<Plan> menu(const Verb& v) {
    if (v.name != "menu" || v.args.empty()) return std::nullopt;
    Plan p;
    // "-" closes the menu without a choice, by the Escape key.
    if (v.args[0] == "-") {
        p.steps.push_back(typing("", ImGuiKey_Escape));
        return finished(p);
    }
    // The arguments are joined with spaces again. "File/Export/PNG" rests two frames each on "menu
    // File" and "menu File/Export", then clicks "menu File/Export/PNG".
    std::string path = v.args[0];
    for (std::size_t i = 1; i < v.args.size(); ++i) path += " " + v.args[i];
    // Each submenu opens while the mouse rests on its entry; the last entry is clicked.
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        p.steps.push_back(over("menu " + path.substr(0, slash)));
        p.steps.push_back(over("menu " + path.substr(0, slash)));
    }
    click(p, "menu " + path);
    return finished(p);
}

std::optional<Plan> answer(const Verb& v) {
    if (v.name != "answer" || v.args.empty() || (v.args[0] != "yes" && v.args[0] != "no")) return std::nullopt;
    Plan p;
    click(p, "answer " + v.args[0]);
    return finished(p);
}

// A window event carries no steps, so no empty last frame is added.
std::optional<Plan> window_event(const Verb& v) {
    Plan p;
    if (v.name == "quit") {
        p.event = Plan::Event::quit;
        return p;
    }
    // Both sizes must be whole numbers: "resize 800 600" gives width 800 and height 600.
    if (v.args.size() < 2 || !whole(v.args[0], &p.width) || !whole(v.args[1], &p.height)) return std::nullopt;
    p.event = Plan::Event::resize;
    return p;
}

std::optional<Plan> sheet_verb(const Verb& v) {
    if (v.name == "press") return press(v);
    if (v.name == "set") return set(v);
    if (v.name == "toggle") return toggle(v);
    if (v.name == "choose") return choose(v);
    // Escape on a sheet without a cancel does nothing, which a scripted key could not show.
    if (v.name == "escape" && innermost() && vw::cancel_item(*innermost())) return escape();
    if (v.name == "close") {
        const vw::Sheet* s = innermost();
        // Only a sheet with a title has a close box, which the view keeps under "close".
        if (!s || s->title.empty()) return std::nullopt;
        Plan p;
        click(p, "close");
        return finished(p);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Plan> plan_for(const Verb& verb, const vw::WaitState& wait) {
    // Quit and resize are checked before the wait, so they work under every wait.
    if (verb.name == "quit" || verb.name == "resize") return window_event(verb);
    switch (wait.wait) {
        case vw::Wait::sheet: return sheet_verb(verb);
        case vw::Wait::list_choice: return list_choice(verb, wait);
        case vw::Wait::question: return answer(verb);
        case vw::Wait::menu: return menu(verb);
        // Mouse verbs have no control to work, so they go to the layer as they stand.
        case vw::Wait::mouse: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace platform::sdl
