#pragma once
// The view of one gem, full-size or small: it knows its cell and colour,
// tints itself, plays its clips, reports a completed press to the play scene
// and draws a gem's travel along a path of board positions, split into
// straight legs by the travel's MoveTimeline.
//
// The gem's object is its picture `imageGem`: its anchored position in the
// gem container is the gem's place on the board. A child node `body` holds
// the drawn layers and plays the clips; it is scaled down for a small gem, so
// the clips (which move its animation layer) look the same on both sizes.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Math.h"
#include "game/board_view/MoveTimeline.h"

namespace Zarnel {

class GemSymbolView;

class GemControl : public engine::Component, public engine::PointerHandler {
public:
    const char* typeName() const override { return "GemControl"; }

    // Scale of `body` while the gem is small.
    static constexpr float SMALL_SCALE = 0.38f;

    int type = 0;
    int curIndex = -1;
    engine::Image* imageGem = nullptr;
    engine::Image* imageGemC = nullptr;
    engine::Button* btn = nullptr;
    engine::GameObject* body = nullptr;
    // The colour's symbol in the body, shown while the colour-blind symbols are on.
    GemSymbolView* symbol = nullptr;
    bool isSmall = false;
    bool isMouseDown = false;
    bool isMouseIn = false;
    engine::Vec2 start;
    engine::Vec2 destinaton;
    float duration = 0;
    bool isEnd = false;
    bool isrevert = false;
    engine::Animation* anim = nullptr;
    std::vector<engine::Vec2> pathMove;
    int curPathIndex = 0;

    void awake() override;
    void onDestroy() override;

    void init(int index, int type_, bool isSMall_);
    void changeColor();
    void grow();
    void backToSmall();
    void playAnim(const std::string& animName, bool force);
    void playAnim_Idle();
    void crossFade(const std::string& animName);
    void play(const std::string& animName);

    // A travel along board positions (the first after the gem's own place, the
    // last the destination), run as the legs of one MoveTimeline.
    // plan: the timeline of a travel from where the gem stands; a reverse
    // travel runs the list backwards. travel: a routine that draws the gem
    // along a timeline, frame by frame on the game clock, and ends on the
    // frame it arrives; the turn awaits it, so the board changes on that very
    // frame. It keeps the time also when the gem goes on the way.
    // setMoving(path, revert, arrived): the gem travels on its own (the undo's
    // return trip) and calls `arrived` when it is there.
    MoveTimeline plan(const std::vector<engine::Vec2>& path, bool revert);
    static engine::Routine travel(engine::Ref<GemControl> gem, MoveTimeline timeline);
    void setMoving(const std::vector<engine::Vec2>& path, bool revert,
                   std::function<void()> arrived = {});
    // One leg: its start (where the gem is), end, time and clip.
    void setMoving(engine::Vec2 pos, float duration_, bool isEnd_);
    void updateMoving(engine::Vec2 newValue);
    // True from the start of a travel until the frame it arrives. With travel
    // times of zero there is no travel: the gem is on its destination at once
    // and arrives at the next frame.
    bool travelling() const { return travelling_; }
    // A short shake sideways, when the gem cannot go where it was sent. The
    // gem's own object moves (the clips move its body), so a clip playing on
    // the gem goes on.
    void shake();
    bool shaking() const { return shakeTween_ != 0; }
    void selfDestroy();

    // The gem's place on the board (anchored position of imageGem).
    engine::Vec2 position() const;

    void onPointerDown(const engine::PointerEventData&) override;
    void onPointerUp(const engine::PointerEventData&) override;
    void onPointerEnter(const engine::PointerEventData&) override;
    void onPointerExit(const engine::PointerEventData&) override;

private:
    // The travel's steps on the view: its start, the picture at `t` seconds
    // into it (entering each leg passed on the way), its end. A travel that a
    // newer one replaced draws nothing more.
    int beginTravel(MoveTimeline timeline);
    void showTravel(int travel, double t);
    void endTravel(int travel);
    engine::Routine travelThen(MoveTimeline timeline, std::function<void()> arrived);
    void applySize();
    MoveTimeline timeline_;
    int travel_ = 0;
    int shownLeg_ = -1;
    engine::TweenId shakeTween_ = 0;
    bool travelling_ = false;
};

}  // namespace Zarnel
