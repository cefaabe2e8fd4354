// The hall main screen's room entry checks and sign-up, the package check
// before a downloaded game is entered, and the package updater's delegate
// that shows a download on its tile.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunFormat.h"
#include "core/GlobalFunTime.h"
#include "core/UserInfo.h"
#include "core/UserInfoMatchConfig.h"
#include "core/olvOtherConfig.h"
#include "core/protoTrans.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "engine/ui/Text.h"
#include "hall/MJHall/mjhall_gameLayer.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hall/MJHall/mjhall_nodeItem.h"
#include "hall/MJHall/mjhall_rooms_layer.h"
#include "hall/MatchSignDetailTarget.h"
#include "hall/PlazaNeighbours.h"
#include "hall/RecordFields.h"
#include "hub/DataTrans.h"
#include "hub/DataTransHooks.h"

namespace hall {
namespace {

using nlohmann::json;

// These two shorten the singleton access; both hand out the shared instance by reference, so a
// change made through them is seen everywhere.
core::UserInfo& user() { return core::UserInfo::getInstance(); }
hub::DataTrans& hubOf() { return hub::DataTrans::getInstance(); }

// Drops the fraction toward zero for the tips: 1000.0 reads "1000" and 99.9 reads "99", where
// std::to_string on the double itself would print six decimals.
std::string whole(double value) { return std::to_string(static_cast<long long>(value)); }

// The stored package version of a package key.
double storedVersion(int64_t zipKey) {
    // The general key comes first and the special cases below replace or extend it, so their order
    // matters. Keys 516 and 726 share one stored entry, as do 112 and 113: a version stored for
    // one of the pair counts for the other too.
    std::string key = "cache_downloaded_" + std::to_string(zipKey);
    if (zipKey == 725 && core::olvOtherConfig::get().OLV_ENABLE_DJS_KEL_VERSION == 1) key += "_new";
    if (zipKey == 516 || zipKey == 726) key = "cache_downloaded_dds";
    if (zipKey == 112 || zipKey == 113) key = "cache_downloaded_sk";
    // A key never stored reads "0", and text that is no number also ends as 0. The caller takes 0
    // as having no local package.
    return core::Value(engine::UserDefault::getInstance().getStringForKey(key, "0"))
        .toNumber()
        .value_or(0);
}

// The limits of a room: a limit of 0 or less sets none. Holding the
// minimum is enough; a maximum of a bean room is already too many beans,
// one of gold only when the gold is above it.
bool belowMinimum(double balance, double minimum) { return minimum > 0 && balance < minimum; }
bool maximumReached(double balance, std::optional<double> maximum) {
    return maximum && *maximum > 0 && *maximum <= balance;
}
// With a maximum of 5000, 5000 gold still passes here and 5001 does not, while maximumReached
// already refuses 5000 beans. An absent maximum never refuses.
bool aboveMaximum(double balance, std::optional<double> maximum) {
    return maximum && *maximum > 0 && balance > *maximum;
}

}  // namespace

// ---- room entry ----

void mjhall_landScape::onClickMatchRooms(const engine::NodePtr& button) {
    // A button that belongs to no tile still goes through onClickRoom, with an empty plan, so that
    // the player gets the tip and the failure is recorded there.
    TileButtonData* data = button ? mjhall_nodeItem::dataOf(*button) : nullptr;
    if (!data) return onClickRoom(std::nullopt, std::nullopt, 0, std::nullopt);
    onClickRoom(data->plan, data->moneyType, data->canEnterValue, data->canEnterMaxValue);
}

void mjhall_landScape::onClickDDZRooms(const engine::NodePtr& button) { onClickMatchRooms(button); }

// Judges from its arguments alone and touches no state. The caller tells three results apart:
// admitted, guidance (the gold is out of range), or neither, which is a final refusal over beans.
// Example with moneyType 1, minimum 1000 and maximum 5000: 3000 beans pass both bean checks, but
// 500 gold then gives guidance; 5000 beans are refused before the gold is looked at.
RoomEntryVerdict mjhall_landScape::judgeNormalRoom(std::optional<double> moneyType, double minimum,
                                                   std::optional<double> maximum, double gold,
                                                   double beans) {
    RoomEntryVerdict verdict;
    // describe is the text for the event record and tip the one for the player. describe is filled
    // before any check, because the guidance may still refuse a room that is admitted here and
    // onClickRoom then records this text.
    verdict.describe = "您的金币不足" + whole(minimum) + ",请充值后再来";
    if (moneyType && *moneyType == 1) {
        verdict.describe = "您的金豆不足" + whole(minimum) + ",请充值后再来";
        if (belowMinimum(beans, minimum)) {
            verdict.tip = verdict.describe;
            return verdict;
        }
        if (maximum && *maximum > 0) {
            verdict.describe = "您的金豆太多, 请到更高场次进行游戏！";
            if (maximumReached(beans, maximum)) {
                verdict.tip = verdict.describe;
                return verdict;
            }
        }
    }
    // The gold, also in a bean room, is the guidance's to judge; the tip
    // here is what the player reads where no guidance is offered.
    if (belowMinimum(gold, minimum)) {
        verdict.guidance = true;
        verdict.tip = "您的金币不足" + whole(minimum) + ",请充值后再来";
        return verdict;
    }
    if (aboveMaximum(gold, maximum)) {
        verdict.guidance = true;
        verdict.tip = "您的金币太多, 请到更高场次进行游戏！";
        return verdict;
    }
    // An admitted verdict keeps its describe but carries no tip, as there is nothing to show the
    // player.
    verdict.admitted = true;
    verdict.tip.clear();
    return verdict;
}

// Runs the checks in a fixed order and ends in a refusal, the sign-up dialog or a sign-up request.
// The rooms layer's overlay goes up before the checks, so a new early return after that point has
// to take it down again, as failRoomEntry and showSignDetail do.
void mjhall_landScape::onClickRoom(const std::optional<core::PlanNode>& plan,
                                   std::optional<double> moneyType, double canEnterValue,
                                   std::optional<double> canEnterMaxValue) {
    auto rooms = roomsLayer();
    // A tap while the rooms layer is moving is dropped before anything is shown or recorded.
    if (rooms && rooms->getIsMoving()) return;
    if (rooms && rooms->loadingOverlay()) {
        rooms->loadingOverlay()->setText("正在加载游戏中");
        rooms->loadingOverlay()->show();
    }
    // Taken before the first check that can fail, since reportRoomRecord adds the end time to the
    // same record and a refused entry needs both.
    bridge::help::getInstance().ITEvent_room_start_time = core::getCurrentTime();
    if (!plan) {
        hubOf().onTip("房间网络连接异常，请稍后重试。", 1);
        failRoomEntry("房间配置数据room_data为空");
        return;
    }
    const auto& info = plan->info;
    // Remembered before the checks, so a room that refuses the player still becomes the last game.
    user().setLastGame(plan->page_id);
    PlazaNeighbours* neighbours = PlazaNeighbours::find();
    const std::string goldText = "您的金币不足" + whole(canEnterValue) + ",请充值后再来";
    // Despite its name, a true result of isCanEnterMatch means that entry is refused. Without the
    // hook nothing is blocked.
    auto matchBlocked = [&] {
        return neighbours && neighbours->isCanEnterMatch &&
               neighbours->isCanEnterMatch(info.plan_id());
    };
    // The plan type picks the check: a free match goes through judgeNormalRoom, type 1 through the
    // match hook, and type 2 opens the dialog instead of signing up here. Another type goes
    // straight to the sign-up below.
    if (info.plan_type() == core::UserInfoMatchConfig::kFreeMatchPlanType) {
        const RoomEntryVerdict verdict = judgeNormalRoom(
            moneyType, canEnterValue, canEnterMaxValue, static_cast<double>(user().redBag_coin),
            static_cast<double>(user().redBag_diamond));
        // A refusal over beans has to be settled first, because the guidance that follows compares
        // only gold and could let the player through.
        if (!verdict.guidance && !verdict.admitted) {
            hubOf().onTip(verdict.tip, 1);
            return failRoomEntry(verdict.describe);
        }
        if (neighbours && neighbours->isCanEnterNormal) {
            // The guidance compares the gold, also in a bean room, and opens
            // its dialog itself when it refuses.
            std::optional<std::int64_t> maximum;
            // An absent maximum is handed on as absent, not as 0.
            if (canEnterMaxValue) maximum = std::llround(*canEnterMaxValue);
            // True means refused here as well, so this returns without a tip: the guidance has
            // already opened its own dialog.
            if (neighbours->isCanEnterNormal(std::llround(canEnterValue), maximum, false))
                return failRoomEntry(verdict.describe);
        } else if (verdict.guidance) {
            hubOf().onTip(verdict.tip, 1);
            return failRoomEntry(verdict.describe);
        }
    } else if (info.plan_type() == 1) {
        if (matchBlocked()) return failRoomEntry(goldText);
    } else if (info.plan_type() == 2) {
        // A player who is already signed up skips the balance check, so the dialog, where the
        // sign-up can be cancelled, stays reachable after the gold has run low.
        const bool signedUp = user().HasSignUp(info.plan_id());
        if (!signedUp && matchBlocked()) return failRoomEntry(goldText);
        showSignDetail(*plan);
        return;
    }
    // Set before the request leaves, so while the lock is held a second tap may pass the checks
    // again but sends no second sign-up.
    if (bLock) return;
    bLock = true;
    hubOf().onSend_SignUp(info.app_id(), info.plan_id(), false);
    loading->setText("正在连接中...");
    loading->show();
}

// Shows nothing to the player: a caller that wants a tip gives it beforehand. The rooms layer may
// be absent, in which case only the record is written.
void mjhall_landScape::failRoomEntry(const std::string& describe) {
    if (auto rooms = roomsLayer()) rooms->hideLoadingView();
    reportRoomRecord(describe, "3");
}

void mjhall_landScape::reportRoomRecord(const std::string& describe, const char* state) {
    bridge::help& help = bridge::help::getInstance();
    // itEventReportEx takes no arguments, so every field has to be set on the shared help object
    // before it is called.
    help.ITEvent_room_end_time = core::getCurrentTime();
    help.ITEvent_describe = describe;
    help.ITEvent_eventID = "3";
    help.ITEvent_state = state;
    help.itEventReportEx();
}

void mjhall_landScape::showSignDetail(const core::PlanNode& plan) {
    // onClickRoom raised this overlay. It comes down first, so that it is also gone when no dialog
    // can be made.
    if (auto rooms = roomsLayer()) rooms->hideLoadingView();
    PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (!neighbours || !neighbours->redBag_matchSignDetailView) return;
    const auto& info = plan.info;
    // Copied out as plain values because the button action can run long after the plan reference
    // has ended.
    const int appId = info.app_id();
    const int64_t planId = info.plan_id();
    std::weak_ptr<engine::Node> weak = shared_from_this();
    // The dialog fills itself from UserInfo (sign state, count, start time,
    // title, prizes); its buttons sign up, or cancel the sign-up.
    auto action = [weak, appId, planId](bool cancel) {
        // The request needs nothing from the hall and is sent before the weak handle is tried, so
        // the player's choice goes out even when the hall screen is gone.
        hub::DataTrans::getInstance().onSend_SignUp(appId, planId, cancel);
        auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock());
        if (!self) return;
        if (auto dialog = self->signDetail_.lock()) dialog->removeFromParent();
    };
    // Keeps at most one dialog: the earlier one leaves before the new one is made. signDetail_ is
    // a weak handle, so the parent node is what keeps the dialog alive.
    if (auto old = signDetail_.lock()) old->removeFromParent();
    engine::NodePtr dialog =
        neighbours->redBag_matchSignDetailView(planId, info.show_join(), std::move(action));
    if (!dialog) return;
    dialog->setName(MatchSignDetailTarget::kName);
    signDetail_ = dialog;
    // Over the rooms scene when it is the one showing, so that the player
    // sees it; the hall still finds it under its own name.
    auto running = engine::Director::getInstance().getRunningScene();
    // The rooms layer is the parent only if it belongs to the running scene; otherwise the dialog
    // would hang under a scene that is not drawn.
    auto rooms = roomsLayer();
    if (rooms && running && rooms->getScene() == running.get())
        rooms->addChild(dialog, 10000);
    else
        addChild(dialog, 10000);
}

