// The hall main screen's game list and launch router: the tiles laid out
// from the page data, a tap routed to its destination, the rooms screen of
// a page pushed as a scene of its own, quick start for a page, the default
// game list, and the jumps to a page.
#include <algorithm>
#include <cmath>
#include <map>

#include "bridge/UserCenterRequests.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/GameModuleRegistry.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunTable.h"
#include "core/GlobalFunTime.h"
#include "core/GlobalFunView.h"
#include "core/PasswordHash.h"
#include "core/Table.h"
#include "core/UserInfo.h"
#include "core/UserInfoMatchConfig.h"
#include "core/olvOtherConfig.h"
#include "core/olvconfig.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "hall/GameListBuilder.h"
#include "hall/MJHall/mjhall_gameLayer.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hall/MJHall/mjhall_nodeItem.h"
#include "hall/MJHall/mjhall_rooms_layer.h"
#include "hall/PlazaNeighbours.h"
#include "hall/RecordFields.h"
#include "host/Host.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/KelGameView.h"

namespace hall {
namespace {

using nlohmann::json;

core::UserInfo& user() { return core::UserInfo::getInstance(); }
hub::DataTrans& hubOf() { return hub::DataTrans::getInstance(); }

bool mosaPlaza() {
    const auto& mosa = core::App::get().globals().Global_Use_MosaPlaza;
    return mosa && core::Value(*mosa).toNumber() == 1;
}

bool devMode() { return core::olvconfig::get().OLV_DEV_MODE; }

// The pages a record stands for: its list, or its own page.
std::vector<int64_t> pagesOf(const json& record) {
    std::vector<int64_t> pages;
    const auto list = record.find("pageId_list");
    if (list != record.end() && list->is_array()) {
        for (const auto& page : *list)
            if (page.is_number()) pages.push_back(page.get<int64_t>());
    } else if (record.contains("pageid")) {
        pages.push_back(static_cast<int64_t>(numberOf(record, "pageid")));
    }
    return pages;
}

std::vector<double> kindsOf(const json& record) {
    std::vector<double> kinds;
    const auto list = record.find("gamekind_list");
    if (list != record.end() && list->is_array()) {
        for (const auto& kind : *list)
            if (kind.is_number())
                kinds.push_back(kind.get<double>());
            else if (kind.is_string())
                kinds.push_back(core::Value(kind.get<std::string>()).toNumber().value_or(-1));
    } else if (record.contains("gamekind")) {
        kinds.push_back(numberOf(record, "gamekind"));
    }
    return kinds;
}

// Plans of the pages folded into others: 723 into 705, 730 into 714.
constexpr int64_t kFoldedPages[] = {723, 730};
constexpr int64_t kMatchLobbyPage = 11;

}  // namespace

// ---- default list ----

json mjhall_landScape::shapeDefaultList(const json& gamekinds) {
    if (!gamekinds.is_array()) return json::array();
    json pages = gamekinds;
    std::stable_sort(pages.begin(), pages.end(), [](const json& a, const json& b) {
        return numberOf(a, "showOrder") < numberOf(b, "showOrder");
    });
    const core::Globals& globals = core::App::get().globals();
    const std::string channel = core::getAppChannel();
    const std::string unionId = channel.substr(0, channel.find('-'));
    json records = json::array();
    for (const json& page : pages) {
        if (!page.is_object()) continue;
        json r = json::object();
        auto number = [&](const char* key, json fallback) {
            const auto it = page.find(key);
            if (it != page.end() && it->is_number()) return *it;
            if (it != page.end() && it->is_string())
                if (auto n = core::Value(it->get<std::string>()).toNumber())
                    return json(*n == std::floor(*n) ? json(static_cast<long long>(*n)) : json(*n));
            return fallback;
        };
        auto text = [&](const char* key) {
            const auto it = page.find(key);
            return it != page.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        r["pageid"] = number("pageid", 0);
        r["showOrder"] = number("showOrder", 0);
        r["kindname"] = page.contains("gameid") ? page["gameid"] : json("");
        r["path"] = page.contains("path") ? page["path"] : json("");
        r["gameid"] = number("gameid", 0);
        r["gamekind"] = number("gamekind", r["gameid"]);
        r["gametypeNew"] = number("gametypeNew", "0");
        r["uiMode"] = number("uiMode", 0);
        r["localCacheVersion"] = number("localCacheVersion", "0");
        r["customData"] = text("customData");
        r["customConfigStr"] = text("customConfigStr");
        const core::TablePtr config = core::stringToTable(r["customConfigStr"].get<std::string>());
        const core::Value title = config->get(core::Value("title_name"));
        r["title_name"] = title.isNil() ? "" : title.toText();
        r["gameurl"] = text("gameurl");
        r["processid"] = text("processid");
        r["highlight"] = page.contains("highlight") ? page["highlight"] : json("0");
        r["highlight_2"] = number("highlight_2", 0);
        r["zipKey"] = number("zipKey", 0);
        r["visible"] = number("visible", 0);
        r["group"] = number("group", 0);
        for (const char* key :
             {"gameicon", "ren_img", "bg_img", "highlight2_icon", "spineName1", "spineName2"})
            r[key] = text(key);
        // The lists a combined tile gathers start with the record's own value.
        for (const auto& [field, list] : {std::pair{"pageid", "pageId_list"},
                                          {"zipKey", "zipKey_list"},
                                          {"gameid", "gameId_list"},
                                          {"customConfigStr", "customConfigStr_list"},
                                          {"path", "path_list"},
                                          {"gameicon", "gameicon_list"},
                                          {"highlight_2", "highlight_2_list"},
                                          {"showOrder", "showOrder_list"},
                                          {"highlight2_icon", "highlight2_icon_list"},
                                          {"gamekind", "gamekind_list"},
                                          {"spineName1", "spineName1_list"},
                                          {"spineName2", "spineName2_list"}})
            r[list] = json::array({r[field]});
        r["isCombo"] = 0;
        const double id = numberOf(r, "pageid");
        if (id == 719 && (channel == "164-2" || channel == "172-2")) r["visible"] = 1;
        if (unionId == "222" || unionId == "223") r["visible"] = 1;
        const auto& tarn = globals.Global_ENABLE_TARNDDZ;
        if (globals.isWindows() && tarn && core::Value(*tarn).toNumber() == 1) {
            if (id == 719) r["visible"] = 1;
            if (id == 92 || id == 708) r["visible"] = 0;
        }
        records.push_back(std::move(r));
    }
    // Grouping and the "..._list" arrays are those of the served list.
    return GameListBuilder::makeTiles(records);
}

json mjhall_landScape::getDefaultData(const json& gamekinds) { return shapeDefaultList(gamekinds); }

// ---- building the tiles ----

void mjhall_landScape::refreshGameScrollView(const json& tiles,
                                             const std::optional<json>& records) {
    if (!tiles.is_array() || tiles.empty()) return;
    // The list is built from the first reply that brings more than four
    // games and kept for the screen's life.
    if (datalist_ && datalist_->size() > 4) return;
    json shown = tiles;
    if (!PersonalGameList.empty()) {
        json personal = json::array();
        for (json& record : shown) {
            for (const auto& entry : PersonalGameList) {
                const auto kinds = kindsOf(record);
                if (std::find(kinds.begin(), kinds.end(), entry.game_kind()) == kinds.end())
                    continue;
                if (!record.contains("PersonalGameOrder"))
                    record["PersonalGameOrder"] = entry.sort_order();
                if (!textOf(record, "spineName1").empty() && !textOf(record, "spineName2").empty())
                    personal.push_back(record);
                break;
            }
        }
        std::stable_sort(personal.begin(), personal.end(), [](const json& a, const json& b) {
            return numberOf(a, "PersonalGameOrder") < numberOf(b, "PersonalGameOrder");
        });
        if (!personal.empty()) {
            for (const json& record : shown) {
                const bool listed =
                    std::any_of(personal.begin(), personal.end(),
                                [&](const json& p) { return p["gameid"] == record["gameid"]; });
                if (!listed) personal.push_back(record);
            }
            shown = std::move(personal);
        }
    }
    const json& fish = core::olvOtherConfig::get().g_fishFram_visible;
    const bool fishSet = fish.is_object() && !fish.empty();
    json kept = json::array();
    for (const json& record : shown) {
        const double page = numberOf(record, "pageid");
        if (std::find(std::begin(kFoldedPages), std::end(kFoldedPages), page) !=
            std::end(kFoldedPages))
            continue;
        if (fishSet && page == numberOf(fish, "pageid")) continue;
        kept.push_back(record);
    }
    datalist_ = std::move(kept);
    if (fishSet && hall_bottom_left)
        if (auto button = hall_bottom_left->getChildByName("btn_fishfarm"))
            button->setVisible(numberOf(fish, "visible") == 1);
    allDataList_ = records ? *records : tiles;
    recordOfPage_.reset();
    gameOfRecord_.reset();
    if (!mosaPlaza()) {
        for (const json& record : *allDataList_) {
            const double type = numberOf(record, "gametypeNew");
            if (type != 5 && type != 7) continue;
            for (int64_t page : pagesOf(record))
                if (page > 0)
                    hub::DataTransBuilders::get().getAllPageToPlanReq(static_cast<int>(page));
        }
    }
    layoutGameTiles();
}

void mjhall_landScape::layoutGameTiles() {
    if (!GameScrollView || !datalist_) return;
    GameScrollView->removeAllChildren();
    GameScrollView->setSwallowTouches(false);
    const auto n = static_cast<int>(datalist_->size());
    const auto view = GameScrollView->getContentSize();
    const int columns = n > 2 ? (n - 2 + 1) / 2 : 0;
    float width = std::max(view.width, 560.0f + 222.0f * static_cast<float>(columns));
    if (core::DeviceIsAdapter()) width += 40;
    GameScrollView->setInnerContainerSize({width, view.height});
    const bool phone = core::App::get().globals().isAndroid() || core::App::get().globals().isIOS();
    std::weak_ptr<engine::Node> weak = shared_from_this();
    auto onTap = [weak](const std::shared_ptr<engine::ui::Button>& button) {
        if (auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock()))
            self->onClickGames(button, std::nullopt);
    };
    for (int index = 1; index <= n; ++index) {
        const json& record = (*datalist_)[index - 1];
        const bool large = index <= 2;
        auto tile = mjhall_nodeItem::create(
            onTap, large ? mjhall_nodeItem::kHallLarge : mjhall_nodeItem::kHallGame);
        tile->refreshGameListData(record, large ? index : 0);
        if (large) {
            const float y = view.height / 2 + 5 + (index == 1 && !phone ? 6 : 0);
            tile->setPosition({index == 1 ? 170.0f : 440.0f, y});
            addSlotAnimation(*tile, record, index);
        } else {
            const int k = index - 2;
            const int c = (k - 1) / 2;
            const bool second = k % 2 == 0;
            const float x = 546 + 109 + 218.0f * static_cast<float>(c) - (second ? 14 : 0);
            const float y = view.height - (view.height - 372) / 2 - 93 - (second ? 186 : 0);
            tile->setPosition({x, y});
        }
        const auto gameid = static_cast<int64_t>(numberOf(record, "gameid"));
        tile->setName(std::to_string(gameid));
        tile->setTag(gameid);
        GameScrollView->addChild(tile);
    }
}

void mjhall_landScape::addSlotAnimation(mjhall_nodeItem& tile, const json& record, int slot) {
    if (!tile.Image_bg) return;
    const std::string name = textOf(record, slot == 1 ? "spineName1" : "spineName2");
    // The name is a file name in the animations folder; one that could
    // reach elsewhere is no animation.
    if (name.empty() ||
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                               "0123456789_-") != std::string::npos)
        return;
    const engine::Size box = tile.Image_bg->getContentSize();
    engine::Vec2 point{box.width / 2, box.height / 2 - 5};
    if (slot == 2) point.x -= 10;
    core::addBoneAnimation(tile.Image_bg, static_cast<int>(numberOf(record, "gameid")), 1, point,
                           name);
}

