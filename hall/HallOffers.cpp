/*
 * Each function makes a fresh node through its class's create() and hands it back as a plain
 * engine::NodePtr, so callers need none of the hall's classes.
 */
#include "hall/HallOffers.h"

#include "hall/HallCommon/common_activity.h"
#include "hall/HallCommon/common_update_tips.h"
#include "hall/HallCommon/common_weihugonggao.h"
#include "hall/MJHall/mjhall_web.h"
#include "hall/MarqueeText.h"
#include "hall/PlazaView.h"

namespace hall::offers {

engine::NodePtr hallController() { return PlazaView::create(); }

// The hall:: is needed: inside this namespace the bare name means this function, not the class.
engine::NodePtr MarqueeText() { return hall::MarqueeText::create(); }

engine::NodePtr mjhall_web(const std::string& name, const std::string& address) {
    return hall::mjhall_web::create(name, address);
}

engine::NodePtr common_update_tips() { return hall::common_update_tips::create(); }

engine::NodePtr serviceBulletins() { return ServiceBulletins::create(); }

engine::NodePtr returningReward() { return common_activity::create(); }

}  // namespace hall::offers
