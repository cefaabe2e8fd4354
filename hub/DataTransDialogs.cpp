// The hub's ways to talk to the player besides the tip box: the centred
// toast, the guidance dialog, scrolling messages in the running game, the
// hall's avatar refresh and the WeChat share wrappers.
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "host/Host.h"
#include "hub/DataTrans.h"
#include "hub/GameClientContract.h"
#include "hub/HallController.h"
#include "hub/HubGuideDialog.h"
#include "hub/WxShare.h"

namespace hub {
namespace {

// Background colour of the toast box, with full alpha; the fade of the box changes its opacity at
// run time.
const engine::Color4B kMakeToastBox{130, 120, 120, 255};

// Fade in, stay, fade out; together with a rise and a fall.
engine::ActionPtr makeToastMotion(double s) {
    // The fade uses the whole time: for s = 5 a fifth is 1, and 1 + 1.5 + 2.5 makes 5 seconds. The
    // movement takes 1 + 2 + 5/3, about 4.67 seconds, so it ends shortly before the fade does.
    const double fifth = s / 5;
    auto fade = engine::Sequence::create(engine::FadeIn::create(fifth),
                                         engine::DelayTime::create(fifth * 1.5),
                                         engine::FadeOut::create(fifth * 2.5));
    // The two moves cancel out, 30 up and 30 down, so the node ends where it started.
    auto rise = engine::Sequence::create(
        engine::EaseSineIn::create(engine::MoveBy::create(fifth, {0, 30})),
        engine::DelayTime::create(fifth * 2),
        engine::EaseSineOut::create(engine::MoveBy::create(s / 3, {0, -30})));
    return engine::Spawn::create(fade, rise);
}

}  // namespace

// Without a parent nothing is shown. The position is half the window size in the parent's
// coordinates, so the toast is centred if the parent's origin lies at the window's corner.
void DataTrans::MakeToast(const engine::NodePtr& parent, const std::string& text, double seconds) {
    if (!parent) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Vec2 centre{win.width / 2, win.height / 2};

    auto label = engine::Label::createWithSystemFont(text, "Arial", 30);
    label->setTextColor({255, 255, 255, 255});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(centre);
    // The box is sized from the finished label, so the text must be set first. A text of 200 by 34
    // gets a box of 220 by 49.
    const engine::Size textSize = label->getContentSize();
    auto box = engine::LayerColor::create(kMakeToastBox, textSize.width + 20, textSize.height + 15);
    // The box has to respect its anchor, so that the centre point means its middle, as it does for
    // the label.
    box->setIgnoreAnchorPointForPosition(false);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(centre);

    // Both nodes start invisible, so that the fade-in begins from nothing and no full-strength
    // frame shows first.
    box->setOpacity(0);
    label->setOpacity(0);
    // The box is added before the label so that it lies behind the text.
    parent->addChild(box);
    parent->addChild(label);
    // Each node needs its own action object, since a running action keeps the state of one target.
    // Equal durations keep box and text together.
    box->runAction(makeToastMotion(seconds));
    label->runAction(makeToastMotion(seconds));
}

void DataTrans::showGuideDialog(const GuideDialogInfo& info) {
    engine::ScenePtr scene = currentScene();
    if (!scene) return;
    // A replacement factory is tried first. If none is set, or if it returns null, the built-in
    // GuideDialog is used.
    engine::NodePtr dialog = newGuideDialog_ ? newGuideDialog_(info) : nullptr;
    scene->addChild(dialog ? dialog : GuideDialog::create(info));
}

// Without a running game the message is dropped, not queued for the next one.
void DataTrans::AddRollMsgInGame(int kind, const std::string& text) {
    auto game = runningGame();
    if (game) game->AddRollMsg(kind, text);
}

void DataTrans::UpdateFaceFromWx() {
    if (auto hall = hallController()) hall->UpdateFaceFromWx();
}

void DataTrans::PushGameScene(const host::BridgeValue& a, const host::BridgeValue& b) {
    host::current().PushGameScene(a, b);
}

// The share wrappers hand their arguments as they are to the hub's share.

void DataTrans::ShareWebPageToWx(std::optional<std::string> title,
                                 std::optional<std::string> description,
                                 std::optional<std::string> url, std::optional<int> scene) {
    // The texts arrive by value and are moved on, so they are not copied again. share_ must be set
    // before any of the three share calls.
    share_->webPage(std::move(title), std::move(description), std::move(url), scene);
}

void DataTrans::ShareImageToWx(const std::optional<std::string>& path, std::optional<int> scene) {
    share_->image(path, scene);
}

void DataTrans::captureShare(std::optional<int> scene) { share_->capture(scene); }

}  // namespace hub
