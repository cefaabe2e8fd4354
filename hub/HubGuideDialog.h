#pragma once
// The guidance dialog the hub opens for a GuideDialogInfo (showGuideDialog):
// it explains why the player cannot enter a room or a match, or reports a
// relief grant, with the text of its kind, and pops itself in. It removes
// itself when a payment ("Pay_Change_Success") or a fund update
// ("Fund_Change") arrives, except for the relief report, which those
// events do not change.
//
// Remedies that need the payment service, the safe box or the room search
// (buying a package, taking gold out, going to a fitting room) are not
// wired here; without a charge record to sell the main button reads "知道了"
// and closes the dialog.
//
// This is the hub's own guidance dialog, which DataTrans::showGuideDialog
// opens while no factory is set; the assembled client sets the one with the
// remedies (match/MatchGuideDialog.h) in app/SlotTable.cpp.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/CXUiViewBase.h"
#include "engine/Node.h"
#include "hub/GuideDialogInfo.h"

namespace hub {

class GuideDialog : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "commonModule/guide_dialog.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"guide_bg", core::bindVar("guide_bg", guide_bg)},
        {"guide_bg_gift", core::bindVar("guide_bg_gift", guide_bg_gift)}};

    static constexpr const char* kOk = "知道了";
    static constexpr const char* kFirstGift = "首充礼包";
    static constexpr const char* kTasks = "任务获得";

    // No name, the request.
    static std::shared_ptr<GuideDialog> create(const GuideDialogInfo& info);
    GuideDialog() { isNeedDoLayerOut = true; }
    void onCreate(const GuideDialogInfo& info);

    std::shared_ptr<engine::Node> guide_bg;
    std::shared_ptr<engine::Node> guide_bg_gift;
    int nType = 0;
    int entrance = 0;
    // False when the request says it comes from the hall or the match list.
    bool isGamePlay = true;

    // The text the dialog shows for its request (the tip text, the middle
    // text or the gift text); empty when the request lacked the numbers.
    const std::string& shownText() const { return shownText_; }

  private:
    void wireButtons();
    void fillContent();
    void setTipText(const std::string& text);
    void showMiddleText(const std::string& text);
    void setMainLabel(const std::string& label);
    void showLeftButton(const std::string& label);
    void onMainButton();
    void onLeftButton();
    void onFundsChanged();
    void close();
    std::optional<std::int64_t> content(size_t position) const;

    GuideDialogInfo info_;
    std::string shownText_;
};

}  // namespace hub
