#include "backends/web/WebInput.h"

#include <emscripten.h>

#include <string>

namespace engine::web {

namespace {
WebInput* g_current = nullptr;
}

WebInput::WebInput() {
    g_current = this;
}

WebInput::~WebInput() {
    if (g_current == this) g_current = nullptr;
}

WebInput* WebInput::current() {
    return g_current;
}

void WebInput::take(std::vector<InputEvent>& out) {
    for (auto& e : queue_) out.push_back(std::move(e));
    queue_.clear();
}

}  // namespace engine::web

namespace {

void gesture(engine::web::WebInput& in) {
    if (in.onGesture) in.onGesture();
}

}  // namespace

// kind: 0 press, 1 move, 2 release; x, y in canvas pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void zg_pointer(int kind, int id, float x, float y) {
    auto* in = engine::web::WebInput::current();
    if (!in) return;
    if (kind == 0) {
        in->push(engine::PointerDown{x, y, id});
        gesture(*in);
    }
    if (kind == 1) in->push(engine::PointerMove{x, y, id});
    if (kind == 2) {
        in->push(engine::PointerUp{x, y, id});
        gesture(*in);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void zg_key(const char* name, int mods) {
    auto* in = engine::web::WebInput::current();
    if (!in || !name) return;
    in->push(engine::KeyDown{name, unsigned(mods)});
    gesture(*in);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zg_text(const char* utf8) {
    auto* in = engine::web::WebInput::current();
    if (in && utf8 && *utf8) in->push(engine::TextInput{utf8});
}

// An edit of the page's text field: `backspaces` characters removed from its
// end, then `added` typed. It waits for the next frame like text does, so a
// frame never sees only half of it.
extern "C" EMSCRIPTEN_KEEPALIVE void zg_edit(int backspaces, const char* added) {
    auto* in = engine::web::WebInput::current();
    if (!in) return;
    for (int i = 0; i < backspaces; ++i) in->push(engine::KeyDown{"Backspace", 0});
    if (added && *added) in->push(engine::TextInput{added});
}
