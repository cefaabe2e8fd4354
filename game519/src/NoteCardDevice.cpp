/*
 * Counts down the unplayed cards per face and runs the panel that shows them. Played cards go
 * through setPanelData into counts_, and showCount copies a count to its label. A press reaches
 * onButton, which locks itself for a moment, lets setButtonVis move the panel and call the top
 * bar's callback, then stores the new state. onCreate must come first, since it fills the counts
 * and records the panel's resting place.
 */
#include "game519/src/NoteCardDevice.h"

#include "core/customWidget.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"

namespace game519 {

void NoteCardDevice::onCreate() {
    setName("NoteCardDevice");
    // The place given by the layout; each slide starts here and closing returns here.
    if (cardPanel) rest_ = cardPanel->getPosition();
    // The face is the index into counts_, so slots 0 to 2 stay unused. Faces 16 and 17 start at
    // one card, the others at four.
    for (int face = 3; face <= 17; ++face) {
        counts_[static_cast<size_t>(face)] = fullCount(face);
        showCount(face);
    }
    if (cardPanel) cardPanel->setVisible(false);
    if (jpq_tishi) jpq_tishi->setVisible(false);
    if (noteCardButton) {
        // A weak pointer keeps the button's handler from holding its own parent alive, and a late
        // press finds nothing to call.
        std::weak_ptr<engine::Node> weak = shared_from_this();
        core::onCustomTouch(noteCardButton, [weak](engine::ui::Widget&) {
            if (auto self = std::dynamic_pointer_cast<NoteCardDevice>(weak.lock()))
                self->onButton();
        });
    }
}

int NoteCardDevice::GetCardValue(std::uint8_t card) {
    // Keeps the low five bits: 0x2D gives 13. Results of 16 and more become 0, which setPanelData
    // then skips.
    const int value = card & 0x1f;
    return value >= 16 ? 0 : value;
}

void NoteCardDevice::showCount(int face) {
    if (!cardPanel) return;
    auto panel = cardPanel->getChildByName("cardCntPanel");
    if (!panel) return;
    if (auto label = panel->getChildByName<engine::ui::Text>("cnt" + std::to_string(face)))
        label->setString(std::to_string(counts_[static_cast<size_t>(face)]));
}

void NoteCardDevice::setPanelData(int, int, const CardBytes& cards) {
    for (std::uint8_t card : cards) {
        // Values 1 to 15 map to faces 3 to 17; value 0 becomes 2 and is passed over.
        const int face = GetCardValue(card) + 2;
        if (face < 3 || face > 17) continue;
        int& count = counts_[static_cast<size_t>(face)];
        // A count never runs below nothing, even when a card is reported twice.
        if (count > 0) --count;
        showCount(face);
    }
}

void NoteCardDevice::reset() {
    for (int face = 3; face <= 17; ++face) {
        counts_[static_cast<size_t>(face)] = fullCount(face);
        showCount(face);
    }
    if (cardPanel) {
        // A slide still running would move the panel away again after it is put back.
        cardPanel->stopAllActions();
        cardPanel->setPosition(rest_);
        cardPanel->setVisible(false);
        if (auto panel = cardPanel->getChildByName("cardCntPanel"))
            if (auto marker = panel->getChildByName("Image_laizi")) marker->setVisible(false);
    }
    open_ = false;
    setTipPosX(engine::Director::getInstance().getWinSize().width / 2);
}

void NoteCardDevice::setLaiZiTipShow(int rank) {
    if (!cardPanel) return;
    auto panel = cardPanel->getChildByName("cardCntPanel");
    auto marker = panel ? panel->getChildByName("Image_laizi") : nullptr;
    if (!marker) return;
    // Columns are 32 apart and run from high to low: rank 13 is at x 145, rank 1 at 529.
    marker->setPositionX(145 + static_cast<float>(13 - rank) * 32);
    marker->setVisible(true);
}

void NoteCardDevice::setTipPosX(float x) {
    if (jpq_tishi) jpq_tishi->setPositionX(x);
}

void NoteCardDevice::setTipShow(bool visible) {
    if (jpq_tishi) jpq_tishi->setVisible(visible);
}

void NoteCardDevice::onButton() {
    if (!ready_ || !showHeadViewAction || !hideHeadViewAction) return;
    ready_ = false;
    std::weak_ptr<engine::Node> weak = shared_from_this();
    // The timer runs on this node, not on cardPanel, so the stopAllActions in setButtonVis cannot
    // cancel it and leave the button locked.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kReadyDelay), engine::CallFunc::create([weak] {
            if (auto self = std::dynamic_pointer_cast<NoteCardDevice>(weak.lock()))
                self->ready_ = true;
        })));
    const bool opening = !open_;
    setButtonVis(opening);
    engine::UserDefault::getInstance().setBoolForKey(kStoreKey, opening);
    open_ = opening;
}

// Moves the panel but changes neither open_ nor the stored choice; onButton does that, and other
// callers have setOpen.
void NoteCardDevice::setButtonVis(bool open) {
    if (!cardPanel) return;
    cardPanel->stopAllActions();
    if (!open) {
        cardPanel->setVisible(false);
        cardPanel->setPosition(rest_);
        if (showHeadViewAction) showHeadViewAction();
        setTipShow(false);
        return;
    }
    cardPanel->setVisible(true);
    // MoveBy is relative, so starting from rest_ keeps repeated openings from pushing the panel
    // further each time.
    cardPanel->setPosition(rest_);
    std::weak_ptr<engine::Node> weak = shared_from_this();
    cardPanel->runAction(engine::Sequence::create(
        engine::MoveBy::create(static_cast<float>(kSlide), {cardPanel->getContentSize().width, 0}),
        engine::CallFunc::create([weak] {
            if (auto self = std::dynamic_pointer_cast<NoteCardDevice>(weak.lock()))
                self->ready_ = true;
        })));
    if (hideHeadViewAction) hideHeadViewAction();
    if (jpq_tishi) {
        // Drops the hide timer of an earlier opening, which would cut the new tip short.
        jpq_tishi->stopAllActions();
        jpq_tishi->setVisible(true);
        jpq_tishi->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(kTipSeconds)), engine::Hide::create()));
    }
}

}  // namespace game519
