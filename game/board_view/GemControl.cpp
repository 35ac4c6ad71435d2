/*
 * Drives a gem's look and input: tint and symbol by type, size, clips, the sideways shake, presses
 * and travel. A travel goes through plan, beginTravel, showTravel once a frame and endTravel; plan
 * turns the path into a MoveTimeline, which then tells showTravel the position and the leg to
 * enter. travel_ numbers the travels, so a routine with an outdated number no longer moves the
 * gem. The shake writes animOffset and a travel the anchored position, so the two can run
 * together.
 */
#include "game/board_view/GemControl.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/board_view/BoardViewHost.h"
#include "game/board_view/GemSymbolView.h"

namespace Zarnel {

// Only empty fields are looked up, so a reference wired before this runs is kept.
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

void GemControl::onDestroy() {
    // The tween's callbacks hold a bare `this`, so the tween must not outlive the gem.
    if (shakeTween_) engine::cancelTween(shakeTween_);
    shakeTween_ = 0;
}

// Input is only switched off here, for a small gem; a full-size one keeps the button state it has,
// and grow is what switches input on.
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

void GemControl::changeColor() {
    // Done before the scene is asked for, so the symbol follows the type even without a scene. The
    // tint stays as it was when the scene has no colour for the type.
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

void GemControl::playAnim(const std::string& animName, bool force) {
    if (!anim) return;
    // Without force a clip already playing runs on: two legs in the same direction ask for the
    // same clip, which would otherwise restart at the second.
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

void GemControl::shake() {
    if (shakeTween_) engine::cancelTween(shakeTween_);
    const float width = transform().sizeDelta.x * SHAKE_WIDTH;
    shakeTween_ = engine::tweenValue(
        this, 0.0f, 1.0f, SHAKE_SECONDS,
        [this, width](float t) {
            const float swing = std::sin(t * SHAKE_SWINGS * 2 * std::numbers::pi_v<float>);
            // The factor (1 - t) makes the swings die away: for a gem 100 wide, width is 10 and
            // the first peak, at t = 1/12, reaches about 9.2.
            transform().animOffset.x = width * swing * (1 - t);
        },
        [this] {
            shakeTween_ = 0;
            transform().animOffset.x = 0;
        });
}

// Takes position() as the start, so call it while the gem stands where the travel begins. With
// revert, a path A, B, C is run as C, B, A.
MoveTimeline GemControl::plan(const std::vector<engine::Vec2>& path, bool revert) {
    isrevert = revert;
    curPathIndex = 0;
    if (revert)
        pathMove.assign(path.rbegin(), path.rend());
    else
        pathMove = path;
    const BoardViewHost* scene = BoardViewHost::current();
    return {position(), pathMove, scene ? scene->travelTimes() : BoardViewHost::TravelTimes{}};
}

int GemControl::beginTravel(MoveTimeline timeline) {
    timeline_ = std::move(timeline);
    shownLeg_ = -1;
    travelling_ = !timeline_.empty();
    // The new number outdates any older travel, whose later showTravel and endTravel calls then
    // fail their comparison.
    return ++travel_;
}

void GemControl::showTravel(int travel, double t) {
    if (travel != travel_ || timeline_.empty()) return;
    const std::vector<MoveTimeline::Leg>& legs = timeline_.legs();
    if (timeline_.seconds() <= 0) {
        // No travel: the gem is on its destination at once, without the legs' clips.
        curPathIndex = legs.back().endIndex;
        updateMoving(legs.back().to);
        return;
    }
    // Every leg begun by now starts where the one before it ended, as a travel does
    // when a slow frame passes a short leg.
    for (const int now = timeline_.legAt(t); shownLeg_ < now;) {
        const MoveTimeline::Leg& leg = legs[++shownLeg_];
        curPathIndex = leg.endIndex;
        // setMoving reads the leg's start from position(), so the gem is put on leg.from first;
        // otherwise a leg entered late could pick the clip of the wrong direction.
        updateMoving(leg.from);
        setMoving(leg.to, leg.seconds, leg.last);
    }
    updateMoving(timeline_.positionAt(t));
}

void GemControl::endTravel(int travel) {
    if (travel == travel_) travelling_ = false;
}

engine::Routine GemControl::travel(engine::Ref<GemControl> gem, MoveTimeline timeline) {
    const engine::Clock& clock = engine::Engine::current().clock();
    const double began = clock.time, ends = began + timeline.seconds();
    // The gem may be destroyed during the wait, so it is fetched through the Ref again after each
    // frame; without it the routine still runs to its end time.
    const int id = gem.get() ? gem->beginTravel(timeline) : 0;
    if (GemControl* g = gem.get()) g->showTravel(id, 0);
    // Frame by frame, on the very condition that a wait of the travel's time would end.
    bool arrived = false;
    while (!arrived) {
        co_await engine::nextFrame();
        arrived = engine::secondsReached(clock.time, ends);
        if (GemControl* g = gem.get())
            g->showTravel(id, arrived ? timeline.seconds() : clock.time - began);
    }
    if (GemControl* g = gem.get()) g->endTravel(id);
}

engine::Routine GemControl::travelThen(MoveTimeline timeline, std::function<void()> arrived) {
    // The number beginTravel will give this travel. It is worked out before the await, because
    // afterwards travel_ may belong to a newer one.
    const int mine = travel_ + 1;
    co_await travel(engine::Ref<GemControl>(this), std::move(timeline));
    // A travel ordered meanwhile took the gem over: this one did not arrive.
    if (arrived && travel_ == mine) arrived();
}

void GemControl::setMoving(const std::vector<engine::Vec2>& path, bool revert,
                           std::function<void()> arrived) {
    MoveTimeline timeline = plan(path, revert);
    if (timeline.empty()) return;
    startRoutine(travelThen(std::move(timeline), std::move(arrived)));
}

void GemControl::setMoving(engine::Vec2 pos, float duration_, bool isEnd_) {
    start = position();
    destinaton = pos;
    duration = duration_;
    isEnd = isEnd_;
    bool horizontal = std::fabs(pos.x - start.x) > std::fabs(pos.y - start.y);
    if (isEnd)
        playAnim(horizontal ? "GEMmoveHorEnd" : "GEMmoveVerEnd", false);
    else
        playAnim(horizontal ? "GEMmoveHor" : "GEMmoveVer", false);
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
    // isMouseDown stays set, so a press dragged off the gem and back before the release still
    // counts.
    isMouseIn = false;
}

void GemControl::onPointerUp(const engine::PointerEventData&) {
    if (isSmall) return;
    if (isMouseDown && isMouseIn && BoardViewHost::current())
        BoardViewHost::current()->onClickGem(this);
    isMouseDown = false;
    isMouseIn = false;
}

}  // namespace Zarnel
