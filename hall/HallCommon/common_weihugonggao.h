#pragma once
// ServiceBulletins, the maintenance notice over the logon scene. It asks the
// web API for the current notice itself when it enters, stays hidden until
// one arrives, and removes itself when there is none.
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"
#include "core/Loading.h"
#include "core/WebApiReply.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace hall {

class ServiceBulletins : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "commonModule/com_weihugonggao.csb";
    core::ResourceBinding RESOURCE_BINDING{{"BG", core::bindVar("BG", BG)}};

    static constexpr const char* kLoadingText = "正在加载数据中...";
    static constexpr const char* kAction = "getnoticenew";

    static std::shared_ptr<ServiceBulletins> create();
    ServiceBulletins() { isNeedDoLayerOut = true; }
    void onCreate();
    void onEnter() override;

    // The notice reply: Result 10000 with a NoticeArray of {body, time, endTime}.
    void onNoticeReply(const core::WebApiReply& reply);
    // Whether the notice box is on view.
    bool isShown() const { return BG && BG->isVisible(); }

    // The web API root the notice is asked from; empty: the build's root.
    std::string apiRoot;

    std::shared_ptr<engine::Node> BG;
    std::shared_ptr<engine::ui::Text> Text_1;
    std::shared_ptr<engine::ui::Text> Text_2;
    std::shared_ptr<engine::ui::Button> Button_1;
    std::shared_ptr<core::Loading> loading;

  private:
    void requestNotice();
    bool asked_ = false;
};

}  // namespace hall
