// The hall main screen's lucky bag (its button, countdown, page and the
// check for a physical prize), the reported share with its daily reward,
// and the hiding of the rich marquee bars.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bridge/UCE.h"
#include "bridge/UserCenterCommonParams.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/Clock.h"
#include "core/GlobalFunWebRoots.h"
#include "core/PasswordHash.h"
#include "core/UserInfo.h"
#include "core/eventConfig.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/ui/Text.h"
#include "engine/ui/WebView.h"
#include "hall/HallCommon/common_layer_share.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hall/MJHall/mjhall_web.h"
#include "hall/MarqueeText.h"
#include "hall/MarqueeText1.h"
#include "hall/MarqueeText2.h"
#include "hall/MarqueeText3.h"
#include "hall/PlazaNeighbours.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"
#include "hub/DataTransWebCommon.h"

namespace hall {
namespace {

using Field = bridge::UserCenterCommonParams::Field;
using nlohmann::json;

core::UserInfo& user() { return core::UserInfo::getInstance(); }
bridge::help& help() { return bridge::help::getInstance(); }
bool testMode() {
    const auto& mode = core::App::get().globals().TEST_MODE;
    return mode && core::Value(*mode).toNumber() == 1;
}

std::shared_ptr<mjhall_landScape> lockHall(const std::weak_ptr<engine::Node>& weak) {
    return std::static_pointer_cast<mjhall_landScape>(weak.lock());
}

long long numberIn(const json& record, const char* name) {
    return HallLuckyBag::numberIn(record, name);
}

}  // namespace

// ---- lucky bag ----

void mjhall_landScape::onFuDaiRequest() {
    if (!top("btn_fudai")) return;
    auto params = bridge::UserCenterCommonParams::make(
        {Field::appId, Field::deviceId, Field::gameId, Field::unionId, Field::siteId, Field::userIp,
         Field::version});
    std::weak_ptr<engine::Node> weak = shared_from_this();
    bridge::UCE::getInstance().sendRequest(
        "v1/fudai/activity/activitystatus", params, "POST",
        [weak](const json& data, const bridge::UserCenterReply& reply) {
            auto self = lockHall(weak);
            if (!self || !reply.isSuccess() || !data.is_object()) return;
            const auto infos = data.find("infos");
            if (infos == data.end() || !infos->is_array() || infos->empty()) return;
            const json& entry = infos->front();
            if (!entry.is_object() || numberIn(entry, "type") != 1) return;
            auto button = self->top("btn_fudai");
            if (!button) return;
            if (numberIn(entry, "status") != 1) {
                button->setVisible(false);
                return;
            }
            button->setVisible(true);
            self->luckyBag_.takeActivity(entry);
            self->applyFuDaiMarks();
        },
        "json", true);
}

void mjhall_landScape::applyFuDaiMarks() { luckyBag_.applyFuDaiMarks(top("btn_fudai")); }

void mjhall_landScape::fuDaiTick() {
    if (luckyBag_.tick(top("btn_fudai"))) onFuDaiRequest();
}

void mjhall_landScape::onFuDaiWebRequest() {
    loading->setText("努力加载中……");
    loading->show();
    auto params = bridge::UserCenterCommonParams::make(
        {Field::appId, Field::deviceId, Field::gameId, Field::unionId, Field::siteId, Field::userIp,
         Field::version, Field::terminalSource});
    const std::string target = testMode() ? "100048" : "100005";
    params["target_appId"] = target;
    params["accounts"] = user().getMoreUserInfo().extra_info().account();
    params["password"] = core::PasswordHash::loginPassword();
    std::weak_ptr<engine::Node> weak = shared_from_this();
    bridge::UCE::getInstance().sendUserCenterRequest(
        params, "POST", [weak, target](const bridge::UserCenterReply& reply) {
            auto self = lockHall(weak);
            if (!self) return;
            if (!reply.isSuccess()) {
                self->loading->hide();
                hub::DataTrans::getInstance().onTip(reply.failureText(), 1);
                return;
            }
            self->loading->hide();
            const json& data = reply.data();
            if (!data.is_object() || !data.contains("return_url") || !data.contains("code")) return;
            const std::string url =
                core::Value(data["return_url"].is_string() ? data["return_url"].get<std::string>()
                                                           : data["return_url"].dump())
                    .toText() +
                "?code=" +
                (data["code"].is_string() ? data["code"].get<std::string>() : data["code"].dump()) +
                "&appId=" + target;
            // On the desktop a page to load goes to the system browser.
            if (core::App::get().globals().isWindows())
                return engine::ui::WebView::create()->loadURL(url);
            if (self->engine::Node::getChildByName("fudai_web")) return;
            auto page = mjhall_web::create("fudai_web", url);
            std::weak_ptr<engine::Node> hall = self;
            page->cutDown([hall](mjhall_web& view, const std::string& address) {
                if (address.find("appactionxffd") == std::string::npos) return true;
                if (auto screen = lockHall(hall))
                    if (auto bottom = screen->hall_bottom())
                        if (auto mall = bottom->getChildByName("btn_mall"))
                            screen->ontouch_event(mall);
                view.onCloseClick();
                return false;
            });
            page->setName("fudai_web");
            self->addChild(page, 10000);
        });
}

void mjhall_landScape::hall_requestGoodstabs() {
    const PlazaNeighbours* neighbours = PlazaNeighbours::find();
    if (!neighbours || !neighbours->requestGoodstabs) return;
    std::weak_ptr<engine::Node> weak = shared_from_this();
    neighbours->requestGoodstabs([weak](pugi::xml_node list) {
        if (auto self = lockHall(weak)) self->luckyBag_.keepGoods(list);
    });
}

pugi::xml_node mjhall_landScape::searchFudaiRealGift(
    const std::optional<std::string>& fundId) const {
    return luckyBag_.searchFudaiRealGift(fundId);
}

void mjhall_landScape::checkFudaiRealGift() {
    const bool tarn = hub::DataTransWebCommon::isTarn();
    bridge::UserCenterRequest::Params params;
    params["appId"] = testMode() ? "100035" : (tarn ? "100007" : "100005");
    params["gameId"] = testMode() ? 0 : (tarn ? 2 : 0);
    params["unionId"] = hub::DataTransWebCommon::unionId();
    params["siteId"] = hub::DataTransWebCommon::siteId();
    params["version"] = hub::DataTransWebCommon::version();
    params["guid"] = help().getModelID();
    params["timestamp"] = std::to_string(core::Clock::current().nowSeconds());
    params["userId"] = user().getUserID();
    std::weak_ptr<engine::Node> weak = shared_from_this();
    // The user centre's root ends in "/", so the path goes without a
    // leading one.
    bridge::UCE::getInstance().sendRequest(
        "v1/fudai/reward/goodsrewardstatus", params, "POST",
        [weak](const json& data, const bridge::UserCenterReply& reply) {
            auto self = lockHall(weak);
            if (!self) return;
            if (!reply.isSuccess()) {
                hub::DataTrans::getInstance().onTipToast(reply.msg());
                return;
            }
            if (!data.is_object() || numberIn(data, "status") != 1) return;
            std::optional<std::string> fundId;
            if (auto id = data.find("fundId"); id != data.end() && !id->is_null())
                fundId = id->is_string() ? id->get<std::string>() : id->dump();
            pugi::xml_node goods = self->searchFudaiRealGift(fundId);
            const PlazaNeighbours* neighbours = PlazaNeighbours::find();
            if (!goods || !neighbours || !neighbours->hall_new_fudaiDlg) return;
            // One prize dialog at a time: each entry's chain checks again.
            if (self->engine::Node::getChildByName("hall_new_fudaiDlg")) return;
            if (auto dialog = neighbours->hall_new_fudaiDlg(goods)) {
                dialog->setName("hall_new_fudaiDlg");
                self->addChild(dialog, 10001);
            }
        },
        "json", true);
}

// ---- the share reward ----

bool mjhall_landScape::shareCounts() { return HallShareReward::shareCounts(); }

void mjhall_landScape::setSharePercent() { shareReward_.setSharePercent(); }

void mjhall_landScape::onWxShareSuccess() { shareReward_.onWxShareSuccess(); }

void mjhall_landScape::claimShareAward() { shareReward_.claimShareAward(); }

void mjhall_landScape::afterShareAward() { shareReward_.afterShareAward(); }

// ---- marquee bars ----

void mjhall_landScape::default_rollMsg() { marquees_.default_rollMsg(); }

void mjhall_landScape::HideMarqueeText(int n) { marquees_.HideMarqueeText(n); }

}  // namespace hall
