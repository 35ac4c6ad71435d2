// The dialog (a question with No and Yes, or a message with OK) over a soft
// backdrop, and the banner that slides in from the top with a notice or the
// rating prompt.
#include <algorithm>
#include <string>
#include <utility>

#include "content/art/Art.h"
#include "content/scenes/menu/MenuLayout.h"
#include "content/scenes/menu/MenuPanels.h"
#include "game/menus/MenuControl.h"
#include "game/menus/NotifyControl.h"
#include "game/menus/PopupControl.h"

namespace Zarnel::scenes::menu {

using engine::GameObject;

void buildDialog(Layer& L) {
    using namespace dialog;
    GameObject& panel = ui::backdrop(L.root, "Menu_PopUp", ui::colors::dialogBackdrop);
    L.menu.Menu_PopUp = &panel;
    auto& popup = panel.addComponent<PopupControl>();
    popup.twA = &ui::fadeIn(panel, kFade);
    // On a phone the answers take a finger's height and the question an eye's size; the card
    // grows by what the buttons gained.
    const Vec2 button{kButton.x, std::max(kButton.y, layout::points(layout::kLeastButtonPoints))};
    const float grown = button.y - kButton.y;
    GameObject& c =
        ui::card(panel, "Card", ui::kCentre, {0, 0}, kCard + Vec2{0, grown}, kCardStyle);
    popup.txtTitle = &field(c, "txtTitle", "", ui::kTop, {0, kTitleY}, kTitleSize, kTitleFont,
                            ui::colors::gold, true);
    popup.txtDes = &field(c, "txtDes", "", ui::kCentre, kTextPos + Vec2{0, grown / 2}, kTextSize,
                          std::max(kTextFont, layout::points(kLeastText)), ui::colors::text);
    // Each button's caption is the field named after it: btnNo holds txtNo.
    auto makeButton = [&](const std::string& name, float x, bool primary, engine::Text*& text,
                          std::function<void()> fn) -> engine::Button& {
        GameObject& o = ui::node(c, name, ui::kBottom, {x, kButtonY + grown / 2}, button);
        engine::Button& b = ui::button(o, ui::pillFaces(button, primary), std::move(fn));
        text = &field(o, "txt" + name.substr(3), "", ui::kCentre, {0, 0}, button - kCaptionInset,
                      kButtonFont, ui::colors::text, true);
        return b;
    };
    PopupControl* p = &popup;
    popup.btnNo = &makeButton("btnNo", -kButtonX, false, popup.txtNo, [p] { p->onClick_No(); });
    popup.btnYes = &makeButton("btnYes", kButtonX, true, popup.txtYes, [p] { p->onclick_Yes(); });
    popup.btnOK = &makeButton("btnOK", 0, true, popup.txtOK, [p] { p->onClick_OK(); });
    auto& answers = ui::sizeGroup(c);
    for (engine::Text* t : {popup.txtNo, popup.txtYes, popup.txtOK}) answers.add(*t);
    // It lies inactive: the menu controller activates it once to run its registration.
    panel.setActive(false);
}

void buildBanner(Layer& L) {
    using namespace banner;
    GameObject& root = ui::node(L.root, "Notify", ui::kTop, {0, kHiddenY}, kSize);
    auto& notify = root.addComponent<NotifyControl>();
    auto& slide = ui::tween<engine::TweenPosition>(root, kSlide);
    slide.from = {0, kHiddenY};
    slide.to = {0, -kTopGap - kSize.y / 2};
    notify.twP = &slide;
    auto& fade = ui::tween<engine::TweenAlpha>(root, kSlide);
    fade.from = 0;
    fade.to = 1;
    notify.twA = &fade;
    notify.defaultColor = ui::colors::text;
    notify.warningColor = ui::colors::warning;

    GameObject& content = ui::card(root, "content", ui::kTop, {0, -kText.y / 2}, kText, kTextCard);
    notify.content = &content;
    notify.txt = &field(content, "txt", "", ui::kCentre, {0, 0}, kTextBox,
                        std::max(kFont, layout::points(kLeastText)), ui::colors::text, true);

    GameObject& rate =
        ui::card(root, "content_rate", ui::kTop, {0, -kSize.y / 2}, kSize, kRateCard);
    notify.content_rate = &rate;
    GameObject& star = ui::node(rate, "Star", ui::kLeft, {kStarX, 0}, {kStar, kStar});
    ui::image(star, ui::artSprite("iconStar", kStar, art::iconStar));
    caption(rate, "Rate_Text", "Rate_Text", ui::kLeft, kQuestionPos, kQuestionSize, kQuestionFont,
            ui::colors::text, true, engine::TextAnchor::MiddleLeft);
    NotifyControl* n = &notify;
    auto& answers = ui::sizeGroup(rate);
    answers.add(ui::captionOf(ui::textButton(
        rate, "rate", "Rate_Button", ui::kRight, {kButtonsX, kRateY}, kRate, true,
        [n] { n->OnClick_rate(); }, kRateFont)));
    answers.add(ui::captionOf(ui::textButton(
        rate, "hide", "Rate_Later", ui::kRight, {kButtonsX, kLaterY}, kLater, false,
        [n] { n->hide(); }, kLaterFont)));
    content.setActive(false);
    rate.setActive(false);
}

}  // namespace Zarnel::scenes::menu
