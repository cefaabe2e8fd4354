/*
 * Shows one plan's sign-up details from what the opener hands in and keeps the countdown between
 * updates. setMatchStartTime splits the time left into hours_, minutes_ and seconds_, and tick()
 * lowers these without reading the clock again. poll() and setPlayerCnt work on planId_, so
 * setPlanId comes before them. onEnter starts the two timers and onExit stops them, with ticking_
 * and polling_ telling which are running.
 */
#include "match/common_mactchSignDetailView.h"

#include "core/Clock.h"
#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "core/UserInfoMatchConfig.h"
#include "core/customWidget.h"
#include "engine/LayoutLoader.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"

namespace match {
namespace {

constexpr const char* kTick = "signDetailTick";
constexpr const char* kPoll = "signDetailPoll";
// Tab and panel belong together by index: a change of order or length in one list has to be made
// in the other, and in selectTab's count of 3.
constexpr const char* kTabs[] = {"btn_gaishu", "btn_guize", "btn_jiangli"};
constexpr const char* kPanels[] = {"Panel_gaishu", "Panel_rule", "Panel_jiangli"};

void setText(const engine::NodePtr& node, const std::string& text) {
    if (auto label = std::dynamic_pointer_cast<engine::ui::Text>(node)) label->setString(text);
}

// The numbers are not padded: 1, 5 and 9 give "1时5分9秒".
std::string leftText(int hours, int minutes, int seconds) {
    return std::to_string(hours) + "时" + std::to_string(minutes) + "分" + std::to_string(seconds) +
           "秒";
}

}  // namespace

// The name lets the parent's owner find the open dialog among its children.
std::shared_ptr<common_mactchSignDetailView> common_mactchSignDetailView::create() {
    auto view = core::CXUiViewBase::create<common_mactchSignDetailView>();
    view->setName(kName);
    return view;
}

void common_mactchSignDetailView::onCreate() {
    if (dikuang_rule) dikuang_rule->setVisible(false);
    for (const char* hidden : {"Panel_gaishu/wb_sswf_0", "Panel_gaishu/wb_sswf"})
        if (auto node = at(hidden)) node->setVisible(false);
    core::onCustomTouch(std::dynamic_pointer_cast<engine::ui::Widget>(at("btn_close")),
                        [this](engine::ui::Widget&) {
                            // Keeps the dialog alive until the handler ends, as removal may drop
                            // its last owner.
                            std::shared_ptr<Node> hold = shared_from_this();
                            removeFromParent();
                        });
    wireTabs();
    selectTab("btn_gaishu");

    // The table is made even when the layout has no holder, so prizeTable_ is set from here on.
    // Its width, which the prize rows take over, comes from the holder.
    prizeTable_ = engine::ui::ListView::create();
    if (auto holder = at("Panel_jiangli/Panel_4")) {
        prizeTable_->setContentSize(holder->getContentSize());
        holder->addChild(prizeTable_);
    }
    setType(1);
}

engine::NodePtr common_mactchSignDetailView::at(const std::string& path) const {
    return core::childAtPath(dikuang, path);
}

void common_mactchSignDetailView::wireTabs() {
    for (const char* tab : kTabs) {
        const std::string name = tab;
        core::onCustomTouch(std::dynamic_pointer_cast<engine::ui::Widget>(at("Panel_btn/" + name)),
                            [this, name](engine::ui::Widget&) { selectTab(name); });
    }
}

// Shows the panel at the chosen button's index and hides the other two. The chosen tab is
// disabled, the others enabled; a name not in kTabs would hide every panel.
void common_mactchSignDetailView::selectTab(const std::string& button) {
    for (size_t i = 0; i < 3; ++i) {
        const bool chosen = button == kTabs[i];
        if (auto panel = at(kPanels[i])) panel->setVisible(chosen);
        if (auto tab = std::dynamic_pointer_cast<engine::ui::Widget>(
                at(std::string("Panel_btn/") + kTabs[i]))) {
            tab->setHighlighted(chosen);
            tab->setEnabled(!chosen);
        }
    }
}

// The flags keep a timer from being scheduled twice. The countdown goes on from the values it
// stopped at; setMatchStartTime brings them back in line with the clock.
void common_mactchSignDetailView::onEnter() {
    CXUiViewBase::onEnter();
    if (!ticking_) {
        ticking_ = true;
        schedule([this](float) { tick(); }, 1.0, kTick);
    }
    if (!polling_) {
        polling_ = true;
        schedule([this](float) { poll(); }, 1.0, kPoll);
    }
}

void common_mactchSignDetailView::onExit() {
    // Both timers end while the dialog is off screen (a game covers the list).
    if (ticking_) unschedule(kTick);
    if (polling_) unschedule(kPoll);
    // Without this reset the next onEnter would take the timers for running and start none.
    ticking_ = polling_ = false;
    CXUiViewBase::onExit();
}

// Type 2 shows the cancel button; any other value shows the sign-up button.
void common_mactchSignDetailView::setType(int type) {
    auto signUp =
        std::dynamic_pointer_cast<engine::ui::Widget>(at("Panel_gaishu/btn_dianjibaoming"));
    auto cancel =
        std::dynamic_pointer_cast<engine::ui::Widget>(at("Panel_gaishu/btn_canclebaoming"));
    const bool cancelling = type == 2;
    if (signUp) signUp->setVisible(!cancelling);
    if (cancel) {
        cancel->setVisible(cancelling);
        cancel->setEnabled(cancelling);
    }
}

// Both buttons run the same action and pass themselves along, so the opener can tell them apart.
// The handlers read action_ at the touch; an empty one does nothing.
void common_mactchSignDetailView::setCallBack(std::function<void(engine::ui::Widget&)> action) {
    action_ = std::move(action);
    for (const char* name : {"Panel_gaishu/btn_dianjibaoming", "Panel_gaishu/btn_canclebaoming"})
        core::onCustomTouch(std::dynamic_pointer_cast<engine::ui::Widget>(at(name)),
                            [this](engine::ui::Widget& button) {
                                if (action_) action_(button);
                            });
}

void common_mactchSignDetailView::setTitle(const std::string& text) {
    setText(at("Panel_gaishu/wb_ssmc_0"), text);
}

void common_mactchSignDetailView::setMatchFee(const std::string& text) {
    setText(at("Panel_gaishu/wb_bmtj_0"), text);
}

std::optional<std::int64_t> common_mactchSignDetailView::secondsUntil(std::int64_t start) {
    std::string digits = std::to_string(start);
    // A minus sign would shift every position below, and with fewer than 12 digits a substr could
    // come out short or throw.
    if (start < 0 || digits.size() < 12) return std::nullopt;
    core::LocalTime local;
    local.year = std::stoi(digits.substr(0, 4));
    local.month = std::stoi(digits.substr(4, 2));
    local.day = std::stoi(digits.substr(6, 2));
    local.hour = std::stoi(digits.substr(8, 2));
    local.minute = std::stoi(digits.substr(10, 2));
    if (local.year < 1970) return std::nullopt;
    const core::Clock& clock = core::Clock::current();
    const long long now = clock.nowSeconds();
    if (now < 0) return std::nullopt;
    const long long at = clock.fromLocal(local);
    // A start at this very second is not past yet and gives 0.
    if (at < now) return -1;
    return at - now;
}

// No value leaves the dialog as it is. The date is written first and blanked again, with the time
// left, if secondsUntil cannot read it.
void common_mactchSignDetailView::setMatchStartTime(std::optional<std::int64_t> start) {
    if (!start) return;
    const std::string digits = std::to_string(*start);
    if (digits.size() >= 12)
        setText(at("Panel_gaishu/wb_bssj_0"), digits.substr(4, 2) + "月" + digits.substr(6, 2) +
                                                  "日 " + digits.substr(8, 2) + ":" +
                                                  digits.substr(10, 2));
    const auto left = secondsUntil(*start);
    if (!left) {
        setText(at("Panel_gaishu/wb_bssj_0"), "");
        setText(at("Panel_gaishu/wb_sysj_0"), "");
        return;
    }
    if (*left < 0) {
        setText(at("Panel_gaishu/wb_sysj_0"), kStartsSoon);
        return;
    }
    // 7325 seconds give 2 hours, (7325 - 7200) / 60 = 2 minutes and 7325 % 60 = 5 seconds. The LL
    // keeps the product in 64 bits.
    hours_ = static_cast<int>(*left / 3600);
    minutes_ = static_cast<int>((*left - hours_ * 3600LL) / 60);
    seconds_ = static_cast<int>(*left % 60);
    if (auto node = at("Panel_gaishu/wb_sysj_0")) node->setVisible(true);
    showLeft();
}

void common_mactchSignDetailView::showLeft() {
    setText(at("Panel_gaishu/wb_sysj_0"), leftText(hours_, minutes_, seconds_));
}

// Borrows from the next larger unit: 1:00:00 becomes 0:59:59. From 0:00:00 the borrowing takes
// hours_ to -1, which marks the end, so the zero itself is still shown for one second.
void common_mactchSignDetailView::tick() {
    if (--seconds_ < 0) {
        seconds_ = 59;
        if (--minutes_ < 0) {
            minutes_ = 59;
            --hours_;
        }
    }
    if (hours_ < 0) {
        setText(at("Panel_gaishu/wb_sysj_0"), kStartsSoon);
        // The countdown ends itself here while the poll goes on; clearing ticking_ lets onEnter
        // start it again and keeps onExit from stopping it twice.
        unschedule(kTick);
        ticking_ = false;
        // Clears the -1, 59 and 59 that the borrowing left behind.
        hours_ = minutes_ = seconds_ = 0;
        return;
    }
    showLeft();
}

// Reads planId_ at each sending, so a reused dialog asks for its new plan from the next second on.
// It only sends; the time shown changes through setMatchStartTime.
void common_mactchSignDetailView::poll() {
    hub::DataTransBuilders(hub::DataTrans::getInstance()).sendDisplayPlanUpdateReq(planId_);
}

// 1 and 1 give "第1名", 4 and 10 give "第4名-第10名"; a range that runs backwards gives no text.
std::string common_mactchSignDetailView::rankText(int first, int last) {
    if (first == last) return "第" + std::to_string(first) + "名";
    if (first < last) return "第" + std::to_string(first) + "名-第" + std::to_string(last) + "名";
    return "";
}

void common_mactchSignDetailView::setPrizeContent(
    const std::vector<bs::hallclient::PlanPrize>& prizes) {
    // A reused dialog shows the new plan's prizes only.
    prizes_ = prizes;
    // The prizes are stored before this check, so prizeRows() returns them even when there is no
    // table to draw them in.
    if (!prizeTable_) return;
    prizeTable_->removeAllItems();
    const float width = prizeTable_->getContentSize().width;
    for (const auto& prize : prizes_) {
        auto row = engine::ui::Layout::create();
        row->setContentSize({width, kPrizeRowHeight});
        auto item =
            engine::LayoutLoader::createNode("commonModule/comm_sign_detail_match_item.csb");
        item->setName("room_item");
        item->setAnchorPoint({0.5f, 0.5f});
        // With the anchor in the middle, 20 is half of kPrizeRowHeight and centres the item; the
        // two numbers have to change together.
        item->setPosition({width / 2, 20});
        setText(core::childAtPath(item, "Panel_1/Text_index"),
                rankText(prize.rank_begein(), prize.rank_end()));
        setText(core::childAtPath(item, "Panel_1/Text_info"), prize.other_award());
        row->addChild(item);
        prizeTable_->pushBackCustomItem(row);
    }
}

// Also fills the rules tab, not just the player count. A plan that UserInfo has no details for
// leaves both texts as they were.
void common_mactchSignDetailView::setPlayerCnt() {
    const auto* detail = core::UserInfo::getInstance().getMatchDetail(core::UserInfoKey(planId_));
    if (!detail) return;
    const auto config = core::UserInfoMatchConfig::ofDetail(*detail);
    // A plan without this field keeps the text already there rather than showing the field's
    // default.
    if (config.plan().has_min_player_count())
        setText(at("Panel_gaishu/wb_csrs_0"), std::to_string(config.plan().min_player_count()));
    setText(at("Panel_rule/Text_rule"), config.plan().match_detail());
}

}  // namespace match
