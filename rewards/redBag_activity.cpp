/*
 * Builds the three tabs once in onCreate from the user's record and the cached contacts, then
 * keeps them current through events. Entering the scene registers the award listeners and may
 * fetch fresh contacts, which land in the store rather than on the screen. An award runs from a
 * row's button to onAward, which passes a gate, remembers the row and sends the request;
 * onAwardArrived or onAwardRefused later ends that wait. The gate, awardWaiting_ and the mission
 * list in the user's extend info are the state these steps share.
 */
#include "rewards/redBag_activity.h"

#include <regex>

#include "bridge/help.h"
#include "common/RewardsUi.h"
#include "core/App.h"
#include "core/BuildSettings.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunTime.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/redBag_UIglobal.h"
#include "engine/HttpClient.h"
#include "engine/UserDefault.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransWeb.h"
#include "rewards/RedBagMotion.h"
#include "rewards/RequestGate.h"
#include "rewards/redBag_activityRow.h"

namespace rewards {
namespace {

constexpr const char* kContactTab = "btn_tuiguang";
constexpr const char* kReliveTab = "btn_daily_task";
constexpr const char* kInviteTab = "btn_expand";
// onAward, onAwardRefused and onAwardArrived must name the same gate, or a wait begun by the first
// would not be ended by the other two.
constexpr const char* kAwardGate = "inviteAward";
constexpr const char* kDefaultResetLine = "1、每周日24:00任务重置";
constexpr float kRowWidth = 650;
constexpr float kRowHeight = 110;

// Names other than the two tested fall through to the invite panel, so a further tab would need
// its own line here.
const char* panelOf(const std::string& tab) {
    if (tab == kContactTab) return "Panel_TuiGuang";
    if (tab == kReliveTab) return "Panel_FuHuo";
    return "Panel_tuiguangrenwu";
}

core::UserInfo& user() { return core::UserInfo::getInstance(); }

bool inReview() { return core::isStoreReview() || core::isChannelReview(); }

// Yields at least one field and keeps empty ones: "a;;c" gives "a", an empty field and "c", and a
// text without a semicolon gives itself. fillContacts relies on this count.
std::vector<std::string> splitSemicolons(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(';', start);
        // For the last field the count is npos, which makes substr take the rest of the text.
        fields.push_back(text.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return fields;
}

}  // namespace

// The layout name has to be settled before onCreate, which already looks up widgets inside
// Image_bg.
redBag_activity::redBag_activity() {
    isNeedDoLayerOut = true;
    if (common::RewardsUi::onWindows()) RESOURCE_FILENAME = "redBag_activity_pc.csb";
}

void redBag_activity::onCreate() {
    bindButtons();
    // The invite button starts hidden here and is shown again below only when isHighSpreader is 0.
    for (const char* hidden : {"menu_area/btn_expand", "menu_area/btn_notice",
                               "menu_area/btn_expand/activity", "content_area/Panel_youxigonggao"})
        common::RewardsUi::setVisible(Image_bg, hidden, false);
    if (auto menu = common::RewardsUi::find(Image_bg, "menu_area"))
        for (int tag : {465, 466, 467})
            if (auto node = menu->getChildByTag(tag)) node->setVisible(false);
    loading_ = core::Loading::create();
    addChild(loading_, 100);
    refreshData();
    fillContacts();
    if (user().isHighSpreader == 0) {
        common::RewardsUi::setVisible(Image_bg, "menu_area/btn_expand", true);
        writeRules();
        buildInviteList();
    } else {
        auto contact = common::RewardsUi::find(Image_bg, "menu_area/btn_tuiguang");
        auto invite = common::RewardsUi::find(Image_bg, "menu_area/btn_expand");
        // Without the invite tab, the contact button takes over its position in the menu.
        if (contact && invite) contact->setPosition(invite->getPosition());
    }
    // This comes last so that it overrides the button states set before it. The invite button is
    // left as the isHighSpreader check set it.
    if (inReview()) {
        common::RewardsUi::setVisible(Image_bg, "menu_area/btn_tuiguang", false);
        common::RewardsUi::setVisible(Image_bg, "menu_area/btn_daily_task", false);
    }
}

void redBag_activity::bindButtons() {
    auto* self = this;
    auto bind = [&](const char* path, std::function<void()> action) {
        core::onCustomTouch(common::RewardsUi::widget(Image_bg, path),
                            [action = std::move(action)](engine::ui::Widget&) { action(); });
    };
    bind("btn_close", [self] { self->close(); });
    bind("menu_area/btn_tuiguang", [self] { self->setShowMode(1); });
    bind("menu_area/btn_daily_task", [self] { self->setShowMode(2); });
    bind("menu_area/btn_expand", [self] { self->setShowMode(3); });
    for (const char* field : {"ggh", "wx", "kf"}) {
        // The handler outlives the loop, so it keeps its own copy of the name. For "wx",
        // btn_copy_wx copies what Text_wx shows at the moment of the tap.
        const std::string name = field;
        bind(("content_area/Panel_TuiGuang/btn_copy_" + name).c_str(), [self, name] {
            common::RewardsUi::copyToPasteBoard(common::RewardsUi::textOf(common::RewardsUi::find(
                self->Image_bg, "content_area/Panel_TuiGuang/Text_" + name)));
            common::RewardsUi::tip("复制成功");
        });
    }
    bind("content_area/Panel_FuHuo/Image_Charge/btn_go", [self] { self->onChargeGo(); });
    bind("content_area/Panel_FuHuo/Image_Share/btn_go", [self] { self->onShareGo(); });
}

void redBag_activity::onEnter() {
    CXUiViewBase::onEnter();
    auto* self = this;
    // Listeners are added on each entry and dropped in onExit; without that pairing, a dialog that
    // enters twice would handle one event twice.
    listeners_.listen(shared_from_this(), kAwardEvent,
                      [self](engine::Node&, engine::EventCustom&) { self->onAwardArrived(); });
    listeners_.listen(shared_from_this(), kAwardRefusedEvent,
                      [self](engine::Node&, engine::EventCustom&) { self->onAwardRefused(); });
    // onShareGo and onInvite leave the loading view up when they hand over to the share; a new
    // entry clears it.
    hideLoadingView();
    show();
    refreshContacts();
}

void redBag_activity::onExit() {
    listeners_.forgetAll();
    CXUiViewBase::onExit();
}

void redBag_activity::setShowMode(int mode) {
    if (mode == 1) selectTab(kContactTab);
    if (mode == 2) selectTab(kReliveTab);
    if (mode == 3) selectTab(kInviteTab);
}

// One pass sets all three tabs, so the previous choice need not be remembered. For btn_daily_task,
// that button is disabled and Panel_FuHuo shown, while the other two buttons are enabled and their
// panels hidden. Button visibility is left alone, so a button hidden by onCreate stays hidden even
// when setShowMode opens its panel.
void redBag_activity::selectTab(const std::string& tabName) {
    for (const char* tab : {kReliveTab, kContactTab, kInviteTab}) {
        if (auto button = common::RewardsUi::widget(Image_bg, std::string("menu_area/") + tab))
            button->setEnabled(tab != tabName);
        common::RewardsUi::setVisible(Image_bg, std::string("content_area/") + panelOf(tab),
                                      tab == tabName);
    }
}

// ---- contact tab ----

void redBag_activity::fillContacts() {
    // The WeChat id from the build settings goes in first as a fallback, and a cached reply with
    // at least three fields then overwrites it. "a;b;c" puts a in Text_ggh, b in Text_wx and c in
    // Text_kf; further fields are ignored.
    const std::string base = "content_area/Panel_TuiGuang/";
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, base + "Text_wx"),
                               core::BuildSettings::get().value("customer_service_wechat_id"));
    const auto fields =
        splitSemicolons(engine::UserDefault::getInstance().getStringForKey(kContactKey, ""));
    if (fields.size() < 3) return;
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, base + "Text_ggh"), fields[0]);
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, base + "Text_wx"), fields[1]);
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, base + "Text_kf"), fields[2]);
}

