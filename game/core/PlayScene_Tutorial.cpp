// The guided first game: a hand shows the one move that completes a line
// (the gem on cell 58 to the centre cell 40) in two taps, while a blocker
// keeps the rest of the board from being pressed, and a card beside it says
// in one sentence per step what happens and why. With less motion the hand
// fades over to the centre cell instead of sliding there.
#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/board_view/GemControl.h"
#include "game/board_view/SlotControl.h"
#include "game/core/PlayScene.h"
#include "game/localisation/ResourceManager.h"
#include "game/localisation/Speech.h"
#include "game/shell/GameSettings.h"

namespace Zarnel {

namespace {

constexpr double HAND_SLIDE_SECONDS = 0.69;
// How long the last caption stays after the line went.
constexpr float TUTORIAL_LAST_WORDS = 3.0f;

// The hand's fade: on the hand itself or on one of its children.
engine::TweenAlpha* handFade(engine::GameObject* hand) {
    if (!hand) return nullptr;
    if (auto* t = hand->getComponent<engine::TweenAlpha>()) return t;
    return hand->getComponentInChildren<engine::TweenAlpha>(true);
}

engine::Animation* handAnim(engine::GameObject* hand) {
    if (!hand) return nullptr;
    if (auto* a = hand->getComponent<engine::Animation>()) return a;
    return hand->getComponentInChildren<engine::Animation>(true);
}

// The hand shown on a cell, fading in.
void fadeHandIn(engine::GameObject* hand, const SlotControl* cell, engine::TweenAlpha* fade) {
    if (hand && cell) {
        hand->setActive(true);
        hand->transform().setPosition(cell->transform().position());
    }
    if (fade) {
        fade->resetToBeginning();
        fade->playForward();
    }
}

}  // namespace

engine::Routine PlayScene::Handle_Tutorial(int fromStep) {
    auto& eng = engine::Engine::current();
    if (preventClick) preventClick->setActive(true);
    SlotControl* from = getSlotByIndex(TUTORIAL_FROM);
    SlotControl* to = getSlotByIndex(TUTORIAL_TO);
    engine::TweenAlpha* fade = handFade(tutorialHand);
    engine::Animation* anim = handAnim(tutorialHand);
    tutorialStep_ = std::max(fromStep, 1);
    if (fromStep == 2) {
        // Resumed with the gem picked: the hand shows where it goes.
        fadeHandIn(tutorialHand, to, fade);
    } else {
        // Resumed at the pick, the welcome has been read.
        if (fromStep == 0) {
            showTutorialCaption("Tutorial_Welcome");
            co_await engine::waitForSeconds(1);
        }
        co_await guideToPick(from, fade, anim);
        tutorialStep_ = 2;
        co_await guideToTarget(eng, from, to, fade, anim);
    }
    co_await guideTheMove(to, fade, anim);
}

engine::Routine PlayScene::guideToPick(SlotControl* from, engine::TweenAlpha* fade,
                                       engine::Animation* anim) {
    fadeHandIn(tutorialHand, from, fade);
    co_await engine::waitForSeconds((fade ? fade->duration : 0.0f) + 0.5f);

    if (anim) anim->play("hand_tap");
    showTutorialCaption("Tutorial_PickGem");
    isWaitHandTutorialClick = false;
    Speech::say(ResourceManager::getText("Tutorial_Welcome"));
    Speech::say(ResourceManager::getText("Tutorial_PickGem"));
    Speech::say(Speech::cellName(TUTORIAL_FROM));
    while (!isWaitHandTutorialClick) co_await engine::waitForEndOfFrame();

    auto it = GemDic.find(TUTORIAL_FROM);
    onClickGem(it == GemDic.end() ? nullptr : it->second.get());
}

engine::Routine PlayScene::guideToTarget(engine::Engine& eng, SlotControl* from, SlotControl* to,
                                         engine::TweenAlpha* fade, engine::Animation* anim) {
    if (anim) anim->crossFade("hand_idle");
    showTutorialCaption("Tutorial_Path");

    if (tutorialHand && to && GameSettings::reduceMotion()) {
        tutorialHand->transform().setPosition(to->transform().position());
        if (fade) {
            fade->resetToBeginning();
            fade->playForward();
        }
        co_await engine::waitForSeconds(fade ? fade->duration : 0.0f);
    } else if (tutorialHand && from && to) {
        const engine::Vec2 a = from->transform().position();
        const engine::Vec2 b = to->transform().position();
        const double began = eng.clock().realtimeSinceStartup;
        for (;;) {
            co_await engine::waitForEndOfFrame();
            const double elapsed = eng.clock().realtimeSinceStartup - began;
            const float f = static_cast<float>(std::min(1.0, elapsed / HAND_SLIDE_SECONDS));
            tutorialHand->transform().setPosition(engine::lerp(a, b, f));
            if (elapsed >= HAND_SLIDE_SECONDS) break;
        }
    }
}

engine::Routine PlayScene::guideTheMove(SlotControl* to, engine::TweenAlpha* fade,
                                        engine::Animation* anim) {
    if (anim) anim->play("hand_tap");
    showTutorialCaption("Tutorial_MoveGem");
    isWaitHandTutorialClick = false;
    Speech::say(ResourceManager::getText("Tutorial_MoveGem"));
    Speech::say(Speech::cellName(TUTORIAL_TO));
    while (!isWaitHandTutorialClick) co_await engine::waitForEndOfFrame();

    if (to) {
        to->index = TUTORIAL_TO;
        onClickSlot(to);
    }
    tutorialStep_ = 0;
    showTutorialCaption("Tutorial_LineDone");
    invoke("hideTutorialCard", TUTORIAL_LAST_WORDS);

    if (preventClick) preventClick->setActive(false);
    if (fade) fade->playReverse();
    co_await engine::waitForSeconds(1);
    if (tutorialHand) tutorialHand->setActive(false);
    tutorialRoutine_ = 0;
}

void PlayScene::stopTutorial() {
    if (tutorialRoutine_) stopRoutine(tutorialRoutine_);
    tutorialRoutine_ = 0;
    isPlayingTutorial = false;
    if (preventClick) preventClick->setActive(false);
    if (tutorialHand) tutorialHand->setActive(false);
    cancelInvoke("hideTutorialCard");
    hideTutorialCard();
}

void PlayScene::OnClick_SkipTutorial() {
    SoundManager::Play_btn_click();
    stopTutorial();
}

void PlayScene::showTutorialCaption(const char* id) {
    tutorialCaption_ = id;
    if (txtTutorial) txtTutorial->setText(ResourceManager::getText(id));
    if (tutorialCard) tutorialCard->setActive(true);
}

void PlayScene::hideTutorialCard() {
    tutorialCaption_.clear();
    if (tutorialCard) tutorialCard->setActive(false);
}

}  // namespace Zarnel
