#pragma once
// The rows of the bag's prize grid and claim-record list. A prize row shows
// the prize's picture, name and count; the ticket entry (mark "menpiao")
// has a go button that closes the bag and jumps to the match lobby, any
// other row a receive button that first asks for the real-name check (when
// exchanges need one) and then for a bound phone. A record row shows the
// record's date, remark and state.
//
// This is the least the bag needs of these rows: the claim dialogs behind
// the receive button (the phone/QQ claim dialog, the gift pack and the
// delivery-address form) are not part of this build, so a row whose gates
// pass reaches `onClaim` of the bag when the bag offers one.
#include <functional>
#include <memory>
#include <pugixml.hpp>

#include "engine/Node.h"

namespace shop {

// What a row needs of the bag that holds it.
struct RealGiftBag {
    std::function<void()> onCloseClick;
    std::function<void()> jumptoMatch;
    std::function<void(pugi::xml_node goods)> onClaim;
    // The document the rows' nodes live in, kept as long as a row or a
    // reply it waits for may read them.
    std::shared_ptr<pugi::xml_document> owner;
};

class mjhall_realGift {
  public:
    static constexpr float kGiftSide = 220;
    static constexpr float kRecordWidth = 622;
    static constexpr float kRecordHeight = 70;

    engine::NodePtr getGift(pugi::xml_node goods, const RealGiftBag& bag) const;
    engine::NodePtr getRecord(pugi::xml_node record, int position, const RealGiftBag& bag) const;
};

}  // namespace shop