std::shared_ptr<mjhall_nodeItem> mjhall_landScape::gameTile(int64_t gameId) const {
    if (!GameScrollView) return nullptr;
    return std::dynamic_pointer_cast<mjhall_nodeItem>(
        GameScrollView->getChildByName(std::to_string(gameId)));
}

// ---- the router ----

void mjhall_landScape::onClickGames(const engine::NodePtr& button,
                                    std::optional<int64_t> taskPlanId) {
    if (getIsMoving() || isHit) return;
    isHit = true;
    std::weak_ptr<engine::Node> weak = shared_from_this();
    // The gate is the screen's own timer: it ends with the screen.
    scheduleOnce(
        [weak](float) {
            if (auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock()))
                self->updateHitState();
        },
        static_cast<float>(kHitSeconds), "updateHitState");
    TileButtonData* data = button ? mjhall_nodeItem::dataOf(*button) : nullptr;
    if (!data || !data->nodeData.is_object()) return;
    json& record = data->nodeData;
    if (taskPlanId)
        record["task_signup_planid"] = *taskPlanId;
    else
        record.erase("task_signup_planid");
    const core::EventRecord click{"H10001-GAME-" + textOf(record, "gameid"),
                                  textOf(record, "kindname")};
    bridge::help::getInstance().eventWithId_Ex(&click);
    const core::Globals& globals = core::App::get().globals();
    if (globals.isWindows() && mosaPlaza() && globals.Global_Use_GameKind &&
        core::Value(*globals.Global_Use_GameKind).toNumber() != numberOf(record, "gamekind"))
        return;
    const double uiMode = numberOf(record, "uiMode");
    const double zipKey = numberOf(record, "zipKey");
    const bool grouped = numberOf(record, "group") > 0 || numberOf(record, "isCombo") == 1;
    if (uiMode != 2 && uiMode != 3 && grouped && zipKey != 516 && zipKey != 726) {
        processSecondGameLayer(button);
        return;
    }
    if (uiMode == 3 && grouped) {
        if (zipKey > 0 && !devMode())
            return checkDownloadAndUpdate(static_cast<int64_t>(zipKey), button);
        return enterDoubleBuckleGame(button);
    }
    user().setPageId(static_cast<int64_t>(numberOf(record, "pageid")));
    const bool package = zipKey > 0 && !devMode();
    switch (static_cast<int>(numberOf(record, "gametypeNew"))) {
        case 2:
            if (globals.isWindows()) return showDesktopPanel();
            refreshGameButtonColor(button);
            return launchAppGame(button, record, package);
        case 5:
            if (package) return checkDownloadAndUpdate(static_cast<int64_t>(zipKey), button);
            if (numberOf(record, "gameid") == 618 &&
                (core::IsAppStoreChannel() || globals.isAndroid()))
                return LoadGame618(button);
            if (zipKey == 516 || zipKey == 726) return onNoNewVersion(button);
            return enterTargetRoomsLayer(record, data->eventBack);
        case 6:
            host::current().connectVintoro();
            if (package) return checkDownloadAndUpdate(static_cast<int64_t>(zipKey), button);
            return enterVintoro(static_cast<int64_t>(numberOf(record, "gameid")));
        case 7:
            if (package) return checkDownloadAndUpdate(static_cast<int64_t>(zipKey), button);
            return enterTargetRoomsLayer(record, data->eventBack);
        case 3:
            hubOf().onTip(kComingSoon, 1);
            return;
        case 8:
            return onClickH5Game(static_cast<int64_t>(numberOf(record, "gameid")));
        default:
            return;
    }
}

