#include "platform/sdl/window.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/session.h"

namespace platform::sdl {

namespace {

namespace scr = platform::screen;

// The mouse as the window's events left it.
struct EventMouse {
    bool inside = false;  // the window has the mouse (or holds it while a button is down)
    int x = 0, y = 0;
    bool left = false, right = false;
    bool double_click = false;  // the left button's press was the second of a double click
};

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;
    SDL_Texture* font = nullptr;
    std::vector<SDL_Texture*> pictures;  // per slot
    SDL_Texture* ground = nullptr;       // the frame's ground, nullptr the screen
    int screen_width = 0, screen_height = 0;
    bool imgui = false;
    EventMouse mouse;
    bool injected_mouse = false;  // this frame's mouse is a script's
};

}  // namespace

struct Session::Window {
    platform::sdl::Window window;
    // Kept beyond the window: a window opened again counts double clicks as the program set.
    double double_click_seconds = 0.3;
};

std::shared_ptr<Session::Window> Session::new_window() { return std::make_shared<Window>(); }

namespace {

Window& w() { return bound_session().window().window; }

double& double_click_seconds() { return bound_session().window().double_click_seconds; }

void apply_double_click_time() {
    // SDL counts the clicks of a double click by the events' own times, so a program busy
    // between the two presses still sees the double click.
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, std::to_string(std::lround(double_click_seconds() * 1000)).c_str());
    if (ImGui::GetCurrentContext()) ImGui::GetIO().MouseDoubleClickTime = static_cast<float>(double_click_seconds());
}

// Code page 850 in Unicode: Latin-1, the box drawing and block characters and the few
// letters and signs of its own (dotless i, florin, double low line); and the symbols of the
// sheet font (common::symbol_font_character): the Greek letters, per mille, the arrow and
// less or equal.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0131, 0x0131, 0x0192, 0x0192, 0x0391, 0x03C9, 0x2017, 0x2017,
                                    0x2030, 0x2030, 0x21D2, 0x21D2, 0x2264, 0x2264, 0x2500, 0x25A0, 0};
constexpr float kFontPixels = 15.0f;

bool fail(std::string* reason, const std::string& why) {
    if (reason) *reason = why;
    return false;
}

// SDL without a display runs its offscreen driver instead of failing; that counts as no
// display unless SDL_VIDEODRIVER asked for such a driver.
bool display_missing(std::string* reason) {
    const std::string driver = video_driver();
    if (driver != "offscreen" && driver != "dummy") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && driver == asked) return false;
    return !fail(reason, "no display (SDL runs its " + driver + " driver)");
}

void load_font() {
    ImGuiIO& io = ImGui::GetIO();
    const std::string& file = scr::font_file();
    if (file.empty() || !io.Fonts->AddFontFromFileTTF(file.c_str(), kFontPixels, nullptr, kGlyphRanges))
        io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // RGBA bytes in memory order: SDL's ABGR8888 on a little-endian machine.
    w().font = SDL_CreateTexture(w().renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    SDL_UpdateTexture(w().font, nullptr, pixels, width * 4);
    SDL_SetTextureBlendMode(w().font, SDL_BLENDMODE_BLEND);
    io.Fonts->SetTexID(static_cast<ImTextureID>(w().font));
}

bool start_imgui() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the window positions are the program's, no file is written
    io.LogFilename = nullptr;
    ImGui::StyleColorsLight();
    ImGui::GetStyle().WindowRounding = 0;
    if (!ImGui_ImplSDL2_InitForSDLRenderer(w().window)) return false;
    load_font();
    apply_double_click_time();
    w().imgui = true;
    return true;
}

void update_screen_texture() {
    Window& win = w();
    const int width = scr::width(), height = scr::height();
    if (!win.screen || win.screen_width != width || win.screen_height != height) {
        if (win.screen) SDL_DestroyTexture(win.screen);
        win.screen = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, width, height);
        win.screen_width = width, win.screen_height = height;
    }
    static_assert(sizeof(scr::Rgb) == 3);
    SDL_UpdateTexture(win.screen, nullptr, scr::pixels().data(), width * 3);
}

