// The hall main screen's room entry checks and sign-up, the package check
// before a downloaded game is entered, and the package updater's delegate
// that shows a download on its tile.
#include <algorithm>

#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunFormat.h"
#include "core/UserInfo.h"
#include "core/UserInfoMatchConfig.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "engine/ui/Text.h"
#include "hall/MJHall/mjhall_gameLayer.h"
#include "hall/MJHall/mjhall_landScape.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include "hall/MJHall/mjhall_nodeItem.h"
#include "hall/MJHall/mjhall_rooms_layer.h"
#include "hall/MatchSignDetailTarget.h"
#include "hall/PlazaNeighbours.h"
#include "hall/RecordFields.h"
#include "hub/DataTrans.h"
#include "hub/DataTransHooks.h"
#include "core/olvOtherConfig.h"

namespace hall {
namespace {

using nlohmann::json;

core::UserInfo& user() { return core::UserInfo::getInstance(); }
hub::DataTrans& hubOf() { return hub::DataTrans::getInstance(); }

std::string whole(double value) { return std::to_string(static_cast<long long>(value)); }

// The stored package version of a package key.
double storedVersion(int64_t zipKey) {
    std::string key = "cache_downloaded_" + std::to_string(zipKey);
    if (zipKey == 725 && core::olvOtherConfig::get().OLV_ENABLE_DJS_KEL_VERSION == 1) key += "_new";
    if (zipKey == 516 || zipKey == 726) key = "cache_downloaded_dds";
    if (zipKey == 112 || zipKey == 113) key = "cache_downloaded_sk";
    return core::Value(engine::UserDefault::getInstance().getStringForKey(key, "0"))
        .toNumber()
        .value_or(0);
}

// The balance limits as the hub's ready check at the table judges them: a
// limit of 0 or less sets none; at or below the minimum is too little, above
// the maximum too much (the maximum itself may play).
enum class Limit { Inside, TooFew, TooMany };
Limit judge(double balance, double minimum, std::optional<double> maximum) {
    if (minimum > 0 && balance <= minimum) return Limit::TooFew;
    if (maximum && *maximum > 0 && balance > *maximum) return Limit::TooMany;
    return Limit::Inside;
}

}  // namespace

// ---- room entry ----

void mjhall_landScape::onClickMatchRooms(const engine::NodePtr& button) {
    TileButtonData* data = button ? mjhall_nodeItem::dataOf(*button) : nullptr;
    if (!data) return onClickRoom(std::nullopt, std::nullopt, 0, std::nullopt);
    onClickRoom(data->plan, data->moneyType, data->canEnterValue, data->canEnterMaxValue);
}

void mjhall_landScape::onClickDDZRooms(const engine::NodePtr& button) { onClickMatchRooms(button); }

RoomEntryVerdict mjhall_landScape::judgeNormalRoom(std::optional<double> moneyType, double minimum,
                                                   std::optional<double> maximum, double gold,
                                                   double beans) {
    RoomEntryVerdict verdict;
    const std::string goldText = "您的金币不足" + whole(minimum) + ",请充值后再来";
    if (moneyType && *moneyType == 1) {
        // A gold-bean room is judged on the beans alone.
        switch (judge(beans, minimum, maximum)) {
            case Limit::TooFew:
                verdict.tip = "您的金豆不足" + whole(minimum) + ",请充值后再来";
                break;
            case Limit::TooMany:
                verdict.tip = "您的金豆太多, 请到更高场次进行游戏！";
                break;
            case Limit::Inside:
                verdict.admitted = true;
                break;
        }
        verdict.describe = verdict.tip;
        return verdict;
    }
    switch (judge(gold, minimum, maximum)) {
        case Limit::TooFew:
            verdict.tip = goldText;
            break;
        case Limit::TooMany:
            verdict.tip = "您的金币太多, 请到更高场次进行游戏！";
            break;
        case Limit::Inside:
            verdict.admitted = true;
            break;
    }
    verdict.describe = goldText;
    return verdict;
}

void mjhall_landScape::onClickRoom(const std::optional<core::PlanNode>& plan,
                                   std::optional<double> moneyType, double canEnterValue,
                                   std::optional<double> canEnterMaxValue) {
    auto rooms = roomsLayer();
    if (rooms && rooms->getIsMoving()) return;
    if (rooms && rooms->loadingOverlay()) {
        rooms->loadingOverlay()->setText("正在加载游戏中");
        rooms->loadingOverlay()->show();
    }
    if (!plan) {
        hubOf().onTip("房间网络连接异常，请稍后重试。", 1);
        failRoomEntry("房间配置数据room_data为空");
        return;
    }
    const auto& info = plan->info;
    user().setLastGame(plan->page_id);
    PlazaNeighbours* neighbours = PlazaNeighbours::find();
    const std::string goldText = "您的金币不足" + whole(canEnterValue) + ",请充值后再来";
    auto matchBlocked = [&] {
        return neighbours && neighbours->isCanEnterMatch &&
               neighbours->isCanEnterMatch(info.plan_id());
    };
    if (info.plan_type() == core::UserInfoMatchConfig::kFreeMatchPlanType) {
        const RoomEntryVerdict verdict =
            judgeNormalRoom(moneyType, canEnterValue, canEnterMaxValue,
                            static_cast<double>(user().redBag_coin),
                            static_cast<double>(user().redBag_diamond));
        if (!verdict.admitted) {
            const bool beans = moneyType && *moneyType == 1;
            // A gold room hands the player to the guidance when there is
            // one; its own tip otherwise.
            if (!beans && neighbours && neighbours->isCanEnterNormal) {
                std::optional<std::int64_t> maximum;
                if (canEnterMaxValue) maximum = std::llround(*canEnterMaxValue);
                neighbours->isCanEnterNormal(std::llround(canEnterValue), maximum, false);
            } else
                hubOf().onTip(verdict.tip, 1);
            failRoomEntry(verdict.describe);
            return;
        }
    } else if (info.plan_type() == 1) {
        if (matchBlocked()) return failRoomEntry(goldText);
    } else if (info.plan_type() == 2) {
        const bool signedUp = user().HasSignUp(info.plan_id());
        if (!signedUp && matchBlocked()) return failRoomEntry(goldText);
        showSignDetail(*plan);
        return;
    }
    if (bLock) return;
    bLock = true;
    hubOf().onSend_SignUp(info.app_id(), info.plan_id(), false);
    loading->setText("正在连接中...");
    loading->show();
}

void mjhall_landScape::failRoomEntry(const std::string& describe) {
    if (auto rooms = roomsLayer()) rooms->hideLoadingView();
    const core::EventRecord failure{"3", describe};
    bridge::help::getInstance().eventWithId_Ex(&failure);
}

void mjhall_landScape::showSignDetail(const core::PlanNode& plan) {
    if (auto rooms = roomsLayer()) rooms->hideLoadingView();
    PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (!neighbours || !neighbours->redBag_matchSignDetailView) return;
    const auto& info = plan.info;
    const int appId = info.app_id();
    const int64_t planId = info.plan_id();
    std::weak_ptr<engine::Node> weak = shared_from_this();
    // The dialog fills itself from UserInfo (sign state, count, start time,
    // title, prizes); its buttons sign up, or cancel the sign-up.
    auto action = [weak, appId, planId](bool cancel) {
        hub::DataTrans::getInstance().onSend_SignUp(appId, planId, cancel);
        auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock());
        if (!self) return;
        if (auto dialog = self->signDetail_.lock()) dialog->removeFromParent();
    };
    if (auto old = signDetail_.lock()) old->removeFromParent();
    engine::NodePtr dialog =
        neighbours->redBag_matchSignDetailView(planId, info.show_join(), std::move(action));
    if (!dialog) return;
    dialog->setName(MatchSignDetailTarget::kName);
    signDetail_ = dialog;
    // Over the rooms scene when it is the one showing, so that the player
    // sees it; the hall still finds it under its own name.
    auto running = engine::Director::getInstance().getRunningScene();
    auto rooms = roomsLayer();
    if (rooms && running && rooms->getScene() == running.get())
        rooms->addChild(dialog, 10000);
    else
        addChild(dialog, 10000);
}

