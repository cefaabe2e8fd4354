/*
 * Asks the web API for the maintenance notice and shows it over the scene. onCreate hides the box
 * and binds its widgets, the first onEnter sends the request, and onNoticeReply either fills and
 * reveals the box or takes the view off its parent. The reply comes back through a weak pointer,
 * so the view may be closed while the request is still under way.
 */
#include "hall/HallCommon/common_weihugonggao.h"

#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunWebRoots.h"
#include "core/SignedApiRequest.h"
#include "core/customWidget.h"
#include "core/sendMyHttpReq.h"
#include "engine/ErrorBoundary.h"

namespace hall {
namespace {

// Strings come out bare, since dump() would put them in quotes; a number 12 becomes "12", and a
// missing or null field gives empty text.
std::string noticeText(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

std::shared_ptr<ServiceBulletins> ServiceBulletins::create() {
    return core::CXUiViewBase::create<ServiceBulletins>("");
}

void ServiceBulletins::onCreate() {
    if (!BG) return;
    // Nothing shows until a notice arrives.
    BG->setVisible(false);
    Text_1 = BG->getChildByName<engine::ui::Text>("Text_1");
    // The text sits inside the scroll view; a node of another type casts to null, and the reply
    // then skips it.
    if (auto scroll = BG->getChildByName("ScrollView_1"))
        Text_2 = std::dynamic_pointer_cast<engine::ui::Text>(scroll->getChildByName("Text_2"));
    Button_1 = BG->getChildByName<engine::ui::Button>("Button_1");
    core::onCustomTouch(Button_1, [this](engine::ui::Widget&) { removeFromParent(); });
    // Hangs on the view itself and not on BG, so that it can show while BG is still hidden.
    loading = core::Loading::create();
    addChild(loading);
}

void ServiceBulletins::onEnter() {
    core::CXUiViewBase::onEnter();
    if (asked_) return;
    // Set before the request goes out, so that entering again does not send a second one.
    asked_ = true;
    engine::guarded("ServiceBulletins requestNotice", [this] { requestNotice(); });
}

void ServiceBulletins::requestNotice() {
    loading->setText(kLoadingText);
    loading->show();
    const auto [unionId, siteId] = core::SignedApiRequest::splitChannel(core::getAppChannel());
    core::SignedApiRequest request{
        {"gameid", core::App::get().globals().global_game_id},
        {"siteid", siteId},
        {"unionid", unionId},
        {"version", bridge::help::getInstance().getVersionName().toText()},
        {"type", 1},
    };
    request.sign();
    std::weak_ptr<engine::Node> weak = weak_from_this();
    const std::string root = apiRoot.empty() ? core::getBrimoApiURL(core::webApiMode()) : apiRoot;
    core::sendMyHttpReqTo(root, kAction, request, "POST", [weak](const core::WebApiReply& reply) {
        // self keeps the view alive through the call, since removeFromParent may drop the last
        // other reference to it.
        if (auto self = std::static_pointer_cast<ServiceBulletins>(weak.lock()))
            self->onNoticeReply(reply);
    });
}

void ServiceBulletins::onNoticeReply(const core::WebApiReply& reply) {
    if (loading) loading->hide();
    if (!reply.succeeded()) {
        removeFromParent();
        return;
    }
    const nlohmann::json& body = reply.json();
    auto notices = body.find("NoticeArray");
    if (notices == body.end() || !notices->is_array()) return;
    if (notices->empty()) {
        removeFromParent();
        return;
    }
    if (BG) BG->setVisible(true);
    // Every entry in turn; the last one stays on view.
    for (const auto& entry : *notices) {
        if (!entry.is_object()) continue;
        if (Text_2) Text_2->setString(noticeText(entry, "body"));
        // A period needs both ends: "08:00" and "10:00" give "08:00-10:00".
        const bool hasPeriod = entry.contains("time") && entry.contains("endTime");
        if (Text_1 && hasPeriod)
            Text_1->setString(noticeText(entry, "time") + "-" + noticeText(entry, "endTime"));
    }
}

}  // namespace hall
