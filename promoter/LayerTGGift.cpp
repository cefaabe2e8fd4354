/*
 * Wires the tab's buttons, hides the six head placeholders, then asks DataSpreaderMgr for the user
 * lists. When that request succeeds, showHeads uncovers a placeholder for each listed user it has
 * room for, and putHead lays a downloaded picture over it if the user has a web address for one.
 * Tapping a head opens the same detail screen as the detail button. Answers and downloads can
 * arrive after the tab is gone, so their callbacks hold weak references and do nothing once the
 * node has died.
 */
#include "promoter/LayerTGGift.h"

#include "core/GlobalFunView.h"
#include "core/NetSprite.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/LayerTGInviteUserDetail.h"
#include "promoter/PromoterOpeners.h"
#include "promoter/PromoterUi.h"

namespace promoter {
namespace {

// With a side of 80 and a step of 93, neighbouring heads stand 13 apart, the same as the margin
// before the first.
constexpr float kHeadSide = 80;
constexpr float kHeadX = 13;
constexpr float kHeadStep = 93;
constexpr double kHeadDelay = 0.1;
constexpr int kSquareMask = 1;

std::string placeholderName(int place) { return "imgFace" + std::to_string(place); }

}  // namespace

void LayerTGGift::onCreate() {
    if (!_frameBg) return;
    core::onCustomTouch(
        PromoterUi::find<engine::ui::Widget>(_frameBg, "btnInvite"),
        [](engine::ui::Widget&) { PromoterOpeners::openShare("shareLayer", kNoWeChat, true); });
    core::onCustomTouch(
        PromoterUi::find<engine::ui::Widget>(_frameBg, "btnApply"),
        [](engine::ui::Widget&) { PromoterOpeners::openUpgradeDetail("updateDetailLayer", true); },
        true, core::eventConfig::get().record("global_EventId_tgy_sqjj"));
    core::onCustomTouch(PromoterUi::find<engine::ui::Widget>(_frameBg, "btnDetail"),
                        [this](engine::ui::Widget&) { openDetail(); });
    // Places count from 1 to match the node names imgFace1 to imgFace6.
    for (int place = 1; place <= kHeads; ++place) {
        auto face =
            PromoterUi::find<engine::ui::Widget>(_frameBg, "headsBg/" + placeholderName(place));
        PromoterUi::onTouch(face, [this] { openDetail(); });
        if (face) face->setVisible(false);
    }
    engine::NodeWeak weak = weak_from_this();
    DataSpreaderMgr::getInstance().sendGetAllSpreaderUserList(
        [weak](bool ok, const nlohmann::json&) {
            auto self = weak.lock();
            if (ok && self) static_cast<LayerTGGift&>(*self).showHeads();
        });
}

void LayerTGGift::show() {
    if (_frameBg) _frameBg->setVisible(true);
}

// The opener reports through made whether it built a new screen; show() runs for a new one only.
void LayerTGGift::openDetail() {
    bool made = false;
    auto screen = PromoterUi::openOnScene(
        "detailLayer", [] { return core::CXUiViewBase::create<LayerTGInviteUserDetail>(); }, &made);
    if (made) std::static_pointer_cast<LayerTGInviteUserDetail>(screen)->show();
}

void LayerTGGift::showHeads() {
    const auto& users = DataSpreaderMgr::getInstance().getValidUserList();
    if (!users.is_array()) return;
    if (!users.empty())
        if (auto none = PromoterUi::find(_frameBg, "headsBg/textNoUser")) none->setVisible(false);
    // The list counts from 0 and places from 1, so place 1 takes users[0]. With four users, places
    // 5 and 6 stay hidden; users past the sixth are not drawn.
    for (int place = 1; place <= kHeads && place <= static_cast<int>(users.size()); ++place) {
        if (auto face = PromoterUi::find(_frameBg, "headsBg/" + placeholderName(place)))
            face->setVisible(true);
        const std::string url = PromoterUi::field(users[place - 1], "wechatHead");
        // An empty or non-web value leaves the plain placeholder visible.
        if (url.find("http") != std::string::npos) putHead(place, url);
    }
}

void LayerTGGift::putHead(int place, const std::string& url) {
    auto headsBg = PromoterUi::find(_frameBg, "headsBg");
    if (!headsBg) return;
    auto holder = engine::Node::create();
    holder->setName("head" + std::to_string(place));
    holder->setContentSize({kHeadSide, kHeadSide});
    // The anchor is the middle of the left edge, so x below is where the head starts: place 3
    // gives 13 + 2 * 93 = 199.
    holder->setAnchorPoint({0, 0.5f});
    holder->setPosition(kHeadX + (place - 1) * kHeadStep, headsBg->getContentSize().height / 2);
    headsBg->addChild(holder);
    // The placeholder stays, invisible, and still takes the taps.
    if (auto face = PromoterUi::find(headsBg, placeholderName(place))) face->setOpacity(0);
    // The holder owns the sprite, so the sprite's callback gets a weak reference to avoid a cycle
    // that could keep both alive.
    engine::NodeWeak weakHolder = holder;
    auto sprite = core::NetSprite::create(
        url,
        [weakHolder](const std::string& md5Name, int) {
            auto shown = weakHolder.lock();
            if (!shown) return;
            shown->scheduleOnce(
                [weakHolder, md5Name](float) {
                    if (auto head = weakHolder.lock())
                        core::createFaceImgViewGlobal(head, {kHeadSide, kHeadSide}, kSquareMask,
                                                      md5Name);
                },
                kHeadDelay, "showHead");
        },
        kHeadSide, kHeadSide, true);
    // The sprite stays hidden and serves for the download; the head that is seen is built on the
    // holder from md5Name.
    sprite->setVisible(false);
    holder->addChild(sprite);
}

}  // namespace promoter
