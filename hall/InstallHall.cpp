#include "hall/InstallHall.h"

#include "core/App.h"
#include "hall/HallCommon/common_activity.h"
#include "hall/HallCommon/common_update_tips.h"
#include "hall/HallCommon/common_weihugonggao.h"
#include "hall/MJHall/mjhall_web.h"
#include "hall/MarqueeText.h"
#include "hall/PlazaView.h"
#include "hub/DataTrans.h"
#include "hub/DataTransWeb.h"
#include "hub/LogonLayerParts.h"

namespace hall {

void installHall(core::App& app) {
    // The logon screen shows the hall's own marquee bar, web view and update prompt.
    auto& parts = hub::LogonLayerParts::get();
    parts.MarqueeText = [] { return MarqueeText::create(); };
    parts.common_update_tips = [] { return common_update_tips::create(); };
    mjhall_web::installService(app);
    hub::DataTransWeb::getInstance().screens.serviceBulletins = [] {
        return ServiceBulletins::create();
    };
    // The hall's returning-player reward greets an entitled player.
    hub::DataTransWeb::getInstance().screens.returningReward = [] {
        return common_activity::create();
    };
    auto* dataTrans = app.find<hub::DataTrans>();
    if (!dataTrans) return;
    dataTrans->setHallControllerFactory([] { return PlazaView::create(); });
}

}  // namespace hall
