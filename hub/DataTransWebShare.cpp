// The WeChat share link, the week and month card state, the H5 charge, the
// month-card claim and the sample invitation.
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/App.h"
#include "core/Clock.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "core/sendMyHttpReq.h"
#include "engine/Log.h"
#include "engine/ui/WebView.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransHooksLookup.h"
#include "hub/DataTransWeb.h"
#include "hub/DataTransWebBody.h"
#include "hub/DataTransWebCommon.h"
#include "hub/DataTransWebJson.h"

namespace hub {
namespace {

using Common = DataTransWebCommon;
using Json = DataTransWebJson;
using Lookup = DataTransHooksLookup;

core::UserInfo& user() { return core::UserInfo::getInstance(); }
const core::Globals& globals() { return core::App::get().globals(); }

// Gives nothing when the text is no number, so callers can tell a missing id from a zero one.
std::optional<double> numberOf(const std::string& text) { return core::Value(text).toNumber(); }

// Android channels with a share-link type of their own.
constexpr std::array<std::pair<const char*, int>, 9> kChannelShareTypes = {{
    {"195-1", 13},
    {"199-1", 15},
    {"199-2", 16},
    {"200-1", 17},
    {"195-2", 18},
    {"197-1", 19},
    {"125-1", 20},
    {"164-0", 21},
    {"164-172", 22},
}};

// Union ids from 203 on each have their own type.
std::optional<int> unionShareType() {
    // Counts up from 221: union id 203 gives 221 and 210 gives 228. An id below 203, or one that
    // is no number, gives nothing, and the callers then keep the type they already have.
    auto unionId = numberOf(Common::unionId());
    if (!unionId || *unionId < 203) return std::nullopt;
    return 221 + static_cast<int>(*unionId - 203);
}

int androidShareType(std::optional<int> given) {
    // A type given by the caller wins over every rule below, unlike in iosShareType.
    if (given) return *given;
    const std::string channel = core::getAppChannel();
    // 2 is the type of a channel that no rule below picks out.
    int type = 2;
    for (const auto& [id, channelType] : kChannelShareTypes) {
        if (channel == id) {
            type = channelType;
            break;
        }
    }
    // These rules run after the table and replace its result. Under union id 202 the site id
    // chooses the type, so site 3 gives 23; site 0 or an unreadable site id leaves the type alone.
    // An empty optional never equals 202.0, so an unreadable union id fails the test too.
    auto unionId = numberOf(Common::unionId());
    auto siteId = numberOf(Common::siteId());
    if (unionId == 202.0 && siteId && *siteId > 0) type = 20 + static_cast<int>(*siteId);
    if (auto byUnion = unionShareType()) type = *byUnion;
    return type;
}

// On iOS the App-Store channels and the late unions override the caller.
int iosShareType(std::optional<int> given) {
    // The caller's type is only the starting value here. Each later match replaces it, and the
    // union id has the last word.
    int type = given.value_or(2);
    const std::string channel = core::getAppChannel();
    if (channel == "173-2") type = 321;
    if (channel == "172-0") type = 320;
    if (auto byUnion = unionShareType()) type = *byUnion;
    return type;
}

// Reads exactly `length` digits from `pos`, so "07" gives 7. A text that ends too early, a sign or
// a space gives nothing; there is no partial result. The length check has to come first, because
// the loop indexes the text without checking.
std::optional<int> twoOrFourDigits(const std::string& text, size_t pos, size_t length) {
    if (pos + length > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + length; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The days a week card has left by its end "YYYY-MM-DD hh:mm": 1 on its
// last day, 0 once it has ended; nothing when the text is no such date.
std::optional<int> weekCardDays(const std::string& end) {
    // The added seconds complete the 16 characters of the date and minute to 19, which puts the
    // seconds at position 17. If the text already carries seconds, those are read and the added
    // tail is ignored.
    const std::string text = end + ":00";
    core::LocalTime local;
    // Each entry pairs a target field with its start position and length. The characters between
    // the parts are skipped unchecked, so any separator will do.
    const std::pair<int*, std::pair<size_t, size_t>> parts[] = {
        {&local.year, {0, 4}},  {&local.month, {5, 2}},   {&local.day, {8, 2}},
        {&local.hour, {11, 2}}, {&local.minute, {14, 2}}, {&local.second, {17, 2}},
    };
    for (const auto& [field, place] : parts) {
        auto value = twoOrFourDigits(text, place.first, place.second);
        if (!value) return std::nullopt;
        *field = *value;
    }
    const core::Clock& clock = core::Clock::current();
    // Both sides are in seconds. The end is a local time and has to go through the clock before it
    // can be compared with now.
    const long long difference = clock.fromLocal(local) - clock.nowSeconds();
    // An ended card must leave here, because the last line turns every result below one day into
    // 1.
    if (difference <= 0) return 0;
    // Whole days are rounded down, except that a started last day counts as 1: 200000 seconds left
    // give 2, 90000 give 1 and 3600 also give 1.
    const auto days = static_cast<long long>(std::floor(static_cast<double>(difference) / 86400));
    return days <= 0 ? 1 : static_cast<int>(days);
}

// The int fields of the card state take a number of the reply; a missing
// one keeps its value, so that an error reply does not wipe the cards.
// A field the reply leaves out leaves the user-state field without a value.
void takeInt(const nlohmann::json& reply, const char* name, std::optional<int>& field) {
    field.reset();
    if (auto value = Json::integer(reply, name)) field = static_cast<int>(*value);
}

// A page that posts the cipher text as the whole body to the URL from the
// URL's own origin and shows what the site answers.
std::string autoPostPage(const std::string& url, const std::string& body) {
    // Turns a text into a script string literal: the JSON dump adds the quotes and escapes, and
    // "</" becomes "<\/", which a script reads as the same two characters. The replaced text no
    // longer contains "</", so searching again from the same position ends. dump() throws on text
    // that is not valid UTF-8.
    auto literal = [](const std::string& text) {
        std::string quoted = nlohmann::json(text).dump();
        // Nothing inside a script may close it.
        for (size_t at = quoted.find("</"); at != std::string::npos; at = quoted.find("</", at))
            quoted.replace(at, 2, "<\\/");
        return quoted;
    };
    // The request starts as soon as the page is parsed, without a form or a tap. When the answer
    // arrives, document.open() discards this page and the answer is written in its place.
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><script>"
           "var request = new XMLHttpRequest();"
           "request.open(\"POST\", " +
           literal(url) +
           ", true);"
           "request.onload = function () { document.open(); "
           "document.write(request.responseText); document.close(); };"
           "request.send(" +
           literal(body) + ");</script></body></html>";
}

}  // namespace

// ---- share link ----

void DataTransWeb::GetWXShare(std::optional<int> shareType, bool onlyLink, std::optional<int> type,
                              HttpCallback callback) {
    // The scene is stored on the hub because callbackWXShare needs it once the reply is there.
    // That happens before the platform check, so the hub's value changes on Windows as well, where
    // nothing is sent.
    const int scene = shareType.value_or(0);
    if (DataTrans* hub = Lookup::hub()) hub->shareType = scene;
    const core::Globals& g = globals();
    if (g.isWindows()) return;
    std::string osVersion;
    int linkType = 2;
    if (g.isAndroid()) {
        osVersion = "Android " + Common::osVersion();
        linkType = androidShareType(type);
    } else if (g.isIOS()) {
        osVersion = Common::osVersion();
        linkType = iosShareType(type);
    }
    // The fields go in first and sign() closes the body. "plat" is 1 for scene 0 or below and 2
    // for every scene from 1 up.
    DataTransWebBody body;
    body.addUserIdentity()
        .add("gameid", Common::isTarn() ? 2 : 0)
        .add("unionid", Common::unionId())
        .add("siteid", Common::siteId())
        .add("version", Common::version())
        .add("osversion", osVersion)
        .add("type", linkType)
        .add("custom", "")
        .add("plat", scene < 1 ? 1 : 2)
        .sign();
    // Only Android and iOS encipher. On another platform the text stays empty, which ends in the
    // same network tip as a failed encipherment.
    std::string cipher = g.isAndroid() || g.isIOS() ? Common::encipher(body.text()) : "";
    if (cipher.empty()) {
        Common::tip(kNetworkTip);
        return;
    }
    // Set only once there is something to post. callbackWXShare reads it to choose between handing
    // out the link and opening the share.
    bOnlyNeedUrl = onlyLink;
    // Without a callback of the caller's own, the reply goes to callbackWXShare on the shared
    // instance.
    if (!callback) {
        callback = [](const engine::HttpResponse& r) { getInstance().callbackWXShare(r); };
    }
    Common::postCipher(apiRoot() + "action=wxsharegame", "wxsharegame", std::move(cipher),
                       std::move(callback));
}

// Handles the reply in one of two ways, chosen by bOnlyNeedUrl. A body that is no JSON object is
// dropped silently, while a refusal shows the server's message.
void DataTransWeb::callbackWXShare(const engine::HttpResponse& response) {
    auto reply = Json::object(response);
    if (!reply) return;
    if (!Json::succeeded(*reply)) {
        Common::tip(Json::message(*reply));
        return;
    }
    if (bOnlyNeedUrl) {
        auto url = Json::text(*reply, "ShareURL");
        if (!url) return;
        // The url is captured by reference, so `offer` must not be kept beyond this block. Both
        // the hall screen and the rooms layer are offered the link.
        auto offer = [&url](DataTransHooksTarget& t) { t.whenGetShareUrl(*url); };
        Lookup::call(Lookup::hallScreen(), HookOp::whenGetShareUrl, offer);
        Lookup::call(Lookup::tarnRoomsLayer(), HookOp::whenGetShareUrl, offer);
        return;
    }
    DataTrans* hub = Lookup::hub();
    if (!hub) return;
    // The scene comes from the hub, where GetWXShare left it when the request was made.
    hub->ShareWebPageToWx(Json::text(*reply, "ShareTitle"), Json::text(*reply, "ShareDescribe"),
                          Json::text(*reply, "ShareURL"), hub->shareType);
}

// ---- week and month cards ----

void DataTransWeb::getUserInfo() {
    // Only the identity fields are sent. The reply ends up in ReFrshUserInfo, which refreshes the
    // card state.
    DataTransWebBody body;
    body.addUserIdentity().sign();
    const bool sent =
        Common::post(siteRoot() + "userInfo.aspx", "userInfo.aspx", body.text(),
                     [](const engine::HttpResponse& r) { getInstance().ReFrshUserInfo(r); });
    if (!sent) engine::logLine("getUserInfo: no cipher text on this platform, nothing sent");
}

void DataTransWeb::ReFrshUserInfo(const engine::HttpResponse& response) {
    auto reply = Json::object(response);
    if (!reply) return;
    core::UserInfo& ui = user();
    takeInt(*reply, "IsReceiveWeekCard", ui.IsReceiveWeekCard);
    takeInt(*reply, "WeekCardLevel", ui.WeekCardLevel);
    takeInt(*reply, "Monthcardlevel", ui.Monthcardlevel);
    // Three cases: an empty date sets the days to 0, a readable one sets the days left, and a
    // missing or unreadable one leaves the previous count as it was.
    if (auto end = Json::text(*reply, "WeekCardDate")) {
        if (end->empty()) {
            ui.weekCardDay = 0;
        } else if (auto days = weekCardDays(*end)) {
            ui.weekCardDay = *days;
        } else {
            engine::logLine("ReFrshUserInfo: WeekCardDate \"%s\" is no date", end->c_str());
        }
    }
    // Sent last, so that listeners find the card fields already updated. It follows every reply
    // that is a JSON object, even one whose date could not be read.
    core::dispatchEventByName("WeekCard_Change");
}

// Claims the month card for an order. On success it tells the player and then has the hub send two
// follow-up requests.
void DataTransWeb::receiveMonthCard(const core::Value& orderNum, const core::Value& payType) {
    core::SignedApiRequest request{
        {"userid", Common::userId()},   {"password", Common::password()},
        {"guid", Common::guid()},       {"gameid", 2},
        {"unionid", Common::unionId()}, {"siteid", Common::siteId()},
        {"version", Common::version()}, {"ordernum", orderNum},
        {"paytype", payType},
    };
    request.sign();
    core::sendMyHttpReqTo(apiRoot(), "receivemonthcard", request, "POST",
                          [](const core::WebApiReply& reply) {
                              // A refused claim ends here without a message to the player.
                              if (!reply.succeeded()) return;
                              Common::tip("领取成功");
                              DataTrans* hub = Lookup::hub();
                              // The tip needs no hub, so it appears even when the hub is gone;
                              // only the follow-up requests and the loading view depend on it.
                              if (!hub) return;
                              DataTransBuilders builders(*hub);
                              builders.onSend_GetReliveCardListReq();
                              builders.onSend_GoldSuccorReq(0);
                              hub->hideLoadingView();
                          });
}

// ---- H5 charge ----

void DataTransWeb::H5ChargeReq(const core::Value& payType, const core::Value& orderNum,
                               const core::Value& amount, const core::Value& gameId) {
    // The charge exists on the two mobile platforms only; elsewhere the call does nothing.
    const core::Globals& g = globals();
    if (!g.isAndroid() && !g.isIOS()) return;
    DataTransWebBody body;
    // A nil game id is sent as 2.
    body.add("userid", Common::userId())
        .add("gameid", gameId.isNil() ? core::Value(2) : gameId)
        .add("ordernum", orderNum)
        .add("rmb", amount)
        .add("paytype", payType)
        .add("unionid", Common::unionId())
        .add("siteid", Common::siteId())
        .add("version", Common::version())
        .sign();
    const std::string cipher = Common::encipher(body.text());
    // Unlike GetWXShare, a failed encipherment shows no tip here.
    if (cipher.empty()) return;
    showH5Page(siteRoot() + "h5payrequest.aspx", cipher);
}

void DataTransWeb::showH5Page(const std::string& url, const std::string& cipher) {
    // h5PayView does not keep the view alive, so it has to be locked on every use. A view that
    // still exists but has no parent counts as gone too.
    auto view = std::dynamic_pointer_cast<engine::ui::WebView>(h5PayView.lock());
    // The view dies with the scene it was added to; the next charge makes another.
    if (!view || !view->getParent()) {
        view = engine::ui::WebView::create();
        view->setVisible(false);
        h5PayView = view;
        if (DataTrans* hub = Lookup::hub()) hub->addChildToScence(view);
    }
    engine::logLine("DataTrans web POST h5payrequest.aspx");
    // The url is passed a second time as the base of the page, which makes the page's own request
    // to it a same-origin one.
    view->loadHTMLString(autoPostPage(url, cipher), url);
}

// ---- sample invitation ----

void DataTransWeb::inviteFriendsPlayTogether(double kind) {
    // The room in the parameters is fixed, and both invitations carry it. A kind of 0 or below
    // says that a room is open; a higher one names the room in its text.
    const std::string param = R"({"roomid":"100086","mainid":"1"})";
    if (kind <= 0) {
        Common::inviteShare("2", "德州扑克", "德州扑克房间已开好，快来和我一起玩吧！", "2", "",
                            param, "0");
    } else {
        Common::inviteShare("2", "德州扑克", "我在德州扑克房间100086等你，快来一起玩吧！", "1", "",
                            param, "0");
    }
}

}  // namespace hub