// ---- package checks ----

void mjhall_landScape::checkDownloadAndUpdate(int64_t zipKey, const engine::NodePtr& button) {
    // A key of 0 or less names no package, so there is nothing to check or fetch.
    if (zipKey <= 0) return;
    // A tile tapped again while its package is being checked or fetched:
    // one download. A check the updater no longer holds (a newer check
    // took its place, or it was dropped) frees the tile.
    if (std::find(downloading_.begin(), downloading_.end(), zipKey) != downloading_.end()) {
        if (updaterHolds(zipKey)) {
            hubOf().onTipToast("正在下载游戏中，请您耐心等待");
            return;
        }
        // The stale entry and its timer go first, so that holdPackage below does not list the key
        // twice.
        releasePackage(zipKey);
    }
    TileButtonData* data = button ? mjhall_nodeItem::dataOf(*button) : nullptr;
    // Either source is enough to count as present: a record that says 0 with a stored version of 3
    // gives 3.
    const double local =
        std::max(data ? numberOf(data->nodeData, "localCacheVersion") : 0.0, storedVersion(zipKey));
    auto& updater = bridge::updateSingleGame::getInstance();
    if (!updater.getWorkingState()) {
        // Held before the request starts, so the answer finds the key in the list and can release
        // it.
        holdPackage(zipKey);
        updater.getRomoteVersionFile(static_cast<int>(zipKey), button);
        if (bridge::help::getInstance().isPGInCheck() != 1) {
            loading->setText(local > 0 ? "正在连接中..." : "正在请求更新中...");
            loading->show();
        }
        return;
    }
    // The updater is busy with another package. A game that has a local version is entered at once
    // without a check; one that has none must wait in the updater's queue.
    if (local > 0) {
        onNoNewVersion(button);
        return;
    }
    holdPackage(zipKey);
    updater.addRequestRomoteVersionFileList(static_cast<int>(zipKey), button);
}

