// Requests of the mail server, the configuration server and the friend
// server.
#include "client.pb.h"
#include "core/GameCmdDefine.h"
#include "core/UserInfo.h"
#include "friend.pb.h"
#include "hub/DataTransBuilders.h"

namespace hub {
namespace {

namespace Kind = core::cmd::Command_Kind_ID;
namespace AppType = core::cmd::Server_AppType_ID;
namespace C = core::cmd::CMDID_Client;
namespace F = core::cmd::CMDID_Friend;

// Mail type 1 is the system mail box; opt type 1 marks mails read.
constexpr int kSystemMail = 1;
constexpr int kMarkRead = 1;

}  // namespace

// ---- Mail server ----

void DataTransBuilders::onSend_GetMailListReq(std::optional<int> mail_type) const {
    bs::client::GetMailListReq message;
    // Without a mail type the system mail box is listed; an explicit value, 0 included, is sent as
    // it is.
    message.set_mail_type(mail_type.value_or(kSystemMail));
    send(AppType::Mail, Kind::Client, C::IDGetMailListReq, message);
}

// Each argument has its own fallback. With all four missing, the request carries opt type 1, mail
// type 1, deal flag 0 and no mail ids, so a caller that means certain mails has to name them.
void DataTransBuilders::onSend_DealMailReq(
    std::optional<int> opt_type, std::optional<int> mail_type, std::optional<int> deal_flag,
    const std::optional<std::vector<int64_t>>& mail_ids) const {
    bs::client::DealMailReq message;
    message.set_opt_type(opt_type.value_or(kMarkRead));
    message.set_mail_type(mail_type.value_or(kSystemMail));
    message.set_deal_flag(deal_flag.value_or(0));
    // The optional has to be tested before it is dereferenced. A missing list and an empty one
    // give the same message, one without ids.
    if (mail_ids) {
        for (int64_t id : *mail_ids) message.add_mail_ids(id);
    }
    send(AppType::Mail, Kind::Client, C::IDDealMailReq, message);
}

// The three ids at the end are all int64_t, so the compiler accepts them in any order; receiver_id
// comes first, then receiver_game_id, then sender_game_id.
void DataTransBuilders::onSend_SendMailReq(int mail_type, const std::string& title,
                                           const std::string& text, int64_t receiver_id,
                                           int64_t receiver_game_id, int64_t sender_game_id) const {
    bs::client::SendMailReq message;
    message.set_mail_type(mail_type);
    // mutable_item creates the nested item inside the message and returns a pointer to it. The
    // message owns the item, so the pointer is good for filling it here and must not outlive the
    // message.
    bs::client::MailItem* item = message.mutable_item();
    // The sender's user id and nick name are filled in here from the logged-in user, so a caller
    // cannot choose them. The sender's game id, in contrast, is taken from the caller.
    item->set_sender_uid(core::UserInfo::getInstance().getUserID());
    item->set_sender_name(loginNickName());
    item->set_mail_title(title);
    item->set_mail_text(text);
    item->set_receiver_id(receiver_id);
    item->set_receiver_game_id(receiver_game_id);
    item->set_sender_game_id(sender_game_id);
    request(AppType::Mail, Kind::Client, C::IDSendMailReq, message);
}

// ---- ConfigApp server ----

void DataTransBuilders::onSend_ConfigAppChangeReq(int64_t user_id) const {
    // The user id is the caller's and is not read from UserInfo, so the request can name a user
    // other than the one logged in.
    bs::client::ConfigAppChangeReq message;
    message.set_user_id(user_id);
    request(AppType::ConfigApp, Kind::Client, C::IDConfigAppChangeReq, message);
}

// ---- Friend server ----

void DataTransBuilders::onSend_GetRecommFriendListReq(int64_t user_id) const {
    // As in the other friend requests, the acting user's id comes from the caller and is not
    // looked up here.
    bs::friends::GetRecommFriendListReq message;
    message.set_user_id(user_id);
    send(AppType::Friend, Kind::Friend, F::IDGetRecommFriendListReq, message);
}

void DataTransBuilders::onSend_GetFriendListReq(int64_t user_id) const {
    bs::friends::GetFriendListReq message;
    message.set_user_id(user_id);
    send(AppType::Friend, Kind::Friend, F::IDGetFriendListReq, message);
}

// The user's own id comes first and the id searched for second. Both have the same type, so
// swapped arguments would compile and ask the reverse question.
void DataTransBuilders::onSend_FindFriendReq(int64_t user_id, int64_t friend_userid) const {
    bs::friends::FindFriendReq message;
    message.set_user_id(user_id);
    message.set_friend_userid(friend_userid);
    send(AppType::Friend, Kind::Friend, F::IDFindFriendReq, message);
}

// The name, face and game id sent here fill the fromuser fields, while the other side is named by
// friend_userid alone. Three strings in a row share one type, so their order (nick, face, message)
// needs care at each call.
void DataTransBuilders::onSend_AddFriendReq(int64_t fromuser_id, int64_t fromuser_gameid,
                                            const std::string& fromuser_nick,
                                            const std::string& fromuser_face,
                                            const std::string& friend_msg,
                                            int64_t friend_userid) const {
    bs::friends::AddFriendReq message;
    message.set_fromuser_id(fromuser_id);
    message.set_fromuser_gameid(fromuser_gameid);
    message.set_fromuser_nick(fromuser_nick);
    message.set_fromuser_face(fromuser_face);
    message.set_friend_msg(friend_msg);
    message.set_friend_userid(friend_userid);
    send(AppType::Friend, Kind::Friend, F::IDAddFriendReq, message);
}

// Here the game id, nick and face fill the friend fields, the reverse of onSend_AddFriendReq,
// where they fill the fromuser fields. Arguments cannot be carried over from one call to the other
// unchanged.
void DataTransBuilders::onSend_FriendCheckPass(int64_t user_id, int64_t friend_userid,
                                               int64_t friend_gameid,
                                               const std::string& friend_nick,
                                               const std::string& friend_face) const {
    bs::friends::FriendCheckPass message;
    message.set_user_id(user_id);
    message.set_friend_userid(friend_userid);
    message.set_friend_gameid(friend_gameid);
    message.set_friend_nick(friend_nick);
    message.set_friend_face(friend_face);
    send(AppType::Friend, Kind::Friend, F::IDFriendCheckPass, message);
}

// The user's own id comes first and the id to delete second; with equal types, a mix-up goes
// unnoticed by the compiler.
void DataTransBuilders::onSend_DeleteFriendReq(int64_t user_id, int64_t deleteuser_id) const {
    bs::friends::DeleteFriendReq message;
    message.set_user_id(user_id);
    message.set_deleteuser_id(deleteuser_id);
    send(AppType::Friend, Kind::Friend, F::IDDeleteFriendReq, message);
}

// One message covers several applications, so a caller can clear a whole list with a single
// request. For one application it passes a vector with one id.
void DataTransBuilders::onSend_IgnoreFriendApplyReq(int64_t user_id,
                                                    const std::vector<int64_t>& user_ids) const {
    bs::friends::IgnoreFriendApplyReq message;
    message.set_user_id(user_id);
    // The ids keep their order and duplicates are sent too. An empty vector does not stop the
    // request; it goes out with an empty id list.
    for (int64_t id : user_ids) message.add_user_id_list(id);
    send(AppType::Friend, Kind::Friend, F::IDIgnoreFriendApplyReq, message);
}

void DataTransBuilders::onSend_GetFriendApplyReq(int64_t user_id) const {
    bs::friends::GetFriendApplyReq message;
    message.set_user_id(user_id);
    send(AppType::Friend, Kind::Friend, F::IDGetFriendApplyReq, message);
}

}  // namespace hub