void mjhall_landScape::launchAppGame(const engine::NodePtr& button, const json& record,
                                     bool package) {
    auto& help = bridge::help::getInstance();
    const core::Globals& globals = core::App::get().globals();
    const std::string processid = textOf(record, "processid");
    const std::string gameurl = textOf(record, "gameurl");
    if (help.isPackSetup(processid).toNumber() == 1.0) {
        if (globals.isAndroid()) return openApk(processid, gameurl);
        if (globals.isIOS()) help.gotoAppGame(processid, appGameText());
        return;
    }
    if (globals.isIOS()) return help.downloadGame(gameurl);
    if (!globals.isAndroid()) return;
    const auto zipKey = static_cast<int64_t>(numberOf(record, "zipKey"));
    const std::string apk = appPackagePath(zipKey);
    if (engine::FileUtils::getInstance().isFileExist(apk)) {
        // Installing is the phone's own installer, which asks the player.
        help.installApk(apk);
        return;
    }
    if (!package) return;
    // The package is fetched again: its stored version no longer counts.
    engine::UserDefault::getInstance().setStringForKey("cache_downloaded_" + std::to_string(zipKey),
                                                       "0");
    engine::UserDefault::getInstance().flush();
    checkDownloadAndUpdate(zipKey, button);
}

std::string mjhall_landScape::appPackagePath(int64_t zipKey) {
    std::string folder = bridge::help::getInstance().getEnvironment().toText();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "game" + std::to_string(zipKey) + ".apk";
}