// Looks in the three places where the updater can keep a key: the running download, the newest
// check and the queue. The key is narrowed to int first, the form in which the updater was given
// it.
bool mjhall_landScape::updaterHolds(int64_t zipKey) {
    const auto& updater = bridge::updateSingleGame::getInstance();
    const auto kind = static_cast<int>(zipKey);
    if (updater.getWorkingState() && updater.gameId() == kind) return true;
    // Only the newest check is answered.
    if (updater.checkGameId() == kind) return true;
    const auto queued = updater.queuedKinds();
    return std::find(queued.begin(), queued.end(), kind) != queued.end();
}

void mjhall_landScape::holdPackage(int64_t zipKey) {
    // The caller makes sure that the key is not in the list yet.
    downloading_.push_back(zipKey);
    // A check that gets no answer at all frees its tile after a while; a
    // download that runs keeps it.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    // The timer's name carries the key, so each package has its own and releasePackage can stop
    // exactly that one.
    scheduleOnce(
        [weak, zipKey](float) {
            auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock());
            if (!self) return;
            const auto& updater = bridge::updateSingleGame::getInstance();
            // A running download keeps its tile, and the timer does not start again: endDownload
            // or onError frees the tile later.
            if (updater.getWorkingState() && updater.gameId() == static_cast<int>(zipKey)) return;
            self->releasePackage(zipKey);
        },
        kPackageCheckSeconds, "packageCheck" + std::to_string(zipKey));
}

