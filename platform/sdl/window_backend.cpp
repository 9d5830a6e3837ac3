#include "platform/sdl/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/entry.h"
#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/sdl/script_input.h"
#include "platform/sdl/session.h"
#include "platform/sdl/view.h"
#include "platform/sdl/window.h"
#include "platform/vemowin/entry.h"

namespace platform::sdl {

namespace {

namespace vw = platform::vemowin;
using vw::Verb;

// How long an event is awaited before the idle function runs again.
constexpr int kIdleMilliseconds = 500;
// Frames a scripted control may take to appear and to answer before the run fails.
constexpr int kFramesToAppear = 6;
constexpr int kFramesToAnswer = 4;

// A running script verb: the frames of input still to give and how long it has waited.
struct Running {
    Verb verb;
    Plan plan;
    std::size_t step = 0;
    int waited = 0;
};

// With PLANEFRAME_UI_SHOWN_LISTS naming a file, each change of what the innermost sheet's
// string lists show is appended to it, a line per list: the sheet's title, the list, the
// entry it shows and the entry its value chooses, as
//   TITLE @N shows "ENTRY" chosen "ENTRY"
// (UTF-8), so that a test can hold what a person sees against the values.
class ShownLists {
public:
    void frame_laid_out() {
        const char* file = std::getenv("PLANEFRAME_UI_SHOWN_LISTS");
        const auto& sheets = vw::defined_sheets();
        if (!file || !*file || sheets.empty()) return;
        std::string lines;
        for (const auto& [number, shown] : shown_entries()) {
            const vw::Item& it = sheets.back().items[static_cast<std::size_t>(number - 1)];
            const int index = it.integer ? *it.integer : -1;
            const std::string chosen = index >= 0 && index < static_cast<int>(it.strings.size())
                                           ? it.strings[static_cast<std::size_t>(index)]
                                           : "";
            lines += common::to_utf8(sheets.back().title, common::CodePage::cp850) + " @" + std::to_string(number) +
                     " shows \"" + shown + "\" chosen \"" + common::to_utf8(chosen, common::CodePage::cp850) + "\"\n";
        }
        if (lines == last_) return;
        last_ = lines;
        std::ofstream(file, std::ios::app) << lines;
    }

private:
    std::string last_;
};

class WindowBackend final : public vw::Backend {
public:
    std::optional<Verb> next_action(const vw::WaitState& wait) override;
    void acknowledge_message(const std::vector<std::string>& lines, int symbol) override;
    void show_notice(const std::vector<std::string>& lines) override { overlay_.notice = lines; }
    void displacement(int* dx, int* dy) override { innermost_displacement(dx, dy); }
    void warp_mouse(int x, int y) override;
    void confine_mouse(const vw::Rect& r) override;
    void show_cursor(bool visible) override;
    void double_click_time(double seconds) override;
    void pause(int milliseconds) override;
    void set_scripted(bool scripted) { scripted_ = scripted; }
    // A new window starts without a verb running or a message shown.
    void reset() {
        overlay_ = {};
        running_.reset();
        injected_.reset();
        confinement_.reset();
        shown_title_.clear();
    }

private:
    std::optional<Verb> frame(const vw::WaitState& wait);
    void first_frames(const vw::WaitState& wait);
    std::optional<Verb> window_events(bool wait_for_one, bool* arrived = nullptr);
    std::optional<Verb> scripted(const vw::WaitState& wait);
    std::optional<Verb> interactive(const vw::WaitState& wait);
    void push_event(const Plan& plan);
    void apply_size_limits();
    void show_title();

