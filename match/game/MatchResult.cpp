/*
 * Finds the result panel's nodes once in onCreate and later fills them for a win or a loss.
 * setResult relies on those stored nodes, so onCreate has to run first; a win ends by laying out
 * the prize strip through refreshPrizes. The share button leads to GetScreenImgToShare, which
 * hides two buttons, passes the capture to a helper child and restores them in its callback.
 * captureShare is a separate path that renders the running scene itself on iOS and delegates to
 * the bridge on Android.
 */
#include "match/game/MatchResult.h"

#include "bridge/ScreenShare.h"
#include "bridge/help.h"
#include "common/MatchViewKit.h"
#include "core/App.h"
#include "core/Value.h"
#include "core/customWidget.h"
#include "core/fundInfoConfig.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/SpriteFrameCache.h"
#include "engine/render/ImageCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ImageView.h"
#include "hub/DataTrans.h"

namespace match::game {
namespace {

hub::DataTrans& hubOf() { return hub::DataTrans::getInstance(); }
const core::Globals& globals() { return core::App::get().globals(); }

}  // namespace

std::shared_ptr<MatchResult> MatchResult::create() {
    return core::CXUiViewBase::create<MatchResult>("");
}

void MatchResult::onCreate() {
    auto& frames = engine::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile(kSheet, kSheetTexture);
    // The prize icons are loaded by frame name in refreshPrizes, so this sheet has to be in the
    // cache before a win is displayed; a sheet already there is not added twice.
    if (!frames.isSpriteFramesWithFileLoaded(kPrizeSheet))
        frames.addSpriteFramesWithFile(kPrizeSheet, kPrizeSheetTexture);
    panel_win = common::childOf(Image_bg, "panel_win");
    nodeLose = common::childOf(Image_bg, "nodeLose");
    btn_share = common::childOf<engine::ui::Widget>(Image_bg, "btn_share");
    btn_continue = common::childOf<engine::ui::Widget>(Image_bg, "btn_continue");
    // The handler is stored on a button inside this panel, so a strong pointer in it would form a
    // cycle and keep the panel alive. The exit and continue handlers use only the hub and capture
    // nothing.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    if (btn_exit) core::onCustomTouch(btn_exit, [](engine::ui::Widget&) { hubOf().BackToPlaze(); });
    if (btn_share) {
        core::onCustomTouch(btn_share, [weak](engine::ui::Widget&) {
            if (auto self = std::static_pointer_cast<MatchResult>(weak.lock()))
                self->GetScreenImgToShare();
        });
    }
    if (btn_continue)
        core::onCustomTouch(btn_continue, [](engine::ui::Widget&) { hubOf().SignToNext(); });
}

std::string MatchResult::rankBadge(int rank) {
    // Rank 2 gives match_img_rank1_2.png, while rank 0 or rank 7 gives match_img_rank1_4.png.
    const int badge = rank >= 1 && rank <= 3 ? rank : 4;
    return "match_img_rank1_" + std::to_string(badge) + ".png";
}

void MatchResult::setResult(bool won, const std::string& title, int rank,
                            const std::vector<MatchPrizeEntry>& prizes) {
    // Both halves are set on each call, so a later call with the other outcome switches the panel
    // over.
    if (panel_win) panel_win->setVisible(won);
    if (nodeLose) nodeLose->setVisible(!won);
    // A loss uses only the rank; the title and prizes are ignored.
    if (!won) {
        common::setText(common::childOf(nodeLose, "lblRank"), std::to_string(rank));
        common::playOnce(nodeLose, kLoseTimeline);
        return;
    }
    const auto nodeAni = common::childOf(panel_win, "nodeAni");
    const auto badge =
        common::childOf<engine::ui::ImageView>(common::childOf(nodeAni, "Panel_bg"), "imgResult");
    if (badge) badge->loadTexture(rankBadge(rank), engine::ui::TextureResType::PLIST);
    common::playOnce(nodeAni, kWinTimeline);
    common::setText(common::childOf(panel_win, "lblRank"), std::to_string(rank));
    const auto name = common::childOf(panel_win, "lblMatchName");
    common::setText(name, title);
    if (name) {
        // The width has to be read after setText, because it depends on the new title. The side
        // texts are children of the title label, so 0 and its width are the label's own left and
        // right edges.
        const float width = name->getContentSize().width;
        if (auto left = common::childOf(name, "text1")) left->setPositionX(0);
        if (auto right = common::childOf(name, "text2")) right->setPositionX(width);
    }
    refreshPrizes(common::childOf(panel_win, "panel_prize"), prizes);
}

void MatchResult::refreshPrizes(const engine::NodePtr& strip,
                                const std::vector<MatchPrizeEntry>& prizes) {
    if (!strip) return;
    // Rows from an earlier call are dropped first, so calling again replaces the prizes instead of
    // appending to them.
    strip->removeAllChildren();
    const float midY = strip->getContentSize().height / 2;
    float x = kPrizeGap;
    for (const MatchPrizeEntry& prize : prizes) {
        auto row = engine::LayoutLoader::createNode(kRewardItem);
        row->setPosition(x, midY);
        strip->addChild(row);
        const auto label = row->getChildByName("T_Prize");
        common::setText(label, prize.name + " x" + std::to_string(prize.count));
        // The row's extent is the label's offset plus its text width, measured after the text is
        // set. With a label at 40 that is 100 wide, the first row sits at 20 and the next at 20 +
        // 140 + 20 = 180. A row without the label advances by the gap alone.
        const float width = label ? label->getContentSize().width + label->getPositionX() : 0;
        x += width + kPrizeGap;
        // The id becomes a double for the lookup key, which holds any 32-bit int exactly. An id
        // with no entry gets the fallback icon.
        const auto* fund =
            core::fundInfoConfig::get().find(core::Value(static_cast<double>(prize.id)));
        if (auto icon =
                std::dynamic_pointer_cast<engine::ui::ImageView>(row->getChildByName("I_GoldIcon")))
            icon->loadTexture(fund ? fund->picName : kUnknownFundIcon,
                              engine::ui::TextureResType::PLIST);
    }
    // By now x includes the gap after the last row, so the strip has equal margins at both ends;
    // an empty list leaves it 20 wide.
    strip->setContentSize({x, strip->getContentSize().height});
}

void MatchResult::GetScreenImgToShare() {
    // This check comes before the buttons are touched, so on Windows the panel stays as it was.
    if (globals().isWindows()) {
        hubOf().onTipToast(kNoShareOnDesktop);
        return;
    }
    // Hidden before the capture starts so that they stay out of the picture; the callback below
    // brings them back.
    if (btn_share) btn_share->setVisible(false);
    if (btn_continue) btn_continue->setVisible(false);
    // The helper is created on the first share and reused afterwards, so it is added as a child
    // only once.
    if (!capscr) {
        capscr = bridge::CapScreenShare::create();
        addChild(capscr, kShareZ);
    }
    // The panel owns the helper through capscr, so a strong capture held by the helper would keep
    // both alive. If the panel is gone when the callback runs, there is nothing left to restore.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    capscr->GetScreenImgToShare([weak] {
        auto self = std::static_pointer_cast<MatchResult>(weak.lock());
        if (!self) return;
        if (self->btn_share) self->btn_share->setVisible(true);
        if (self->btn_continue) self->btn_continue->setVisible(true);
    });
}