std::string redBag_activity::contactUrl() {
    return "https://" + core::BuildSettings::get().value("hall_web_host") + "/matchhall/wxinfo.php";
}

bool redBag_activity::acceptContactReply(const engine::HttpResponse& response) {
    if (!response.succeed || response.responseCode != 200) return false;
    // An oversized body is refused before anything is written, so the previous contacts stay in
    // the store. The number of fields is checked by fillContacts when it reads them back.
    if (response.body.size() > kContactMaxBytes) return false;
    auto& store = engine::UserDefault::getInstance();
    store.setStringForKey(kContactKey, response.body);
    store.flush();
    return true;
}

void redBag_activity::refreshContacts() {
    if (core::isStoreReview() || !core::checkCacheTimeOfKey(kContactStampKey, 1)) return;
    engine::HttpRequest request;
    request.url = contactUrl();
    request.tag = "redBag_activity";
    // The handler captures nothing of the dialog, so the reply may arrive after it has gone. Since
    // fillContacts runs only from onCreate, new contacts appear when the dialog is next created.
    request.onComplete = [](const engine::HttpResponse& response) { acceptContactReply(response); };
    engine::HttpClient::getInstance().send(std::move(request));
}

// ---- relive tab ----

void redBag_activity::showTaskDone(const std::string& box) {
    // The box is Image_Share or Image_Charge. The bar goes straight to full because each of these
    // tasks has a single step.
    const std::string base = "content_area/Panel_FuHuo/" + box + "/";
    if (auto bar = common::RewardsUi::find<engine::ui::LoadingBar>(Image_bg, base + "LoadingBar"))
        bar->setPercent(100);
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, base + "LoadingBar/Text"), "1/1");
    common::RewardsUi::setVisible(Image_bg, base + "btn_go", false);
    common::RewardsUi::setVisible(Image_bg, base + "Image_Done", true);
}

