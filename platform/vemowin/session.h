#pragma once
// The session of the user-interface layer: what one window of a program holds between the calls
// of the layer (its sheets, script, drawing state), with the screen it draws on, the desktop
// values and the transcript. Whoever opens the window makes a session and binds it for its
// lifetime; the layer's free calls act on the session bound, and fail with std::logic_error when
// none is. A new session starts clean: no sheet, no pending key or verb, a black screen.

#include <memory>

#include "common/entry.h"
#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"

namespace platform::vemowin {

class Session {
public:
    static constexpr const char* kBoundName = "the user-interface session";
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    platform::screen::Screen screen;
    platform::kvx::Desktop desktop;
    platform::kvx::Transcript transcript;

    // The layer's own parts, each defined beside its calls.
    struct Sheets;
    struct Script;
    struct Drawing;
    Sheets& sheets() { return *sheets_; }
    Script& script() { return *script_; }
    Drawing& drawing() { return *drawing_; }

private:
    static std::shared_ptr<Sheets> new_sheets();
    static std::shared_ptr<Script> new_script();
    static std::shared_ptr<Drawing> new_drawing();
    std::shared_ptr<Sheets> sheets_ = new_sheets();
    std::shared_ptr<Script> script_ = new_script();
    std::shared_ptr<Drawing> drawing_ = new_drawing();
};

// Binds a session, with its screen, desktop and transcript, for the binding's lifetime; one
// session at a time.
class SessionBinding {
public:
    explicit SessionBinding(Session& session)
        : session_(session), screen_(session.screen), desktop_(session.desktop), transcript_(session.transcript) {}

private:
    common::Binding<Session> session_;
    platform::screen::ScreenBinding screen_;
    platform::kvx::DesktopBinding desktop_;
    platform::kvx::TranscriptBinding transcript_;
};

// The session bound (inside the layer).
inline Session& bound_session() { return common::Binding<Session>::bound(); }

}  // namespace platform::vemowin
