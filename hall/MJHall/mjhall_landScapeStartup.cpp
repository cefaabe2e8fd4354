// The hall main screen's entry work: the start-up requests, the two timers
// of the stay in the hall, the listeners of the entry, the entry pop-up
// chain, and the replies of tasks, online gifts and flash sales that the
// hall controller and the hub hand to the screen.
#include <map>

#include "bridge/UserCenterRequests.h"
#include "bridge/help.h"
#include "bridge/updateSingleGame.h"
#include "core/App.h"
#include "core/GlobalAnimation.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunSound.h"
#include "core/GlobalFunTime.h"
#include "core/HelpHooks.h"
#include "core/PasswordHash.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "core/redBag_UIglobal.h"
#include "core/sendMyHttpReq.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/ErrorBoundary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/ui/Text.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hall/PlazaNeighbours.h"
#include "hall/RewardsTargets.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransWeb.h"
#include "hub/DataTransWebCommon.h"
#include "hub/DataTransWebJson.h"

namespace hall {
namespace {

core::UserInfo& user() { return core::UserInfo::getInstance(); }
bridge::help& help() { return bridge::help::getInstance(); }
bool windows() { return core::App::get().globals().isWindows(); }
// The store review, as the time gates read it.
bool storeReview() { return core::HelpHooks::get().storeReviewState() == 1; }
std::string userKey(const char* suffix) { return std::to_string(user().getUserID()) + suffix; }

// The hall screen behind a weak handle, while it lives.
std::shared_ptr<mjhall_landScape> lockHall(const std::weak_ptr<engine::Node>& weak) {
    return std::static_pointer_cast<mjhall_landScape>(weak.lock());
}

}  // namespace

// ---- entry and exit ----

void mjhall_landScape::listenForStartUp() {
    // Removed on exit with the hall's other stage listeners.
    if (listeners_.listens("WeekCard_Change")) return;
    auto self = shared_from_this();
    listeners_.listen(self, "onWxShareSuccess", [](engine::Node& node, auto&) {
        static_cast<mjhall_landScape&>(node).onWxShareSuccess();
    });
    listeners_.listen(self, "WeekCard_Change", [](engine::Node& node, auto&) {
        static_cast<mjhall_landScape&>(node).ReFrshUserInfo();
    });
    listeners_.listen(self, "IphoneXSRPos", [](engine::Node& node, auto&) {
        static_cast<mjhall_landScape&>(node).IphoneXSRPos();
    });
}

void mjhall_landScape::sendStartUpRequests() { startUp_.sendStartUpRequests(); }

void mjhall_landScape::startTimers() { startUp_.startTimers(); }

void mjhall_landScape::closeClockScheduler() { startUp_.closeClockScheduler(); }

void mjhall_landScape::onExitTransitionDidStart() {
    core::CXUiViewBase::onExitTransitionDidStart();
    startUp_.stopMusic();
}

// ---- new-player package ----

void mjhall_landScape::checkXinShouGift() {
    const auto [unionId, siteId] = core::SignedApiRequest::splitChannel(core::getAppChannel());
    core::SignedApiRequest request;
    request.set("userid", user().getUserID())
        .set("password", core::PasswordHash::loginPassword())
        .set("gameid", 0)
        .set("guid", help().getModelID())
        .set("unionid", unionId)
        .set("siteid", siteId)
        .set("version", help().getVersionName().toText());
    request.sign();
    std::weak_ptr<engine::Node> weak = shared_from_this();
    core::sendMyHttpReqTo(
        hub::DataTransWeb::getInstance().apiRoot(), "newregpackage", request, "POST",
        [weak](const core::WebApiReply& reply) {
            auto self = lockHall(weak);
            if (!self || !reply.succeeded()) return;
            self->xinShouData_ = reply.json();
            if (hub::DataTransWebJson::number(reply.json(), "IsThreeDayReg").value_or(0) > 0)
                user().isNewUser = true;
        });
}

// ---- the entry pop-up chain ----

void mjhall_landScape::checkOtherPopLayer(int logonCount) {
    if (hub::DataTransWebCommon::unionId() == "236" && user().myChannelIsCheck) return;
    const bool gateOpen = core::checkCacheTimeOfKey(userKey(kPopGateKey), kPopGateHours);
    const bool firstEntries = logonCount >= 1 && logonCount <= 3;
    std::weak_ptr<engine::Node> weak = shared_from_this();
    if (gateOpen || firstEntries) {
        if (user().isNewUser) {
            if (!storeReview())
                popXinShou([weak] {
                    if (auto self = lockHall(weak)) self->popFlashSale();
                });
            else
                popFlashSale();
        } else if (logonCount == 1) {
            popFlashSale();
        }
    } else {
        checkFudaiRealGift();
    }
    engine::UserDefault::getInstance().setIntegerForKey(userKey(kLogonCountKey), logonCount + 1);
}

void mjhall_landScape::popXinShou(std::function<void()> next) {
    PlazaNeighbours* neighbours = PlazaNeighbours::find();
    const bool wanted = engine::UserDefault::getInstance().getBoolForKey(kXinShouKey, true);
    if (auto open = engine::Node::getChildByName(XinshouGiftTarget::kName)) {
        // Already showing: the chain goes on when it closes.
        if (auto* notice = dynamic_cast<XinshouGiftTarget*>(open.get()))
            return notice->setCloseCallback(std::move(next));
    }
    engine::NodePtr notice;
    if (wanted && !windows() && neighbours && neighbours->mjhall_xinshouGift)
        notice = neighbours->mjhall_xinshouGift();
    auto* target = dynamic_cast<XinshouGiftTarget*>(notice.get());
    // A notice that is not shown (turned off by the player, or on the
    // desktop) ends the chain: the pop-ups after it come with its close.
    if (!target) return;
    target->refreshData(xinShouData_.value_or(nlohmann::json::object()));
    target->setCloseCallback(std::move(next));
    notice->setName(XinshouGiftTarget::kName);
    addChild(notice, 101);
}

void mjhall_landScape::popFlashSale() {
    std::weak_ptr<engine::Node> weak = shared_from_this();
    hub::DataTransWeb::getInstance().requestPanicBuyingList(false, true, [weak] {
        if (auto self = lockHall(weak)) self->checkFudaiRealGift();
    });
}

void mjhall_landScape::onGetPanicBuyingListRsp(const std::vector<hub::PanicBuyingRow>& rows,
                                               bool openView, bool autoPop,
                                               std::function<void()> onClose) {
    if (auto open = engine::Node::getChildByName(ActiveViewTarget::kName)) {
        if (auto* centre = dynamic_cast<ActiveViewTarget*>(open.get())) {
            centre->hideLoading();
            centre->setActiveItems(rows);
            centre->setAutoPop(autoPop);
        }
        return;
    }
    // Nothing on sale: the centre stays shut and the chain ends here.
    if (!openView) return;
    PlazaNeighbours* neighbours = PlazaNeighbours::find();
    engine::NodePtr view;
    if (neighbours && neighbours->mjhall_active) {
        std::weak_ptr<engine::Node> weak = shared_from_this();
        view = neighbours->mjhall_active([weak](const engine::NodePtr& pressed) {
            if (auto self = lockHall(weak)) self->ontouch_event(pressed);
        });
    }
    auto* centre = dynamic_cast<ActiveViewTarget*>(view.get());
    if (!centre) {
        // No centre in this assembly: the pop-up after it still comes.
        if (onClose) onClose();
        return;
    }
    std::weak_ptr<engine::Node> weak = shared_from_this();
    view->setName(ActiveViewTarget::kName);
    centre->setAutoPop(autoPop);
    centre->setJumpToDDZMatch([weak] {
        if (auto self = lockHall(weak)) self->jumptoMatch();
    });
    centre->setGotoGameByPageid([weak](int64_t page) {
        if (auto self = lockHall(weak)) self->jumpToGameByPageId(page, std::nullopt);
    });
    centre->setCloseCallBack(std::move(onClose));
    addChild(view, 100);
    centre->show();
}

void mjhall_landScape::onPanicBuyVerity(const core::Value& itemType, const core::Value& itemPrice,
                                        const core::Value& sysId, const core::Value& presentPrice) {
    if (auto* centre = dynamic_cast<ActiveViewTarget*>(
            engine::Node::getChildByName(ActiveViewTarget::kName).get()))
        centre->onPanicBuyVerity(itemType, itemPrice, sysId, presentPrice);
}

// ---- tasks, activities, mail, H5 game ----

void mjhall_landScape::reqForTaskData() {
    hub::DataTransBuilders::get().onSend_TaskSystemListReq(1, core::redBag_UIglobal::clientOsCode(),
                                                           2);
}

// The task pages that are screens of their own.
void mjhall_landScape::openTaskPage(int64_t page) {
    PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (page == 90006) {
        onClickH5Game(9998);
    } else if (page == 90002 && !storeReview() && neighbours && neighbours->redBag_verifyID) {
        if (auto scene = engine::Director::getInstance().getRunningScene())
            if (auto form = neighbours->redBag_verifyID()) scene->addChild(form);
    } else if (page == 90001 && !storeReview() && neighbours && neighbours->redBag_bindPhone) {
        if (auto scene = engine::Director::getInstance().getRunningScene())
            if (auto dialog = neighbours->redBag_bindPhone()) scene->addChild(dialog);
    } else if (page == 90004) {
        if (windows())
            showDesktopPanel();
        else if (auto* share = shareView())
            share->show();
    }
}

void mjhall_landScape::onHuodongClick() {
    if (auto open = engine::Node::getChildByName(ActiveViewTarget::kName)) {
        if (auto* centre = dynamic_cast<ActiveViewTarget*>(open.get())) centre->show();
        return;
    }
    onGetPanicBuyingListRsp({}, true, false, {});
}

void mjhall_landScape::onMailClick() { bridge::getNewMailList(); }

// ---- replies ----

void mjhall_landScape::drawOnlineGiftRsp(const bs::clientex::DrawOnlineTaskGiftRsp& reply) {
    auto* gift = dynamic_cast<OnlineGiftTarget*>(
        engine::Node::getChildByName(OnlineGiftTarget::kName).get());
    if (reply.result() != 0) {
        if (gift) gift->drawOnlineGiftRefused();
        return;
    }
    if (gift) gift->drawOnlineGiftRsp(reply.task_level());
    hub::DataTransBuilders::get().onSend_QueryFundReq();
    std::map<int, int64_t> sums;
    for (const auto& item : reply.fund_items()) {
        // A sum past the range of the count is no award: it keeps the last one.
        int64_t& sum = sums[item.id()];
        int64_t next = 0;
        if (!__builtin_add_overflow(sum, item.count(), &next)) sum = next;
    }
    core::GlobalAnimation::AwardMap awards;
    for (const auto& [id, count] : sums)
        awards.emplace_back(std::to_string(id), core::Value(static_cast<double>(count)));
    if (!awards.empty()) core::GlobalAnimation::showGetAwardNewAni(shared_from_this(), awards);
}

void mjhall_landScape::getActivityRewardRsp(const bs::clientex::GetActivityRewardRsp& reply) {
    // No activity screen of this client takes the item states; the awards
    // of the entries that succeeded are shown all the same.
    std::map<int, int64_t> sums;
    bool succeeded = false;
    for (const auto& entry : reply.result_items()) {
        if (entry.result_no() != 1) continue;
        succeeded = true;
        for (const auto& item : entry.fund_items()) {
            // A sum past the range of the count is no award: it keeps the last one.
            int64_t& sum = sums[item.id()];
            int64_t next = 0;
            if (!__builtin_add_overflow(sum, item.count(), &next)) sum = next;
        }
    }
    core::GlobalAnimation::AwardMap awards;
    for (const auto& [id, count] : sums)
        if (id != 0 && count > 0)
            awards.emplace_back(std::to_string(id), core::Value(static_cast<double>(count)));
    if (succeeded && !awards.empty())
        core::GlobalAnimation::showGetAwardNewAni(shared_from_this(), awards);
    hub::DataTransBuilders::get().onSend_QueryFundReq();
}

void mjhall_landScape::drawLevelTaskGiftRsp(const bs::clientex::DrawLevelTaskGiftRsp& reply) {
    if (reply.result() == 1) hub::DataTrans::getInstance().onTip(reply.result_info(), 1);
}

void mjhall_landScape::levelTaskListRsp(const bs::clientex::LevelTaskListRsp& /*reply*/) {
    // No screen of this client lists level tasks; the overlay that waited
    // for the list closes.
    if (mjhall_loading) mjhall_loading->hide();
}

void mjhall_landScape::hideSpringActivity() {
    if (auto button = engine::Node::getChildByName("btn_SpringActive")) button->setVisible(false);
    if (auto spring = engine::Node::getChildByName("active_SpringDay")) spring->removeFromParent();
}

}  // namespace hall