// Repeated calls do no harm, as each step sets a fixed state. The changes go one way: the share
// box is hidden or a task is marked done, and nothing here brings a hidden go button back.
void redBag_activity::refreshData() {
    const core::UserInfo& u = user();
    if (u.share_times <= 0)
        common::RewardsUi::setVisible(Image_bg, "content_area/Panel_FuHuo/Image_Share", false);
    if (u.actionShareCount >= 1) showTaskDone("Image_Share");
    if (u.bCharge_6Yuan) showTaskDone("Image_Charge");
}

void redBag_activity::onChargeGo() {
    // The parent has to be read before removeFromParent detaches the dialog. A parent that is no
    // ChargeGiftOpener is passed over and the dialog just leaves, as it does when bCharge_6Yuan is
    // already set.
    engine::Node* parent = getParent();
    if (parent && !user().bCharge_6Yuan)
        if (auto* opener = dynamic_cast<ChargeGiftOpener*>(parent)) opener->onChargeGiftClick();
    removeFromParent();
}

void redBag_activity::onShareGo() {
    hub::DataTransWeb::getInstance().GetWXShare(1, true);
    loading_->setText(kJumpText);
    loading_->show();
}

// ---- invite tab ----

std::string redBag_activity::periodText(const std::string& endDate) {
    static const std::regex monthDay("[0-9]{2}-[0-9]{2}");
    // This also guards the substr below, which would throw on a text shorter than five characters.
    if (endDate.size() <= 5) return kDefaultResetLine;
    // Drops the year and its dash: a year-month-day text that leaves "05-12" gives
    // "1、05-12日24:00任务重置". A month without its leading zero, such as "5-12", fails the pattern and
    // falls back to the weekly line.
    const std::string rest = endDate.substr(5);
    if (!std::regex_match(rest, monthDay)) return kDefaultResetLine;
    return "1、" + rest + "日24:00任务重置";
}

void redBag_activity::writeRules() {
    auto menu = common::RewardsUi::find(Image_bg, "menu_area");
    // cycleText is the model for font, size and colour, so without it no rules are written.
    auto model = common::RewardsUi::find<engine::ui::Text>(Image_bg, "menu_area/cycleText");
    if (!menu || !model) return;
    const auto& info = user().getExtendInfo();
    const std::string lines[] = {
        "推广任务说明：", info ? periodText(info->taskRSP.end_date()) : kDefaultResetLine,
        "2、活动期间邀请好友，奖励\n多多", "3、好友在游戏中领取宝箱，\n视作邀请成功",
        "4、任务达标以活动期间成功\n邀请数为准"};
    // Each height is the top edge of its text, since the anchor is the upper left corner. The
    // two-line texts at 122 and 80 have 42 units down to the next one, the single lines above them
    // 28 and 26.
    const float heights[] = {176, 148, 122, 80, 38};
    for (int i = 0; i < 5; ++i) {
        auto text = engine::ui::Text::create(lines[i], model->getFontName(),
                                             model->getFontSize() + (i == 0 ? 2 : 0));
        text->setName("ruleText" + std::to_string(i + 1));
        text->setTextColor(model->getTextColor());
        text->setAnchorPoint({0, 1});
        text->setPosition(2, heights[i]);
        menu->addChild(text);
    }
}

void redBag_activity::buildInviteList() {
    auto& info = user().getExtendInfo();
    auto list = common::RewardsUi::find<engine::ui::ListView>(
        Image_bg, "content_area/Panel_tuiguangrenwu/ListView");
    if (!info || !list) return;
    core::redBag_UIglobal::bindRedPoint(
        common::RewardsUi::find(Image_bg, "menu_area/btn_expand/activity"),
        [] { return user().activityFlag; }, false);
    auto* self = this;
    int position = 0;
    for (const auto& mission : info->missons) {
        auto row = core::CXUiViewBase::create<redBag_activityRow>(
            "", redBag_activityRow::Actions{[self](redBag_activityRow& r) { self->onAward(r); },
                                            [self] { self->onInvite(); }});
        row->setInfo(mission, info->taskRSP.tgeffusercount());
        // The fixed-size holder gives the list an item of known size, whatever the row itself
        // reports. inviteRow depends on the row being the holder's first child.
        auto holder = engine::ui::Layout::create();
        holder->setContentSize({kRowWidth, kRowHeight});
        holder->setName(std::to_string(++position));
        holder->addChild(row);
        list->pushBackCustomItem(holder);
    }
    const std::string base = "content_area/Panel_tuiguangrenwu/info/";
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, base + "count"),
                               std::to_string(info->taskRSP.alleffcount()));
    common::RewardsUi::setText(common::RewardsUi::find(Image_bg, base + "profit"),
                               std::to_string(info->taskRSP.diamond()));
}