void MatchResult::captureShare(int kind) {
    if (globals().isIOS()) {
        const std::string file = engine::FileUtils::getInstance().getWritablePath() + kShareFile;
        // Each capture writes to the same path, so an image cached from an earlier one has to be
        // evicted or it could be served in place of the new file.
        engine::render::ImageCache::shared().remove(file);
        engine::Director& director = engine::Director::getInstance();
        const engine::ScenePtr& running = director.getRunningScene();
        const engine::Size win = director.getWinSize();
        // With no running scene the && stops before the dereference, and the failure tip is shown
        // just as when rendering fails.
        const bool captured =
            running && engine::render::renderToPng(*running, file, static_cast<int>(win.width),
                                                   static_cast<int>(win.height));
        if (captured)
            hubOf().ShareImageToWx(file, kind);
        else
            hubOf().onTip(kShareFailed, 1);
        return;
    }
    if (globals().isAndroid()) {
        // Kind 1 maps to share type 1 and bridge code 3; any other kind maps to 0 and 2. Platforms
        // other than iOS and Android fall through without doing anything.
        hubOf().setwxsharetype(kind == 1 ? 1 : 0);
        bridge::help::getInstance().shareBrimoImage(kind == 1 ? 3 : 2, "", "");
    }
}

}  // namespace match::game
