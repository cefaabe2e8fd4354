/*
 * Shows a short notice by fading one node in and out. The constructor builds the strip and the
 * words once, centred across the window, and leaves the node hidden; showTipview replays the fade
 * on the same children.
 */
#include "game519/src/TipView.h"

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "game519/src/TableDraw.h"

namespace game519 {

std::shared_ptr<TipView> TipView::create() { return std::make_shared<TipView>(); }

TipView::TipView() {
    setName("TipView");
    // The fade runs on this node alone, so cascading must be on here and on the strip for the
    // children to follow its opacity.
    setCascadeOpacityEnabled(true);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    setPositionX(win.width / 2);
    auto strip = engine::Node::create();
    strip->setCascadeOpacityEnabled(true);
    draw::strip(*strip, {0, 0}, 600, 56, "left", "right");
    addChild(strip, 0, "ditutishi");
    engine::NodePtr text = draw::frame("meiyoupaidaguo.png", 0.8f);
    if (!text) text = draw::label(kText, 28, {255, 230, 120});
    addChild(text, 1, "meiyoupaidaguo");
    setVisible(false);
}

void TipView::showTipview() {
    // A call during a running fade restarts it from zero; without the stop two sequences would set
    // the opacity at once.
    stopAllActions();
    setVisible(true);
    setOpacity(0);
    runAction(engine::Sequence::create(engine::FadeIn::create(0.5f),
                                       engine::DelayTime::create(1.0f),
                                       engine::FadeOut::create(0.5f)));
}

}  // namespace game519