void render_draw_data(const ImDrawData* data) {
    SDL_Renderer* renderer = w().renderer;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;
            const SDL_Rect clip{static_cast<int>(cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.y),
                                static_cast<int>(cmd.ClipRect.z - cmd.ClipRect.x),
                                static_cast<int>(cmd.ClipRect.w - cmd.ClipRect.y)};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(renderer, &clip);
            const ImDrawVert* vertices = list->VtxBuffer.Data + cmd.VtxOffset;
            const char* base = reinterpret_cast<const char*>(vertices);
            SDL_RenderGeometryRaw(renderer, static_cast<SDL_Texture*>(cmd.TextureId),
                                  reinterpret_cast<const float*>(base + offsetof(ImDrawVert, pos)), sizeof(ImDrawVert),
                                  reinterpret_cast<const SDL_Color*>(base + offsetof(ImDrawVert, col)),
                                  sizeof(ImDrawVert), reinterpret_cast<const float*>(base + offsetof(ImDrawVert, uv)),
                                  sizeof(ImDrawVert), list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
                                  list->IdxBuffer.Data + cmd.IdxOffset, static_cast<int>(cmd.ElemCount),
                                  sizeof(ImDrawIdx));
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// The mouse of the events taken, in place of the pointer's live state that ImGui's SDL back
// end reads.
void apply(const EventMouse& m) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = m.inside ? ImVec2(static_cast<float>(m.x), static_cast<float>(m.y)) : ImVec2(-FLT_MAX, -FLT_MAX);
    io.MouseDown[0] = m.left;
    io.MouseDown[1] = m.right;
}

void apply(const InjectedInput& in) {
    ImGuiIO& io = ImGui::GetIO();
    if (in.mouse) {
        io.MousePos = ImVec2(in.x, in.y);
        io.MouseDown[0] = in.left;
        io.MouseDown[1] = in.right;
    }
    if (!in.characters.empty()) io.AddInputCharactersUTF8(in.characters.c_str());
    for (int key :
         {ImGuiKey_Enter, ImGuiKey_Escape, ImGuiKey_Tab, ImGuiKey_Insert, ImGuiKey_Delete, ImGuiKey_Backspace})
        io.KeysDown[io.KeyMap[key]] = key == in.key;
}

}  // namespace

std::string video_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

bool open_window(int width, int height, std::string* reason) {
    // A signal ends the program as it ends any other, not as a close request of the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return fail(reason, std::string("SDL: ") + SDL_GetError());
    if (display_missing(reason)) {
        SDL_Quit();
        return false;
    }
    Window& win = w();
    win.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win.window) {
        const std::string why = std::string("SDL window: ") + SDL_GetError();
        SDL_Quit();
        return fail(reason, why);
    }
    // The software renderer everywhere: the frames are the same on every machine. Its window
    // surface is a plain framebuffer, not one emulated through OpenGL (slow to start).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (!win.renderer || !start_imgui()) {
        const std::string why = std::string("SDL renderer: ") + SDL_GetError();
        close_window();
        return fail(reason, why);
    }
    return true;
}

void close_window() {
    Window& win = w();
    if (win.imgui) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        win.imgui = false;
    }
    if (win.font) SDL_DestroyTexture(win.font);
    for (SDL_Texture* t : win.pictures)
        if (t) SDL_DestroyTexture(t);
    if (win.screen) SDL_DestroyTexture(win.screen);
    if (win.renderer) SDL_DestroyRenderer(win.renderer);
    if (win.window) SDL_DestroyWindow(win.window);
    const bool was_open = win.window != nullptr;
    win = Window{};
    if (was_open) SDL_Quit();
}