    bool scripted_ = false;
    Overlay overlay_;
    std::optional<Running> running_;
    std::optional<InjectedInput> injected_;
    std::optional<vw::Rect> confinement_;
    std::string shown_title_;
    ShownLists shown_lists_;
};

}  // namespace

struct Session::Backend {
    WindowBackend backend;
};

std::shared_ptr<Session::Backend> Session::new_backend() { return std::make_shared<Backend>(); }

namespace {

WindowBackend& backend() { return bound_session().backend().backend; }

[[noreturn]] void refuse(const Verb& v, const std::string& why, const char* call) {
    platform::kvx::fail_run("script line " + std::to_string(v.line) + " \"" + common::cp850(v.text) + "\": " + why +
                            " (" + call + " waits)");
}

// With PLANEFRAME_UI_FRAME_DIR naming a folder, a script's "png FILE" also writes the
// window's last frame, the sheets over the screen as the user sees them, into that folder
// under FILE's name (the screen's own picture is the layer's, the same in every back end).
void write_frame_for(const Verb& v) {
    const char* dir = std::getenv("PLANEFRAME_UI_FRAME_DIR");
    if (!dir || !*dir || v.name != "png" || v.args.empty()) return;
    std::vector<platform::screen::Rgb> pixels;
    int width = 0, height = 0;
    const std::string file = (std::filesystem::path(dir) / std::filesystem::path(v.args[0]).filename()).string();
    if (!read_frame(&pixels, &width, &height) || !platform::screen::write_png(file, pixels, width, height))
        platform::kvx::fail_run("the window's frame cannot be written to " + file);
}

// The input of a running script verb's current frame; false when its control is not shown.
bool input_of(const Step& step, InjectedInput* in) {
    in->left = step.left;
    in->characters = step.characters;
    in->key = step.key;
    if (step.box.empty()) return true;
    const Box* b = box_of(step.box);
    if (!b) return false;
    in->mouse = true;
    in->x = b->centre_x();
    in->y = b->centre_y();
    return true;
}

}  // namespace

std::optional<Verb> WindowBackend::frame(const vw::WaitState& wait) {
    apply_size_limits();
    show_title();
    begin_frame(injected_ ? &*injected_ : nullptr);
    std::optional<Verb> action = lay_out(wait, overlay_);
    end_frame();
    shown_lists_.frame_laid_out();
    return action;
}

// What a wait shows is whole before the user's first event: ImGui sizes a window that fits
// its content in the frame after the one it first appears in.
void WindowBackend::first_frames(const vw::WaitState& wait) {
    frame(wait);
    frame(wait);
}

// The window's own events: the close box asks to quit, a new size resizes.
std::optional<Verb> WindowBackend::window_events(bool wait_for_one, bool* arrived) {
    SDL_Event e;
    bool got = wait_for_one ? wait_event(&e, kIdleMilliseconds) : SDL_PollEvent(&e) != 0;
    if (arrived) *arrived = got;
    std::optional<Verb> verb;
    while (got) {
        const bool shown_first = take_event(e);
        const bool close = e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
        if (close && !verb) verb = make_verb("quit", {});
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !verb &&
            (e.window.data1 != platform::screen::width() || e.window.data2 != platform::screen::height()))
            verb = make_verb("resize", {std::to_string(e.window.data1), std::to_string(e.window.data2)});
        if (confinement_ && e.type == SDL_MOUSEMOTION) {
            const int x = std::clamp(e.motion.x, confinement_->x1, confinement_->x2);
            const int y = std::clamp(e.motion.y, confinement_->y1, confinement_->y2);
            if (x != e.motion.x || y != e.motion.y) SDL_WarpMouseInWindow(sdl_window(), x, y);
        }
        // A press or release is laid out before the events after it are taken.
        got = !shown_first && SDL_PollEvent(&e) != 0;
    }
    return verb;
}

void WindowBackend::push_event(const Plan& plan) {
    SDL_Event e{};
    if (plan.event == Plan::Event::quit) {
        e.type = SDL_QUIT;
    } else {
        SDL_SetWindowSize(sdl_window(), plan.width, plan.height);
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(sdl_window());
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = plan.width;
        e.window.data2 = plan.height;
    }
    SDL_PushEvent(&e);
}

// A script's verbs, each given to ImGui as the input that works its control; the action
// that comes of it carries the script line.
std::optional<Verb> WindowBackend::scripted(const vw::WaitState& wait) {
    for (;;) {
        if (!running_) {
            frame(wait);
            std::optional<Verb> v = vw::next_verb();
            if (!v) return std::nullopt;
            write_frame_for(*v);
            std::optional<Plan> plan = plan_for(*v, wait);
            if (!plan) return v;
            if (plan->event != Plan::Event::none) push_event(*plan);
            running_ = Running{*v, *plan};
        }
        std::optional<Verb> action = window_events(false);
        Running& r = *running_;
        if (!action) {
            injected_.reset();
            if (r.step < r.plan.steps.size()) {
                InjectedInput in;
                if (input_of(r.plan.steps[r.step], &in)) {
                    injected_ = in;
                    ++r.step;
                    r.waited = 0;
                } else if (++r.waited > kFramesToAppear) {
                    refuse(r.verb, "the control is not shown", wait.call);
                }
            } else if (r.plan.event == Plan::Event::none && ++r.waited > kFramesToAnswer) {
                refuse(r.verb, "the control did not answer", wait.call);
            }
            action = frame(wait);
        }
        if (!action) continue;
        if (action->name == kAcknowledge) continue;
        action->line = r.verb.line;
        action->text = r.verb.text;
        running_.reset();
        injected_.reset();
        return action;
    }
}

