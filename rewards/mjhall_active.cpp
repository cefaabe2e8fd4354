/*
 * Runs the activity and notice screen with its tabs, its flash-sale list and the purchases made
 * there. show asks the hub for the sale records, setActiveItems builds the rows, and onPurchase
 * sends a row to the server's check. onPanicBuyVerity then settles the payment type and ends in
 * pay. The loading overlay is shared by the list request and the purchase check, and while it is
 * visible no further purchase starts. Callbacks that may come late hold the screen weakly.
 */
#include "rewards/mjhall_active.h"

#include <algorithm>

#include "bridge/help.h"
#include "common/Pay.h"
#include "common/RewardsUi.h"
#include "core/App.h"
#include "core/BuildSettings.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunTime.h"
#include "core/GlobalFunView.h"
#include "core/PasswordHash.h"
#include "core/PayState.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "core/WebApiCipher.h"
#include "core/common_tip_pay.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/ui/ScrollView.h"
#include "hall/MJHall/mjhall_web.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransWeb.h"
#include "match/MatchRankWeb.h"

namespace rewards {
namespace {

using Widget = engine::ui::Widget;

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

bool tarnEdition() {
    // A missing, zero or non-numeric flag counts as off.
    const auto& flag = core::App::get().globals().Global_ENABLE_TARNDDZ;
    return flag && core::Value(*flag).toNumber().value_or(0) != 0;
}

std::string deviceId() { return bridge::help::getInstance().getModelID(); }

// The rank page on the phone web host; "1" in TEST_MODE selects its test host.
std::string rankPageAddress() {
    // An unset mode takes the normal host, as does a value other than "1".
    const auto& mode = core::App::get().globals().TEST_MODE;
    const char* key = mode && *mode == "1" ? "phone_web_test_host" : "phone_web_host";
    return "https://" + core::BuildSettings::get().value(key) + "/center.aspx";
}

}  // namespace

void mjhall_active::onCreate(Dispatcher ontouch_event) {
    ontouch_event_ = std::move(ontouch_event);
    loading_ = core::Loading::create();
    addChild(loading_, 100);
    // The tab lists must be filled before a tab is opened below, since opening one works on its
    // list.
    buildTabs();
    placeActivityButtons();
    wireControls();
    // noticeTabs_ has no entry for the maintenance button, so there is no panel that it could
    // show.
    common::RewardsUi::setVisible(ImgBg, "PanelNotice/SvBtns/BtnMaintenance", false);
    core::CXUiViewBase::onTouchOneSeleted(common::RewardsUi::widget(ImgBg, "BtnActive"), topTabs_);
    // The first visible button decides which panel is open at the start: Btn51Fish while it is
    // offered, otherwise BtnShangKou.
    const auto visible = visibleActivityButtons();
    if (!visible.empty())
        core::CXUiViewBase::onTouchOneSeleted(
            common::RewardsUi::widget(ImgBg, "PanelActive/SvBtns/" + visible.front()),
            activityTabs_);
    core::CXUiViewBase::onTouchOneSeleted(
        common::RewardsUi::widget(ImgBg, "PanelNotice/SvBtns/BtnHealth"), noticeTabs_);
}

void mjhall_active::buildTabs() {
    const auto entry = [this](const std::string& button, const std::string& panel) {
        return core::TabEntry{common::RewardsUi::widget(ImgBg, button),
                              common::RewardsUi::find(ImgBg, panel),
                              {},
                              {}};
    };
    topTabs_ = {entry("BtnActive", "PanelActive"), entry("BtnNotice", "PanelNotice")};
    // The strings are node names and must match the layout letter for letter, including
    // BtnShangKou, whose panel is spelled PanelShuangKou.
    for (const auto& [button, panel] : {std::pair{"BtnShangKou", "PanelShuangKou"},
                                        {"Btn51Fish", "Panel51Fish"},
                                        {"BtnFollowSubscription", "PanelFollowSubscription"},
                                        {"BtnDiscount", "PanelDiscount"},
                                        {"BtnScoreMatch", "PanelScoreMatch"}})
        activityTabs_.push_back(entry(std::string("PanelActive/SvBtns/") + button,
                                      std::string("PanelActive/") + panel));
    for (const auto& [button, panel] : {std::pair{"BtnHealth", "SvHealth"},
                                        {"BtnAntiCheating", "SvAntiCheating"},
                                        {"BtnAntiAddiction", "SvAntiAddiction"}})
        noticeTabs_.push_back(entry(std::string("PanelNotice/SvBtns/") + button,
                                    std::string("PanelNotice/") + panel));
}

// The order counts: placeActivityButtons stacks the buttons in it from the top, and onCreate opens
// the first. BtnShangKou and BtnFollowSubscription are in every list, so the result is never
// empty.
std::vector<std::string> mjhall_active::visibleActivityButtons() const {
    std::vector<std::string> shown;
    // Btn51Fish leads the list unless isTimeOut reports its date range as timed out.
    if (!core::isTimeOut(core::Value(20190426), core::Value(20190514)))
        shown.push_back("Btn51Fish");
    shown.push_back("BtnShangKou");
    // The App Store is tested first, then Baidu, which gets the flash sale only; the remaining
    // channels get the score match as well.
    if (core::IsAppStoreChannel()) {
        // Neither the score match nor the flash sale.
    } else if (core::IsBaiDuChannel()) {
        shown.push_back("BtnDiscount");
    } else {
        shown.push_back("BtnScoreMatch");
        shown.push_back("BtnDiscount");
    }
    shown.push_back("BtnFollowSubscription");
    return shown;
}

void mjhall_active::placeActivityButtons() {
    auto column = common::RewardsUi::find<engine::ui::ScrollView>(ImgBg, "PanelActive/SvBtns");
    if (!column) return;
    const auto shown = visibleActivityButtons();
    // The loop covers all five names and not just shown, because a button left out has to be
    // hidden explicitly.
    for (const char* name :
         {"BtnShangKou", "Btn51Fish", "BtnFollowSubscription", "BtnDiscount", "BtnScoreMatch"}) {
        const bool visible = std::find(shown.begin(), shown.end(), name) != shown.end();
        common::RewardsUi::setVisible(column, name, visible);
    }
    const engine::Size size = column->getContentSize();
    // Five buttons need 5 × 80 = 400. A lower column gets an inner container of that height and a
    // scroll bar; a taller one keeps its own height.
    const float needed = kPitch * static_cast<float>(shown.size());
    float height = size.height;
    if (needed > size.height) {
        height = needed;
        column->setInnerContainerSize({size.width, height});
        column->setScrollBarEnabled(true);
    }
    // y counts down from the top, half a pitch first and then whole ones. With a height of 400 the
    // five buttons stand at 360, 280, 200, 120 and 40.
    for (size_t i = 0; i < shown.size(); ++i)
        if (auto button = column->getChildByName(shown[i]))
            button->setPositionY(height - kPitch / 2 - kPitch * static_cast<float>(i));
}

void mjhall_active::wireControls() {
    auto* self = this;
    // Paths start at ImgBg. The event record is looked up once, at wiring, and a null name passes
    // no record.
    const auto wire = [this](const std::string& path, std::function<void(Widget&)> fn, bool scale,
                             const char* recordName) {
        core::onCustomTouch(common::RewardsUi::widget(ImgBg, path), std::move(fn), scale,
                            recordName ? record(recordName) : nullptr);
    };
    // The handler keeps a reference to the member list, not a copy, so the list must live as long
    // as its buttons can be touched.
    const auto tab = [self](std::vector<core::TabEntry>& tabs) {
        return [&tabs](Widget& button) {
            core::CXUiViewBase::onTouchOneSeleted(
                std::static_pointer_cast<Widget>(button.shared_from_this()), tabs);
        };
    };
    wire(
        "BtnClose", [self](Widget&) { self->onClose(); }, true, "g_event_Active_close");
    wire("BtnActive", tab(topTabs_), false, "g_event_Active_BtnActive");
    wire("BtnNotice", tab(topTabs_), false, "global_EventId_Active_gonggao");
    const std::string side = "PanelActive/SvBtns/";
    wire(side + "BtnShangKou", tab(activityTabs_), true, "g_event_Active_btnShuangKou");
    wire(side + "Btn51Fish", tab(activityTabs_), true, "g_event_Active_btn51Fish");
    wire(side + "BtnFollowSubscription", tab(activityTabs_), true,
         "g_event_Active_btnFollowSubscription");
    wire(side + "BtnDiscount", tab(activityTabs_), true, "g_event_Active_BtnDiscount");
    wire(side + "BtnScoreMatch", tab(activityTabs_), true, "g_event_Active_btnScoreMatch");
    // gotoGame_ is read at the tap and not at wiring, so the hall may set it after onCreate. Until
    // then a tap does nothing. jumpToMatch_ below works the same way.
    const auto gotoGame = [self](int64_t pageId) {
        return [self, pageId](Widget&) {
            if (self->gotoGame_) self->gotoGame_(pageId);
        };
    };
    wire("PanelActive/PanelShuangKou/Image_1", gotoGame(112), false,
         "g_event_Active_btnShuangKou_gotoGame");
    wire("PanelActive/Panel51Fish/Image_1", gotoGame(94), false,
         "g_event_Active_btn51Fish_GotoGame");
    wire(
        "PanelActive/PanelFollowSubscription/BtnCopy",
        [](Widget&) {
            common::RewardsUi::copyToPasteBoard(kAccount);
            common::RewardsUi::tip(kCopied);
        },
        true, "g_event_Active_btnCopy");
    wire(
        "PanelActive/PanelScoreMatch/BtnSign",
        [self](Widget&) {
            if (self->jumpToMatch_) self->jumpToMatch_();
        },
        true, "g_event_Active_btnSign");
    wire(
        "PanelActive/PanelScoreMatch/BtnDetail", [self](Widget&) { self->onDetail(); }, true,
        "g_event_Active_btnDetail");
    const std::string notices = "PanelNotice/SvBtns/";
    wire(notices + "BtnHealth", tab(noticeTabs_), true, "g_event_Active_btnHealth");
    wire(notices + "BtnAntiCheating", tab(noticeTabs_), true, "g_event_Active_btnAntiCheating");
    wire(notices + "BtnAntiAddiction", tab(noticeTabs_), true, "g_event_Active_btnAntiAddiction");
    wire(notices + "BtnMaintenance", tab(noticeTabs_), true, "g_event_Active_btnMaintenance");
}

void mjhall_active::show() {
    engine::NodeWeak weak = weak_from_this();
    // The overlay goes up before the list is requested, so the answer, which ends in
    // setActiveItems, finds it there to take down. Requesting first could leave an early answer
    // followed by an overlay that nobody hides.
    core::global_show(ImgBg, [weak] {
        auto node = weak.lock();
        auto* self = static_cast<mjhall_active*>(node.get());
        if (!self) return;
        self->PanelMask->setVisible(true);
        self->loading_->setText(kLoadingText);
        self->loading_->show();
        hub::DataTransWeb::getInstance().requestPanicBuyingList(false);
        core::PayState::get().bPanicBuyBack = false;
    });
    core::setEventPage("MjHallActive");
}

// Ends the wait of show and that of onPurchase alike, since both use the one overlay.
void mjhall_active::hideLoading() { loading_->hide(); }

// Must run while rows_ still holds the rows: before setActiveItems replaces them and before
// onClose removes the screen.
void mjhall_active::stopRows() {
    for (const auto& row : rows_) row->stopCountDownTime();
}

// Replaces the whole list. The old rows are stopped and removed before the list node is tested, so
// a missing node leaves rows_ empty and not filled with stale rows.
void mjhall_active::setActiveItems(const std::vector<hub::PanicBuyingRow>& records) {
    hideLoading();
    stopRows();
    auto list = common::RewardsUi::find<engine::ui::ScrollView>(
        ImgBg, "PanelActive/PanelDiscount/ScrollView");
    for (const auto& row : rows_) row->removeFromParent();
    rows_.clear();
    if (!list) return;
    // The server's list sizes the work: at most kMostRows rows are built.
    const size_t n = std::min(records.size(), kMostRows);
    // Up to 3 rows share the fixed height of 394. From 4 on each row adds 128, so 4 rows give 512
    // and the cap of 100 gives 12800.
    const float height = n <= 3 ? 394.0f : 128.0f * static_cast<float>(n);
    list->setInnerContainerSize({667, height});
    auto* self = this;
    for (size_t i = 1; i <= n; ++i) {
        const hub::PanicBuyingRow& record = records[i - 1];
        // The row passes itself to the handler, so onPurchase reads the ids and prices from the
        // row that was tapped.
        auto row =
            MjHallActiveItem::create([self](MjHallActiveItem& item) { self->onPurchase(item); });
        row->setPurchaseTime(record.window);
        row->setRemainTime(record.seconds, record.phase);
        row->setStartedFlag(record.phase);
        row->setOriginalPrice(record.formerAmount);
        row->setNowPrice(record.amount);
        row->setRemainNum(record.remaining);
        row->setBtnName(record.buttonText);
        row->setLoadingBarProgress(record.percentLeft);
        row->setSysIdAndActivityId(record.sysId, record.activityId);
        row->setItemTypeAndPrice(record.itemType, record.price);
        row->setItemState(record.state);
        // i starts at 1, which puts the first row h / 2 + 5 below the top and each further one h +
        // 5 lower. With h = 120 and a height of 512 the four rows get y = 447, 322, 197 and 72.
        const float h = row->getItemHeight();
        row->setPosition(
            {row->getItemWidth() / 2 + 20, height - (h + 5) * static_cast<float>(i) + h / 2});
        list->addChild(row);
        rows_.push_back(row);
    }
}

void mjhall_active::onPurchase(MjHallActiveItem& row) {
    // One check at a time: the overlay holds the screen until the answer
    // (a refusal too) or its own time-out.
    if (loading_->isVisible()) return;
    loading_->setText(kLoadingText);
    loading_->show();
    // Stored before the request goes out, so the id is in place when the answer comes. An id that
    // is not a number becomes 0, the value onClose also resets it to.
    core::PayState::get().prepareToBuyPanicSysId =
        static_cast<std::int64_t>(row.sysId().toNumber().value_or(0));
    // A refusal shows the server's message and ends the wait at once.
    engine::NodeWeak weak = weak_from_this();
    hub::DataTransWeb::getInstance().requestPanicBuyVerity(
        row.sysId(), row.activityId(), row.itemType(), row.price(), row.nowPrice(), [weak] {
            if (auto node = weak.lock()) static_cast<mjhall_active&>(*node).hideLoading();
        });
}

// Takes the purchase on after the server's check. Off the phone it only ends the wait. A u8logon
// login pays with type 28 and the tarn edition with 17, both without asking; otherwise the player
// chooses. The u8logon test comes first and so wins when both hold.
void mjhall_active::onPanicBuyVerity(const core::Value& itemType, const core::Value& price,
                                     const core::Value& sysId, const core::Value& gold) {
    (void)itemType;
    hideLoading();
    if (!common::RewardsUi::onPhone()) return;
    if (bridge::help::getInstance().getU8LogonType().toText() == "u8logon") {
        pay(price, sysId, 28, gold);
        return;
    }
    if (tarnEdition()) {
        pay(price, sysId, 17, gold);
        return;
    }
    // While a chooser is open, a second answer is dropped, so the open one keeps the price and id
    // it was made with.
    if (getChildByName("tipPay")) return;
    auto chooser = core::common_tip_pay::create();
    chooser->onlyShowAlipayAndWxPay();
    engine::NodeWeak weak = weak_from_this();
    // Price, id and gold are copied into the callback, because the references passed to this
    // method may be gone when the player picks.
    chooser->setCallBack([weak, price, sysId, gold](const std::string& channel) {
        auto node = weak.lock();
        auto* self = static_cast<mjhall_active*>(node.get());
        if (!self) return;
        // "alipay" gives type 17 and "wxpay" 29; another channel name starts no payment.
        if (channel == "alipay") self->pay(price, sysId, 17, gold);
        if (channel == "wxpay") self->pay(price, sysId, 29, gold);
    });
    chooser->setName("tipPay");
    addChild(chooser, 50);
}

void mjhall_active::pay(const core::Value& price, const core::Value& sysId, int payType,
                        const core::Value& gold) {
    payType_ = payType;
    common::Pay::getInstance().executeForPanicBuy(price, sysId, core::Value(payType), gold);
}

// The signature covers app id, device id, password hash and user id in exactly this order, which
// differs from the order in the query text. gameid is sent but not signed, so a new query field
// does not enter the signature by itself.
std::string mjhall_active::rankQuery() {
    const std::string password = core::PasswordHash::loginPassword();
    const std::string userId = std::to_string(core::UserInfo::getInstance().getUserID());
    const std::string guid = deviceId();
    const std::string sign = core::SignedApiRequest::signValues(
        {kRankAppId, guid, password, userId}, core::SignedApiRequest::signingKey());
    return "userid=" + userId + "&password=" + password + "&appid=" + kRankAppId + "&guid=" + guid +
           "&gameid=0&sign=" + sign;
}

void mjhall_active::onDetail() {
    // Only the phone hosts encipher the query; elsewhere the page stays shut.
    if (!common::RewardsUi::onPhone()) return;
    const std::optional<std::string> cipher = core::WebApiCipher::get().encipher(rankQuery());
    // A missing or empty cipher text ends here; the plain query is not sent in its place.
    if (!cipher || cipher->empty()) return;
    auto scene = common::RewardsUi::runningScene();
    if (!scene) return;
    auto page = match::MatchRankWeb::create(rankPageAddress(), *cipher);
    page->setName("rankWeb");
    scene->addChild(page);
}

// The child's name is the guard: while "active_web" exists, another call opens nothing. path is
// joined to the site root as it stands, with no slash added.
void mjhall_active::openActivityPage(const std::string& path) {
    if (getChildByName("active_web")) return;
    auto page = hall::mjhall_web::create("", hub::DataTransWeb::getInstance().siteRoot() + path);
    page->setName("active_web");
    addChild(page, 10000);
}

void mjhall_active::onBtngotoMSweb() { openActivityPage("hd/phone/xchd/"); }

void mjhall_active::onBtnGotoWebDouDiZhu() { openActivityPage("hd/phone/ddzbswyhd/hd01.html"); }

// closing_ is set before the hiding starts and is not reset, so a second tap during the animation
// cannot run the clean-up twice.
void mjhall_active::onClose() {
    if (closing_) return;
    closing_ = true;
    core::setEventPage("mjhall_landScape");
    engine::NodeWeak weak = weak_from_this();
    core::global_hide(ImgBg, [weak] {
        auto node = weak.lock();
        auto* self = static_cast<mjhall_active*>(node.get());
        if (!self) return;
        self->stopRows();
        // The callback is moved out before the call, so the screen no longer holds it while it
        // runs.
        if (auto fn = std::move(self->closeCallback_)) fn();
        core::PayState& payState = core::PayState::get();
        // The sale state is reset after the hall's callback, so these values stand even if that
        // callback changed them. The remembered id goes back to 0.
        payState.bPanicBuy = true;
        payState.prepareToBuyPanicSysId = 0;
        hub::DataTransBuilders::get().onSend_QueryFundReq(
            core::UserInfo::getInstance().getUserID());
        // Removal comes last because the steps above use the screen's members; node keeps the
        // object alive until the callback ends.
        node->removeFromParent();
    });
}

}  // namespace rewards