bool wait_event(SDL_Event* event, int milliseconds) {
    // SDL waits for the offscreen and dummy drivers by polling every millisecond, which
    // costs a tenth of a core; every 25 ms is soon enough for a person.
    const std::string driver = video_driver();
    if (driver != "offscreen" && driver != "dummy") return SDL_WaitEventTimeout(event, milliseconds) != 0;
    constexpr int kPollMilliseconds = 25;
    for (int waited = 0;; waited += kPollMilliseconds) {
        if (SDL_PollEvent(event)) return true;
        if (waited >= milliseconds) return false;
        SDL_Delay(kPollMilliseconds);
    }
}

bool take_event(const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    // A key's modifiers as they were when it came (ImGui's SDL back end reads SDL's state
    // now, after all events that came together: Shift+Tab typed fast would lose its Shift).
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        ImGuiIO& io = ImGui::GetIO();
        io.KeyShift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
        io.KeyCtrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
        io.KeyAlt = (e.key.keysym.mod & KMOD_ALT) != 0;
    }
    EventMouse& m = w().mouse;
    switch (e.type) {
        case SDL_MOUSEMOTION: m.inside = true, m.x = e.motion.x, m.y = e.motion.y; return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            m.inside = true, m.x = e.button.x, m.y = e.button.y;
            if (e.button.button == SDL_BUTTON_LEFT) {
                m.left = down;
                if (down) m.double_click = e.button.clicks >= 2;
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                m.right = down;
            } else {
                return false;
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            // A button held down keeps the mouse with the window beyond its border.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE && !m.left && !m.right) m.inside = false;
            return false;
        case SDL_KEYDOWN: return true;
        default: return false;
    }
}

void set_double_click_time(double seconds) {
    double_click_seconds() = seconds;
    if (window_is_open()) apply_double_click_time();
}

bool double_click_held() {
    if (w().injected_mouse) return ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
    return w().mouse.left && w().mouse.double_click;
}

bool window_is_open() { return w().window != nullptr; }
SDL_Window* sdl_window() { return w().window; }
SDL_Texture* screen_texture() { return w().screen; }

SDL_Texture* picture_texture(std::size_t slot, const std::vector<platform::screen::Rgb>& pixels) {
    Window& win = w();
    if (pixels.size() != static_cast<std::size_t>(win.screen_width) * static_cast<std::size_t>(win.screen_height))
        return win.screen;
    if (win.pictures.size() <= slot) win.pictures.resize(slot + 1, nullptr);
    SDL_Texture*& t = win.pictures[slot];
    int tw = 0, th = 0;
    if (t &&
        (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0 || tw != win.screen_width || th != win.screen_height)) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (!t)
        t = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, win.screen_width,
                              win.screen_height);
    if (!t) return win.screen;
    SDL_UpdateTexture(t, nullptr, pixels.data(), win.screen_width * 3);
    return t;
}

void set_frame_ground(SDL_Texture* ground) { w().ground = ground; }

void begin_frame(const InjectedInput* injected) {
    update_screen_texture();
    w().ground = nullptr;
    ImGui_ImplSDL2_NewFrame();
    w().injected_mouse = injected && injected->mouse;
    if (injected)
        apply(*injected);
    else
        apply(w().mouse);
    ImGui::NewFrame();
}

void end_frame() {
    ImGui::Render();
    SDL_Renderer* renderer = w().renderer;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect whole{0, 0, w().screen_width, w().screen_height};
    SDL_RenderCopy(renderer, w().ground ? w().ground : w().screen, nullptr, &whole);
    render_draw_data(ImGui::GetDrawData());
    SDL_RenderPresent(renderer);
}

bool read_frame(std::vector<platform::screen::Rgb>* pixels, int* width, int* height) {
    if (!w().renderer) return false;
    SDL_GetRendererOutputSize(w().renderer, width, height);
    pixels->assign(static_cast<std::size_t>(*width) * *height, {});
    return SDL_RenderReadPixels(w().renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels->data(), *width * 3) == 0;
}

}  // namespace platform::sdl
