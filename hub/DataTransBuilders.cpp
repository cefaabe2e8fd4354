// The common part of the request builders: the send routes, the values
// that several requests carry, and the entries the core's notice
// dispatcher calls.
#include "hub/DataTransBuilders.h"

#include <google/protobuf/message.h>

#include <cmath>
#include <limits>

#include "bridge/help.h"
#include "core/App.h"
#include "core/UserInfo.h"
#include "hub/AppIdRule.h"
#include "hub/DataTrans.h"

namespace hub {
namespace {

// A number of a notice as a 32-bit field; nothing when it has no such value.
std::optional<int> toInt32(double n) {
    // NaN compares false with both limits below, so without this test it would reach the cast,
    // whose result is then undefined.
    if (!std::isfinite(n)) return std::nullopt;
    // The fraction goes before the range test, so 2147483647.9 becomes 2147483647 and still fits,
    // while -3.7 becomes -3.
    const double whole = std::trunc(n);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(whole);
}

}  // namespace

// A builder holds only a reference to the hub, so it is made for one call and dropped; one kept
// beyond the hub's end would dangle.
DataTransBuilders DataTransBuilders::get() { return DataTransBuilders(DataTrans::getInstance()); }

void DataTransBuilders::offerNoticeTargets(core::NoticeTargets::DataTransCalls& calls) {
    calls.onSend_QueryFundReq = [] { get().onSend_QueryFundReq(); };
    calls.onSend_QueryBondCountReq = [](int reqSession) {
        get().onSend_QueryBondCountReq(reqSession);
    };
    calls.onSend_BankOperateReq = [](const core::Value& password, const core::Value& amount,
                                     int opType) {
        const std::optional<long long> value = amount.toInteger();
        // This returns before get(), so an amount with no integer value sends nothing and raises
        // no error even when no hub exists.
        if (!value) return;
        get().onSend_BankOperateReq(password.isNil() ? "" : password.toText(), *value, opType);
    };
    calls.onSendUserH5LevelReq = [](std::optional<double> level, std::optional<double> serverId) {
        std::optional<int> levelField;
        std::optional<int> serverField;
        // An absent level skips the conversion and leaves its field out, while a given one that
        // does not fit drops the whole request: 12.9 goes out as 12, 3000000000 sends nothing.
        if (level && !(levelField = toInt32(*level))) return;
        // Both numbers are settled before the send, so a bad server id also stops a request whose
        // level was good.
        if (serverId && !(serverField = toInt32(*serverId))) return;
        get().onSendUserH5LevelReq(levelField, serverField);
    };
    calls.onSend_GetReliveCardListReq = [] { get().onSend_GetReliveCardListReq(); };
    calls.onSend_GoldSuccorReq = [](int opType) { get().onSend_GoldSuccorReq(opType); };
    calls.onSend_GetNobleRewardReq = [] { get().onSend_GetNobleRewardReq(); };
}

// ---- send routes ----

void DataTransBuilders::send(int appType, int kind, int subId,
                             const google::protobuf::Message& message) const {
    // value() throws for a server type without a fixed app id; such a type has to go through
    // sendTo with an id from the caller.
    sendTo(appType, AppIdRule::fixedAppId(appType).value(), kind, subId, message);
}

void DataTransBuilders::sendTo(int appType, int appId, int kind, int subId,
                               const google::protobuf::Message& message) const {
    const std::string bytes = message.SerializeAsString();
    // The length must come from this same buffer, since serialized bytes may contain zeros and
    // cannot be measured as a C string.
    hub_.sendDataToC(appType, appId, kind, subId, static_cast<int>(bytes.size()), bytes);
}

void DataTransBuilders::request(int appType, int kind, int subId,
                                const google::protobuf::Message& message) const {
    // The hub's routine takes the app id and sub id ahead of the server type and kind, unlike
    // sendDataToC; all four are plain integers, so the compiler would not notice a swap.
    hub_.sendRequestToC(&message, AppIdRule::fixedAppId(appType).value(), subId, appType, kind);
}

// ---- shared values ----

int DataTransBuilders::clientOsCode() {
    const core::Globals& g = core::App::get().globals();
    if (g.isIOS()) return 10;
    if (g.isAndroid()) return 4;
    if (g.isWindows()) return 1;
    return 0;
}

std::optional<std::string> DataTransBuilders::activityChannel() {
    const core::Globals& g = core::App::get().globals();
    // iOS answers from the globals; only Android goes on to ask the host through the bridge.
    if (g.isIOS()) return g.CHANNEL_IOS;
    if (!g.isAndroid()) return std::nullopt;
    // A host that answers nothing leaves the channel out.
    const bridge::help::Value channel = bridge::help::getInstance().getChanel();
    if (channel.isNil()) return std::nullopt;
    return channel.toText();
}

std::string DataTransBuilders::deviceId() { return bridge::help::getInstance().getModelID(); }

std::string DataTransBuilders::versionText() {
    return bridge::help::getInstance().getVersionName().toText();
}

std::string DataTransBuilders::loginNickName() {
    return core::UserInfo::getInstance().getMoreUserInfo().base_info().nick_name();
}

}  // namespace hub
