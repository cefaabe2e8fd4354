#pragma once
// NoteCardDevice, the card counter: a button that slides out a panel with,
// for each face value from 3 to the big joker, how many cards of it have
// not been played yet, counting down from the full deck as its creator
// reports played cards. It remembers under "show_note_card" whether the
// player left it open. The two callbacks hide and show the table's top bar
// while the panel is out.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/CXUiViewBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game519/src/GameProtocol.h"

namespace game519 {

class NoteCardDevice : public core::CXUiViewBase {
  public:
    const char* RESOURCE_FILENAME = "ddz_ui/NodeNoteCard.csb";
    core::ResourceBinding RESOURCE_BINDING{
        {"cardPanel", core::bindVar("cardPanel", cardPanel)},
        {"cardTypePanel", core::bindVar("cardTypePanel", cardTypePanel)},
        {"noteCardButton", core::bindVar("noteCardButton", noteCardButton)},
        {"jpq_tishi", core::bindVar("jpq_tishi", jpq_tishi)}};
    static constexpr const char* kStoreKey = "show_note_card";
    static constexpr double kReadyDelay = 0.5;
    static constexpr double kSlide = 0.5;
    static constexpr double kTipSeconds = 2.0;

    NoteCardDevice() { isNeedDoLayerOut = true; }
    void onCreate();

    void setAction(std::function<void()> showHead) { showHeadViewAction = std::move(showHead); }
    void setAction2(std::function<void()> hideHead) { hideHeadViewAction = std::move(hideHead); }
    // The cards played (the first two values take no part).
    void setPanelData(int, int, const CardBytes& cards);
    void reset();
    // The wild card's column (rank 1 to 13).
    void setLaiZiTipShow(int rank);
    void setTipPosX(float x);
    void setTipShow(bool visible);
    void setButtonVis(bool open);
    bool isOpen() const { return open_; }
    void setOpen(bool flag) { open_ = flag; }
    static int GetCardValue(std::uint8_t card);
    // What the press of "noteCardButton" does.
    void onButton();
    int countOf(int face) const { return counts_[static_cast<size_t>(face)]; }

    std::shared_ptr<engine::ui::Layout> cardPanel, cardTypePanel;
    std::shared_ptr<engine::ui::Button> noteCardButton;
    std::shared_ptr<engine::ui::Text> jpq_tishi;

  private:
    static int fullCount(int face) { return face >= 16 ? 1 : 4; }
    void showCount(int face);

    std::function<void()> showHeadViewAction, hideHeadViewAction;
    std::array<int, 18> counts_{};
    bool open_ = false;
    bool ready_ = true;
    engine::Vec2 rest_;
};

}  // namespace game519
