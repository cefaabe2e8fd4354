#include "hall/MJHall/mjhall_landScape.h"

#include <algorithm>
#include <any>

#include "bridge/UserCenterRequests.h"
#include "core/App.h"
#include "core/GlobalFunEvents.h"
#include "core/MailRecord.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "hall/PlazaNeighbours.h"
#include "hall/SafeBoxTarget.h"

namespace hall {

std::shared_ptr<mjhall_landScape> mjhall_landScape::create() {
    auto screen = std::make_shared<mjhall_landScape>();
    screen->setName("mjhall_landScape");
    screen->addSafeBox();
    return screen;
}

void mjhall_landScape::addSafeBox() {
    const PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (!neighbours || !neighbours->mjhall_safeBox) return;
    engine::NodePtr box = neighbours->mjhall_safeBox();
    if (!box) return;
    box->setName(kSafeBoxName);
    box->setVisible(false);
    addChild(box);
}

SafeBoxTarget* mjhall_landScape::safeBox() {
    return dynamic_cast<SafeBoxTarget*>(getChildByName(kSafeBoxName).get());
}

void mjhall_landScape::onEnter() {
    engine::Layer::onEnter();
    // The hall enters again after every rooms screen and game; one listener
    // is enough, and it goes away with the screen.
    if (listening_) return;
    listening_ = true;
    core::registerCustomEventListener(
        shared_from_this(), kMailEvent, [](engine::Node& node, engine::EventCustom& event) {
            const auto* fields = std::any_cast<nlohmann::json>(&event.getUserData());
            nlohmann::json mails = nlohmann::json::array();
            if (fields && fields->is_object() && fields->contains("data"))
                mails = (*fields)["data"];
            static_cast<mjhall_landScape&>(node).onFreshMailData(mails);
        });
}

void mjhall_landScape::onFreshMailData(const nlohmann::json& mails) {
    const std::string key = std::string(bridge::kReqMailTypeKey) +
                            std::to_string(core::UserInfo::getInstance().getUserID());
    if (engine::UserDefault::getInstance().getIntegerForKey(key, 1) == 1) {
        const PlazaNeighbours* neighbours = PlazaNeighbours::find();
        auto scene = engine::Director::getInstance().getRunningScene();
        engine::NodePtr open = scene ? scene->getChildByName(kMailLayerName) : nullptr;
        if (open) {
            if (neighbours && neighbours->mjhall_email_refreshData)
                neighbours->mjhall_email_refreshData(open, mails);
        } else if (scene && neighbours && neighbours->mjhall_email) {
            if (engine::NodePtr box = neighbours->mjhall_email(mails)) {
                box->setName(kMailLayerName);
                scene->addChild(box);
            }
        }
    }
    core::getMailShowCount(mails);
}

void mjhall_landScape::ontouch_event(const engine::NodePtr& button) {
    if (!core::App::exists()) return;
    const core::Globals& globals = core::App::get().globals();
    if (globals.isWindows() && globals.Global_Use_MosaPlaza.value_or("") == "1") return;
    if (button && button->getName() == kShopButton) openShop();
}

void mjhall_landScape::openShop() {
    const PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (!neighbours || !neighbours->mjhall_shop) return;
    engine::NodePtr shop = neighbours->mjhall_shop(shared_from_this());
    if (!shop) return;
    shop->setName(kShopName);
    addChild(shop);
}

bool mjhall_landScape::offers(hub::HallScreenOp op) const {
    // Without its own check the pay view may open.
    return op != hub::HallScreenOp::check;
}

bool mjhall_landScape::offers(hub::HookOp op) const {
    switch (op) {
        case hub::HookOp::refreshFundInfo:
        case hub::HookOp::onVertifyClick:
        case hub::HookOp::showChiperCard:
        case hub::HookOp::CheckFirstGift:
        case hub::HookOp::onGetPanicBuyingListRsp:
        case hub::HookOp::onPanicBuyVerity:
        case hub::HookOp::ontouch_event:
            return true;
        default:
            return false;
    }
}

bool mjhall_landScape::offers(PlazaScreenOp op) const {
    switch (op) {
        case PlazaScreenOp::refreshOnlineNums:
        case PlazaScreenOp::refreshOnlineNumsByGameKind:
        case PlazaScreenOp::refreshDDZRoomsWhenInReview:
        case PlazaScreenOp::customShowRooms:
            return false;
        default:
            return true;
    }
}

void mjhall_landScape::setRedbagFriendListInfo(const std::vector<bs::friends::FriendUser>& list,
                                               int tab) {
    std::vector<bs::friends::FriendUser> players = list;
    std::stable_sort(players.begin(), players.end(), [](const auto& a, const auto& b) {
        return a.online_type() < b.online_type();
    });
    core::UserInfo::getInstance().friendInfo[std::to_string(tab)] = std::move(players);
}

void mjhall_landScape::refreshGameScrollView(const nlohmann::json& tiles,
                                             const std::optional<nlohmann::json>& records) {
    datalist_ = records ? *records : tiles;
}

}  // namespace hall