std::string mjhall_landScape::appGameText() {
    const auto info = user().getMoreUserInfo();
    // The launched app logs in with these; the text goes to the host only
    // and is never logged.
    return "UserID=" + std::to_string(user().getUserID()) +
           ",accounts=" + info.extra_info().account() +
           ",password=" + core::PasswordHash::loginPassword() + ",usertype=0,logontype=2,isPlaza=1";
}

void mjhall_landScape::openApk(const std::string& processid, const std::string& gameurl) {
    const auto info = user().getMoreUserInfo();
    auto app = core::Table::make();
    app->set(core::Value("processid"), core::Value(processid));
    app->set(core::Value("gameurl"), core::Value(gameurl));
    auto params = core::Table::make();
    params->set(core::Value("RoomIP"), core::Value(0.0));
    params->set(core::Value("RoomPort"), core::Value(0.0));
    params->set(core::Value("usertype"), core::Value(0.0));
    params->set(core::Value("UserID"), core::Value(static_cast<double>(user().getUserID())));
    params->set(core::Value("accounts"), core::Value(info.extra_info().account()));
    params->set(core::Value("password"), core::Value(core::PasswordHash::loginPassword()));
    bridge::help::getInstance().gotoAppGame(core::Value(app), core::Value(params));
}

void mjhall_landScape::openDownloadedModule(const std::string& module, const json& params) {
    // A downloaded module is data to this client, never code it runs: the
    // host is asked to run it and told which module and with what.
    engine::logLine("hall: asking the host for the downloaded module %s", module.c_str());
    hubOf().PushGameScene(host::BridgeValue(module), host::BridgeValue(params.dump()));
}

void mjhall_landScape::enterDoubleBuckleGame(const engine::NodePtr& button) {
    TileButtonData* data = button ? mjhall_nodeItem::dataOf(*button) : nullptr;
    if (!data) return;
    json copy = data->nodeData;
    copy["group"] = 0;
    copy["isCombo"] = 0;
    openDownloadedModule(kDoubleBuckleGameLayer, json{{"room_data", copy}});
}

void mjhall_landScape::enterVintoro(int64_t gameid) {
    // The host runs this game type itself; connectVintoro has started its
    // connection, the client only names the game.
    hubOf().PushGameScene(host::BridgeValue(kVintoro), host::BridgeValue(gameid));
}

void mjhall_landScape::enterMoleGame(const json& record) {
    // A fresh start: no cached instance of an earlier visit is reused.
    core::GameModuleRegistry::get().unloadMatching({"gameDDS"});
    openDownloadedModule(kMoleGameModule, json{{"gameid", record.value("gameid", json())},
                                               {"zipKey", record.value("zipKey", json())}});
}

void mjhall_landScape::LoadGame618(const engine::NodePtr& button) {
    engine::AudioEngine::getInstance().setBackgroundMusicVolume(0);
    bridge::help::getInstance().setFishGameId(618);
    openDownloadedModule(kGame618UpdateScene,
                         json{{"button", button ? button->getName() : std::string()}});
}

