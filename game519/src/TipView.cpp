#include "game519/src/TipView.h"

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "game519/src/TableDraw.h"

namespace game519 {

std::shared_ptr<TipView> TipView::create() { return std::make_shared<TipView>(); }

TipView::TipView() {
    setName("TipView");
    setCascadeOpacityEnabled(true);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    setPositionX(win.width / 2);
    auto strip = draw::panel(600, 50, 10, {0, 0, 0, 160});
    strip->setPosition(-300, -25);
    addChild(strip, 0, "ditutishi");
    addChild(draw::label(kText, 28, {255, 230, 120}), 1, "meiyoupaidaguo");
    setVisible(false);
}

void TipView::showTipview() {
    stopAllActions();
    setVisible(true);
    setOpacity(0);
    runAction(engine::Sequence::create(engine::FadeIn::create(0.5f),
                                       engine::DelayTime::create(1.0f),
                                       engine::FadeOut::create(0.5f)));
}

}  // namespace game519
