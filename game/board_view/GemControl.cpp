/*
 * Runs a gem's travel as a chain of tweens, one per leg. The path overload of setMoving stores the
 * points, mergeLeg joins cells in a straight line, startLeg picks the time, the single-leg
 * setMoving starts the tween, and onComplete begins the next leg or ends the travel. curPathIndex
 * is the shared state: it names the point at which the running leg ends. The shake has its own
 * tween and moves only the animation offset, so it never disturbs the place on the board. The
 * pointer handlers turn a press on a full-size gem into a call to the host.
 */
#include "game/board_view/GemControl.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/board_view/BoardViewHost.h"
#include "game/board_view/GemSymbolView.h"

namespace Zarnel {

void GemControl::awake() {
    if (!anim) anim = getComponent<engine::Animation>();
    if (!imageGem) imageGem = getComponent<engine::Image>();
    if (!btn) btn = getComponent<engine::Button>();
}

namespace {

// The shake: three swings that die away, a tenth of the gem's width at most.
constexpr float SHAKE_SECONDS = 0.3f;
constexpr float SHAKE_SWINGS = 3;
constexpr float SHAKE_WIDTH = 0.1f;

}  // namespace

// The callbacks of both tweens capture this gem, so neither may outlive it.
void GemControl::onDestroy() {
    if (legTween_) engine::cancelTween(legTween_);
    if (shakeTween_) engine::cancelTween(shakeTween_);
    legTween_ = shakeTween_ = 0;
}

void GemControl::init(int index, int type_, bool isSMall_) {
    type = type_;
    curIndex = index;
    isSmall = isSMall_;
    if (isSmall) {
        if (btn) btn->setInteractable(false);
        if (imageGem) imageGem->raycastTarget = false;
    }
    changeColor();
    applySize();
    // The clips own the animation layer; a new gem starts from rest.
    transform().animOffset = {0, 0};
}

// Without a host, or for a type the host has no colour for, the earlier tint stays.
void GemControl::changeColor() {
    if (symbol) symbol->setType(type);
    BoardViewHost* scene = BoardViewHost::current();
    if (!scene || !imageGemC) return;
    bool has = false;
    engine::Color c = scene->colorOfType(type, has);
    if (has) imageGemC->color = c;
}

void GemControl::grow() {
    isSmall = false;
    if (btn) {
        btn->setInteractable(true);
        btn->setEnabled(true);
    }
    if (imageGem) imageGem->raycastTarget = true;
    setEnabled(true);
    applySize();
}

void GemControl::backToSmall() {
    isSmall = true;
    if (btn) btn->setInteractable(false);
    if (imageGem) imageGem->raycastTarget = false;
    applySize();
}

void GemControl::applySize() {
    if (!body) return;
    float s = isSmall ? SMALL_SCALE : 1.0f;
    body->transform().localScale = {s, s};
}

// Without force a clip that is already playing carries on; with force it starts again.
void GemControl::playAnim(const std::string& animName, bool force) {
    if (!anim) return;
    if (force || !anim->isPlaying(animName)) anim->play(animName);
}

void GemControl::playAnim_Idle() {
    if (anim && !anim->isPlaying()) anim->crossFade("GEMidle");
}

void GemControl::crossFade(const std::string& animName) {
    if (anim) anim->crossFade(animName);
}

void GemControl::play(const std::string& animName) {
    if (anim) anim->play(animName);
}

engine::Vec2 GemControl::position() const {
    return imageGem ? imageGem->transform().anchoredPosition : transform().anchoredPosition;
}

void GemControl::updateMoving(engine::Vec2 newValue) {
    if (imageGem)
        imageGem->transform().anchoredPosition = newValue;
    else
        transform().anchoredPosition = newValue;
}

int GemControl::mergeLeg(engine::Vec2 from, engine::Vec2& target) {
    const int count = static_cast<int>(pathMove.size());
    int n = 1;
    while (curPathIndex + 1 < count - 2) {
        engine::Vec2 q = pathMove[curPathIndex + 1];
        bool sameX = q.x == target.x && from.x == target.x;
        bool sameY = q.y == target.y && from.y == target.y;
        // The next point must share a row or column with both the leg's origin and its present
        // end; a turn closes the leg.
        if (!sameX && !sameY) break;
        ++curPathIndex;
        target = q;
        ++n;
    }
    return n;
}

void GemControl::startLeg(engine::Vec2 target, int cells) {
    const int count = static_cast<int>(pathMove.size());
    const BoardViewHost* scene = BoardViewHost::current();
    const BoardViewHost::TravelTimes times =
        scene ? scene->travelTimes() : BoardViewHost::TravelTimes{};
    float oneTile = times.oneTile;
    float end = times.end;
    bool last = curPathIndex >= count - 1;
    // The last leg takes the fixed end time whatever its cell count; mergeLeg keeps it apart so
    // that only the final cell is slowed.
    setMoving(target, last ? end : oneTile * static_cast<float>(cells), last);
}

void GemControl::shake() {
    // A second shake replaces the first, since both would write the same offset.
    if (shakeTween_) engine::cancelTween(shakeTween_);
    const float width = transform().sizeDelta.x * SHAKE_WIDTH;
    shakeTween_ = engine::tweenValue(
        this, 0.0f, 1.0f, SHAKE_SECONDS,
        [this, width](float t) {
            // The sine makes three full waves while (1 - t) shrinks them. For a gem 100 wide,
            // width is 10: the first peak, at t = 1/12, is about 9.2, and the offset is back at 0
            // when t is 1.
            const float swing = std::sin(t * SHAKE_SWINGS * 2 * std::numbers::pi_v<float>);
            transform().animOffset.x = width * swing * (1 - t);
        },
        [this] {
            shakeTween_ = 0;
            transform().animOffset.x = 0;
        });
}

void GemControl::arriveAtOnce(engine::Vec2 last) {
    if (legTween_) engine::cancelTween(legTween_);
    // The zero-length tween delays the arrival, so the caller gets control back with travelling()
    // true before onClickGem can be called.
    legTween_ = engine::tweenValue(
        this, 0.0f, 1.0f, 0.0f, [this, last](float) { updateMoving(last); },
        [this] {
            legTween_ = 0;
            travelling_ = false;
            if (isrevert && BoardViewHost::current()) BoardViewHost::current()->onClickGem(this);
        });
}

void GemControl::setMoving(const std::vector<engine::Vec2>& path, bool revert) {
    isrevert = revert;
    curPathIndex = 0;
    if (revert) {
        pathMove.assign(path.rbegin(), path.rend());
    } else {
        pathMove = path;
    }
    // An empty path starts no tween and leaves travelling_ as it was.
    if (pathMove.empty()) return;
    travelling_ = true;
    if (const BoardViewHost* scene = BoardViewHost::current();
        scene && scene->travelTimes().end <= 0) {
        // Marks the whole path as used, in step with the jump to its last point.
        curPathIndex = static_cast<int>(pathMove.size()) - 1;
        arriveAtOnce(pathMove.back());
        return;
    }
    engine::Vec2 target = pathMove[0];
    int n = mergeLeg(position(), target);
    startLeg(target, n);
}

void GemControl::setMoving(engine::Vec2 pos, float duration_, bool isEnd_) {
    start = position();
    destinaton = pos;
    duration = duration_;
    isEnd = isEnd_;
    // Equal distances on both axes count as vertical.
    bool horizontal = std::fabs(pos.x - start.x) > std::fabs(pos.y - start.y);
    if (isEnd)
        playAnim(horizontal ? "GEMmoveHorEnd" : "GEMmoveVerEnd", false);
    else
        playAnim(horizontal ? "GEMmoveHor" : "GEMmoveVer", false);
    // Two leg tweens at once would both write the position, so a new leg ends the one still
    // running.
    if (legTween_) engine::cancelTween(legTween_);
    // The tween keeps its own copies, because the members are overwritten by the next leg.
    engine::Vec2 from = start, to = destinaton;
    legTween_ = engine::tweenValue(
        this, 0.0f, 1.0f, duration,
        [this, from, to](float t) { updateMoving(t >= 1.0f ? to : engine::lerp(from, to, t)); },
        [this] {
            // Cleared before onComplete, which may store the id of the next leg here; clearing
            // afterwards would lose that id and leave the new tween impossible to cancel.
            legTween_ = 0;
            onComplete();
        },
        {isEnd ? engine::Ease::OutExpo : engine::Ease::Linear});
}

void GemControl::onComplete() {
    const int count = static_cast<int>(pathMove.size());
    if (curPathIndex < count - 1) {
        // The corner just reached is the origin of the next leg, so it must be read before the
        // index moves on.
        engine::Vec2 p = pathMove[curPathIndex];
        ++curPathIndex;
        engine::Vec2 target = pathMove[curPathIndex];
        int n = mergeLeg(p, target);
        startLeg(target, n);
        return;
    }
    // Cleared before the host is called, so that the host finds the gem at rest when it handles
    // the pick.
    travelling_ = false;
    if (isrevert && BoardViewHost::current()) BoardViewHost::current()->onClickGem(this);
}

void GemControl::selfDestroy() {
    engine::Engine::current().destroy(gameObject());
}

void GemControl::onPointerDown(const engine::PointerEventData&) {
    if (isSmall) return;
    isMouseDown = true;
    isMouseIn = true;
}

void GemControl::onPointerEnter(const engine::PointerEventData&) {
    if (isSmall) return;
    isMouseIn = true;
    if (anim && !anim->isPlaying()) playAnim("GEMOnMouseEnter", false);
}

void GemControl::onPointerExit(const engine::PointerEventData&) {
    if (isSmall) return;
    isMouseIn = false;
}

// Leaving the gem clears only isMouseIn, so a press that slides off and comes back before the
// release still counts. The flags are written after the host call, so the gem must still exist
// when onClickGem returns.
void GemControl::onPointerUp(const engine::PointerEventData&) {
    if (isSmall) return;
    if (isMouseDown && isMouseIn && BoardViewHost::current())
        BoardViewHost::current()->onClickGem(this);
    isMouseDown = false;
    isMouseIn = false;
}

}  // namespace Zarnel
