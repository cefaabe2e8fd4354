#pragma once
// mjhall_help, the rules dialog of a game: the layout holds one rules panel
// per game, of which the dialog shows the one of its game (or of the game
// whose rules it shares).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CXUiViewBase.h"
#include "engine/Node.h"
#include "engine/ui/Layout.h"

namespace hall {

class mjhall_help : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "commonModule/new_help_1.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Panel_Mask", core::bindVar("Panel_Mask", Panel_Mask)},
                                           {"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    // The games with a rules panel, in their order.
    static const std::vector<int64_t>& datalist();

    static std::shared_ptr<mjhall_help> create(const std::string& name, int64_t gameid);
    mjhall_help() { isNeedDoLayerOut = true; }
    void onCreate(int64_t gameid);
    void onEnter() override;

    static bool showHelpBtn(int64_t gameid);
    // The game whose panel a game shows.
    static int64_t aliasOf(int64_t gameid);
    void showHelpItem(int64_t gameid);
    void onTouchEvent(const engine::NodePtr& node);

    int64_t gameid() const { return gameid_; }

    std::shared_ptr<engine::ui::Layout> Panel_Mask;
    std::shared_ptr<engine::Node> Image_bg;
    engine::NodePtr Panel_help_PM;

  private:
    int64_t gameid_ = 0;
    bool closing_ = false;
};

}  // namespace hall