// ---- package checks ----

void mjhall_landScape::checkDownloadAndUpdate(int64_t zipKey, const engine::NodePtr& button) {
    if (zipKey <= 0) return;
    // A tile tapped again while its package is being fetched: one download.
    if (std::find(downloading_.begin(), downloading_.end(), zipKey) != downloading_.end()) {
        hubOf().onTipToast("正在下载游戏中，请您耐心等待");
        return;
    }
    TileButtonData* data = button ? mjhall_nodeItem::dataOf(*button) : nullptr;
    const double local = std::max(data ? numberOf(data->nodeData, "localCacheVersion") : 0.0,
                                  storedVersion(zipKey));
    auto& updater = bridge::updateSingleGame::getInstance();
    if (!updater.getWorkingState()) {
        downloading_.push_back(zipKey);
        updater.getRomoteVersionFile(static_cast<int>(zipKey), button);
        if (bridge::help::getInstance().isPGInCheck() != 1) {
            loading->setText(local > 0 ? "正在连接中..." : "正在请求更新中...");
            loading->show();
        }
        return;
    }
    if (local > 0) {
        onNoNewVersion(button);
        return;
    }
    downloading_.push_back(zipKey);
    updater.addRequestRomoteVersionFileList(static_cast<int>(zipKey), button);
}

// ---- the updater's delegate ----

