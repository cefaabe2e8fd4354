#include "shop/PlatformBusiness.h"

#include "core/App.h"
#include "core/Loading.h"
#include "core/PasswordHash.h"
#include "core/UserInfo.h"
#include "core/sendMyHttpReq.h"
#include "engine/Crypto.h"
#include "engine/Director.h"
#include "hub/DataTransWebCommon.h"

namespace shop {
namespace {

std::shared_ptr<core::Loading> sceneLoading() {
    auto scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    return std::dynamic_pointer_cast<core::Loading>(
        scene->getChildByName(PlatformBusiness::kLoadingName));
}

core::SignedApiRequest userFields() {
    return core::SignedApiRequest{{"userid", core::UserInfo::getInstance().getUserID()},
                                  {"password", core::PasswordHash::loginPassword()},
                                  {"guid", hub::DataTransWebCommon::guid()}};
}

// The second element child of the answer's first element.
pugi::xml_node secondChild(const core::WebApiReply& reply) {
    int seen = 0;
    for (pugi::xml_node child : reply.xml().children()) {
        if (child.type() != pugi::node_element) continue;
        if (++seen == 2) return child;
    }
    return {};
}

bool answeredSuccess(const core::WebApiReply& reply) {
    for (pugi::xml_node child : reply.xml().children())
        if (child.type() == pugi::node_element)
            return std::string(child.attribute("Result").as_string()) == "10000";
    return false;
}

}  // namespace

PlatformBusiness& PlatformBusiness::get() { return core::App::get().lazy<PlatformBusiness>(); }

void PlatformBusiness::send(const std::string& action, core::SignedApiRequest fields,
                            const std::string& method, const std::string& format,
                            std::function<void(const core::WebApiReply&)> done) const {
    fields.sign();
    if (root_.empty())
        core::sendMyHttpReq(action, fields, method, std::move(done), format);
    else
        core::sendMyHttpReqTo(root_, action, fields, method, std::move(done), format);
}

void PlatformBusiness::showLoading() {
    auto scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return;
    auto loading = sceneLoading();
    if (!loading) {
        loading = core::Loading::create();
        loading->setName(kLoadingName);
        scene->addChild(loading, 10000);
    }
    loading->setText(kLoadingText);
    loading->show();
}

void PlatformBusiness::hideLoading() {
    if (auto loading = sceneLoading()) loading->hide();
}

void PlatformBusiness::requestGetJDList(int level, const std::string& parentId,
                                        std::function<void(const nlohmann::json&)> callback) {
    showLoading();
    core::SignedApiRequest fields{{"level", std::to_string(level)},
                                  {"fid", level == 1 ? std::string() : parentId}};
    get().send("getjdlist", std::move(fields), "GET", "json",
               [callback = std::move(callback)](const core::WebApiReply& reply) {
                   hideLoading();
                   if (callback) callback(reply.json());
               });
}

void PlatformBusiness::requestXmlList(const char* action, core::SignedApiRequest fields,
                                      std::function<void(pugi::xml_node)> callback) {
    get().send(action, std::move(fields), "POST", "xml",
               [callback = std::move(callback)](const core::WebApiReply& reply) {
                   if (!reply.isXml() || !answeredSuccess(reply) || !callback) return;
                   callback(secondChild(reply));
               });
}

void PlatformBusiness::requestGoodstabs(std::function<void(pugi::xml_node)> callback) {
    requestXmlList("getgoodstabs", userFields(), std::move(callback));
}

void PlatformBusiness::requestGetRecordlist(std::function<void(pugi::xml_node)> callback) {
    core::SignedApiRequest fields = userFields();
    fields.set("page", 0);
    requestXmlList("getrecordlist", std::move(fields), std::move(callback));
}

void PlatformBusiness::requestReceiveshiwu(const std::string& realname,
                                           const std::vector<Region>& areas,
                                           const std::string& address, const std::string& phone,
                                           const Prize& prize,
                                           std::function<void(const nlohmann::json&)> callback) {
    showLoading();
    auto encode = [](const std::string& text) { return engine::crypto::urlEncode(text); };
    core::SignedApiRequest fields = userFields();
    fields.set("type", prize.type)
        .set("rewardid", prize.type == 1 ? prize.Rewardid : std::string())
        .set("rid", prize.type == 0 ? prize.Rid : std::string())
        .set("fundid", prize.type == 0 ? prize.Fundid : std::string())
        .set("fundname", prize.type == 0 ? encode(prize.FundName) : std::string())
        .set("realname", encode(realname))
        .set("phone", phone)
        .set("address", encode(address));
    static const char* const levels[] = {"province", "city", "county", "town"};
    for (size_t i = 0; i < 4; ++i) {
        const Region* area = i < areas.size() ? &areas[i] : nullptr;
        fields.set(std::string(levels[i]) + "id", area ? area->id : std::string());
        fields.set(std::string(levels[i]) + "name", area ? encode(area->name) : std::string());
    }
    get().send("receiveshiwu", std::move(fields), "POST", "json",
               [callback = std::move(callback)](const core::WebApiReply& reply) {
                   hideLoading();
                   if (callback) callback(reply.json());
               });
}

}  // namespace shop
