// Leaving the game and the game's buttons: the quit and back keys with
// their confirmation, the table view's buttons, the wait view and the
// trustee bar, the rule and prize views.
#include "core/TipLayer.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "game519/src/GameClient.h"
#include "game519/src/GameView.h"
#include "game519/src/RuleView.h"
#include "game519/src/SoundMangerDDZ.h"
#include "game519/src/TongYongView.h"
#include "hub/DataTrans.h"

namespace game519 {
namespace {

hub::DataTrans& hubOf() { return hub::DataTrans::getInstance(); }

constexpr const char* kRuleView = "RuleView";
constexpr const char* kPrizeView = "PrizeView";

}  // namespace

void GameClient::leave() {
    // Leaving pops the game scene and with it this client: hold on to it
    // until the hub is done.
    auto keep = shared_from_this();
    switch (*matchState_) {
        case kWaiting:
            hubOf().QuitMathcGame();
            break;
        case kPlaying:
            hubOf().QuitMatch(getMyTag());
            break;
        default:
            hubOf().BackToPlaze();
            break;
    }
}

void GameClient::giveUpOwnedRoom() {
    if (isPersonal && isOwner) hubOf().send_DuelAction(2, privateRoomNo, 0);
}

void GameClient::confirmLeave(const std::string& text) {
    auto box = core::TipDlg::create();
    box->setBtnCount(2);
    std::weak_ptr<engine::Node> weak = shared_from_this();
    box->setCallBack([weak] {
        if (auto self = std::dynamic_pointer_cast<GameClient>(weak.lock())) {
            self->giveUpOwnedRoom();
            // The state may have changed while the question was open.
            self->leave();
        }
        return true;
    });
    box->showTip(core::Value(text));
    addChild(box, kZDialog, kTipDlg);
}

void GameClient::onQuitButton() {
    SoundMangerDDZ::getInstance().playHitBtn();
    if (getChildByName(kTipDlg)) return;
    if (*matchState_ == kNoMatch) {
        leave();
        return;
    }
    confirmLeave(*matchState_ == kWaiting ? kQuitWaiting : kQuitPlaying);
}

void GameClient::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::KEY_ESCAPE) return;
    if (*matchState_ == kNoMatch) {
        leave();
    } else if (*matchState_ == kPlaying && !getChildByName(kTipDlg)) {
        confirmLeave(kQuitPlaying);
    }
}

void GameClient::onRuleButton() {
    SoundMangerDDZ::getInstance().playHitBtn();
    showRuleView(ruleMode());
}

void GameClient::onPrizeButton() {
    SoundMangerDDZ::getInstance().playHitBtn();
    showPrizeView();
}

int GameClient::ruleMode() const {
    if (isPersonal) return 2;
    const std::optional<std::string> kind = core::UserInfo::getInstance().getMatchConfigById(10010);
    const std::optional<double> value = kind ? core::Value(*kind).toNumber() : std::nullopt;
    if (value) {
        const long long mod = static_cast<long long>(*value) % 100;
        if (mod == 1 || mod == 2) return 0;
    }
    return 1;
}

void GameClient::showRuleView(int mode) {
    if (getChildByName(kRuleView)) return;
    auto view = RuleView::create(mode);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    view->setPosition(win.width / 2, win.height / 2);
    addChild(view, kZRuleView, kRuleView);
}

void GameClient::showPrizeView() {
    if (getChildByName(kPrizeView)) return;
    auto view = TongYongView::create();
    view->setPrizeText();
    addChild(view, kZRuleView, kPrizeView);
}

// ---- the table view's buttons ----

// The buttons of the table view by name; a pair of answers shares its
// request and differs in the answer it sends.
GameClient::ButtonHandler GameClient::buttonHandler(std::string_view control) {
    struct Button {
        std::string_view name;
        ButtonHandler handler;
    };
    static constexpr Button kButtons[] = {
        {"btn_nocall", [](GameClient& c) { c.round_.sendCallScore(1, 0); }},
        {"btn_call", [](GameClient& c) { c.round_.sendCallScore(1, 1); }},
        {"btn_noqiang", [](GameClient& c) { c.round_.sendCallScore(2, 0); }},
        {"btn_qiang", [](GameClient& c) { c.round_.sendCallScore(2, 1); }},
        {"btn_norang", [](GameClient& c) { c.round_.giveUpFirst(0); }},
        {"btn_rang", [](GameClient& c) { c.round_.giveUpFirst(1); }},
        {"btn_pass", [](GameClient& c) { c.onPassButton(); }},
        {"btn_nocan", [](GameClient& c) { c.onPassButton(); }},
        {"btn_tishi", [](GameClient& c) { c.round_.onTishi(); }},
        {"btn_out", [](GameClient& c) { c.round_.sendOutCard(true); }},
        {"exit", [](GameClient& c) { c.onExitButton(); }},
        {"ready", [](GameClient& c) { c.onReadyButton(); }},
        {"shareresult", [](GameClient& c) { c.gameview->GetScreenImgToShare(); }},
        {"OperStart", [](GameClient& c) { c.onStartButton(); }},
        {"OperRule", [](GameClient& c) { c.showRuleView(c.ruleMode()); }},
        {"OperRenShu", [](GameClient& c) { c.onSurrenderButton(); }},
    };
    for (const Button& button : kButtons) {
        if (button.name == control) return button.handler;
    }
    return nullptr;
}

void GameClient::onTouch_btn(const std::string& control, int event) {
    if (event != GameView::kTouchEnded) return;
    auto keep = shared_from_this();
    SoundMangerDDZ::getInstance().playHitBtn();
    if (ButtonHandler handler = buttonHandler(control)) handler(*this);
}

void GameClient::onPassButton() {
    gameview->onTurnOper(false);
    round_.sendOutCard(false);
}

void GameClient::onExitButton() {
    gameview->ShowBtnReadyForFreeMatch(false);
    giveUpOwnedRoom();
    leave();
}

void GameClient::onStartButton() {
    gameview->operview.showBtnRuleAndStart(false);
    showWaitView(false, false);
    hubOf().SendPlayerReady();
}

void GameClient::onReadyButton() {
    removeChildByName("getRedBagAni");
    gameview->ShowBtnReadyForFreeMatch(false);
    showWaitView(false, false);
    hubOf().SendPlayerReady();
    gameview->showFeiPaiView(false, false);
}

void GameClient::onSurrenderButton() {
    if (getChildByName(kTipDlg)) return;
    auto box = core::TipDlg::create();
    box->setBtnCount(2);
    std::weak_ptr<engine::Node> weak = shared_from_this();
    box->setCallBack([weak] {
        if (auto self = std::dynamic_pointer_cast<GameClient>(weak.lock())) {
            self->round_.sendRenShuReq();
            self->gameview->operview.showBtnRenShu(false);
        }
        return true;
    });
    box->showTip(core::Value(RoundFlow::kSurrenderQuestion));
    addChild(box, kZDialog, kTipDlg);
}

void GameClient::touch_event_waitview(const std::string& control, int event) {
    if (event != GameView::kTouchEnded) return;
    if (control == "quit") leave();
}

void GameClient::touch_event_tuoguan(int event) {
    if (event != GameView::kTouchEnded) return;
    round_.cancelTrustee();
}

}  // namespace game519