// Positions count from 1, matching the holder names given in buildInviteList, so position 1 reads
// item 0.
std::shared_ptr<redBag_activityRow> redBag_activity::inviteRow(int position) const {
    auto list = common::RewardsUi::find<engine::ui::ListView>(
        Image_bg, "content_area/Panel_tuiguangrenwu/ListView");
    auto holder = list ? list->getItem(static_cast<size_t>(position - 1)) : nullptr;
    if (!holder || holder->getChildren().empty()) return nullptr;
    return std::dynamic_pointer_cast<redBag_activityRow>(holder->getChildren().front());
}

void redBag_activity::onAward(redBag_activityRow& row) {
    // One award at a time: the server's event does not say which task it answers.
    if (!RequestGate::pass(*this, kAwardGate)) return;
    // Stored before the request goes out, so that the reply finds its row. The reference is weak,
    // so a row destroyed in the meantime is ignored on arrival.
    awardWaiting_ = std::static_pointer_cast<redBag_activityRow>(row.shared_from_this());
    hub::DataTransBuilders::get().onSend_DrawExtensionGiftReq(row.level(), kInviteTaskType);
}

// Clears the remembered row together with the gate, so that a later event cannot mark the refused
// row as drawn.
void redBag_activity::onAwardRefused() {
    awardWaiting_.reset();
    RequestGate::release(*this, kAwardGate);
}

void redBag_activity::onAwardArrived() {
    auto row = awardWaiting_.lock();
    awardWaiting_.reset();
    // Once the wait has timed out the row is no longer the one asked for: a
    // late award marks nothing, and the list shows the server's view when
    // it is next drawn.
    if (!row || !RequestGate::waiting(*this, kAwardGate)) return;
    RequestGate::release(*this, kAwardGate);
    // The button changes even if the user's record is absent; the steps below only bring that
    // record and the shown total up to date.
    row->showDrawn(true);
    auto& info = user().getExtendInfo();
    if (!info) return;
    for (auto& mission : info->missons) {
        // Picks the first undrawn mission of the row's level; the break below then ends the
        // search, so one event settles one mission.
        if (mission.task_level() != row->level() || mission.be_draw() != 0) continue;
        // The loop runs by reference, so this points at the mission stored in the user's record
        // and not at a copy.
        bs::client::Extensions* drawn = &mission;
        const auto values = user().changeData("extendInfo", "complete", drawn);
        if (!values.empty())
            if (const auto* total = std::any_cast<int64_t>(&values.front()))
                common::RewardsUi::setText(
                    common::RewardsUi::find(Image_bg,
                                            "content_area/Panel_tuiguangrenwu/info/profit"),
                    std::to_string(*total));
        break;
    }
}

void redBag_activity::onInvite() {
    // The check applies to iOS alone. An answer that is not a number is taken as 0 and so counts
    // as not installed.
    if (core::App::get().globals().isIOS() &&
        bridge::help::getInstance().CheckIsWXAppInstalled().toNumber().value_or(0) == 0) {
        common::RewardsUi::tip("您尚未安装微信，无法进行分享");
        return;
    }
    hub::DataTransWeb::getInstance().GetWXShare(0);
    loading_->setText(kJumpText);
    loading_->show();
}

// ---- showing and closing ----

void redBag_activity::hideLoadingView() {
    if (loading_) loading_->hide();
}

void redBag_activity::show() {
    setVisible(true);
    RedBagMotion::popIn(Image_bg);
}

void redBag_activity::hide() {
    // The folding may end after the dialog has been destroyed, hence the weak reference. Unlike
    // close, this way out does not run callback_.
    engine::NodeWeak weak = weak_from_this();
    RedBagMotion::foldAway(Image_bg, [weak] {
        if (auto self = weak.lock()) self->removeFromParent();
    });
}

void redBag_activity::close() {
    // The callback may remove the parent; the dialog stays alive until it is done.
    const engine::NodePtr keep = shared_from_this();
    if (callback_) callback_();
    removeFromParent();
}

}  // namespace rewards
