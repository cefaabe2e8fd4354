/*
 * Completes a share with its defaults and passes it to the native bridge. Links and pictures go
 * out directly, while a capture first renders the running scene to a PNG file and then goes back
 * through the hub's ShareImageToWx.
 */
#include "hub/WxShare.h"

#include "bridge/help.h"
#include "core/BuildSettings.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/render/ImageCache.h"
#include "engine/render/Renderer.h"
#include "hub/DataTrans.h"

namespace hub {
namespace {

constexpr const char* kShareTitle = "抢话费券啦！一大波来袭快抢！";
constexpr const char* kShareDescription = "话费券来袭，下载Tarn斗地主，大把带回家！";
constexpr const char* kSharePage = "/index.aspx?game=game_mddz&unionid=84&siteid=12";
// The host of the download page is a setting of the deployment.
constexpr const char* kSharePageHost = "phone_web_host";

}  // namespace

void WxShare::webPage(std::optional<std::string> title, std::optional<std::string> description,
                      std::optional<std::string> url, std::optional<int> scene) {
    // A given address is used as it stands, even an empty one. Only a missing one is built from
    // the host setting, which must therefore hold the bare host without scheme or path.
    const std::string page =
        url ? *url : "https://" + core::BuildSettings::get().value(kSharePageHost) + kSharePage;
    bridge::help::getInstance().sharewebpagetowx(title.value_or(kShareTitle),
                                                 description.value_or(kShareDescription), page,
                                                 scene.value_or(0));
}

void WxShare::image(const std::optional<std::string>& path, std::optional<int> scene) {
    if (!path) return;
    // Stored before the bridge is called, so the hub's field already names this target while the
    // share runs.
    hub_.shareType = scene.value_or(0);
    bridge::help::getInstance().shareimgtowx(*path, hub_.shareType);
}

void WxShare::capture(std::optional<int> scene) {
    const std::string file = engine::FileUtils::getInstance().getWritablePath() + kCaptureFile;
    // The cache must not hand out the picture of an earlier capture.
    engine::render::ImageCache::shared().remove(kCaptureFile);
    // A cached picture may be keyed by the bare name or by the full path, so both keys are
    // dropped.
    engine::render::ImageCache::shared().remove(file);
    engine::Director& director = engine::Director::getInstance();
    const engine::ScenePtr& running = director.getRunningScene();
    const engine::Size win = director.getWinSize();
    // Without a running scene the rendering is skipped and the player gets the same tip as after a
    // failed rendering.
    const bool captured =
        running && engine::render::renderToPng(*running, file, static_cast<int>(win.width),
                                               static_cast<int>(win.height));
    if (captured) {
        hub_.ShareImageToWx(file, scene);
    } else {
        hub_.onTip(kShareFailed, 1);
    }
}

}  // namespace hub
