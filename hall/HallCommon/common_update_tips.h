#pragma once
// common_update_tips, the new-version prompt over the logon scene: the
// version line, the release notes and an update button; an optional update
// also offers "later".
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hub/LogonLayerUpdateTips.h"

namespace hall {

class common_update_tips : public core::CXUiViewBase, public hub::LogonLayerUpdateTips {
  public:
    const char* RESOURCE_FILENAME = "commonModule/com_updatetip.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Panel_Mask", core::bindVar("Panel_Mask", Panel_Mask)},
                                           {"BG", core::bindVar("BG", BG)}};

    // The build setting holding the store link used before a reply arrives.
    static constexpr const char* kStoreLinkSetting = "app_download_url";

    static std::shared_ptr<common_update_tips> create();
    common_update_tips() { isNeedDoLayerOut = true; }
    void onCreate();

    // The version-check reply: URL, ContentDescription (URL-encoded markup),
    // IsforceUpdate (0: optional) and Version.
    void showUpdateInfo(const nlohmann::json& info, const std::string& source) override;

    // What the two buttons do.
    void onUpdate();
    void close();

    void onEnter() override;

    std::string appDownloadUrl;

    std::shared_ptr<engine::ui::Layout> Panel_Mask;
    std::shared_ptr<engine::Node> BG;
    std::shared_ptr<engine::ui::Text> Text_1;
    std::shared_ptr<engine::ui::ScrollView> ScrollView_1;
    std::shared_ptr<engine::ui::Text> Text_2;
    std::shared_ptr<engine::ui::Button> btn_update;
    std::shared_ptr<engine::ui::Button> btn_later;

  private:
    bool closing_ = false;
};

}  // namespace hall