void mjhall_landScape::onClickH5Game(int64_t h5GameId) {
    if (loading) {
        loading->setText("正在连接中...");
        loading->show();
    }
    user().setH5GameID(h5GameId);
    std::weak_ptr<core::Loading> overlay = loading;
    bridge::refreshH5Game([overlay] {
        if (auto shown = overlay.lock()) shown->hide();
    });
}

void mjhall_landScape::settleGuideSteps() {
    core::UserInfo& u = user();
    if (u.ddsGuideStep == 0) {
        u.ddsGuideStep = u.isPlayedGame("打地鼠") ? 12 : 1;
        hub::DataTransBuilders::get().setDateGuideStep(516, u.ddsGuideStep);
    }
    if (u.wgGuideStep == 0) {
        u.wgGuideStep = u.isPlayedGame("Molvern") ? 18 : 1;
        hub::DataTransBuilders::get().setDateGuideStep(726, u.wgGuideStep);
    }
}

void mjhall_landScape::onClickTargetRoomsLayer(const engine::NodePtr& button) {
    TileButtonData* data = button ? mjhall_nodeItem::dataOf(*button) : nullptr;
    if (!data) return;
    const json& record = data->nodeData;
    core::UserInfo& u = user();
    const bool stepsKnown = u.ddsGuideStep != -1 && u.wgGuideStep != -1;
    settleGuideSteps();
    const double gameid = numberOf(record, "gameid");
    int64_t guidePlan = 0;
    if (gameid == 726 && u.wgGuideStep < 18)
        guidePlan = kWgGuidePlan;
    else if (gameid == 516 && u.ddsGuideStep < 12)
        guidePlan = kDdsGuidePlan;
    if (guidePlan == 0) return enterTargetRoomsLayer(record, data->eventBack);
    const auto* detail = u.getMatchDetail(core::UserInfoKey(guidePlan));
    if (detail && stepsKnown) {
        const double minimum = core::UserInfoMatchConfig::ofDetail(*detail).minimum().value_or(0);
        if (static_cast<double>(u.redBag_coin) >= minimum) {
            hubOf().onSend_SignUp(detail->app_id(), guidePlan, false);
            return;
        }
    }
    enterTargetRoomsLayer(record, data->eventBack);
}

// ---- the rooms screen of a page ----

bool mjhall_landScape::CheckGameRoomsOKByPageId(const json& record) {
    const auto page = static_cast<int64_t>(numberOf(record, "pageid"));
    const auto* plans = user().getDataByPageId(page);
    if (plans && !plans->empty()) return true;
    hub::DataTransBuilders::get().sendAllGroupReq(static_cast<int>(page));
    return false;
}

void mjhall_landScape::enterTargetRoomsLayer(const json& record,
                                             std::optional<core::EventRecord> backRecord) {
    bridge::help& help = bridge::help::getInstance();
    help.ITEvent_room_start_time = core::getCurrentTime();
    help.ITEvent_gameid = core::Value(numberOf(record, "gameid"));
    help.ITEvent_kindname = textOf(record, "kindname");
    help.ITEvent_pageid = textOf(record, "pageid");
    if (!CheckGameRoomsOKByPageId(record)) {
        pendingRooms_ = PendingRooms{record, backRecord};
        // One overlay for the whole wait: showing it again restarts its one
        // time-out and takes this callback in place of the last. The
        // callback answers one hide only, as a time-out is one failed try.
        std::weak_ptr<engine::Node> weak = shared_from_this();
        auto answered = std::make_shared<bool>(false);
        core::showLoadingViewGlobal(
            [weak, answered] {
                if (*answered) return;
                *answered = true;
                if (auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock()))
                    self->onRoomsTimeOut();
            },
            kConnectingRooms);
        return;
    }
    pendingRooms_.reset();
    roomLinkCount_ = 0;
    help.ITEvent_room_link_count = 0;
    pushRoomsScene(record, std::move(backRecord));
}

// A time-out of the wait for a page's plans: the failed try is reported and
// the page asked again, as often as it takes the plans to come.
void mjhall_landScape::onRoomsTimeOut() {
    if (!pendingRooms_) return;
    ++roomLinkCount_;
    bridge::help::getInstance().ITEvent_room_link_count = roomLinkCount_;
    reportRoomRecord("第" + std::to_string(roomLinkCount_) + "次连接房间失败，根据pageid=" +
                         textOf(pendingRooms_->record, "pageid") + "找不到该房间信息。",
                     "3");
    // The overlay is still hiding when it calls back: the next try shows it
    // again on the next frame, once the hide is over. Keyed, so the hall
    // holds one retry at most; it ends with the hall.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    scheduleOnce(
        [weak](float) {
            auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock());
            if (self && self->pendingRooms_)
                self->enterTargetRoomsLayer(self->pendingRooms_->record,
                                            self->pendingRooms_->backRecord);
        },
        0, kRoomsRetryKey);
}

