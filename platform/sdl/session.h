#pragma once
// The window back end's session: the SDL window with its renderer and the mouse of its events,
// the back end the layer waits through, the places of the controls laid out and the edit texts,
// and the double-click time the program set (kept over a window opened again). The editor makes
// one with its window and binds it for its lifetime; the back end's calls act on the session
// bound, and fail with std::logic_error when none is.

#include <memory>

#include "common/entry.h"

namespace platform::sdl {

class Session {
public:
    static constexpr const char* kBoundName = "the window session";
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The parts, each defined beside its calls.
    struct Window;
    struct Backend;
    struct View;
    Window& window() { return *window_; }
    Backend& backend() { return *backend_; }
    View& view() { return *view_; }

private:
    static std::shared_ptr<Window> new_window();
    static std::shared_ptr<Backend> new_backend();
    static std::shared_ptr<View> new_view();
    std::shared_ptr<Window> window_ = new_window();
    std::shared_ptr<Backend> backend_ = new_backend();
    std::shared_ptr<View> view_ = new_view();
};

// Binds a session for the binding's lifetime; one at a time.
using SessionBinding = common::Binding<Session>;

// The session bound (inside the back end).
inline Session& bound_session() { return common::Binding<Session>::bound(); }

}  // namespace platform::sdl
