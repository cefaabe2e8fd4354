#include "game519/src/Player.h"

#include <algorithm>

#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunView.h"
#include "core/NetSprite.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "game519/src/CardManger.h"
#include "game519/src/GameLogic.h"
#include "game519/src/GameProtocol.h"
#include "game519/src/HeadView.h"
#include "game519/src/NumberText.h"
#include "game519/src/TableDraw.h"
#include "game519/src/gameDef.h"

namespace game519 {
namespace {

constexpr float kFrame = 96;
const char* const kStateNames[] = {"player_no_call", "player_call",    "player_no_qiang",
                                   "player_qiang",   "player_no_rang", "player_rang",
                                   "player_pass"};
const char* const kStateTexts[] = {"不叫", "叫地主", "不抢", "抢地主", "不让", "让牌", "不出"};

// The slot's icon: the sheet's picture, or its word where the sheet is missing.
void setIcon(engine::Node& slot, const char* frame, const char* word, float scale = 1) {
    slot.removeChildByName("icon");
    engine::NodePtr icon = draw::frame(frame);
    if (icon) {
        const engine::Size s = icon->getContentSize();
        // Icons fit the slot's height.
        const float fit = s.height > 0 ? std::min(scale, 28 / s.height) : scale;
        icon->setScale(fit);
    } else {
        icon = draw::label(word, 18, {255, 210, 80});
    }
    icon->setPosition(18, 16);
    slot.addChild(icon, 0, "icon");
}

std::shared_ptr<engine::Node> slot(const char* frame, const char* word,
                                   const std::shared_ptr<engine::Label>& value) {
    auto s = draw::backing(create_game519_path("nums_scale9s/player_playerBg.png"), 120, 32, 10,
                           {0, 0, 0, 140});
    setIcon(*s, frame, word);
    value->setPosition(72, 16);
    s->addChild(value, 0, "value");
    return s;
}

}  // namespace

engine::Rect Player::faceCell(std::int64_t faceId, int gender) {
    // The atlas holds six faces a row, men on top; an id of any size (or
    // sign) picks one of the six.
    const std::int64_t column = ((faceId % kFaceColumns) + kFaceColumns) % kFaceColumns;
    return {static_cast<float>(column) * kFaceStride, gender == 1 ? 0.f : kFaceHeight, kFaceWidth,
            kFaceHeight};
}

std::shared_ptr<Player> Player::create(int chair) {
    auto p = std::make_shared<Player>(chair);
    p->build();
    return p;
}

Player::Player(int chair) : chair_(chair) {
    setName("Player" + std::to_string(chair));
    setVisible(false);
}

void Player::build() {
    frame = draw::panel(kFrame, kFrame, 14, {250, 235, 200, 255});
    frame->setPosition(-kFrame / 2, -kFrame / 2);
    draw::roundedRect(static_cast<engine::DrawNode&>(*frame), kFrame - 8, kFrame - 8, 10,
                      {90, 130, 170, 255}, {4, 4});
    addChild(frame, 0, "player_toux");
    if (auto box = draw::frame("player_toux.png")) {
        // The sheet's head frame in place of the drawn one; the face stays on top.
        static_cast<engine::DrawNode&>(*frame).clear();
        box->setPosition(kFrame / 2, kFrame / 2);
        const float w = box->getContentSize().width;
        box->setScale(w > 0 ? kFrame / w : 1);
        frame->addChild(box, -2, "player_toux_bg");
    }
    if (chair_ == 1) {
        buildOwnFace();
    } else {
        // The opponent's built-in face, a cell of the face atlas chosen when
        // the user is known; hidden until then.
        auto builtIn = engine::Sprite::create(kFaceAtlas, faceCell(0, 1));
        builtIn->setScale(kFaceScale);
        builtIn->setPosition(kFrame / 2, kFrame / 2);
        builtIn->setVisible(false);
        frame->addChild(builtIn, 0, "Face");
    }

    // Chair 1's lines stand right of the frame, chair 2's left of it.
    const float side = chair_ == 1 ? 1.f : -1.f;
    const float x = side * (kFrame / 2 + 70);
    nameLabel = draw::label("", 23, {255, 255, 255});
    nameLabel->setPosition(x, 34);
    addChild(nameLabel, 1, "name");
    scoreLabel = draw::label("0", 20, {255, 240, 180});
    scoreSlot = slot("player_coin.png", "币", scoreLabel);
    scoreSlot->setPosition(x - 60, -16);
    addChild(scoreSlot, 1, "scoreSlot");
    rankLabel = draw::label("", 20, {255, 240, 180});
    rankSlot = slot("ming.png", "名", rankLabel);
    rankSlot->setPosition(x - 60, -52);
    addChild(rankSlot, 1, "rankSlot");

    if (auto mark = draw::frame("player_land.png")) {
        mark->setPosition(kFrame / 2 - 6, kFrame / 2 - 6);
        sp_land = mark;
    } else {
        auto land = draw::panel(64, 30, 8, {230, 140, 20, 255});
        land->addChild(draw::label("地主", 20, {255, 255, 255}, true), 0, "text");
        land->getChildByName("text")->setPosition(32, 15);
        land->setPosition(-32, kFrame / 2 + 4);
        sp_land = land;
    }
    sp_land->setVisible(false);
    addChild(sp_land, 2, "player_land");

    auto trustee = draw::label("托管中", 20, {255, 120, 100}, true);
    trustee->setPosition(0, -kFrame / 2 + 12);
    trustee->setVisible(false);
    sp_tuoguan = trustee;
    addChild(sp_tuoguan, 2, "tuoguan_txt");

    // State labels face the middle of the table.
    const engine::Vec2 stateAt = chair_ == 1 ? engine::Vec2{300, 40} : engine::Vec2{-300, -60};
    for (int i = 0; i < 7; ++i) {
        // The state's picture from the sheet; its text where the sheet is missing.
        engine::NodePtr l = draw::frame(std::string(kStateNames[i]) + ".png");
        if (!l) l = draw::label(kStateTexts[i], 34, {255, 230, 110}, true);
        l->setPosition(stateAt);
        l->setVisible(false);
        addChild(l, 3, kStateNames[i]);
        states_.push_back(l);
    }
    fan = engine::Node::create();
    addChild(fan, 1, "cardFan");
}

void Player::buildOwnFace() {
    // The desktop shows the default head; elsewhere the user's saved face.
    if (core::App::get().globals().isWindows() &&
        engine::FileUtils::getInstance().isFileExist(kOwnDesktopFace)) {
        auto own = engine::Sprite::create(kOwnDesktopFace);
        own->setScale(kOwnDesktopFaceScale);
        own->setPosition(kFrame / 2, kFrame / 2);
        frame->addChild(own, 0, "Face");
        return;
    }
    // Without a saved face the frame's own picture (a head's outline) shows.
    const std::string saved = core::UserInfo::getInstance().GetCustomFace().value_or("");
    if (saved.empty()) return;
    if (auto face = core::createFaceImgViewGlobal(frame, {90, 90}, 1, saved))
        face->setName("FaceImg");
}

void Player::setHandCnt(std::optional<int> count) {
    if (chair_ == 1) return;
    cardcnt = count;
    fan->removeAllChildren();
    fanCards.clear();
    // The fan never draws more backs than a hand can hold; a larger count
    // stays in cardcnt, where the table check finds it.
    const int n = std::min(count.value_or(0), GameProtocol::kMaxHandCount);
    if (n <= 0) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const engine::Size s = CardManger::getInstance().getSize(CardManger::SMALL);
    const float step = n > 1 ? std::min(600.f / static_cast<float>(n - 1), s.width / 2) : 0;
    const float cx = win.width / 2;
    const int labelAt = (n + 1) / 2;
    // The fan's top stays below the top bar, 2 px clear, where the bar
    // would otherwise cover the cards' upper edge.
    const float seatY = win.height - 90;
    const float underBar = win.height - HeadView::kReachFromTop - 2 - seatY - s.height / 2;
    const float y = std::min(-50 + s.height / 2, underBar);
    for (int i = 1; i <= n; ++i) {
        const std::uint8_t shown = labelCard_ && i == labelAt ? *labelCard_ : 0;
        auto card = CardItem::create(CardManger::SMALL, shown);
        card->setPosition(cx - static_cast<float>(n - 1) * step / 2 - (win.width - 86) +
                              static_cast<float>(i - 1) * step,
                          y);
        fan->addChild(card, i);
        fanCards.push_back(card);
    }
    greyFan();
}

void Player::greyFan() {
    const size_t k = std::min(static_cast<size_t>(std::max(rangPaiCnt, 0)), fanCards.size());
    for (size_t i = 0; i < k; ++i) fanCards[i]->setCardColor(CardItem::kGrey);
}

void Player::setRangPaiCnt(std::optional<int> count) {
    rangPaiCnt = count.value_or(0);
    if (rangPaiCnt == 0) return;
    greyFan();
}

void Player::setLand(bool banker) {
    bBanker = banker;
    sp_land->setVisible(banker);
}

void Player::HideAllState() {
    mark = 0;
    // Every turn hides the seat's marks; only the one shown needs hiding.
    if (shownState_) states_[*shownState_]->setVisible(false);
    shownState_.reset();
}

void Player::showState(int code) {
    mark = code;
    shownState_ = static_cast<size_t>(code - 1);
    states_[*shownState_]->setVisible(true);
}

void Player::onUserCallScore(int code) {
    HideAllState();
    if (code < 1 || code > 6) return;
    showState(code);
}

void Player::onUserOutCard(bool played) {
    HideAllState();
    if (played) return;
    showState(kPass);
}

void Player::setTuoguan(bool on) {
    if (chair_ == 1) return;
    tuoguan = on;
    sp_tuoguan->setVisible(on);
}

void Player::setUserInfo(const bs::types::UserRoomInfo& record, int) {
    const core::UserInfo& user = core::UserInfo::getInstance();
    nameLabel->setString(record.base_info().nick_name());
    std::int64_t shown = record.score();
    if (const auto planType = GameLogic::getCurMatchPlanType()) {
        plan_type = *planType;
        if (plan_type == 10 || plan_type == 5) {
            const bool beans = GameLogic::getCurMatchMoneyType() == 1;
            if (beans)
                setIcon(*scoreSlot, "player_game_gold.png", "豆");
            else
                setIcon(*scoreSlot, "player_coin.png", "币");
            if (beans) {
                setIcon(*rankSlot, "hall_btn_shuijing.png", "晶", 0.5f);
                const bool redBag =
                    chair_ == 1 && !core::isStoreReview() && !core::isChannelReview() &&
                    core::App::get().globals().Global_ENABLE_TARNDDZ.value_or("") == "1";
                rankSlot->setVisible(redBag);
                if (redBag) rankLabel->setString(NumberText::shortest(user.redBag_bond, 100));
            }
            if (plan_type == 5) rankSlot->setVisible(false);
            shown = record.health();
        } else {
            setIcon(*scoreSlot, "fen.png", "分");
            setIcon(*rankSlot, "ming.png", "名");
        }
    }
    // A rank bar with nothing in it yet (no rank, no bonds) is not shown:
    // updateRank shows it with the rank.
    if (rankLabel->getString().empty()) rankSlot->setVisible(false);
    scoreLabel->setString(std::to_string(shown));
    if (record.user_id() == userId_ && userId_ != 0) return;
    userId_ = record.user_id();
    gender_ = record.base_info().gender();
    if (chair_ == 1) return;
    frame->removeChildByName("FaceImg");
    if (auto builtIn = frame->getChildByName<engine::Sprite>("Face")) {
        builtIn->setTextureRect(faceCell(record.base_info().face_id(), gender_));
        builtIn->setVisible(true);
    }
    const std::string url = record.base_info().custom_face();
    if (url.empty()) return;
    // The fetcher lives on the frame: a face that arrives after the frame
    // is gone finds nothing to draw on and is dropped.
    std::weak_ptr<engine::Node> weakFrame = frame;
    std::weak_ptr<engine::Node> weakSelf = shared_from_this();
    auto fetch = core::NetSprite::create(
        url,
        [weakSelf, weakFrame](const std::string& md5Name, int status) {
            auto self = std::dynamic_pointer_cast<Player>(weakSelf.lock());
            if (!self || !weakFrame.lock()) return;
            if (status == core::NetSprite::kStatusCached) {
                self->showFace(md5Name);
                return;
            }
            self->scheduleOnce(
                [weakSelf, weakFrame, md5Name](float) {
                    auto again = std::dynamic_pointer_cast<Player>(weakSelf.lock());
                    if (again && weakFrame.lock()) again->showFace(md5Name);
                },
                kFaceDelay, "Player.face");
        },
        100.f, 100.f, true);
    fetch->setVisible(false);
    frame->addChild(fetch, -1, "FaceFetch");
}

void Player::showFace(const std::string& imageName) {
    if (!frame->getParent()) return;
    frame->getChildByName("Face")->setVisible(false);
    frame->removeChildByName("FaceImg");
    if (auto face = core::createFaceImgViewGlobal(frame, {90, 90}, 1, imageName))
        face->setName("FaceImg");
}

void Player::updateRank(int rankNo, int count) {
    if (plan_type == 10 || plan_type == 5) return;
    rank = std::make_pair(rankNo, count);
    rankLabel->setString(std::to_string(rankNo) + "/" + std::to_string(count));
    rankSlot->setVisible(true);
}

void Player::hideRankingView() {
    rank.reset();
    rankSlot->setVisible(false);
}

void Player::updateRedBagValue(std::int64_t count) {
    redBagValue = count;
    rankLabel->setString(NumberText::shortest(count, 100));
}

void Player::updateScore(std::int64_t amount) {
    // Kept as told; shown only at a free-match table played for gold beans.
    score = amount;
    if (plan_type != 10 || GameLogic::getCurMatchMoneyType() != 1) return;
    scoreLabel->setString(std::to_string(amount));
}

}  // namespace game519
