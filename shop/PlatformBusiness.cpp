#include "shop/PlatformBusiness.h"

#include <string>

#include "core/App.h"
#include "core/Loading.h"
#include "core/SignedApiRequest.h"
#include "core/sendMyHttpReq.h"
#include "engine/Director.h"

namespace shop {
namespace {

std::shared_ptr<core::Loading> sceneOverlay() {
    const auto& scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    auto loading = std::dynamic_pointer_cast<core::Loading>(
        scene->getChildByName(PlatformBusiness::kLoadingName));
    if (!loading) {
        loading = core::Loading::create();
        loading->setName(PlatformBusiness::kLoadingName);
        scene->addChild(loading);
    }
    loading->setText(PlatformBusiness::kLoadingText);
    loading->show();
    return loading;
}

}  // namespace

void PlatformBusiness::requestGetJDList(int level, std::optional<long long> parentId,
                                        Callback callback) {
    std::weak_ptr<core::Loading> overlay = sceneOverlay();
    core::SignedApiRequest request{{"level", std::to_string(level)},
                                   {"fid", parentId ? std::to_string(*parentId) : std::string()}};
    request.sign();
    auto onReply = [overlay, callback](const core::WebApiReply& reply) {
        if (auto shown = overlay.lock()) shown->hide();
        if (callback) callback(reply.json());
    };
    const std::string& root = get().root_;
    if (root.empty()) {
        core::sendMyHttpReq("getjdlist", request, "GET", onReply);
    } else {
        core::sendMyHttpReqTo(root, "getjdlist", request, "GET", onReply);
    }
}

PlatformBusiness& PlatformBusiness::get() { return core::App::get().lazy<PlatformBusiness>(); }

}  // namespace shop
