#include "shop/ExchangeApi.h"

#include "bridge/help.h"
#include "core/App.h"
#include "core/Clock.h"
#include "core/GlobalFunChannel.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "core/Value.h"

namespace shop {
namespace {

bool globalIsOne(const std::optional<std::string>& value) {
    return value && core::Value(*value).toNumber() == 1.0;
}

}  // namespace

ExchangeApi& ExchangeApi::get() { return core::App::get().lazy<ExchangeApi>(); }

ExchangeApi::Params ExchangeApi::commonFields() {
    const core::Globals& g = core::App::get().globals();
    // The test switch wins over the edition.
    std::string appId = "100005";
    int gameId = 0;
    if (globalIsOne(g.Global_ENABLE_TARNDDZ)) {
        appId = "100007";
        gameId = 2;
    }
    if (globalIsOne(g.TEST_MODE)) {
        appId = "100035";
        gameId = 14;
    }
    const auto [unionId, siteId] = core::SignedApiRequest::splitChannel(core::getAppChannel());
    return {{"appId", appId},
            {"gameId", gameId},
            {"unionId", unionId},
            {"siteId", siteId},
            {"timestamp", std::to_string(core::Clock::current().nowSeconds())}};
}

ExchangeApi::Params ExchangeApi::userFields() {
    return {{"userId", core::UserInfo::getInstance().getUserID()},
            {"userIp", bridge::help::getInstance().getIPAddress().toText()}};
}

void ExchangeApi::send(const std::string& operation, const Params& fields, Callback callback) {
    Params params = commonFields();
    for (const auto& [name, value] : fields) params[name] = value;
    const std::string path = std::string(kPath) + operation;
    if (transport_) {
        transport_(path, params, std::move(callback));
        return;
    }
    bridge::UCE::getInstance().sendRequest(
        path, params, "POST",
        [callback = std::move(callback)](const nlohmann::json&,
                                         const bridge::UserCenterReply& reply) {
            if (callback) callback(reply);
        },
        "json", true);
}

bool ExchangeApi::createOrder(const nlohmann::json& commodity, const Params& delivery,
                              Callback callback) {
    if (orderInDoubt_) return false;
    orderInDoubt_ = true;
    Params fields = userFields();
    fields["priceType"] = 1;
    const nlohmann::json id = commodity.is_object() && commodity.contains("commodityId")
                                  ? commodity["commodityId"]
                                  : nlohmann::json();
    if (id.is_number_integer())
        fields["commodityId"] = id.get<long long>();
    else if (id.is_number())
        fields["commodityId"] = id.get<double>();
    else if (id.is_string())
        fields["commodityId"] = id.get<std::string>();
    for (const auto& [name, value] : delivery) fields[name] = value;
    send("createorder", fields,
         [callback = std::move(callback)](const bridge::UserCenterReply& reply) {
             get().orderInDoubt_ = false;
             if (callback) callback(reply);
         });
    return true;
}

LoadingWaits::LoadingWaits(std::shared_ptr<common::mjhall_loading> loading)
    : loading_(std::move(loading)) {
    std::weak_ptr<int> waiting = waiting_;
    loading_->setCallBack([waiting] {
        if (auto n = waiting.lock()) *n = 0;
    });
}

void LoadingWaits::begin() {
    ++*waiting_;
    loading_->show();
    loading_->setText(kText);
}

void LoadingWaits::end() {
    if (*waiting_ > 1) {
        --*waiting_;
        return;
    }
    loading_->hide();
}

}  // namespace shop