// The user's events, awaited with a timeout: without one the idle function runs and its
// drawing is shown; nothing is drawn while nothing happens.
std::optional<Verb> WindowBackend::interactive(const vw::WaitState& wait) {
    first_frames(wait);
    for (;;) {
        bool arrived = false;
        std::optional<Verb> action = window_events(true, &arrived);
        if (!action && !arrived) {
            const auto& idle = vw::idle_function();
            if (!idle || wait.wait != vw::Wait::sheet) continue;
            idle();
        }
        if (!action) action = frame(wait);
        // ImGui shows hover and pressed states one frame late.
        if (!action && arrived) action = frame(wait);
        if (action && action->name != kAcknowledge) return action;
    }
}

std::optional<Verb> WindowBackend::next_action(const vw::WaitState& wait) {
    start_wait();
    return scripted_ ? scripted(wait) : interactive(wait);
}

void WindowBackend::acknowledge_message(const std::vector<std::string>& lines, int) {
    // A script acknowledges every message at once, as the headless user does.
    overlay_.message = &lines;
    const vw::WaitState wait{vw::Wait::sheet, "Draw_Message_"};
    start_wait();
    if (scripted_) {
        frame(wait);
    } else {
        first_frames(wait);
        for (;;) {
            bool arrived = false;
            if (window_events(true, &arrived) || !arrived) continue;
            std::optional<Verb> action = frame(wait);
            if (!action) action = frame(wait);
            if (action && action->name == kAcknowledge) break;
        }
    }
    overlay_.message = nullptr;
}

void WindowBackend::warp_mouse(int x, int y) {
    if (!scripted_) SDL_WarpMouseInWindow(sdl_window(), x, y);
}

void WindowBackend::confine_mouse(const vw::Rect& r) {
    const bool whole_screen =
        r.x1 <= 0 && r.y1 <= 0 && r.x2 >= platform::screen::width() - 1 && r.y2 >= platform::screen::height() - 1;
    confinement_ = whole_screen ? std::nullopt : std::optional<vw::Rect>(r);
    if (!scripted_) SDL_SetWindowGrab(sdl_window(), confinement_ ? SDL_TRUE : SDL_FALSE);
}

void WindowBackend::show_cursor(bool visible) {
    if (!scripted_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void WindowBackend::double_click_time(double seconds) { set_double_click_time(seconds); }

void WindowBackend::pause(int milliseconds) {
    // A script's time is virtual: nothing waits.
    if (!scripted_ && milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

void WindowBackend::show_title() {
    const std::string& title = platform::kvx::frame_title();
    if (title == shown_title_) return;
    shown_title_ = title;
    SDL_SetWindowTitle(sdl_window(), common::to_utf8(title, common::CodePage::cp850).c_str());
}

void WindowBackend::apply_size_limits() {
    const platform::kvx::WindowLimits l = platform::kvx::window_limits();
    if (l.min_width <= 0 || l.min_height <= 0) return;
    SDL_SetWindowMinimumSize(sdl_window(), l.min_width, l.min_height);
    SDL_SetWindowMaximumSize(sdl_window(), l.max_width, l.max_height);
}

namespace {

bool open(int width, int height, std::string* reason) {
    if (!open_window(width, height, reason)) return false;
    backend().reset();
    vw::install_backend(&backend());
    return true;
}

void close() {
    vw::install_backend(nullptr);
    close_window();
}

}  // namespace

void install() {
    const char* script = std::getenv("PLANEFRAME_UI_SCRIPT");
    backend().set_scripted(script && *script);
    platform::kvx::set_graphics_window({open, close});
}

}  // namespace platform::sdl
