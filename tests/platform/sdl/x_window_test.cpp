// The editor in a real X window, driven as a person would drive it: a virtual X server of its
// own, the editor on it through SDL's X11 driver, and xdotool's mouse and keys. After each step
// the new transcript lines and a screenshot of the display are held against golden files
// (pictures within the tolerance of tests/platform/sdl/frame_picture.h). This is the check that
// real mouse and keyboard events reach the editor's loops through SDL.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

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
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1024, kScreenHeight = 768;  // the desktop stand-in's screen
constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr auto kStepTimeout = std::chrono::seconds(4);
constexpr auto kQuiet = std::chrono::milliseconds(250);  // no change this long: the step is done
constexpr auto kPoll = std::chrono::milliseconds(50);

bool on_path(const char* program) {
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

std::uint32_t big_endian(const std::string& b, std::size_t at) {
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
bool read_xwd(const std::string& b, sdltest::Image* image, std::string* reason) {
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

// One thing a person does, as xdotool's commands, and where its goldens lie.
struct Step {
    const char* name;
    const char* actions;  // xdotool's command chain; the mouse ends where no tooltip shows
};

// Coordinates of the portal frame of tests/fixtures/sdl/portal as the main window shows it.
const std::vector<Step>& steps() {
    static const std::vector<Step> all = {
        {"focus", "windowfocus %WINDOW"},
        {"click_node", "mousemove 798 161 click 1"},
        {"double_click_beam", "mousemove 450 160 click --repeat 2 --delay 60 1"},
        {"right_button_menu", "mousemove 500 400 click 3 mousemove 960 740"},
        {"menu_closed_by_outside_click", "mousemove 960 740 click 1"},
        {"global_sheet", "mousemove 922 61 click 1 mousemove 960 740"},
        {"mode_with_tolerances", "mousemove 366 224 click 1 mousemove 960 740"},
        {"type_into_field", "mousemove 598 214 click --repeat 2 1 key ctrl+a type 0.25"},
        {"leave_field", "key Tab"},
        {"confirm_sheet", "mousemove 693 576 click 1 mousemove 960 740"},
        {"rubber_band", "mousemove 300 250 mousedown 1 mousemove 400 350 mousemove 500 450 mouseup 1"},
        {"wheel_zoom", "mousemove 450 400 click 4"},
        {"right_button_ends_pick", "click 3 mousemove 960 740"},
        {"menu_closed_again", "mousemove 960 740 click 1"},
        {"resize", "windowsize %WINDOW 900 700"},
        {"close_asks", "mousemove 827 133 click 1 mousemove 800 690"},
        {"without_saving_asks", "mousemove 449 395 click 1 mousemove 800 690"},
        {"answer_yes", "mousemove 352 387 click 1"},
    };
    return all;
}

class EditorInXWindow : public ::testing::Test {
protected:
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
        component_ = dir_ / "component";
        for (const fs::path& p : {component_, dir_ / "exec", dir_ / "temp", dir_ / "curob"}) fs::create_directories(p);
        fs::copy_file(fs::path(PLANEFRAME_SOURCE_DIR) / "editor" / "data" / "nachweis.def",
                      dir_ / "curob" / "nachweis.def");
        fs::copy_file(testsupport::golden_file("sdl/portal/rahmXXTK.EIN"), component_ / "rahmXXTK.EIN");
        ASSERT_TRUE(editor_.start({PLANEFRAME_EDITOR_EXE, "rahm"}, editor_environment(), component_));
        window_ = wait_for_window();
        ASSERT_FALSE(window_.empty()) << "the editor's window did not appear";
    }

    std::vector<std::string> editor_environment() const {
        return {"DISPLAY=" + display_.name(),
                "DATA=" + (testsupport::fixtures_dir() / "radede" / "DATA").string(),
                "EXEC=" + (dir_ / "exec").string(),
                "TEMP=" + (dir_ / "temp").string(),
                "PLANEFRAME_CUROB_DATAPATH=../curob",  // relative: the transcript names it
                "PLANEFRAME_UI=sdl",
                "SDL_VIDEODRIVER=x11",
                "PLANEFRAME_UI_TRANSCRIPT=" + transcript_file().string()};
    }
    fs::path transcript_file() const { return dir_ / "transcript.txt"; }
    std::string transcript() const {
        return fs::exists(transcript_file()) ? testsupport::read_text(transcript_file()) : "";
    }

    // Runs an X client on our display; its standard output.
    std::string x_client(const std::string& command) const {
        const fs::path out = dir_ / "client.out";
        testsupport::run_command("DISPLAY=" + display_.name() + " " + command + " > '" + out.string() + "' 2>/dev/null",
                                 dir_.path());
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

    // Waits until the transcript holds `expected` after its first `seen` bytes (when known),
    // then until neither the transcript nor the screen changed for a while.
    void settle(std::size_t seen, const std::string& expected) const {
        const auto until = Clock::now() + kStepTimeout;
        while (!expected.empty() && Clock::now() < until) {
            const std::string t = transcript();
            if (t.size() >= seen && t.compare(seen, std::string::npos, expected) == 0) break;
            std::this_thread::sleep_for(kPoll);
        }
        const auto end = Clock::now() + kStepTimeout;
        std::string lines = transcript(), screen = screen_dump();
        auto quiet_since = Clock::now();
        while (Clock::now() < end && Clock::now() - quiet_since < kQuiet) {
            std::this_thread::sleep_for(kPoll);
            std::string t = transcript(), s = screen_dump();
            if (t != lines || s != screen) quiet_since = Clock::now();
            lines = std::move(t), screen = std::move(s);
        }
    }

    void run(const Step& step, std::size_t seen, const std::string& expected) {
        std::string actions = step.actions;
        for (std::size_t at; (at = actions.find("%WINDOW")) != std::string::npos;) actions.replace(at, 7, window_);
        x_client("xdotool " + actions);
        settle(seen, expected);
    }

    testsupport::ScratchDir dir_;
    fs::path component_;
    VirtualDisplay display_;
    Child editor_;
    std::string window_;
};

// Disabled until the hand-over between a step that leaves the editor in a pick loop and the
// next step's input no longer races: the loop may report the pointer before or after the next
// move (seen about one run in three on a loaded machine). Run it with
// --gtest_also_run_disabled_tests.
TEST_F(EditorInXWindow, DISABLED_MouseAndKeysReachTheEditorAndEachStepShowsAsItsGoldens) {
    std::size_t seen = 0;
    int number = 0;
    for (const Step& step : steps()) {
        SCOPED_TRACE(step.name);
        ++number;
        const std::string base =
            "sdl/x_window/" + std::string(number < 10 ? "0" : "") + std::to_string(number) + "_" + step.name;
        const fs::path golden = testsupport::golden_file(base + ".txt");
        const bool known = !testsupport::updating_golden() && fs::exists(golden);
        run(step, seen, known ? testsupport::read_text(golden) : "");
        const std::string lines = transcript();
        testsupport::expect_golden(base + ".txt", lines.substr(std::min(seen, lines.size())));
        seen = lines.size();
        if (std::string(step.name) == "answer_yes") break;  // the window is gone
        sdltest::Image image;
        std::string reason;
        ASSERT_TRUE(read_xwd(screen_dump(), &image, &reason)) << reason;
        testsupport::expect_golden(base + ".png", sdltest::encode_png(image), sdltest::expect_within_tolerance);
    }
    EXPECT_EQ(editor_.wait_for_exit(std::chrono::duration_cast<std::chrono::milliseconds>(kStepTimeout)), 0);
}

}  // namespace
