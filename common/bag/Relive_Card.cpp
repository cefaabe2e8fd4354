/*
 * Answers questions about a card from its stored record and supplies the icon for a kind. The
 * public activation and usability tests forward to the OV_ methods that the kinds override, and
 * icons come from one shared sprite sheet loaded on demand.
 */
#include "common/bag/Relive_Card.h"

#include "core/FundId.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"

namespace common {

Relive_Card::Relive_Card(const stuff_data::Table& group) : Stuff(group) {
    if (group.INFO) onCreate(*group.INFO);
}

core::Value Relive_Card::getInfo(const std::string& key) const {
    // The message's name wins over the record's own; the start day exists only in the message, so
    // without one it is nil.
    if (key == "name") return info.isMessage() ? info.message->name() : info.name;
    if (key == "type") return info.cardType();
    if (key == "start") {
        if (info.isMessage()) return info.message->start_day();
        return core::Value();
    }
    return core::Value();
}

// The kinds here differ from those CardCreator builds: 2 has a frame but no card class, and 100
// has a class but no frame.
std::optional<std::string> Relive_Card::iconFrame(int kind) {
    switch (kind) {
        case 1:
            return "fuhuoyinka.png";
        case 2:
            return "fuhuojinka.png";
        case core::kFundTicket:
            return "ticket.png";
        case core::kFundSuperReliveCard:
            return "superVIPcard.png";
        default:
            return std::nullopt;
    }
}

// No kind means kind 1. A null result can mean either that the kind has no icon or that the given
// view was filled, so it is no sign of failure when a view is passed.
engine::NodePtr Relive_Card::getIcon(std::optional<int> kind, engine::ui::ImageView* view) {
    const auto frame = iconFrame(kind.value_or(1));
    if (!frame) return nullptr;
    loadSheet();
    if (view) {
        view->ignoreContentAdaptWithSize(true);
        view->loadTexture(*frame, engine::ui::TextureResType::PLIST);
        return nullptr;
    }
    auto sprite = engine::Sprite::createWithSpriteFrameName(*frame);
    if (sprite) sprite->setAnchorPoint({0.5f, 0.5f});
    return sprite;
}

void Relive_Card::loadSheet() {
    auto& cache = engine::SpriteFrameCache::instance();
    if (!cache.isSpriteFramesWithFileLoaded(kSheet)) cache.addSpriteFramesWithFile(kSheet);
}

Relive_Card::Activation Relive_Card::isActivated() const {
    return OV_isActivated().value_or(Activation{false, {}});
}

bool Relive_Card::isUsable() const { return OV_isUsable(); }

}  // namespace common