// The one place that takes a key out, list entry and timer together. A key that is not in the list
// leaves the list as it was.
void mjhall_landScape::releasePackage(int64_t zipKey) {
    downloading_.erase(std::remove(downloading_.begin(), downloading_.end(), zipKey),
                       downloading_.end());
    unschedule("packageCheck" + std::to_string(zipKey));
}

// ---- the updater's delegate ----

engine::NodePtr mjhall_landScape::downloadButton(const engine::NodePtr& sender) const {
    // The sender may be a tile of the main screen while the game layer lies over it. The tile with
    // the same gameid in a visible layer is then the one to draw on; if several match, the last
    // wins, and if none does the sender is used. The result is null only for a null sender.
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

void showRing(mjhall_nodeItem& tile, bool on) {
    if (tile.circleProgressBar) tile.circleProgressBar->setVisible(on);
    if (tile.progressBG) tile.progressBG->setVisible(on);
    if (tile.percentLabel) tile.percentLabel->setVisible(on);
}

}  // namespace

// Finds the package through the record of the button's tile; a button without a tile frees
// nothing.
void mjhall_landScape::endDownload(const engine::NodePtr& sender) {
    TileButtonData* data = sender ? mjhall_nodeItem::dataOf(*sender) : nullptr;
    if (!data) return;
    releasePackage(static_cast<int64_t>(numberOf(data->nodeData, "zipKey")));
}

