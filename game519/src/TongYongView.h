#pragma once
// TongYongView, the prize table of the current match: one line per prize of
// the plan ("第1名:", "第2名-第3名:" or no rank part, then the award), lines
// joined by CR LF. "B_Close" removes the view.
#include <memory>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "hallclient.pb.h"

namespace game519 {

class TongYongView : public engine::Layer {
  public:
    static constexpr float kTextWidth = 412;

    static std::shared_ptr<TongYongView> create();
    TongYongView();

    // Fills the table from the current match detail; without one the text
    // stays as it is.
    void setPrizeText();
    static std::string prizeText(const bs::hallclient::TitleMatchItem& plan);

    engine::NodePtr I_Bg;
    std::shared_ptr<engine::Label> T_Prize;
    engine::NodePtr B_Close;
};

}  // namespace game519