engine::NodePtr mjhall_landScape::downloadButton(const engine::NodePtr& sender) const {
    TileButtonData* data = sender ? mjhall_nodeItem::dataOf(*sender) : nullptr;
    auto layer = gameLayer();
    if (!data || !layer || !layer->isVisible()) return sender;
    engine::NodePtr found;
    for (const auto& tile : layer->tiles())
        if (tile->data().nodeData.value("gameid", json()) == data->nodeData.value("gameid", json()))
            found = tile->Image_bg;
    return found ? found : sender;
}

namespace {

void endDownload(std::vector<int64_t>& downloading, const engine::NodePtr& sender) {
    TileButtonData* data = sender ? mjhall_nodeItem::dataOf(*sender) : nullptr;
    if (!data) return;
    const auto key = static_cast<int64_t>(numberOf(data->nodeData, "zipKey"));
    downloading.erase(std::remove(downloading.begin(), downloading.end(), key), downloading.end());
}

void showRing(mjhall_nodeItem& tile, bool on) {
    if (tile.circleProgressBar) tile.circleProgressBar->setVisible(on);
    if (tile.progressBG) tile.progressBG->setVisible(on);
    if (tile.percentLabel) tile.percentLabel->setVisible(on);
}

}  // namespace

void mjhall_landScape::onProgress(int percent, const engine::NodePtr& sender) {
    hideLoadingView();
    if (!sender || !mjhall_nodeItem::dataOf(*sender)) return;
    engine::NodePtr button = downloadButton(sender);
    mjhall_nodeItem* tile = mjhall_nodeItem::tileOf(*button);
    if (!tile) return;
    button->setColor({140, 140, 140});
    showRing(*tile, true);
    if (tile->circleProgressBar) tile->circleProgressBar->setPercent(static_cast<float>(percent));
    if (tile->percentLabel) tile->percentLabel->setString(std::to_string(percent) + "%");
    if (tile->nodeWait) tile->nodeWait->setVisible(false);
    if (tile->special_name)
        tile->special_name->setString(tile->data().nodeData.value("kindname", std::string()));
}

void mjhall_landScape::onSuccess(const engine::NodePtr& sender, int queued) {
    if (!sender) return;
    endDownload(downloading_, sender);
    TileButtonData* data = mjhall_nodeItem::dataOf(*sender);
    if (!data) {
        bridge::updateSingleGame::getInstance().cleanCacheReqList();
        return;
    }
    engine::NodePtr button = downloadButton(sender);
    if (mjhall_nodeItem* tile = mjhall_nodeItem::tileOf(*button)) {
        button->setColor({255, 255, 255});
        showRing(*tile, false);
    }
    refreshGameButtonByZipKey(static_cast<int64_t>(numberOf(data->nodeData, "zipKey")));
    if (queued <= 0) onNoNewVersion(sender);
}

void mjhall_landScape::onNoNewVersion(const engine::NodePtr& sender) {
    if (!sender) return;
    endDownload(downloading_, sender);
    if (core::App::get().globals().global_nPosWhenQuitFromGame >= 2) return;
    hideLoadingView();
    TileButtonData* data = mjhall_nodeItem::dataOf(*sender);
    if (!data) return;
    const json& record = data->nodeData;
    const double type = numberOf(record, "gametypeNew");
    const double zipKey = numberOf(record, "zipKey");
    if (type == 6) return enterVintoro(static_cast<int64_t>(numberOf(record, "gameid")));
    if (type == 2) return openApk(record.value("processid", ""), record.value("gameurl", ""));
    if (zipKey == 516 || zipKey == 726) return enterMoleGame(record);
    if (zipKey == 112 && numberOf(record, "isCombo") == 1) return enterDoubleBuckleGame(sender);
    if (core::IsAppStoreChannel() && numberOf(record, "gameid") == 618) return LoadGame618(sender);
    enterTargetRoomsLayer(record, data->eventBack);
}

void mjhall_landScape::onError(const engine::NodePtr& sender) {
    if (sender) {
        endDownload(downloading_, sender);
        sender->setColor({255, 255, 255});
        if (mjhall_nodeItem* tile = mjhall_nodeItem::tileOf(*sender)) showRing(*tile, false);
    }
    hideLoadingView();
    // Every queued request was dropped with this one.
    downloading_.clear();
    refreshGameButtonByZipKey();
}

void mjhall_landScape::onBusy() { hubOf().onTipToast("正在拼命更新游戏中...请您耐心等待"); }

void mjhall_landScape::waitingQuene(const engine::NodePtr& sender) {
    if (!sender || !sender->getParent()) return;
    sender->setColor({140, 140, 140});
    if (mjhall_nodeItem* tile = mjhall_nodeItem::tileOf(*sender))
        if (tile->nodeWait) tile->nodeWait->setVisible(true);
    hubOf().onTipToast("正在下载游戏中，请您耐心等待");
}

}  // namespace hall