// A hall that leaves the stage stops waiting: a player back from elsewhere
// is not taken to a rooms screen asked for before.
void mjhall_landScape::endRoomsWait() {
    pendingRooms_.reset();
    unschedule(kRoomsRetryKey);
    roomLinkCount_ = 0;
}

void mjhall_landScape::checkPendingRooms() {
    if (!pendingRooms_) return;
    const auto page = static_cast<int64_t>(numberOf(pendingRooms_->record, "pageid"));
    const auto* plans = user().getDataByPageId(page);
    if (!plans || plans->empty()) return;
    PendingRooms pending = *pendingRooms_;
    // Cleared first: hiding the loading view runs its time-out callback.
    pendingRooms_.reset();
    unschedule(kRoomsRetryKey);
    core::hideLoadingViewGlobal();
    roomLinkCount_ = 0;
    bridge::help::getInstance().ITEvent_room_link_count = 0;
    pushRoomsScene(pending.record, pending.backRecord);
}

void mjhall_landScape::pushRoomsScene(const json& record,
                                      std::optional<core::EventRecord> backRecord) {
    const auto page = static_cast<int64_t>(numberOf(record, "pageid"));
    hall_init_pos();
    std::vector<core::PlanNode> plans = *user().getDataByPageId(page);
    if (page == 705)
        if (const auto* folded = user().getDataByPageId(723))
            for (const auto& plan : *folded)
                plans.insert(plans.begin() + std::min<size_t>(2, plans.size()), plan);
    if (page == 714)
        if (const auto* folded = user().getDataByPageId(730))
            plans.insert(plans.end(), folded->begin(), folded->end());
    const double uiMode = numberOf(record, "uiMode");
    std::weak_ptr<engine::Node> weak = shared_from_this();
    auto hall = [weak] { return std::static_pointer_cast<mjhall_landScape>(weak.lock()); };
    engine::NodePtr screen;
    if (uiMode == 1) {
        auto rooms = mjhall_rooms_layer::create();
        if (backRecord) rooms->setBackEvent(*backRecord);
        RoomsCallbacks callbacks;
        callbacks.onMatchTile = [hall](const engine::NodePtr& b) {
            if (auto self = hall()) self->onClickMatchRooms(b);
        };
        callbacks.onRoomTile = [hall](const engine::NodePtr& b) {
            if (auto self = hall()) self->onClickDDZRooms(b);
        };
        callbacks.quickStart = [hall](const engine::NodePtr& b, const json& r,
                                      const std::shared_ptr<core::Loading>& overlay) {
            if (auto self = hall()) self->quickStartRooms(b, r, overlay);
        };
        callbacks.jumptoMatch = [hall] {
            if (auto self = hall()) self->jumptoMatch();
        };
        callbacks.getQuickStartGameName = [hall](int64_t p) {
            auto self = hall();
            return self ? self->getQuickStartGameName(p) : std::string();
        };
        rooms->refreshRoomsList(plans, page, false, std::move(callbacks), record);
        roomsLayer_ = rooms;
        screen = rooms;
    } else if (uiMode == 2) {
        PlazaNeighbours* neighbours = PlazaNeighbours::find();
        if (!neighbours || !neighbours->MatchRoomNewList) return;
        screen = neighbours->MatchRoomNewList(page, plans);
    } else if (uiMode == 3) {
        json planIds = json::array();
        for (const auto& plan : plans) planIds.push_back(plan.info.plan_id());
        openDownloadedModule(kDoubleBuckleRoomsLayer,
                             json{{"room_data", record}, {"pageid", page}, {"plans", planIds}});
        return;
    }
    if (!screen) return;
    screen->setName(kRoomsName);
    auto view = hub::KelGameView::create();
    view->setName(kRoomsName);
    view->addChild(screen);
    auto scene = engine::Scene::create();
    scene->addChild(view);
    engine::Director::getInstance().pushScene(scene);
    reportRoomRecord("进入房间成功", "2");
}

void mjhall_landScape::jumptoMatch() {
    if (!datalist_) return;
    for (const json& record : *datalist_)
        if (numberOf(record, "pageid") == kMatchLobbyPage) return enterTargetRoomsLayer(record);
}

bool mjhall_landScape::jumpToGameByPageId(int64_t pageId, std::optional<int64_t> planId) {
    if (!datalist_) return false;
    std::shared_ptr<mjhall_nodeItem> found;
    for (const json& record : *datalist_) {
        const auto pages = pagesOf(record);
        if (std::find(pages.begin(), pages.end(), pageId) == pages.end()) continue;
        auto tile = gameTile(static_cast<int64_t>(numberOf(record, "gameid")));
        if (!tile || !tile->Image_bg) continue;
        if (planId) {
            json face = tile->data().nodeData;
            face["pageid"] = pageId;
            tile->setNodeData(face);
        }
        found = tile;
    }
    if (!found) return false;
    // A jump is no tap: the gate of the last tap does not hold it back.
    isHit = false;
    onClickGames(found->Image_bg, planId);
    return true;
}

// ---- quick start for a page ----

std::string mjhall_landScape::getQuickStartGameName(int64_t pageId) const {
    return getQuickStartLevelName(pageId);
}