void mjhall_landScape::onProgress(int percent, const engine::NodePtr& sender) {
    hideLoadingView();
    // Checked on the sender before the lookup, which then cannot return null, so the button may be
    // dereferenced below.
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

// Frees the tile, clears its ring and then either installs, waits for the queue or enters the
// game. queued is the number of downloads still to come.
void mjhall_landScape::onSuccess(const engine::NodePtr& sender, int queued) {
    if (!sender) return;
    endDownload(sender);
    TileButtonData* data = mjhall_nodeItem::dataOf(*sender);
    if (!data) {
        // The button has lost its tile, so there is no record to go on with and the waiting
        // requests are dropped.
        bridge::updateSingleGame::getInstance().cleanCacheReqList();
        return;
    }
    engine::NodePtr button = downloadButton(sender);
    if (mjhall_nodeItem* tile = mjhall_nodeItem::tileOf(*button)) {
        button->setColor({255, 255, 255});
        showRing(*tile, false);
    }
    const auto zipKey = static_cast<int64_t>(numberOf(data->nodeData, "zipKey"));
    if (core::App::get().globals().isAndroid() && numberOf(data->nodeData, "gametypeNew") == 2) {
        // An app-type game comes as the app's own package, which the phone's
        // installer installs (it asks the player first).
        const std::string apk = appPackagePath(zipKey);
        if (engine::FileUtils::getInstance().isFileExist(apk))
            bridge::help::getInstance().installApk(apk);
        else
            hubOf().onTip("游戏安装异常，请联系客服", 0);
        // An app package ends here: neither the tile refresh nor the entry below applies to it.
        return;
    }
    refreshGameButtonByZipKey(zipKey);
    // The game opens by itself only when nothing is left in the queue, so a player who tapped
    // three tiles is not pulled into the first. The second endDownload inside finds the key
    // already released.
    if (queued <= 0) onNoNewVersion(sender);
}

// The way into a game once its package is ready. It is reached from the updater, from onSuccess,
// and straight from checkDownloadAndUpdate when the updater is busy but a local version exists.
void mjhall_landScape::onNoNewVersion(const engine::NodePtr& sender) {
    if (!sender) return;
    endDownload(sender);
    // The tile has been freed by now, so only the entry itself is held back.
    if (core::App::get().globals().global_nPosWhenQuitFromGame >= 2) return;
    hideLoadingView();
    TileButtonData* data = mjhall_nodeItem::dataOf(*sender);
    if (!data) return;
    const json& record = data->nodeData;
    const double type = numberOf(record, "gametypeNew");
    const double zipKey = numberOf(record, "zipKey");
    // The first match decides, so the order counts: the game type comes before the package key,
    // and the key before the store channel. Key 112 without isCombo 1 falls through to the later
    // cases, and what matches nothing opens the ordinary rooms layer.
    if (type == 6) return enterVintoro(static_cast<int64_t>(numberOf(record, "gameid")));
    if (type == 2) return openApk(record.value("processid", ""), record.value("gameurl", ""));
    if (zipKey == 516 || zipKey == 726) return enterMoleGame(record);
    if (zipKey == 112 && numberOf(record, "isCombo") == 1) return enterDoubleBuckleGame(sender);
    if (core::IsAppStoreChannel() && numberOf(record, "gameid") == 618) return LoadGame618(sender);
    enterTargetRoomsLayer(record, data->eventBack);
}

void mjhall_landScape::onError(const engine::NodePtr& sender) {
    if (sender) {
        endDownload(sender);
        sender->setColor({255, 255, 255});
        if (mjhall_nodeItem* tile = mjhall_nodeItem::tileOf(*sender)) showRing(*tile, false);
    }
    hideLoadingView();
    // Every queued request was dropped with this one.
    for (const int64_t key : std::vector<int64_t>(downloading_)) releasePackage(key);
    refreshGameButtonByZipKey();
}

void mjhall_landScape::onBusy() {
    // The check that got this answer starts no download: its tile is free.
    releasePackage(bridge::updateSingleGame::getInstance().checkGameId());
    hubOf().onTipToast("正在拼命更新游戏中...请您耐心等待");
}

void mjhall_landScape::waitingQuene(const engine::NodePtr& sender) {
    // A button that is no longer in a layout has no tile to grey out, and no toast is shown for it
    // either.
    if (!sender || !sender->getParent()) return;
    sender->setColor({140, 140, 140});
    if (mjhall_nodeItem* tile = mjhall_nodeItem::tileOf(*sender))
        if (tile->nodeWait) tile->nodeWait->setVisible(true);
    hubOf().onTipToast("正在下载游戏中，请您耐心等待");
}

}  // namespace hall
