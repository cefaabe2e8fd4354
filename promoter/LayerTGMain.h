#pragma once
// The promoter centre: a full-screen frame with four tabs (my reward,
// invite reward, rank, welfare). The my-reward tab is built with the frame;
// the others the first time they are selected, and kept while the frame
// lives. The rank tab shows only when the app configuration's
// "spreader_rank" reads as 1. Made with no parameters; the hall adds it to
// its screen and calls show().
#include <functional>
#include <memory>
#include <vector>

#include "core/CXUiViewBase.h"
#include "engine/ui/Widget.h"

namespace promoter {

class LayerTGMain : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "hall_new/spreader/LayerTGMain.csb";
    core::ResourceBinding RESOURCE_BINDING{{"frameBg", core::bindVar("_frameBg", _frameBg)}};
    LayerTGMain() { isNeedDoLayerOut = true; }

    void onCreate();
    void onEnter() override;
    void show();
    void setCallBack(std::function<void()> callback) { _callback = std::move(callback); }
    void selectTab(const std::string& buttonName);

    const std::vector<core::TabEntry>& tabs() const { return m_tableBtns; }
    std::shared_ptr<engine::ui::Widget> _frameBg;

  private:
    void close();

    std::vector<core::TabEntry> m_tableBtns;
    std::function<void()> _callback;
};

}  // namespace promoter
