#pragma once
// A real X window session for the editor: a virtual X server of its own, the editor on it
// through SDL's X11 driver, xdotool's mouse and keys, and screen dumps held against goldens
// (pictures within the tolerance of tests/platform/sdl/frame_picture.h). As a person looks
// before going on, each action waits until the editor shows it took it (a transcript line, a
// change of the screen), then until all is quiet, so every step's transcript and picture are
// the same on a loaded machine too.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "tests/platform/sdl/frame_picture.h"
#include "tests/platform/sdl/portal_component.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace sdltest::xwin {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1024, kScreenHeight = 768;  // the desktop stand-in's screen
// The server's and the editor's start: a machine busy with builds and other tests can take many
// seconds before the first window shows, and a start that comes in time costs nothing of it.
constexpr auto kStartTimeout = std::chrono::seconds(90);  // a loaded machine starts slowly
constexpr auto kStepTimeout = std::chrono::seconds(4);
constexpr auto kQuiet = std::chrono::milliseconds(250);  // no change this long: the step is done
constexpr auto kPoll = std::chrono::milliseconds(50);

inline bool on_path(const char* program) {
    return std::system(("command -v " + std::string(program) + " > /dev/null 2>&1").c_str()) == 0;
}

// A child process ended by its process id when it is still running at the end.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }

    // Runs `argv` with the environment `env` in `dir`; `fd3`, when not -1, becomes its fd 3.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& dir,
               int fd3 = -1) {
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) exec_child(argv, env, dir, fd3);
        return true;
    }
    // The exit code once the process ended within `timeout`; -1 otherwise.
    int wait_for_exit(std::chrono::milliseconds timeout) {
        const auto end = Clock::now() + timeout;
        while (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (Clock::now() > end) return -1;
            std::this_thread::sleep_for(kPoll);
        }
        return -1;
    }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    [[noreturn]] static void exec_child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                        const fs::path& dir, int fd3) {
        if (fd3 >= 0 && fd3 != 3) dup2(fd3, 3);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO), dup2(null, STDERR_FILENO);
        if (chdir(dir.c_str()) != 0) _exit(127);
        std::vector<char*> args, vars;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        for (const auto& v : env) vars.push_back(const_cast<char*>(v.c_str()));
        args.push_back(nullptr);
        vars.push_back(nullptr);
        execvpe(args[0], args.data(), vars.data());
        _exit(127);
    }
    pid_t pid_ = -1;
};

// An X server of its own: Xvfb picks a free display number and tells it through fd 3.
class VirtualDisplay {
public:
    bool start(std::string* reason) {
        int fds[2];
        if (pipe(fds) != 0) return *reason = "no pipe", false;
        const std::string size = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
        const bool started = server_.start({"Xvfb", "-displayfd", "3", "-screen", "0", size, "-nolisten", "tcp"},
                                           {"PATH=/usr/bin:/bin"}, "/", fds[1]);
        close(fds[1]);
        if (started) display_ = read_display_number(fds[0]);
        close(fds[0]);
        if (display_.empty()) *reason = "Xvfb did not report its display";
        return !display_.empty();
    }
    const std::string& name() const { return display_; }

private:
    static std::string read_display_number(int fd) {
        std::string number;
        const auto end = Clock::now() + kStartTimeout;
        while (Clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char c = 0;
            if (read(fd, &c, 1) != 1) break;
            if (c == '\n') return number.empty() ? "" : ":" + number;
            number += c;
        }
        return "";
    }
    Child server_;
    std::string display_;
};