// The name of the room level a plan's display settings show. The settings
// last read and their name are kept: quick start asks on every balance.
const std::string& mjhall_landScape::levelNameOf(const std::string& custom) const {
    if (levelOfCustom_ && levelOfCustom_->first == custom) return levelOfCustom_->second;
    std::string name = kFirstLevelName;
    // The plan's display settings are read as data only.
    const core::Value level = core::stringToTable(custom)->get(core::Value("roomlevel"));
    if (!level.isNil()) {
        const std::string image = level.toText();
        static const std::pair<const char*, const char*> kLevels[] = {{"Level3_cbg.png", "初级场"},
                                                                      {"Level3_zbg.png", "中级场"},
                                                                      {"Level3_gbg.png", "高级场"},
                                                                      {"Level3_dbg.png", "大师场"}};
        for (const auto& [frame, levelText] : kLevels)
            if (image.find(frame) != std::string::npos) name = levelText;
    }
    levelOfCustom_.emplace(custom, std::move(name));
    return levelOfCustom_->second;
}

std::optional<json> mjhall_landScape::getRoomDataByPageid(int64_t pageId) const {
    if (const json* record = roomRecordOfPage(pageId)) return *record;
    return std::nullopt;
}

const json* mjhall_landScape::roomRecordOfPage(int64_t pageId) const {
    if (!allDataList_) return nullptr;
    if (recordOfPage_ && recordOfPage_->first == pageId) return recordOfPage_->second;
    const json* found = nullptr;
    for (const json& record : *allDataList_) {
        if (numberOf(record, "pageid") == static_cast<double>(pageId)) {
            found = &record;
            break;
        }
    }
    recordOfPage_.emplace(pageId, found);
    return found;
}

std::optional<int64_t> mjhall_landScape::quickStartPage() const { return quickStartPage(user()); }

std::optional<int64_t> mjhall_landScape::quickStartPage(const core::UserInfo& ui) {
    if (auto last = ui.getLastGame()) return *last;
    if (auto page = ui.getQuickStartPageId()) return *page;
    return std::nullopt;
}

void mjhall_landScape::setQuickStartGameName() { showQuickStartGameName(user()); }

// The page follows the gold tier as well as the last game: every balance
// reads it again.
void mjhall_landScape::showQuickStartGameName(const core::UserInfo& ui) {
    // The controller calls this after each page's plans arrive: a rooms
    // screen that waited for them opens now.
    checkPendingRooms();
    if (!hall_bottom_) return;
    // Held and read in place: this runs on every balance reply.
    auto label = quickStartText_.get(hall_bottom_.get(), 2, [&] {
        auto quick = hall_bottom_->getChildByName("btn_quickStart");
        return quick ? quick->getChildByName<engine::ui::Text>("Text_gameName") : nullptr;
    });
    if (!label) return;
    const auto page = quickStartPage(ui);
    const json* record = page ? roomRecordOfPage(*page) : nullptr;
    const GameOfRecord* game = record ? gameOf(*record) : nullptr;
    if (!game || !game->hasGameId) return;
    if (!game->name) return label->setString("");
    // The level follows the gold: it is weighed every time.
    const std::string& level = getQuickStartLevelName(*page);
    const std::string& shown = label->getString();
    // Only a name that changed is written.
    if (shown.size() == game->name->size() + level.size() && shown.starts_with(*game->name) &&
        shown.ends_with(level))
        return;
    label->setString(*game->name + level);
}

// The game named by a record of allDataList_, read once per record.
const mjhall_landScape::GameOfRecord* mjhall_landScape::gameOf(const json& record) const {
    if (gameOfRecord_ && gameOfRecord_->record == &record) return &*gameOfRecord_;
    GameOfRecord game{&record, record.contains("gameid"), std::nullopt};
    if (game.hasGameId)
        game.name =
            core::UserInfo::getGameNameByGameId(static_cast<int64_t>(numberOf(record, "gameid")));
    gameOfRecord_ = std::move(game);
    return &*gameOfRecord_;
}

const std::string& mjhall_landScape::getQuickStartLevelName(int64_t pageId) const {
    static const std::string kFirst = kFirstLevelName;
    const core::PlanNode* plan = user().quickStartPlan(pageId);
    return plan ? levelNameOf(plan->info.show_custom()) : kFirst;
}

void mjhall_landScape::quickStart(const engine::NodePtr& button) {
    const auto page = quickStartPage();
    const auto record = page ? getRoomDataByPageid(*page) : std::nullopt;
    if (!record) return;
    quickStartRooms(button, *record, loading, 1);
    user().setLastGame(*page);
}

void mjhall_landScape::quickStartRooms(const engine::NodePtr& button, const json& record,
                                       const std::shared_ptr<core::Loading>& overlay) {
    TileButtonData* data = button ? mjhall_nodeItem::dataOf(*button) : nullptr;
    quickStartRooms(button, record, overlay, data ? data->level : 2);
}

