/*
 * Answers the game's questions about the browser and passes its requests on through small
 * JavaScript imports. Most calls go straight to the page and keep no copy of the answer. Changes
 * of motion or colour scheme come the other way: exported functions set a flag, and the game
 * collects it with the matching take method.
 */
#include "backends/web/WebPlatform.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

// clang-format off
EM_JS(int, zg_open_link, (const char* url), { return ZG.openLink(UTF8ToString(url)); });
EM_JS(void, zg_text_input, (int active), { ZG.input.setTextInput(!!active); });
EM_JS(void, zg_text_content, (const char* text, int allSelected), {
    ZG.input.setContent(UTF8ToString(text), !!allSelected);
});
EM_JS(int, zg_reduced_motion, (), { return ZG.motion.reduced(); });
// Returns a copy on the WebAssembly heap, one byte longer than the text for its terminator; the
// caller has to free it.
EM_JS(char*, zg_browser_language, (), {
    const s = ZG.net.region();
    const n = lengthBytesUTF8(s) + 1;
    const p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
// The typeof test lets a page without the theme script load and run; it then counts as not light.
EM_JS(int, zg_light_scheme, (), {
    return typeof ZarnelTheme !== 'undefined' ? ZarnelTheme.light() : 0;
});
EM_JS(void, zg_show_theme, (int day), {
    if (typeof ZarnelTheme !== 'undefined') ZarnelTheme.show(!!day);
});
EM_JS(void, zg_listen_scheme, (), {
    if (typeof ZarnelTheme !== 'undefined') ZarnelTheme.onChange(() => _zg_scheme_changed());
});
// The canvas's own pixels per CSS pixel: on a phone the canvas may be drawn at fewer pixels
// than the device has (see canvas.js), and a point is measured in the canvas's pixels.
EM_JS(double, zg_pixel_ratio, (), { return ZG.gfx.pixelRatio(); });
EM_JS(int, zg_can_vibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });
// An exception from the browser is swallowed, so a failed vibration never reaches the game.
EM_JS(void, zg_vibrate, (int ms), {
    try { navigator.vibrate(ms); } catch (e) {}
});
// clang-format on

namespace engine::web {

namespace {
// Kept outside the class because the exported functions below have no platform object to set them
// on.
bool g_motionChanged = false;
bool g_schemeChanged = false;
}  // namespace

bool isOpenableLink(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

WebPlatform::WebPlatform(std::string dataFolder)
    : start_(emscripten_get_now()), data_(std::move(dataFolder)) {
    std::error_code ec;
    // The error code form keeps a failure from throwing; construction goes on without the folder.
    std::filesystem::create_directories(data_, ec);
    zg_listen_scheme();
}

bool WebPlatform::prefersLightScheme() const {
    return zg_light_scheme() != 0;
}

void WebPlatform::showTheme(bool day) {
    zg_show_theme(day ? 1 : 0);
}

bool WebPlatform::takeSchemeChange() {
    // Reads and clears in one step, so several changes between two calls are reported once.
    return std::exchange(g_schemeChanged, false);
}

std::string WebPlatform::localeRegion() const {
    char* language = zg_browser_language();
    std::string text = language ? language : "";
    // Freed only after the copy into text; free accepts null as well.
    std::free(language);
    return text;
}

double WebPlatform::realTime() const {
    // Milliseconds since construction become seconds: 1500 gives 1.5.
    return (emscripten_get_now() - start_) / 1000.0;
}

bool WebPlatform::openLink(const std::string& url) {
    // The check comes first, so a refused address never reaches the page.
    return isOpenableLink(url) && zg_open_link(url.c_str()) != 0;
}

void WebPlatform::setTextInput(bool active) {
    zg_text_input(active);
}

void WebPlatform::setTextInputContent(const std::string& text, bool allSelected) {
    zg_text_content(text.c_str(), allSelected);
}

bool WebPlatform::canVibrate() const {
    return zg_can_vibrate() != 0;
}

void WebPlatform::vibrate(int milliseconds) {
    zg_vibrate(milliseconds);
}

double WebPlatform::pixelsPerPoint() const {
    return zg_pixel_ratio();
}

bool WebPlatform::prefersReducedMotion() const {
    return zg_reduced_motion() != 0;
}

bool WebPlatform::takeMotionChange() {
    // Works like takeSchemeChange, with the flag set by zg_motion_changed.
    return std::exchange(g_motionChanged, false);
}

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void zg_motion_changed() {
    engine::web::g_motionChanged = true;
}

extern "C" EMSCRIPTEN_KEEPALIVE void zg_scheme_changed() {
    // Only notes the change; the game learns of it at its next takeSchemeChange, outside the
    // browser's callback.
    engine::web::g_schemeChanged = true;
}
