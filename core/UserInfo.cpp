/*
 * Holds the user's state for the running App and announces changes to it by events. reset puts the
 * whole fields base back to its defaults, while clear zeroes just the values of the current match
 * and table. The red-point setters store a value and then dispatch; changeDataWith runs a named
 * helper of a field's table, then that table's notice and the red-point events. The name of a
 * custom face is cached here and kept in UserDefault under a key that ends in the user id.
 */
#include "core/UserInfo.h"

#include <cmath>

#include "core/App.h"
#include "core/GlobalFunEvents.h"
#include "core/protoTrans.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "host/Host.h"

namespace core {
namespace {

const char* const kNewPointEvent = "redBagHall_NewPoint";

// Floor division, as the script world's math.floor(a / b) gives it.
int64_t floorDiv(int64_t a, int64_t b) {
    // C++ division drops the fraction towards zero, so a remainder with unlike signs needs one
    // less: -15000 / 10000 gives -1 and becomes -2. b must not be 0.
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Takes positive whole numbers only: 3 passes, while 0, -1, 2.5 and NaN are refused. The upper
// bound lies below the int64_t limit, so the cast stays defined.
std::optional<int64_t> payType(const Value& type) {
    auto n = type.toNumber();
    if (!n || !(*n > 0) || *n != std::floor(*n) || *n > 9.0e18) return std::nullopt;
    return static_cast<int64_t>(*n);
}

}  // namespace

const std::vector<std::string>& UserInfo::redPointEvents() {
    static const std::vector<std::string> events{"redBagHall", "redBagHall_room",
                                                 "mjhall_landScape", kNewPointEvent};
    return events;
}

UserInfo::UserInfo() { reset(); }

UserInfo& UserInfo::getInstance() { return App::get().lazy<UserInfo>(); }

// ---- life ----

void UserInfo::reset() {
    // Assigns the UserInfoFields part only; a member that UserInfo itself adds keeps its value
    // unless it is reset by name here.
    static_cast<UserInfoFields&>(*this) = UserInfoFields();
    pageRanges_.clear();
    entryRanges_.clear();
    // Counts on and does not restart, so a count remembered before the reset no longer matches.
    ++planDataWrites_;
}

void UserInfo::clear() {
    is_signed = false;
    is_roundstart = false;
    seat_id = 0;
    match_id = 0;
    group_id = 0;
    table_logic_appid = 0;
    table_id = 0;
    mp_appid = 0;
    rank_appid = 0;
    rank_objectid = 0;
    game_kind = 0;
}

bs::client::LoginRsp UserInfo::getMoreUserInfo() const {
    // Without a host the answer is an empty message.
    if (!host::hasCurrent()) return {};
    auto reply = protoTrans::parseAs<bs::client::LoginRsp>(host::current().getUserInfo());
    // The host's data is parsed afresh on each call, so a password changed since login has to be
    // laid over each reply.
    if (changedLoginPass) reply.mutable_extra_info()->set_login_pass(*changedLoginPass);
    return reply;
}

// ---- plain accessors ----

void UserInfo::setIntegralFlow(int64_t count) { integralFlow = floorDiv(count, 10000); }

void UserInfo::setTaskList(const std::vector<bs::clientex::TaskSystemItem>& tasks) {
    // The new list replaces the old one; of two tasks with the same id the later one stays.
    taskList.clear();
    for (const auto& task : tasks) taskList[UserInfoKey(task.task_id())] = task;
}

void UserInfo::savePaytypeStatus(const Value& type, const Value& state) {
    auto id = payType(type);
    // An unusable type changes nothing, and the map is first made by a usable one. A state that is
    // no number removes the entry; a fraction is cut off, so 1.9 is stored as 1.
    if (!id) return;
    if (!paytypestatus) paytypestatus.emplace();
    auto on = state.toNumber();
    if (on) {
        (*paytypestatus)[*id] = static_cast<int>(*on);
    } else {
        paytypestatus->erase(*id);
    }
}

std::optional<int> UserInfo::getPaytypeStatus(const Value& type) const {
    auto id = payType(type);
    // An unusable type, a map never made and a type without an entry all give the same empty
    // result.
    if (!id || !paytypestatus) return std::nullopt;
    auto it = paytypestatus->find(*id);
    if (it == paytypestatus->end()) return std::nullopt;
    return it->second;
}

// ---- setters that raise the red-point event ----

void UserInfo::setShareState(int state) {
    // Stored before the event, here and in the setters below, so that a listener reads the new
    // value. The event goes out even when the value is unchanged.
    shareState = state;
    dispatchEventByName(kNewPointEvent);
}

void UserInfo::setMessageState(bool state) {
    messageState = state;
    dispatchEventByName(kNewPointEvent);
}

void UserInfo::setOnlineTaskState(bool state) {
    onlineTaskState = state;
    dispatchEventByName(kNewPointEvent);
}

void UserInfo::setVipTaskState(bool state) {
    vipTaskState = state;
    dispatchEventByName(kNewPointEvent);
}

void UserInfo::setNewMailCount(int count) {
    newMailCount = count;
    dispatchEventByName(kNewPointEvent);
}

// ---- per-session records ----

void UserInfo::SaveUserMatchInfo(const UserInfoKey& session, std::string_view field,
                                 int64_t value) {
    auto it = att_sessionid_k_v.find(session.text());
    if (it != att_sessionid_k_v.end()) {
        it->second.field(field) = value;
        return;
    }
    // The field name is checked before the record joins the map.
    UserMatchInfo info;
    info.field(field) = value;
    att_sessionid_k_v.emplace(session.text(), info);
}

const UserMatchInfo* UserInfo::getUserMatchInfo(const UserInfoKey& session) const {
    // The pointer leads into the map and is good only while that record stays there.
    auto it = att_sessionid_k_v.find(session.text());
    return it == att_sessionid_k_v.end() ? nullptr : &it->second;
}

std::optional<int64_t> UserInfo::session(const UserInfoKey& key, std::string_view field) const {
    const UserMatchInfo* info = getUserMatchInfo(key);
    // Empty both when the session has no record and when the record's field has no value.
    return info ? info->field(field) : std::nullopt;
}

// ---- change notices ----

UserInfoNotice* UserInfo::helperTable(const std::string& field) {
    // extendInfo and ChangeMails have a table only while they are set; for them and for unknown
    // names callers must expect nullptr.
    if (field == "cards") return &cardsHelpers_;
    if (field == "taskInfo") return &taskInfo;
    if (field == "extendInfo") return extendInfo ? &extendInfoHelpers_ : nullptr;
    if (field == "ChangeMails") return ChangeMails ? &*ChangeMails : nullptr;
    return nullptr;
}

void UserInfo::addNotice(const std::string& field, NoticeFunction notice) {
    UserInfoNotice* table = helperTable(field);
    if (!table) return;
    table->setNotice(std::move(notice));
    // Runs the new notice at once through its own helper name, so the listener need not wait for
    // the next change.
    changeDataWith(field, UserInfoNotice::kNoticeName, {});
}

NoticeValues UserInfo::changeDataWith(const std::string& field, const std::string& helper,
                                      const NoticeValues& args) {
    UserInfoNotice* table = helperTable(field);
    if (!table) return {};
    // Held in a local, since running it may replace the table it came from.
    NoticeHelper run = table->find(helper);
    if (!run) return {};
    NoticeValues results = run(args);
    // The helper may have replaced or dropped the field's table.
    table = helperTable(field);
    if (table && table->hasNotice()) {
        // When the helper was the notice itself it has just run and is not run twice. The
        // red-point events follow in both cases, but only for a table that has a notice.
        if (helper != UserInfoNotice::kNoticeName) table->runNotice();
        raiseRedPointEvents();
    }
    return results;
}

void UserInfo::raiseRedPointEvents() const {
    for (const std::string& event : redPointEvents()) dispatchEventByName(event);
}

// ---- custom faces ----

void UserInfo::SetCustomFace(const std::string& name) {
    custom_face_filename = name;
    auto& store = engine::UserDefault::getInstance();
    // The key carries userID, so that must be set before a face is saved or looked up.
    store.setStringForKey(kFaceImgKey + std::to_string(userID), name);
    store.flush();
}

std::shared_ptr<engine::ui::ImageView> UserInfo::getGustomFaceImg(float width, float height) {
    using engine::ui::ImageView;
    using engine::ui::TextureResType;
    // An empty answer is cached too, so the store is not read again while the field is set.
    if (!custom_face_filename) {
        custom_face_filename = engine::UserDefault::getInstance().getStringForKey(
            kFaceImgKey + std::to_string(userID), "");
    }
    const std::string& name = *custom_face_filename;
    // The blank face keeps its own size; width and height apply to custom images only.
    if (name.empty()) return ImageView::create(kBlankFace);

    // A sprite-frame name carries ".png"; a downloaded image is kept in the
    // writable folder under its digest name.
    auto image =
        name.find(".png") != std::string::npos
            ? ImageView::create(name, TextureResType::PLIST)
            : ImageView::create(engine::FileUtils::getInstance().getWritablePath() + name + ".png");
    engine::Size size = image->getContentSize();
    // An image without a size would mean dividing by zero below, so it gets the wanted size
    // directly. Otherwise each axis is scaled alone: 200 x 100 shown at 50 x 50 takes 0.25 and
    // 0.5, which does not keep the proportions.
    if (size.empty()) {
        image->setContentSize(engine::Size(width, height));
    } else {
        image->setScale(width / size.width, height / size.height);
    }
    return image;
}

// ---- hall navigation ----

std::optional<size_t> UserInfo::isPlayedGame(const std::string& name) const {
    // Finds name anywhere in the text, also inside a longer name, and counts from 1: "def" in
    // "abc,def" gives 5. An empty name gives 1.
    size_t at = favouriteGame.find(name);
    if (at == std::string::npos) return std::nullopt;
    return at + 1;
}

}  // namespace core
