// Replies of command kind Friend: the friend lists, recommendations,
// applications, search, add, accept and delete. The lists live in
// UserInfo::friendInfo by number (1 friends, 2 recommended, 3 applications
// to me, 5 search result); the hall screen's setRedbagFriendListInfo keeps
// and shows them.
#include <algorithm>
#include <vector>

#include "core/GameCmdDefine.h"
#include "friend.pb.h"
#include "hall/PlazaReplyKit.h"
#include "hall/PlazaView.h"

namespace hall {
namespace {

using namespace kit;
namespace FR = core::cmd::CMDID_Friend;
using Players = std::vector<bs::friends::FriendUser>;

// Each number is both the argument for the hall screen and, as text, the key in friendInfo: 1 is
// stored under "1". Changing one here would separate the two.
constexpr int kFriends = 1;
constexpr int kRecommended = 2;
constexpr int kApplications = 3;
constexpr int kSearch = 5;

int64_t ownId() { return user().getUserID(); }

// A list that was never filled counts as empty.
Players& list(int n) { return user().friendInfo[std::to_string(n)]; }

// Accepts a repeated field of a reply as well as a stored list. The players are copied before the
// screen is called, so passing list(n) itself is fine even though the screen then stores under the
// same number.
template <class Range>
void show(PlazaView& view, const Range& players, int n) {
    PlazaScreen& hall = *view.newPlazaView();
    hall.setRedbagFriendListInfo(Players(players.begin(), players.end()), n);
}

// Takes the first player of that id out of list n; the others keep their order.
void removeFrom(int n, int64_t userId) {
    // Works on the stored list itself, not on a copy, and shows nothing: callers follow it with
    // show. An id that is not in the list changes nothing.
    Players& players = list(n);
    const auto it = std::find_if(players.begin(), players.end(), [userId](const auto& player) {
        return player.recomm_user_id() == userId;
    });
    if (it != players.end()) players.erase(it);
}

// A refused reply is dropped without a message, and the list shown so far stays.
void onFriendList(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::friends::GetFriendListRsp>(data);
    if (reply.result()) show(view, reply.friend_list(), kFriends);
}

// The reply is a temporary that lives until show returns, and show has copied the players by then.
// An empty answer empties the list.
void onRecommendations(PlazaView& view, const std::string& data) {
    show(view, parse<bs::friends::GetRecommFriendListRsp>(data).recom_user_list(), kRecommended);
}

void onApplications(PlazaView& view, const std::string& data) {
    show(view, parse<bs::friends::GetFriendApplyRsp>(data).friend_list(), kApplications);
}

// The single player found is wrapped into a list of one, so that a search result takes the same
// path as the other lists.
void onFind(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::friends::FindFriendRsp>(data);
    if (reply.result())
        show(view, Players{reply.recom_user()}, kSearch);
    else
        tip(reply.error_infor());
}

// Success is read from the ids in the reply: at least one id means applications were dropped, and
// the list is asked for again. With none, the error text is shown.
void onIgnoreApplications(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::friends::IgnoreFriendApplyRsp>(data);
    if (!reply.user_id_list().empty())
        builders().onSend_GetFriendApplyReq(ownId());
    else
        tip(reply.error_infor());
}

// An accepted player moves from the applications to the friends, so both lists are asked for again
// instead of being edited here.
void onAccept(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::friends::FriendCheckPassRsp>(data);
    if (!reply.result()) {
        tip(reply.result_info());
        return;
    }
    builders().onSend_GetFriendApplyReq(ownId());
    builders().onSend_GetFriendListReq(ownId());
}

// On success the stored list is edited and shown at once, without another request.
void onDelete(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::friends::DeleteFriendRsp>(data);
    if (reply.result()) {
        removeFrom(kFriends, reply.deleteuser_id());
        show(view, list(kFriends), kFriends);
        return;
    }
    // The shown list is asked for again, so that it matches the server.
    tip(reply.error_infor());
    builders().onSend_GetFriendListReq(ownId());
}

// The added player can stand in both the applications and the recommendations, so both are cleaned
// and shown. The friend list is fetched from the server, as only an id is used from this reply.
void onAdd(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::friends::AddFriendRsp>(data);
    if (!reply.result()) {
        tip(reply.result_info());
        return;
    }
    removeFrom(kApplications, reply.friend_userid());
    show(view, list(kApplications), kApplications);
    removeFrom(kRecommended, reply.friend_userid());
    show(view, list(kRecommended), kRecommended);
    // Tested after the removal: if the added player was the last one recommended, new
    // recommendations are requested. A list that was never filled asks too.
    if (list(kRecommended).empty()) builders().onSend_GetRecommFriendListReq(ownId());
    builders().onSend_GetFriendListReq(ownId());
}

// Built once, on the first reply of this kind; the handlers keep no state of their own, as the
// lists live in UserInfo.
const ReplyTable& rows() {
    static const ReplyTable table = {
        {FR::IDGetFriendListRsp, {onFriendList, true}},
        {FR::IDGetRecommFriendListRsp, {onRecommendations, true}},
        {FR::IDGetFriendApplyRsp, {onApplications, true}},
        {FR::IDFindFriendRsp, {onFind, true}},
        {FR::IDIgnoreFriendApplyRsp, {onIgnoreApplications, true}},
        {FR::IDFriendCheckPassRsp, {onAccept, true}},
        {FR::IDDeleteFriendRsp, {onDelete, true}},
        {FR::IDAddFriendRsp, {onAdd, true}},
    };
    return table;
}

}  // namespace

// Only the sub id and the data matter here. The result of dispatch is dropped, so an unknown sub
// id is not reported to the caller.
void PlazaView::onFriend(int, int, int, int subid, const std::string& data) {
    kit::dispatch(rows(), *this, subid, data);
}

}  // namespace hall
