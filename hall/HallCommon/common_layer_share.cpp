#include "hall/HallCommon/common_layer_share.h"

#include "bridge/ScreenShare.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "engine/ui/Text.h"
#include "hub/DataTrans.h"
#include "hub/DataTransWeb.h"
#include "hub/DataTransWebJson.h"

namespace hall {
namespace {

int64_t firstShareGold() {
    const std::string key =
        std::to_string(core::UserInfo::getInstance().getUserID()) + "FIRSTSHAREGETAWARD";
    return engine::UserDefault::getInstance().getIntegerForKey(key, 0);
}

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

}  // namespace

std::shared_ptr<common_layer_share> common_layer_share::create() {
    return core::CXUiViewBase::create<common_layer_share>("");
}

void common_layer_share::onCreate() {
    if (!Image_bg) return;
    Button_wx = Image_bg->getChildByName<engine::ui::Button>("Button_wx");
    Button_pyq = Image_bg->getChildByName<engine::ui::Button>("Button_pyq");
    text = Image_bg->getChildByName("text");
    if (auto placeholder = Image_bg->getChildByName("QRCode")) {
        posX = placeholder->getPositionX();
        posY = placeholder->getPositionY();
        placeholder->setVisible(false);
    }
    core::onCustomTouch(
        Button_wx, [this](engine::ui::Widget&) { onShare(0); }, true,
        record("global_EventId_fx_wx"));
    core::onCustomTouch(
        Button_pyq, [this](engine::ui::Widget&) { onShare(1); }, true,
        record("global_EventId_fx_pyq"));
    core::onCustomTouch(
        Image_bg->getChildByName<engine::ui::Widget>("close"),
        [this](engine::ui::Widget&) { onClose(); }, true, record("global_EventId_fx_close"));
    setVisible(false);
}

void common_layer_share::onExit() {
    changeShareBG(0);
    core::CXUiViewBase::onExit();
}

void common_layer_share::show() {
    const int64_t gold = firstShareGold();
    if (auto line = std::dynamic_pointer_cast<engine::ui::Text>(text))
        line->setString("每日首次分享可获得" + std::to_string(gold) + "金币");
    const int state = core::UserInfo::getInstance().shareState;
    if (state != 2 && state != 3) {
        showBubble(gold);
    } else if (pop) {
        pop->removeFromParent();
        pop = nullptr;
    }
    isShowShare = true;
    asking_ = false;
    setBtnVis(true, true);
    setVisible(true);
    setPositionY(0);
    core::global_show(Image_bg);
    core::setEventPage("common_layer_share");
}

void common_layer_share::showBubble(int64_t gold) {
    if (!Button_pyq) return;
    if (pop) pop->removeFromParent();
    auto bubble = engine::ui::ImageView::create();
    if (engine::SpriteFrameCache::instance().hasSpriteFrame(kBubbleFrame))
        bubble->loadTexture(kBubbleFrame, engine::ui::TextureResType::PLIST);
    else
        bubble->loadTexture("commonModule/comm_tipDlg_bg.png");
    bubble->setScale9Enabled(true);
    bubble->setCapInsets(engine::Rect(80, 27, 12, 16));
    bubble->setContentSize(engine::Size(270, 50));
    bubble->setName("pop");
    bubble->setPosition(
        {Button_pyq->getContentSize().width / 2, Button_pyq->getContentSize().height + 30});
    auto label =
        engine::ui::Text::create("每日首次分享赠送" + std::to_string(gold) + "金币", "", 20);
    label->setName("Text_pop");
    label->enableOutline(engine::Color4B(96, 58, 22, 255), 1);
    label->setPosition({135, 25});
    bubble->addChild(label);
    Button_pyq->addChild(bubble);
    pop = bubble;
}

void common_layer_share::hide() {
    isAutoPop = false;
    isShowShare = false;
    setPositionY(-engine::Director::getInstance().getVisibleSize().height);
    core::global_hide(Image_bg);
    setVisible(false);
    core::setEventPage("mjhall_landScape");
}

void common_layer_share::setCallBack(std::function<void()> fn) {
    isAutoPop = true;
    _callback = std::move(fn);
}

void common_layer_share::changeShareBG(int type) {
    m_nShowType = type;
    auto background =
        Image_bg ? Image_bg->getChildByName<engine::ui::ImageView>("fxgg2_3") : nullptr;
    const char* frame = type == 1 ? "share_fish_gyyy.png" : "share_fish_share.png";
    if (background && engine::SpriteFrameCache::instance().hasSpriteFrame(frame))
        background->loadTexture(frame, engine::ui::TextureResType::PLIST);
    posX = type == 1 ? kGameQrX : kCommonQrX;
    posY = type == 1 ? kGameQrY : kCommonQrY;
}

void common_layer_share::setBtnVis(bool showButtons, bool hideQr) {
    if (Button_wx) Button_wx->setVisible(showButtons);
    if (Button_pyq) Button_pyq->setVisible(showButtons);
    if (auto code = QRCode(); code && hideQr) code->setVisible(false);
}

void common_layer_share::onShare(int scene) {
    if (bridge::help::getInstance().CheckIsWXAppInstalled().toNumber() != 1) {
        hub::DataTrans::getInstance().onTipToast(kNoWeChatToast);
        return;
    }
    if (asking_) return;
    asking_ = true;
    setBtnVis(false, false);
    std::weak_ptr<engine::Node> weak = shared_from_this();
    hub::DataTransWeb::getInstance().GetWXShare(
        scene, true, m_nShowType == 1 ? 4 : 2, [weak, scene](const engine::HttpResponse& response) {
            if (auto self = std::static_pointer_cast<common_layer_share>(weak.lock()))
                self->onShareLink(response, scene);
        });
}

void common_layer_share::onShareLink(const engine::HttpResponse& response, int scene) {
    asking_ = false;
    // Another status is dropped: the buttons come back with the share
    // result or the next show.
    if (!response.succeed || response.responseCode != 200) return;
    const auto reply = hub::DataTransWebJson::object(response);
    if (!reply) return;
    if (!hub::DataTransWebJson::succeeded(*reply)) {
        hub::DataTrans::getInstance().onTip(hub::DataTransWebJson::message(*reply), 1);
        return;
    }
    if (auto old = QRCode()) old->removeFromParent();
    const std::string url = hub::DataTransWebJson::text(*reply, "ShareURL").value_or("");
    if (Image_bg && bridge::addHostQrCode(*Image_bg, url, posX, posY))
        if (auto code = QRCode()) {
            code->setScaleX(kQrScale);
            code->setScaleY(-kQrScale);
            code->setPosition({posX, posY});
        }
    hub::DataTrans::getInstance().captureShare(scene);
}

void common_layer_share::onClose() {
    if (isAutoPop && _callback) {
        auto fn = std::move(_callback);
        _callback = nullptr;
        fn();
    }
    hide();
    changeShareBG(0);
}

}  // namespace hall
