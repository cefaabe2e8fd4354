#include "promoter/DataSpreaderMgr.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "bridge/help.h"
#include "core/App.h"
#include "core/BuildSettings.h"
#include "core/Clock.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/Loading.h"
#include "core/PasswordHash.h"
#include "core/RequiredSetting.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "hub/DataTrans.h"
#include "promoter/PromoterSign.h"
#include "promoter/PromoterUi.h"

namespace promoter {
namespace {

using nlohmann::json;

bool numberIs(const std::optional<std::string>& text, double n) {
    return text && core::Value(*text).toNumber() == n;
}

// The overlay of one request, on the running scene; nullptr without one.
std::shared_ptr<core::Loading> showOverlay() {
    const auto& scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    auto loading = core::Loading::create();
    scene->addChild(loading, DataSpreaderMgr::kLoadingZOrder);
    loading->setText(DataSpreaderMgr::kLoadingText);
    loading->show();
    return loading;
}

std::string twoDecimals(double amount) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

// The list field of a reply's data, or an empty list.
json listOf(const json& data, const char* name) {
    if (data.is_object()) {
        auto found = data.find(name);
        if (found != data.end() && found->is_array()) return *found;
    }
    return json::array();
}

// The first element of the list whose `platformId` equals the id (as text).
json matchPlatform(const json& list, const std::string& platformId) {
    if (!list.is_array()) return json();
    for (const auto& entry : list)
        if (entry.is_object() && entry.contains("platformId") &&
            PromoterSign::valueText(entry["platformId"]) == platformId)
            return entry;
    return json();
}

std::string textField(const json& record, const char* name) {
    if (!record.is_object() || !record.contains(name)) return "";
    return PromoterSign::valueText(record[name]);
}

// Sorts by a text field, latest first.
void sortLatestFirst(json& list, const char* field) {
    std::stable_sort(list.begin(), list.end(), [field](const json& a, const json& b) {
        return textField(a, field) > textField(b, field);
    });
}

}  // namespace

DataSpreaderMgr::DataSpreaderMgr() {
    platformId_ = numberIs(core::App::get().globals().Global_ENABLE_TARNDDZ, 1) ? "1" : "3";
}

DataSpreaderMgr& DataSpreaderMgr::getInstance() { return core::App::get().lazy<DataSpreaderMgr>(); }

std::string DataSpreaderMgr::apiRoot() {
    const auto& settings = core::BuildSettings::get();
    if (numberIs(core::App::get().globals().TEST_MODE, 1))
        return "http://" + settings.value("promoter_api_test_host") + "/client/promoters/";
    return "https://" + settings.value("promoter_api_host") + "/client/promoters/";
}

std::optional<json> DataSpreaderMgr::nonEmpty(const json& value) {
    if (value.is_null() || (value.is_object() && value.empty()) ||
        (value.is_array() && value.empty()))
        return std::nullopt;
    return value;
}

std::optional<std::string> DataSpreaderMgr::nonEmptyText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

void DataSpreaderMgr::setCommonFields(json& request) const {
    const std::string channel = core::getAppChannel();
    const auto dash = channel.find('-');
    auto& help = bridge::help::getInstance();
    request["appId"] = kAppId;
    request["gameId"] = "0";
    request["unionId"] = channel.substr(0, dash);
    request["siteId"] = dash == std::string::npos ? "" : channel.substr(dash + 1);
    request["version"] = help.getVersionName().toText();
    request["guid"] = help.getModelID();
    request["timestamp"] = std::to_string(core::Clock::current().nowSeconds());
    request["signType"] = "MD5";
    request["charset"] = "utf-8";
}

void DataSpreaderMgr::sendRequest(json request, Callback callback) {
    auto overlay = showOverlay();
    setCommonFields(request);
    request["sign"] =
        PromoterSign::sign(request, kAppId, core::requiredSetting("promoter_app_secret"));
    const std::string action = PromoterSign::valueText(request.value("action", json()));

    engine::HttpRequest http;
    http.method = engine::HttpRequest::Method::Post;
    http.url = apiRoot() + action;
    http.body = engine::crypto::base64Encode(request.dump());
    http.tag = "promoter";
    std::weak_ptr<core::Loading> weakOverlay = overlay;
    std::weak_ptr<int> life = life_;
    http.onComplete = [weakOverlay, life, callback = std::move(callback),
                       action](const engine::HttpResponse& response) {
        if (life.expired()) {
            // Ended by a reset: the answer is dropped, its overlay goes.
            if (auto shown = weakOverlay.lock()) shown->removeFromParent();
            return;
        }
        if (!response.succeed) {
            // The overlay lingers until its own time limit.
            engine::logLine("promoter %s: transport failure", action.c_str());
            if (callback) callback(false, json());
            return;
        }
        if (auto shown = weakOverlay.lock()) shown->removeFromParent();
        if (response.responseCode != 200) {
            engine::logLine("promoter %s: HTTP %ld", action.c_str(), response.responseCode);
            if (callback) callback(false, json());
            return;
        }
        json reply = json::parse(response.body, nullptr, false);
        if (!reply.is_object()) reply = json::object();
        auto code = reply.find("code");
        const bool ok = code != reply.end() && code->is_string() && *code == kSuccessCode;
        if (!ok) {
            auto msg = reply.find("msg");
            std::string text = msg != reply.end() ? PromoterSign::valueText(*msg) : "";
            hub::DataTrans::getInstance().onTip(text, 1);
        }
        if (callback) callback(ok, reply.value("data", json()));
    };
    engine::HttpClient::getInstance().send(std::move(http));
}

bool DataSpreaderMgr::makeAccountData(json& request) const {
    if (!account_.is_object() || account_.empty()) return false;
    request["userId"] = account_.value("userId", json());
    request["password"] = account_.value("userPwd", json());
    return true;
}

void DataSpreaderMgr::sendLoginSpreaderSystemReq(Callback callback) {
    if (account_.is_object() && !account_.empty()) {
        sendGetSpreaderInfoReq(std::move(callback));
        return;
    }
    auto& user = core::UserInfo::getInstance();
    const auto login = user.getMoreUserInfo();
    json request = {{"action", "olvanelogin"},
                    {"olvaneUserId", std::to_string(user.getUserID())},
                    {"olvaneUserGameId", std::to_string(login.base_info().game_id())},
                    {"olvaneUserNickname", login.base_info().nick_name()},
                    {"olvanePwd", core::PasswordHash::loginPassword()},
                    {"platformId", platformId_}};
    std::weak_ptr<int> life = life_;
    sendRequest(std::move(request), [this, life, callback](bool ok, const json& data) {
        if (life.expired()) return;
        if (!ok) {
            if (callback) callback(false, json());
            return;
        }
        account_ = data;
        sendGetSpreaderInfoReq(callback);
    });
}

void DataSpreaderMgr::sendGetSpreaderConfigReq(std::function<void()> callback) {
    if (getSpreaderConfig()) {
        if (callback) callback();
        return;
    }
    std::weak_ptr<int> life = life_;
    sendRequest({{"action", "getconfig"}}, [this, life, callback](bool ok, const json& data) {
        if (life.expired()) return;
        if (ok) config_ = data;
        if (callback) callback();
    });
}

void DataSpreaderMgr::sendGetSpreaderInfoReq(Callback callback) {
    json request = {{"action", "getspreaderinfo"}};
    makeAccountData(request);
    std::weak_ptr<int> life = life_;
    sendRequest(std::move(request), [this, life, callback](bool ok, const json& data) {
        if (life.expired()) return;
        if (ok) {
            spreaderInfo_ = data;
            core::dispatchEventByName(kRefreshEvent);
        }
        if (callback) callback(ok, data);
    });
}

void DataSpreaderMgr::sendGetSpreaderUserListReq(int listType, Callback callback) {
    const bool rank = listType == 2;
    json request = {{"action", "getuserplatformtguser"},
                    {"begin", rank ? "2019-01-30 00:00" : "2013-01-01 00:00"},
                    {"end", rank ? "2019-02-19 23:59" : "2050-01-01 00:00"},
                    {"key", ""},
                    {"pageIndex", "0"},
                    {"pageSize", rank ? "101" : "400"},
                    {"listType", std::to_string(listType)},
                    {"platformId", platformId_}};
    makeAccountData(request);
    std::weak_ptr<int> life = life_;
    sendRequest(std::move(request), [this, life, listType, callback](bool ok, const json& data) {
        if (life.expired()) return;
        if (ok && listType == 0) invalidUsers_ = listOf(data, "platformTGUserList");
        if (ok && listType == 1) validUsers_ = listOf(data, "platformTGUserList");
        if (callback) callback(ok, data);
    });
}

void DataSpreaderMgr::sendGetAllSpreaderUserList(Callback callback) {
    std::weak_ptr<int> life = life_;
    sendGetSpreaderUserListReq(0, [this, life, callback](bool ok, const json&) {
        if (life.expired()) return;
        if (!ok) {
            if (callback) callback(false, json());
            return;
        }
        sendGetSpreaderUserListReq(1, callback);
    });
}

void DataSpreaderMgr::sendUpgradeSpreaderReq(const json& fields, Callback callback) {
    if (!fields.is_object() || !getSpreaderInfo()) return;
    auto& help = bridge::help::getInstance();
    json request = fields;
    request["action"] = "applyupgrade";
    request["clientDeviceID"] = help.getModelID();
    request["clientIPAddress"] = help.getIPAddress().toText();
    const auto level = core::Value(textField(spreaderInfo_, "spreaderTypeId")).toInteger();
    request["applyPromotersTypeID"] = level.value_or(0) + 1;
    request["documentPic"] = "1";
    makeAccountData(request);
    std::weak_ptr<int> life = life_;
    sendRequest(std::move(request), [this, life, callback](bool ok, const json& data) {
        if (life.expired()) return;
        if (ok) sendGetSpreaderInfoReq();
        if (callback) callback(ok, data);
    });
}

void DataSpreaderMgr::sendGetProfitInfoReq(Callback callback) {
    json request = {{"action", "getuserplatformprofit"}, {"platformId", platformId_}};
    makeAccountData(request);
    const std::string id = platformId_;
    sendRequest(std::move(request), [id, callback](bool ok, const json& data) {
        json summary = ok ? matchPlatform(listOf(data, "platformProfitList"), id) : json();
        if (summary.is_null()) summary = json::object();
        if (callback) callback(ok, summary);
    });
}

void DataSpreaderMgr::sendGetPlatformListReq(Callback callback) {
    if (auto cached = getPlatformConfig()) {
        if (callback) callback(true, *cached);
        return;
    }
    json request = {{"action", "getplatformlist"}};
    makeAccountData(request);
    std::weak_ptr<int> life = life_;
    sendRequest(std::move(request), [this, life, callback](bool ok, const json& data) {
        if (life.expired()) return;
        if (ok) {
            json entry = matchPlatform(listOf(data, "platformList"), platformId_);
            if (!entry.is_null()) platform_ = entry;
        }
        // Without an entry nobody is called back.
        if (!getPlatformConfig()) return;
        if (callback) callback(true, json());
    });
}

void DataSpreaderMgr::sendGetWithdrawRecordReq(const json& params, Callback callback) {
    if (nonEmpty(withdrawRecords_)) {
        if (callback) callback(true, withdrawRecords_);
        return;
    }
    const json given = params.is_object() ? params : json::object();
    json request = {{"action", "getwithdrawrecord"},
                    {"page", given.value("page", json(1))},
                    {"pageSize", given.value("pageSize", json(20))}};
    makeAccountData(request);
    std::weak_ptr<int> life = life_;
    sendRequest(std::move(request), [this, life, callback](bool ok, const json& data) {
        if (life.expired()) return;
        if (ok) withdrawRecords_ = listOf(data, "items");
        if (callback) callback(ok, withdrawRecords_);
    });
}

void DataSpreaderMgr::sendGetChargeRecordReq(const json& params, Callback callback) {
    const json given = params.is_object() ? params : json::object();
    const json profitType = given.value("profitType", json());
    json request = {{"action", "gettguserpayrecord"},
                    {"page", given.value("page", json(1))},
                    {"pageSize", given.value("pageSize", json(7))},
                    {"profitType", profitType},
                    {"platformId", platformId_}};
    makeAccountData(request);
    const bool validUsers = PromoterSign::valueText(profitType) == "1";
    std::weak_ptr<int> life = life_;
    sendRequest(std::move(request), [this, life, validUsers, callback](bool ok, const json& data) {
        if (life.expired()) return;
        if (ok) (validUsers ? validProfits_ : chargeProfits_) = listOf(data, "items");
        if (callback) callback(ok, data);
    });
}

void DataSpreaderMgr::sendGetAllProfitRecordReq(Callback callback) {
    std::weak_ptr<int> life = life_;
    sendGetChargeRecordReq(
        {{"pageSize", 140}, {"profitType", 1}}, [this, life, callback](bool ok, const json&) {
            if (life.expired()) return;
            if (!ok) {
                if (callback) callback(false, json());
                return;
            }
            sendGetChargeRecordReq({{"pageSize", 140}, {"profitType", 2}}, callback);
        });
}

void DataSpreaderMgr::sendWithdraw(json request, std::string amount, Callback callback) {
    auto& help = bridge::help::getInstance();
    request["amount"] = std::move(amount);
    request["clientDeviceID"] = help.getModelID();
    request["clientIPAddress"] = help.getIPAddress().toText();
    makeAccountData(request);
    sendRequest(std::move(request), std::move(callback));
}

void DataSpreaderMgr::sendApplyWXWithdrawReq(double amount, const std::string& openId,
                                             Callback callback) {
    sendWithdraw({{"action", "applywithdraw"}, {"opendId", openId}}, twoDecimals(amount),
                 std::move(callback));
}

void DataSpreaderMgr::sendApplyWXWithdrawReq(Cents amount, const std::string& openId,
                                             Callback callback) {
    sendWithdraw({{"action", "applywithdraw"}, {"opendId", openId}},
                 PromoterUi::formatCents(amount.value), std::move(callback));
}

void DataSpreaderMgr::sendApplyAlipayWithdrawReq(Cents amount, Callback callback) {
    if (alipayUserId_.empty()) return;
    sendWithdraw({{"action", "applywithdrawalipay"}, {"alipayUserId", alipayUserId_}},
                 PromoterUi::formatCents(amount.value), std::move(callback));
}

void DataSpreaderMgr::sendApplyAlipayWithdrawReq(double amount, Callback callback) {
    if (alipayUserId_.empty()) return;
    sendWithdraw({{"action", "applywithdrawalipay"}, {"alipayUserId", alipayUserId_}},
                 twoDecimals(amount), std::move(callback));
}

void DataSpreaderMgr::sendGetAlipayAuthInfoReq(Callback callback) {
    json request = {{"action", "alipayauthinfo"}};
    makeAccountData(request);
    std::weak_ptr<int> life = life_;
    sendRequest(std::move(request), [this, life, callback](bool ok, const json& data) {
        if (life.expired()) return;
        if (ok) alipayAuthInfo_ = textField(data, "authInfo");
        if (callback) callback(ok, alipayAuthInfo_.empty() ? json() : json(alipayAuthInfo_));
    });
}

json DataSpreaderMgr::getAllInviteUserList() {
    json merged = json::array();
    auto take = [&merged](json& list, int state) {
        if (!list.is_array()) return;
        for (size_t i = 0; i < list.size() && i < 40; ++i) {
            if (!list[i].is_object()) continue;
            list[i]["validState"] = state;
            merged.push_back(list[i]);
        }
    };
    take(validUsers_, 1);
    take(invalidUsers_, 0);
    sortLatestFirst(merged, "registerDate");
    return merged;
}

json DataSpreaderMgr::getAllProfitList() {
    json merged = json::array();
    auto take = [&merged](json& list, const char* type) {
        if (!list.is_array()) return;
        for (auto& record : list) {
            if (!record.is_object()) continue;
            record["profitType"] = type;
            merged.push_back(record);
        }
    };
    take(validProfits_, "有效用户");
    take(chargeProfits_, "充值提成");
    sortLatestFirst(merged, "date");
    if (merged.size() > 140) merged.erase(merged.begin() + 140, merged.end());
    return merged;
}

std::optional<json> DataSpreaderMgr::getProfitDesConfig() const {
    if (!getPlatformConfig()) return std::nullopt;
    const json descriptions = platform_.value("platformDescription", json());
    if (!descriptions.is_array()) return std::nullopt;
    for (const auto& entry : descriptions)
        if (textField(entry, "isList") == "1") return entry.value("descriptionList", json());
    return std::nullopt;
}

void DataSpreaderMgr::reset() {
    // Every request in flight belongs to the visit that ends here: a new life
    // token makes their answers find the old one expired, so none of them
    // writes the previous player's data back into the fresh caches.
    life_ = std::make_shared<int>(0);
    account_ = json();
    spreaderInfo_ = json();
    platform_ = json();
    withdrawRecords_ = json();
    alipayAuthInfo_.clear();
    alipayUserId_.clear();
    validUsers_ = json::array();
    invalidUsers_ = json::array();
    validProfits_ = json::array();
    chargeProfits_ = json::array();
}

}  // namespace promoter