inline std::uint32_t big_endian(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The header words of an X window dump that the reading relies on.
enum XwdWord : std::size_t {
    kHeaderSize = 0,
    kPixmapFormat = 2,
    kWidthWord = 4,
    kHeightWord = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kRedMask = 14,
    kGreenMask = 15,
    kBlueMask = 16,
    kColourCount = 19,
    kHeaderWords = 25
};
constexpr std::uint32_t kZPixmap = 2, kColourEntryBytes = 12;

// The RGB picture of a dump of a 24-bit true-colour screen; false for anything else or a
// short dump. Xvfb gives 32 bits a pixel, or 24 packed into lines of the 32-bit length after
// a window was resized.
inline bool read_xwd(const std::string& b, sdltest::Image* image, std::string* reason) {
    if (b.size() < kHeaderWords * 4) return *reason = "short screen dump", false;
    auto word = [&](XwdWord w) { return big_endian(b, w * 4); };
    if (word(kPixmapFormat) != kZPixmap || (word(kBitsPerPixel) != 24 && word(kBitsPerPixel) != 32) ||
        word(kRedMask) != 0xff0000 || word(kGreenMask) != 0xff00 || word(kBlueMask) != 0xff)
        return *reason = "screen dump not in true colour", false;
    const std::uint64_t width = word(kWidthWord), height = word(kHeightWord), line = word(kBytesPerLine);
    const std::uint64_t start =
        std::uint64_t{word(kHeaderSize)} + std::uint64_t{word(kColourCount)} * kColourEntryBytes;
    const std::uint64_t pixel = word(kBitsPerPixel) / 8;
    if (width == 0 || width > 8192 || height > 8192 || line < width * pixel || start + line * height > b.size())
        return *reason = "truncated screen dump", false;
    const bool msb_first = word(kByteOrder) != 0;
    image->width = static_cast<int>(width), image->height = static_cast<int>(height);
    image->rgb.clear();
    for (std::uint64_t y = 0; y < height; ++y)
        for (std::uint64_t x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const unsigned char*>(b.data() + start + y * line + x * pixel);
            // Blue, green, red from the low byte up (least significant byte first).
            const std::uint64_t low = msb_first ? pixel - 1 : 0;
            const int dir = msb_first ? -1 : 1;
            image->rgb.insert(image->rgb.end(), {p[low + 2 * dir], p[low + dir], p[low]});
        }
    return true;
}

// What shows that the editor has taken a person's action before the next one comes.
enum class Shows {
    line,     // a transcript line
    picture,  // a change of the screen (a menu opening under the mouse, typed text)
    nothing,  // the editor does nothing with it
};

// One action: xdotool's command chain and what shows it was taken ("type" takes the rest of
// the chain as its text).
struct Action {
    std::string input;
    Shows shows;
    const char* line = "";  // Shows::line: the text of the line
};

// One thing a person does, made of actions; its transcript and screen are its goldens. The
// mouse ends where no tooltip shows.
struct Step {
    const char* name;
    std::vector<Action> actions;
};

inline Action line(std::string input, const char* text) { return {std::move(input), Shows::line, text}; }
inline Action picture(std::string input) { return {std::move(input), Shows::picture}; }
inline Action nothing(std::string input) { return {std::move(input), Shows::nothing}; }

// The last lines of the listings that end the editor's waits.
inline constexpr const char* kMainSheetListed = "$selector_index";
inline constexpr const char* kEditResumed = "edit \"\"";
inline constexpr const char* kConfirmListed = "button #2 \"bestätigen\"";

// The editor on component `id` in the folder of a PortalComponent, with the portal frame's saved
// model or, for `with_portal` false, as a new component.
class EditorInXWindowSession : public ::testing::Test {
protected:
    EditorInXWindowSession(std::string id, bool with_portal) : id_(std::move(id)), portal_(with_portal) {}

    void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
        // Instrumented, the editor answers too slowly for a person's double click and the
        // steps' settling; the plain build runs this test.
        GTEST_SKIP() << "real-time input is not driven against the instrumented editor";
#endif
        for (const char* program : {"Xvfb", "xdotool", "xwd"})
            if (!on_path(program)) GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs it)";
        std::string reason;
        ASSERT_TRUE(display_.start(&reason)) << reason;
        start_editor();
    }

    // The editor on the component, its window found. PLANEFRAME_TEST_EDITOR names another
    // editor program to hold against the same steps (an older build).
    void start_editor() {
        const char* other = std::getenv("PLANEFRAME_TEST_EDITOR");
        const std::string program = other && *other ? other : PLANEFRAME_EDITOR_EXE;
        ASSERT_TRUE(editor_.start({program, id_}, editor_environment(), portal_.folder()));
        window_ = wait_for_window();
        ASSERT_FALSE(window_.empty()) << "the editor's window did not appear";
    }

    std::vector<std::string> editor_environment() const {
        std::vector<std::string> env = portal_.environment();
        env.insert(env.end(), {"DISPLAY=" + display_.name(), "PLANEFRAME_UI=sdl", "SDL_VIDEODRIVER=x11",
                               // Half a second: a loaded machine still takes the two clicks as one.
                               "MOUSE.DCDT=5", "PLANEFRAME_UI_TRANSCRIPT=" + transcript_file().string(),
                               // What the lists show, for the tests that look at it.
                               "PLANEFRAME_UI_SHOWN_LISTS=" + (portal_ / "shown.txt").string()});
        return env;
    }
    fs::path transcript_file() const { return portal_ / "transcript.txt"; }
    std::string transcript() const {
        return fs::exists(transcript_file()) ? testsupport::read_text(transcript_file()) : "";
    }

    // Runs an X client on our display; its standard output.
    std::string x_client(const std::string& command) const {
        const fs::path out = portal_ / "client.out";
        testsupport::run_command("DISPLAY=" + display_.name() + " " + command + " > '" + out.string() + "' 2>/dev/null",
                                 portal_.folder());
        return testsupport::read_text(out);
    }
    std::string wait_for_window() const {
        const auto end = Clock::now() + kStartTimeout;
        while (Clock::now() < end) {
            std::istringstream ids(x_client("xdotool search --onlyvisible --class ."));
            std::string id;
            if (ids >> id) return id;
            std::this_thread::sleep_for(kPoll);
        }
        return "";
    }
    std::string screen_dump() const { return x_client("xwd -root -silent"); }

    // Polls `done` until it holds or the step's time is up; whether it held.
    template <typename Done>
    static bool poll_until(Done done) {
        const auto end = Clock::now() + kStepTimeout;
        for (;;) {
            if (done()) return true;
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(kPoll);
        }
    }

    // Waits until neither the transcript nor the screen changed for a while.
    void settle() {
        auto quiet_since = Clock::now();
        std::string lines = transcript();
        poll_until([&] {
            std::string t = transcript(), s = screen_dump();
            if (t != lines || s != screen_) quiet_since = Clock::now();
            lines = std::move(t), screen_ = std::move(s);
            return Clock::now() - quiet_since >= kQuiet;
        });
    }

    // Gives one action and waits until the editor has taken it: its line is in the transcript
    // after the first `from` bytes, or the screen changed; then until all is quiet. The next
    // action therefore finds the editor waiting for it.
    void run(const Action& action, std::size_t from) {
        std::string input = action.input;
        for (std::size_t at; (at = input.find("%WINDOW")) != std::string::npos;) input.replace(at, 7, window_);
        const std::string before = screen_;
        x_client("xdotool " + input);
        switch (action.shows) {
            case Shows::line:
                EXPECT_TRUE(poll_until([&] { return transcript().find(action.line, from) != std::string::npos; }))
                    << "no line \"" << action.line << "\" after " << action.input;
                break;
            case Shows::picture:
                EXPECT_TRUE(poll_until([&] { return screen_dump() != before; })) << "no change after " << action.input;
                break;
            case Shows::nothing: break;
        }
        settle();
    }

    // Runs the steps, holding each one's transcript and screen against the goldens of `dir`,
    // numbered on from `first`; with `ends_editor` the last step ends the editor. The number of
    // the next step.
    int run_steps(const std::vector<Step>& all, const std::string& dir, int first = 1, bool ends_editor = true) {
        screen_ = screen_dump();
        int number = first - 1;
        for (const Step& step : all) {
            SCOPED_TRACE(step.name);
            ++number;
            const std::string base =
                "sdl/" + dir + "/" + std::string(number < 10 ? "0" : "") + std::to_string(number) + "_" + step.name;
            for (const Action& action : step.actions) run(action, seen_);
            const std::string lines = transcript();
            testsupport::expect_golden(base + ".txt", compared_lines(lines.substr(std::min(seen_, lines.size()))));
            seen_ = lines.size();
            if (ends_editor && &step == &all.back()) break;  // the window is gone
            testsupport::expect_golden(base + ".png", screen_png(), sdltest::expect_within_tolerance);
        }
        if (ends_editor) {
            EXPECT_EQ(editor_.wait_for_exit(std::chrono::duration_cast<std::chrono::milliseconds>(kStepTimeout)), 0);
            seen_ = transcript().size();
        }
        return number + 1;
    }

    // The last screen dump as a PNG file's bytes (empty when it cannot be read).
    std::string screen_png() const {
        sdltest::Image image;
        std::string reason;
        EXPECT_TRUE(read_xwd(screen_, &image, &reason)) << reason;
        return reason.empty() ? sdltest::encode_png(image) : std::string();
    }
    // Waits for the screen to settle and takes it as the last screen dump.
    void take_quiet_screen() { settle(); }

    std::string id_;
    // The transcript lines a step's golden holds: all, or without the pointer states the editor
    // sampled while it waited for a click (how many it sees of a move depends on the machine).
    std::string compared_lines(const std::string& lines) const {
        if (!without_pointer_states_) return lines;
        std::istringstream in(lines);
        std::string kept, line;
        while (std::getline(in, line))
            if (!line.starts_with("> pointer ")) kept += line + "\n";
        return kept;
    }

    bool without_pointer_states_ = false;
    std::size_t seen_ = 0;  // the transcript's bytes that earlier steps' goldens hold
    sdltest::PortalComponent portal_;
    VirtualDisplay display_;
    Child editor_;
    std::string window_;
    std::string screen_;  // the last screen dump
};

}  // namespace sdltest::xwin
