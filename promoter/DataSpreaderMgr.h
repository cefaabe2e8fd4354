#pragma once
// DataSpreaderMgr: the one client of the promoter web API and the cache of
// what the promoter screens show (account, promoter record, configuration,
// this app's platform entry, invited users, profit and withdrawal records,
// the Alipay authorisation). A request is one JSON object with the common
// fields, signed (PromoterSign) and posted as Base64 text; a reply succeeds
// when its text field `code` is "50000". Every request shows a loading
// overlay on the running scene; a failed reply shows its `msg` in an OK box.
//
// Where the API lives and its secret are build settings:
// "promoter_api_host" (HTTPS), "promoter_api_test_host" (plain HTTP, used
// while TEST_MODE reads as 1) and "promoter_app_secret".
//
//     auto& mgr = promoter::DataSpreaderMgr::getInstance();
//     mgr.sendLoginSpreaderSystemReq([](bool ok, const nlohmann::json& record) { ... });
//
// A service of core::App, created on first use; the hall calls reset() when
// its screen leaves the stage, so that the next visit logs in again.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace promoter {

class DataSpreaderMgr {
  public:
    // (success, the reply's `data`; null when there is none).
    using Callback = std::function<void(bool success, const nlohmann::json& data)>;

    static constexpr const char* kAppId = "100001";
    static constexpr const char* kSuccessCode = "50000";
    static constexpr const char* kLoadingText = "正在加载...";
    static constexpr int kLoadingZOrder = 10;
    static constexpr const char* kRefreshEvent = "RefreshSpreaderInfo";

    DataSpreaderMgr();
    static DataSpreaderMgr& getInstance();

    // The API root (ending "/client/promoters/") and this app's platform id
    // ("1" in the Tarn edition, else "3", fixed when the client is made).
    static std::string apiRoot();
    const std::string& platformId() const { return platformId_; }

    // ---- transport ----
    // Sets the common fields, signs, posts; the callback gets (success, data).
    void sendRequest(nlohmann::json request, Callback callback);
    // Adds `userId` and `password` of the cached account; false without one.
    bool makeAccountData(nlohmann::json& request) const;

    // ---- actions ----
    void sendLoginSpreaderSystemReq(Callback callback);
    void sendGetSpreaderConfigReq(std::function<void()> callback = {});
    void sendGetSpreaderInfoReq(Callback callback = {});
    void sendGetSpreaderUserListReq(int listType, Callback callback);
    void sendGetAllSpreaderUserList(Callback callback);
    void sendUpgradeSpreaderReq(const nlohmann::json& fields, Callback callback);
    void sendGetProfitInfoReq(Callback callback);
    void sendGetPlatformListReq(Callback callback);
    // params: optional `page` and `pageSize` (numbers).
    void sendGetWithdrawRecordReq(const nlohmann::json& params, Callback callback);
    // params: optional `page`, `pageSize`, and `profitType` (1 or 2).
    void sendGetChargeRecordReq(const nlohmann::json& params, Callback callback);
    void sendGetAllProfitRecordReq(Callback callback);
    // An amount of money in integer cents.
    struct Cents {
        long long value = 0;
    };
    // amount in yuan; sent with two decimals.
    void sendApplyWXWithdrawReq(double amount, const std::string& openId, Callback callback);
    void sendApplyAlipayWithdrawReq(double amount, Callback callback);
    // The same for an amount in cents, sent exactly.
    void sendApplyWXWithdrawReq(Cents amount, const std::string& openId, Callback callback);
    void sendApplyAlipayWithdrawReq(Cents amount, Callback callback);
    void sendGetAlipayAuthInfoReq(Callback callback);

    // ---- caches (nothing while empty) ----
    std::optional<nlohmann::json> getSpreaderInfo() const { return nonEmpty(spreaderInfo_); }
    std::optional<nlohmann::json> getSpreaderConfig() const { return nonEmpty(config_); }
    std::optional<nlohmann::json> getPlatformConfig() const { return nonEmpty(platform_); }
    const nlohmann::json& getValidUserList() const { return validUsers_; }
    const nlohmann::json& getInvalidUserList() const { return invalidUsers_; }
    std::optional<std::string> getAlipayAuthInfo() const { return nonEmptyText(alipayAuthInfo_); }
    std::optional<std::string> getAlipayUserId() const { return nonEmptyText(alipayUserId_); }
    void setAlipayUserId(std::string id) { alipayUserId_ = std::move(id); }
    // The first 40 valid and first 40 ordinary users (marked `validState` 1
    // and 0), latest `registerDate` first.
    nlohmann::json getAllInviteUserList();
    // Both profit lists (marked `profitType`), latest `date` first, at most 140.
    nlohmann::json getAllProfitList();
    // `descriptionList` of the platform entry's first description with `isList` "1".
    std::optional<nlohmann::json> getProfitDesConfig() const;

    // Forgets everything but the configuration.
    void reset();

  private:
    static std::optional<nlohmann::json> nonEmpty(const nlohmann::json& value);
    static std::optional<std::string> nonEmptyText(const std::string& text);
    void setCommonFields(nlohmann::json& request) const;
    void sendWithdraw(nlohmann::json request, std::string amount, Callback callback);

    std::string platformId_;
    nlohmann::json account_;
    nlohmann::json spreaderInfo_;
    nlohmann::json config_;
    nlohmann::json platform_;
    nlohmann::json validUsers_ = nlohmann::json::array();
    nlohmann::json invalidUsers_ = nlohmann::json::array();
    nlohmann::json withdrawRecords_;
    std::string alipayAuthInfo_;
    std::string alipayUserId_;
    nlohmann::json validProfits_ = nlohmann::json::array();
    nlohmann::json chargeProfits_ = nlohmann::json::array();
    // Replies that arrive after the client is gone find this expired.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace promoter