void mjhall_landScape::quickStartRooms(const engine::NodePtr& button, const json& record,
                                       const std::shared_ptr<core::Loading>& overlay, int level) {
    const auto page = static_cast<int64_t>(numberOf(record, "pageid"));
    const auto choice = user().quickStartPlanid(page);
    const auto zipKey = static_cast<int64_t>(numberOf(record, "zipKey"));
    double local = numberOf(record, "localCacheVersion");
    const bool mole = zipKey == 516 || zipKey == 726;
    if (mole) settleGuideSteps();
    if (zipKey > 0) {
        // The two mole games share one package version; package 725 of the
        // edition with its own build keeps its version apart.
        std::string key = "cache_downloaded_" + std::to_string(zipKey);
        if (zipKey == 725 && core::olvOtherConfig::get().OLV_ENABLE_DJS_KEL_VERSION == 1)
            key += "_new";
        if (mole) key = "cache_downloaded_dds";
        const std::string stored = engine::UserDefault::getInstance().getStringForKey(key, "0");
        local = std::max(local, core::Value(stored).toNumber().value_or(0));
    } else {
        // A game carried by the client is always there.
        local = std::max(local, 1.0);
    }
    if (!choice) {
        hubOf().onTip("您的金币不足，请充值后再来", 1);
        return;
    }
    if (local > 0) {
        if (bLock) return;
        bLock = true;
        loading->show();
        hub::DataTrans::getInstance().onSend_SignUp(choice->nodeData.info.app_id(),
                                                    choice->nodeData.info.plan_id(), false);
        if (overlay) {
            overlay->setText("正在进入游戏...");
            overlay->show();
        }
        return;
    }
    if (level == 1)
        jumpToGameByPageId(page, choice->nodeData.info.plan_id());
    else
        checkDownloadAndUpdate(zipKey, button);
}

// ---- group layer ----

void mjhall_landScape::processSecondGameLayer(const engine::NodePtr& button) {
    TileButtonData* data = button ? mjhall_nodeItem::dataOf(*button) : nullptr;
    if (!data) return;
    json copy = data->nodeData;
    copy["group"] = 0;
    copy["isCombo"] = 0;
    hall_effect("exit");
    std::weak_ptr<engine::Node> weak = shared_from_this();
    auto layer = gameLayer();
    if (!layer) {
        layer = mjhall_gameLayer::create();
        layer->setName(kGameLayerName);
        layer->onRefreshGameListView(copy, weak, data->nodeData);
        layer->initcallbackfuc(
            [weak](const engine::NodePtr& b) {
                if (auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock()))
                    self->ontouch_event(b);
            },
            [weak](const engine::NodePtr& b, const json& r,
                   const std::shared_ptr<core::Loading>& overlay) {
                if (auto self = std::static_pointer_cast<mjhall_landScape>(weak.lock()))
                    self->quickStartRooms(b, r, overlay);
            });
        addChild(layer, 10000);
        mjhall_gameLayer_ = layer;
    } else {
        layer->hall_effect("enter");
        layer->setVisible(true);
        layer->onRefreshGameListView(copy, weak, data->nodeData);
    }
    const double zipKey = numberOf(data->nodeData, "zipKey");
    layer->ShowAppBottomInfo(zipKey == 516 || zipKey == 726 ? std::optional<std::string>("dds")
                                                            : std::nullopt);
}

// ---- tile states ----

void mjhall_landScape::refreshGameButtonColor(const engine::NodePtr& button) {
    TileButtonData* data = button ? mjhall_nodeItem::dataOf(*button) : nullptr;
    if (!data || numberOf(data->nodeData, "gametypeNew") != 2) return;
    auto& store = engine::UserDefault::getInstance();
    const std::string key = "cache_downloaded_" + textOf(data->nodeData, "gameid");
    const bool setup =
        bridge::help::getInstance().isPackSetup(textOf(data->nodeData, "processid")).toNumber() !=
        0.0;
    if (!setup)
        store.setStringForKey(key, "0");
    else if (core::Value(store.getStringForKey(key, "0")).toNumber().value_or(0) <= 0)
        store.setStringForKey(key, "1");
    store.flush();
}

void mjhall_landScape::refreshGameButtonByZipKey(std::optional<int64_t> zipKey) {
    auto clear = [](mjhall_nodeItem& tile) {
        if (tile.nodeWait) tile.nodeWait->setVisible(false);
        if (tile.Image_bg) tile.Image_bg->setColor({255, 255, 255});
    };
    if (datalist_ && GameScrollView) {
        for (const json& record : *datalist_) {
            if (zipKey && numberOf(record, "zipKey") != static_cast<double>(*zipKey)) continue;
            if (auto tile = gameTile(static_cast<int64_t>(numberOf(record, "gameid")))) {
                if (tile->nodeWait) tile->nodeWait->setVisible(false);
            }
            if (zipKey) break;
        }
    }
    if (auto layer = gameLayer())
        for (const auto& tile : layer->tiles())
            if (!zipKey ||
                numberOf(tile->data().nodeData, "zipKey") == static_cast<double>(*zipKey))
                clear(*tile);
}

}  // namespace hall
