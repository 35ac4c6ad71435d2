// The desktop window's input translation, its renderer, and the desktop
// platform. Runs on SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/sdl/SdlPlatform.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// Zero-initialises the event so that fields a test leaves out have a fixed value. The defaults
// stand for the left button of an ordinary mouse; passing SDL_TOUCH_MOUSEID as which marks a click
// that SDL derived from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// As in SDL's own finger events, x and y are fractions of the window from 0 to 1, not pixels. The
// id is SDL's number for the finger, which the window has to map to a small pointerId.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

}  // namespace

// A window that fits the dummy display (1024 x 768), so it opens at the size asked for.
WindowOptions fitting() {
    WindowOptions o;
    o.width = 400;
    o.height = 700;
    o.sizeRequested = true;
    return o;
}

TEST(SdlWindow, TranslatesInputIntoPointersKeysAndText) {
    SdlWindow window(fitting());
    int w, h;
    window.outputSize(w, h);
    // The finger checks below rest on this size: 0.5 * 400 = 200 and 0.25 * 700 = 175.
    ASSERT_EQ(w, 400);
    ASSERT_EQ(h, 700);

    // translate appends to this list, so the results stand in feeding order and the checks can go
    // by index.
    std::vector<InputEvent> out;
    auto feed = [&](const SDL_Event& e) { window.translate(e, out); };
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    feed(mouseButton(SDL_MOUSEBUTTONUP, 101, 202));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 7, 7, SDL_TOUCH_MOUSEID));  // made by SDL from a touch
    feed(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    feed(finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f));
    feed(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
    feed(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    feed(finger(SDL_FINGERMOTION, 99, 0.5f, 0.5f));  // never went down
    feed(finger(SDL_FINGERDOWN, 79, 0.2f, 0.2f));    // takes the freed id
    // Modifiers come out without their side: left Ctrl and right Shift must give ModCtrl |
    // ModShift.
    feed(key(SDLK_z, KMOD_LCTRL | KMOD_RSHIFT));
    feed(key(SDLK_ESCAPE, KMOD_NONE));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "ệ", sizeof(text.text.text));
    feed(text);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    feed(quit);

    // Fourteen events go in and three give nothing: the right button, the click made from a touch,
    // and the motion of finger 99. This is an assertion because the indexing below would run past
    // the end of a shorter list.
    ASSERT_EQ(out.size(), 11u);
    auto down = std::get<PointerDown>(out[0]);
    EXPECT_EQ(down.x, 100);
    EXPECT_EQ(down.y, 200);
    EXPECT_EQ(down.pointerId, 0) << "the mouse is pointer 0";
    EXPECT_EQ(std::get<PointerUp>(out[1]).x, 101);
    auto f1 = std::get<PointerDown>(out[2]);
    EXPECT_EQ(f1.pointerId, 1);
    EXPECT_FLOAT_EQ(f1.x, 200) << "finger positions are fractions of the output";
    EXPECT_FLOAT_EQ(f1.y, 175);
    EXPECT_EQ(std::get<PointerDown>(out[3]).pointerId, 2) << "a second finger is another pointer";
    EXPECT_EQ(std::get<PointerMove>(out[4]).pointerId, 1);
    EXPECT_FLOAT_EQ(std::get<PointerMove>(out[4]).y, 350);
    EXPECT_EQ(std::get<PointerUp>(out[5]).pointerId, 1);
    EXPECT_EQ(std::get<PointerDown>(out[6]).pointerId, 1) << "a lifted finger's id is free again";
    EXPECT_EQ(std::get<KeyDown>(out[7]).name, "Z");
    EXPECT_EQ(std::get<KeyDown>(out[7]).mods, unsigned(ModCtrl | ModShift));
    EXPECT_EQ(std::get<KeyDown>(out[8]).name, "Escape");
    EXPECT_EQ(std::get<TextInput>(out[9]).utf8, "ệ");
    EXPECT_TRUE(std::holds_alternative<QuitRequest>(out[10]));

    out.clear();
    // The event built below carries no size of its own, so 600 x 800 has to come from the window
    // itself.
    SDL_SetWindowSize(window.handle(), 600, 800);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    feed(resized);
    feed(resized);
    ASSERT_EQ(out.size(), 1u) << "one resize is reported once";
    EXPECT_EQ(std::get<ScreenResized>(out[0]).width, 600);
    EXPECT_EQ(std::get<ScreenResized>(out[0]).height, 800);
    EXPECT_TRUE(window.takeExposed()) << "a resized window needs drawing";
    // Taking the flag clears it, so a second call with no new exposure in between gives false.
    EXPECT_FALSE(window.takeExposed());
}

TEST(SdlWindow, RendererDrawsIntoTheWindow) {
    SdlWindow window(fitting());
    auto renderer = makeWindowRenderer(window.handle());
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->outputWidth(), 400);
    EXPECT_EQ(renderer->outputHeight(), 700);
    TextureId t = renderer->createTexture(Bitmap(10, 10, {255, 255, 255, 255}));
    // The white texture is stretched from 10 x 10 over pixels 100 to 149 each way and tinted
    // green, so (120, 120) is green while (10, 10) shows the clear colour, 0x000020 = (0, 0, 32).
    DrawList list{Color::rgb(0x000020), {DrawQuad{t, {100, 100, 50, 50}, Color::rgb(0x00FF00), 0}}};
    renderer->draw(list);
    renderer->draw(list);  // drawing the same frame again must not lose it
    Bitmap px = renderer->readPixels();
    ASSERT_EQ(px.width, 400);
    EXPECT_EQ(px.at(120, 120), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(px.at(10, 10), (Rgba8{0, 0, 32, 255}));
}

