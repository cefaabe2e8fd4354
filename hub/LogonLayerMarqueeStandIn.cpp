#include "hub/LogonLayerMarqueeStandIn.h"

#include "engine/Director.h"

namespace hub {

std::shared_ptr<LogonLayerMarqueeStandIn> LogonLayerMarqueeStandIn::create() {
    auto bar = std::make_shared<LogonLayerMarqueeStandIn>();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    bar->setPosition(win.width / 2, win.height / 2);
    bar->line_ = engine::Label::createWithSystemFont("", "", 24);
    bar->line_->setAnchorPoint({0.5f, 0.5f});
    bar->addChild(bar->line_);
    bar->setVisible(false);
    return bar;
}

void LogonLayerMarqueeStandIn::addRollMsg(const std::string& text) {
    messages_.push_back(text);
    std::string line;
    for (const std::string& message : messages_) line += (line.empty() ? "" : "    ") + message;
    line_->setString(line);
    setVisible(true);
}

void LogonLayerMarqueeStandIn::hide() { setVisible(false); }

}  // namespace hub
