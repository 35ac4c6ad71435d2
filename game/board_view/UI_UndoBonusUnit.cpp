/*
 * Plays one star from release to return, as a flight or, with reduced motion, as a fade on the
 * target. Both routines end alike: the flying flag drops, the host gets its undo, and the star
 * goes back to the pool.
 */
#include "game/board_view/UI_UndoBonusUnit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "game/board_view/BoardViewHost.h"
#include "game/board_view/UI_UndoBonus.h"
#include "game/shell/GameSettings.h"

namespace Zarnel {

namespace {

engine::Vec2 blend(engine::Vec2 a, engine::Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float distance(engine::Vec2 a, engine::Vec2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void UI_UndoBonusUnit::Init(UI_UndoBonus* parent) {
    // Stored before the routine starts, since both routines read the target and the pool through
    // it.
    control = parent;
    startRoutine(GameSettings::reduceMotion() ? PlayStill() : Play());
}

// The star appears on the target, stays 0.4 s after the fade-in and fades out again. With a fade
// of 0.3 s that takes 0.3 + 0.4 + 0.3 = 1.0 s.
engine::Routine UI_UndoBonusUnit::PlayStill() {
    flying_ = true;
    auto& t = transform();
    if (control && control->targetFlyTo) t.setPosition(control->targetFlyTo->position());
    if (tws) tws->sample(1);
    if (twa) {
        // Forward first, so that the reset goes to the start of the fade-in.
        twa->playForward();
        twa->resetToBeginning();
        twa->playForward();
    }
    co_await engine::waitForSeconds((twa ? twa->duration : 0.0f) + 0.4f);
    if (twa) twa->playReverse();
    co_await engine::waitForSeconds(twa ? twa->duration : 0.0f);
    flying_ = false;
    if (BoardViewHost* host = BoardViewHost::current()) host->PlusUndo();
    if (control) control->Push_back_Pool(this);
}

engine::Routine UI_UndoBonusUnit::Play() {
    flying_ = true;
    for (engine::Tweener* tw : {twa, tws}) {
        if (!tw) continue;
        tw->playForward();
        tw->resetToBeginning();
        tw->playForward();
    }
    auto& clock = engine::gameTime();
    auto& t = transform();

    // Rise by `gap`, easing in on the real-time clock: on the target within a second.
    engine::Vec2 target = t.position();
    target.y += gap;
    const double startTime = clock.realtimeSinceStartup;
    const double rate = 1;
    while (true) {
        co_await engine::waitForEndOfFrame();
        if (distance(t.position(), target) < 1) {
            co_await engine::waitForSeconds(0.2);
            break;
        }
        float f =
            static_cast<float>(std::min(1.0, (clock.realtimeSinceStartup - startTime) * rate));
        // The blend starts from the current position, not from the release point, so f is a share
        // of what is left. With 60 units to go, f = 0.5 leaves 30, and the next frame takes a
        // slightly larger share of those.
        t.setPosition(blend(t.position(), target, f));
    }

    // Fly to where the target is now, faster every frame.
    target = control && control->targetFlyTo ? control->targetFlyTo->position() : t.position();
    // Without a target the star's own position was taken, so the loop below ends on its first pass
    // and the star fades where it is.
    float speed = 0;
    while (true) {
        co_await engine::waitForEndOfFrame();
        if (distance(t.position(), target) < 1) {
            if (twa) twa->playReverse();
            co_await engine::waitForSeconds(twa ? twa->duration : 0.0f);
            break;
        }
        const float dt = static_cast<float>(clock.deltaTime);
        speed += dt * 10;
        // At 0.02 s per frame the first step covers 0.02 * 0.2 = 0.004 of the remaining way, the
        // fiftieth 0.02 * 10 = 0.2. The cap at 1 stops a long frame from overshooting the target.
        t.setPosition(blend(t.position(), target, std::min(1.0f, dt * speed)));
    }

    flying_ = false;
    if (BoardViewHost* host = BoardViewHost::current()) host->PlusUndo();
    // Comes last because it switches this star's object off and frees it for reuse. Without a host
    // the star still returns, but no undo is added.
    if (control) control->Push_back_Pool(this);
}

}  // namespace Zarnel