TEST(SdlPlatform, OpensOnlyWebLinks) {
    struct Case {
        const char* url;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"https://example.org/scores?id=3", true},
        {"http://example.org", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://x", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"", false},
        {"HTTPS://EXAMPLE.ORG", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isOpenableLink(c.url), c.ok) << c.url;
    SdlPlatform platform(std::filesystem::temp_directory_path() / "zg_h6_platform");
    EXPECT_FALSE(platform.openLink("file:///etc/passwd")) << "refused before anything is started";
}

// The desktop's light or dark style, from what it tells without a program being asked.
TEST(SdlPlatform, ReadsTheDesktopsStyle) {
    // A null gtkTheme stands for an unset GTK_THEME, and settings is the text of settings.ini.
    // Names such as Yaru-dark and Adwaita:dark count as dark; spaces around the equals sign and
    // \r\n line ends make no difference.
    const struct {
        const char* gtkTheme;
        const char* settings;
        bool light;
    } cases[] = {
        {nullptr, "", false},  // nothing said: the night
        {"Adwaita:dark", "", false},
        {"Adwaita", "[Settings]\ngtk-application-prefer-dark-theme=1\n",
         true},  // the variable wins
        {"Yaru-dark", "", false},
        {nullptr, "[Settings]\ngtk-application-prefer-dark-theme = true\n", false},
        {nullptr, "[Settings]\ngtk-theme-name=Adwaita-dark\n", false},
        {nullptr, "[Settings]\ngtk-theme-name = Adwaita\r\n", true},
        {nullptr, "[Settings]\ngtk-application-prefer-dark-theme=0\n", true},
        {"", "[Settings]\ngtk-font-name=Cantarell 11\n", false},
    };
    // The message puts "(unset)" in place of a null theme, since a null char pointer must not be
    // streamed.
    for (const auto& c : cases)
        EXPECT_EQ(desktopPrefersLight(c.gtkTheme, c.settings), c.light)
            << (c.gtkTheme ? c.gtkTheme : "(unset)") << " / " << c.settings;
}

// The desktop's setting changed while the game runs: read again, the platform tells the change
// once; a scheme given on the command line holds.
TEST(SdlPlatform, ReadsTheDesktopSchemeAgain) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "zg_scheme_again";
    // A run that stopped early may have left this folder behind, with settings that would spoil
    // the first check.
    fs::remove_all(root);
    fs::create_directories(root / "gtk-3.0");
    // Opening with "wb" replaces the old text, so the file holds just the settings of the latest
    // call. A failed ASSERT_NE returns from the lambda alone, not from the test.
    const auto write = [&](const char* text) {
        std::FILE* f = std::fopen((root / "gtk-3.0" / "settings.ini").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    };
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const char* oldTheme = std::getenv("GTK_THEME");
    // Copied before setenv and unsetenv, which may invalidate the strings getenv returned.
    // Afterwards the pointers only tell whether each variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedTheme = oldTheme ? oldTheme : "";
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    // A theme in GTK_THEME wins over the settings file, so with it set the files written below
    // would have no effect.
    unsetenv("GTK_THEME");

    write("[Settings]\ngtk-application-prefer-dark-theme=1\n");
    SdlPlatform platform((root / "data").string());
    EXPECT_FALSE(platform.prefersLightScheme());
    EXPECT_FALSE(platform.rereadScheme()) << "nothing changed, yet a change was told";
    write("[Settings]\ngtk-theme-name=Adwaita\n");
    EXPECT_TRUE(platform.rereadScheme()) << "the light setting was not noticed";
    EXPECT_TRUE(platform.prefersLightScheme());
    EXPECT_FALSE(platform.rereadScheme()) << "the same change was told twice";

    // The file still asks for a light scheme, so a reread that forgot the fixed choice would
    // report a change here.
    SdlPlatform given((root / "data").string());
    given.setLightScheme(false);
    EXPECT_FALSE(given.rereadScheme()) << "the command line's scheme gave way";
    EXPECT_FALSE(given.prefersLightScheme());

    // Tests in one process share the environment, so both variables go back to what they were,
    // which may be unset.
    if (oldXdg)
        setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    if (oldTheme) setenv("GTK_THEME", savedTheme.c_str(), 1);
    fs::remove_all(root);
}

TEST(SdlPlatform, FindsAndCreatesTheDataFolder) {
    namespace fs = std::filesystem;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string saved = oldXdg ? oldXdg : "";
    fs::path root = fs::temp_directory_path() / "zg_h6_data";
    fs::remove_all(root);

    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    EXPECT_EQ(defaultDataFolder(), (root / "xdg" / "zarnel-gems").string());
    setenv("XDG_DATA_HOME", "relative/path", 1);
    // The home folder differs between machines, so only the tail of the path is checked.
    EXPECT_NE(defaultDataFolder().find("/.local/share/zarnel-gems"), std::string::npos)
        << "a relative XDG_DATA_HOME is ignored";
    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    SdlPlatform platform((root / "a" / "b" / "data").string());
    EXPECT_TRUE(fs::is_directory(platform.dataFolder())) << "created with its parents";
    double t0 = platform.realTime();
    EXPECT_GE(t0, 0);
    // Equal readings are allowed: the clock must not go back, but two calls may fall on the same
    // tick.
    EXPECT_GE(platform.realTime(), t0);
    EXPECT_FALSE(platform.quitRequested());
    platform.requestQuit();
    EXPECT_TRUE(platform.quitRequested());
    fs::remove_all(root);
}
