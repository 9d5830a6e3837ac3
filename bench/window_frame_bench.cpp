// The window back end, offscreen with the software renderer: redrawing the drawing area with
// the 24 x 30 frame of the calculation benchmark (1,464 beams) and presenting it under the
// main window's buttons; and the CPU time of 5 s without input.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include "bench/ui_session.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/sdl/entry.h"
#include "platform/vemowin/entry.h"

namespace {

namespace vw = platform::vemowin;
namespace scr = platform::screen;
namespace sdl = platform::sdl;

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kStoreys = 24, kBays = 30;
// The drawing area of the main window at this screen size.
constexpr vw::Rect kArea{21, 61, 882, 725};

// The main window's 29 buttons along the top and the right edge, and its drawing area.
void define_main_window() {
    vw::Define_Prop_Sheet_(0, 0, kWidth - 1, kHeight - 1, "");
    for (int i = 0; i < 29; ++i) {
        const bool top = i < 16;
        const int x = top ? 4 + i * 56 : kWidth - 130, y = top ? 4 : 60 + (i - 16) * 44;
        vw::Add_Single_Button_to_PS_({x, y, x + 54, y + 38}, {"", "mainbuts.bmp", i % 8, "Taste"}, i + 1, 1);
    }
    vw::Add_Escape_Area_to_PS_(kArea, 18);
}

// Columns first, then the girders, storey by storey, as lines in the drawing area.
void draw_frame() {
    scr::set_viewport(kArea.x1, kArea.y1, kArea.x2, kArea.y2);
    scr::set_colour(15);
    scr::fill_rect(kArea.x1, kArea.y1, kArea.x2, kArea.y2);
    scr::set_colour(4);
    const double dx = (kArea.x2 - kArea.x1 - 20) / double(kBays), dy = (kArea.y2 - kArea.y1 - 20) / double(kStoreys);
    auto px = [&](int bay) { return kArea.x1 + 10 + static_cast<int>(bay * dx); };
    auto py = [&](int storey) { return kArea.y2 - 10 - static_cast<int>(storey * dy); };
    for (int s = 0; s < kStoreys; ++s) {
        for (int b = 0; b <= kBays; ++b) scr::line(px(b), py(s), px(b), py(s + 1));
        for (int b = 0; b < kBays; ++b) scr::line(px(b), py(s + 1), px(b + 1), py(s + 1));
    }
}

bool open_offscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    scr::set_size(kWidth, kHeight);
    scr::set_palette(4, 0, 0, 200);
    scr::set_palette(15, 255, 251, 240);
    std::string reason;
    return sdl::open_window(kWidth, kHeight, &reason);
}

void BM_RedrawAndPresent(benchmark::State& state) {
    if (!open_offscreen()) {
        state.SkipWithError("no offscreen window");
        return;
    }
    define_main_window();
    const vw::WaitState wait;
    for (auto _ : state) {
        draw_frame();
        sdl::begin_frame(nullptr);
        sdl::lay_out(wait, {});
        sdl::end_frame();
    }
    vw::Undefine_Prop_Sheet_();
    sdl::close_window();
}
BENCHMARK(BM_RedrawAndPresent)->Unit(benchmark::kMillisecond);

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

Uint32 push_quit(Uint32, void*) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    return 0;
}

// The main window's edit waits 5 s for input; then the window's close ends the edit.
void BM_FiveSecondsWithoutInput(benchmark::State& state) {
    unsetenv("PLANEFRAME_UI_SCRIPT");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    sdl::install();
    platform::kvx::KVXSetCloseFct_([] {
        vw::Set_Prop_Sheet_ReturnFlag_();
        return 0;
    });
    if (platform::kvx::Init_Grafik_Mode_() != 0) {
        state.SkipWithError("no offscreen window");
        return;
    }
    define_main_window();
    draw_frame();
    double share = 0;
    for (auto _ : state) {
        const double before = cpu_seconds();
        SDL_AddTimer(5000, push_quit, nullptr);
        vw::Edit_Prop_Sheet_();
        share = (cpu_seconds() - before) / 5.0;
    }
    state.counters["cpu_share_percent"] = share * 100;
    vw::Undefine_Prop_Sheet_();
    platform::kvx::Exit_Grafik_Mode_();
}
BENCHMARK(BM_FiveSecondsWithoutInput)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    platform::sdl::Session window;
    platform::sdl::SessionBinding bound(window);
    return bench::run_benchmarks_in_session(argc, argv);
}
