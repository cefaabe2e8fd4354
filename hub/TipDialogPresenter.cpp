/*
 * Draws the hub's tips on the current scene. A dialog request looks the box up by name, makes one
 * when there is none, and sets its buttons and callbacks before the text is shown, so later
 * requests refill the same box. A toast is built anew for each call and takes itself away when its
 * animation ends. Without a current scene nothing is drawn, and a dialog request is answered with
 * false.
 */
#include "hub/TipDialogPresenter.h"

#include "core/TipLayer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ui/ImageView.h"
#include "hub/DataTrans.h"

namespace hub {
namespace {

constexpr float kToastFontSize = 24;
// The box is this much larger than the text, in width and in height.
constexpr float kToastPadding = 30;
const engine::Rect kToastCaps{14, 14, 20, 20};

}  // namespace

bool TipDialogPresenter::onTip(TipRequest request) {
    engine::ScenePtr scene = DataTrans::currentScene();
    if (!scene) return false;
    auto box = scene->getChildByName<core::TipDlg>(kBoxName);
    const bool existed = box != nullptr;
    if (!existed) {
        box = core::TipDlg::create();
        scene->addChild(box);
    }
    // A countdown question never takes over a box that is already open.
    if (existed && request.seconds) return false;
    box->setBtnCount(request.mode);
    box->setCallBack(std::move(request.onOk));
    box->setCallBackCancel(std::move(request.onCancel));
    // Set either way, so that a reused box that last faded stays up when the new request has
    // buttons.
    box->setFaceOutMode(request.mode == 0);
    box->showTip(request.text, request.seconds);
    box->setName(kBoxName);
    return true;
}

void TipDialogPresenter::onTipToast(const std::string& text) {
    engine::ScenePtr scene = DataTrans::currentScene();
    if (!scene) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float x = win.width / 2;

    auto label = engine::Label::createWithTTF(text, kToastFont, kToastFontSize);
    const engine::Size textSize = label->getContentSize();
    auto box = engine::ui::ImageView::create(kToastPicture);
    box->setScale9Enabled(true);
    box->setCapInsets(kToastCaps);
    box->setContentSize({textSize.width + kToastPadding, textSize.height + kToastPadding});
    box->setPosition(x, win.height - 200);
    label->setAnchorPoint({0.5f, 0.5f});
    // A child's position counts from its parent's lower left corner, so half the padded size
    // centres the label: a text of 200 by 30 gives a box of 230 by 60 and the label at 115, 30.
    label->setPosition((textSize.width + kToastPadding) / 2, (textSize.height + kToastPadding) / 2);
    box->addChild(label);
    scene->addChild(box);

    // The toast rises 120 in one second, rests for half a second, then fades over the last 60, 2.2
    // seconds in all. RemoveSelf has to stay last, because it takes the box out of the scene.
    box->runAction(engine::Sequence::create(
        engine::MoveTo::create(1.0, {x, win.height - 80}), engine::DelayTime::create(0.5),
        engine::Spawn::create(engine::FadeOut::create(0.7),
                              engine::MoveTo::create(0.7, {x, win.height - 20})),
        engine::RemoveSelf::create()));
}

}  // namespace hub
