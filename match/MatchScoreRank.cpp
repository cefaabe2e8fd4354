#include "match/MatchScoreRank.h"

#include "bridge/help.h"
#include "core/App.h"
#include "core/BuildSettings.h"
#include "core/PasswordHash.h"
#include "core/SignedApiRequest.h"
#include "core/UserInfo.h"
#include "core/WebApiCipher.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "match/MatchRankWeb.h"

namespace match {

std::string MatchScoreRank::query() {
    const std::string password = core::PasswordHash::loginPassword();
    const std::string userId = std::to_string(core::UserInfo::getInstance().getUserID());
    const std::string guid = bridge::help::getInstance().getModelID();
    const std::string sign = core::SignedApiRequest::signValues(
        {kRankAppId, guid, password, userId}, core::SignedApiRequest::signingKey());
    return "userid=" + userId + "&password=" + password + "&appid=" + kRankAppId + "&guid=" + guid +
           "&gameid=0&sign=" + sign;
}

std::string MatchScoreRank::address() {
    const auto& mode = core::App::get().globals().TEST_MODE;
    const char* key = mode && *mode == "1" ? "phone_web_test_host" : "phone_web_host";
    return "https://" + core::BuildSettings::get().value(key) + "/center.aspx";
}

engine::NodePtr MatchScoreRank::open(const std::string& name) {
    const auto& globals = core::App::get().globals();
    if (!globals.isAndroid() && !globals.isIOS()) return nullptr;
    const auto cipher = core::WebApiCipher::get().encipher(query());
    if (!cipher || cipher->empty()) return nullptr;
    auto scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    auto page = MatchRankWeb::create(address(), *cipher);
    page->setName(name);
    scene->addChild(page);
    return page;
}

}  // namespace match
