#include "hall/MJHall/mjhall_landScape.h"

#include <algorithm>

#include "core/UserInfo.h"

namespace hall {

std::shared_ptr<mjhall_landScape> mjhall_landScape::create() {
    auto screen = std::make_shared<mjhall_landScape>();
    screen->setName("mjhall_landScape");
    return screen;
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
