#pragma once
// The prize table of the current match: one line per prize entry of the
// plan, its rank or rank range and its award, the lines joined by "。\r\n".
// Its close button removes it.
#include <memory>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/Node.h"
#include "hallclient.pb.h"

namespace match::game {

class PrizeDetailView : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "match_new/match_rewardDetailView.csb";
    core::ResourceBinding RESOURCE_BINDING{{"I_Bg", core::bindVar("I_Bg", I_Bg)}};

    static std::shared_ptr<PrizeDetailView> create();
    PrizeDetailView() { isNeedDoLayerOut = true; }
    void onCreate();

    // Fills the table from the current match; nothing without one.
    void setPrizeText();
    // The table's text for a match item.
    static std::string prizeText(const bs::hallclient::TitleMatchItem& item);

    std::shared_ptr<engine::Node> I_Bg;
    std::shared_ptr<engine::Node> T_Prize;
};

}  // namespace match::game
