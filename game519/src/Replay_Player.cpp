// A seat of the replay table.
#include "game519/src/Replay_Player.h"

#include <algorithm>

#include "game519/src/CardItem.h"
#include "game519/src/CardManger.h"
#include "game519/src/GameLogic.h"
#include "game519/src/Player.h"
#include "game519/src/TableDraw.h"
#include "game519/src/gameDef.h"

namespace game519::replay {

// The seat starts hidden, so whoever creates it has to make it visible. Chairs count from 1, as
// redraw reads the seat's position at chairID - 1.
std::shared_ptr<Player> Player::create(int chair) {
    auto p = std::make_shared<Player>(chair);
    p->setName("replay_player" + std::to_string(chair));
    p->setVisible(false);
    return p;
}

void Player::setUserInfo(const ReplayRecord::Player& player) {
    nick = player.nick;
    score = player.score;
    // The record's face value serves as the gender: it picks the portrait here and the _m or _f
    // role frame in roleFrame.
    gender = player.face;
    redraw();
}

// The score stored by setUserInfo stays off the table until this call raises scoreShown.
void Player::showScore(double s) {
    score = s;
    scoreShown = true;
    redraw();
}

void Player::setHandCnt(size_t count, const std::vector<std::uint8_t>& cards) {
    cardcnt = count;
    handcards = cards;
    GameLogic::sortCard(handcards);
    // Cut after the sort, so a list longer than `count` loses the cards at the end of the sorted
    // order.
    if (handcards.size() > count) handcards.resize(count);
    // Passing the current concession through again fits it to the new hand size, recomputes the
    // greyed cards and does the redraw.
    setRangPaiCnt(rangCnt);
}

void Player::updateHandcards(int mode, const std::vector<std::uint8_t>& cards) {
    // Working on a copy keeps `cards` intact while the hand changes, even if the caller passes
    // handcards itself.
    std::vector<std::uint8_t> next = handcards;
    if (mode == 1) {
        next.insert(next.end(), cards.begin(), cards.end());
    } else {
        for (std::uint8_t c : cards) {
            const auto it = std::find(next.begin(), next.end(), c);
            if (it != next.end()) next.erase(it);
        }
    }
    setHandCnt(next.size(), next);
}

// The count is kept at what the hand can show: with 2 cards left, a
// concession of 3 greys both and is remembered as 2.
void Player::setRangPaiCnt(int n) {
    // Negative counts become 0 before the cast to size_t, which would otherwise turn them into
    // huge numbers.
    rangCnt = std::max(0, n);
    // An empty hand does not lower the count, so a concession of 3 set before the deal is kept and
    // greys three cards once setHandCnt supplies 17. A lowered count is not raised again when
    // cards are added.
    if (static_cast<size_t>(rangCnt) > cardcnt && cardcnt > 0) rangCnt = static_cast<int>(cardcnt);
    greyed = std::min(static_cast<size_t>(rangCnt), cardcnt);
    redraw();
}

// Rebuilds the seat from its fields on each call, so nodes added to it elsewhere do not survive a
// change of state.
void Player::redraw() {
    removeAllChildren();
    const gameDef def = gameDef::current();
    const engine::Vec2 at = def.player_pt555[chairID - 1];
    auto head = draw::backing("player_toux.png", 110, 130, 12, engine::Color4B{30, 60, 90, 220});
    head->setName("player_toux");
    head->setPosition(at.x - 55, at.y - 65);
    addChild(head);
    // The portrait and the role share one place: once the role is shown, the portrait is left out
    // and the role label below stands at the same point.
    if (!roleFrame()) {
        // The record keeps no face id: the first face of the gender's row.
        auto portrait = engine::Sprite::create(game519::Player::kFaceAtlas,
                                               game519::Player::faceCell(0, gender));
        portrait->setScale(game519::Player::kFaceScale);
        portrait->setPosition(at);
        addChild(portrait, 1, "portrait");
    }
    auto put = [&](const std::string& name, const std::string& text, float dy, float size,
                   engine::Color3B colour) {
        auto l = draw::label(text, size, colour, true);
        l->setName(name);
        l->setPosition(at.x, at.y + dy);
        addChild(l, 2);
    };
    put("lbl_name", nick, -80, 24, engine::Color3B::white());
    if (const auto role = roleFrame())
        put("role", bBanker ? "地主" : "农民", 0, 30, engine::Color3B{255, 210, 90});
    if (passShown) put("player_pass", "不出", 100, 30, engine::Color3B{255, 255, 255});
    if (scoreShown) {
        // The fraction is dropped, so 12.7 reads "+12". Negative scores bring their own sign and
        // zero has none.
        const long long v = static_cast<long long>(score);
        put("lbl_score", (v > 0 ? "+" : "") + std::to_string(v), 40, 23,
            engine::Color3B{255, 234, 153});
    }
    // The opponent's hand, face up in one row along the top of the table.
    const size_t n = handcards.size();
    // Only chair 2 shows its hand here; the viewer's hand is drawn by GameView. Leaving on an
    // empty hand also keeps n - 1 below from wrapping.
    if (chairID != 2 || !n) return;
    const float w = CardManger::kWidth * CardManger::scaleOf(CardManger::SMALL);
    float space = w / 2;
    // The first and last cards stand at most 600 apart: 17 cards are spaced by no more than 600 /
    // 16 = 37.5.
    if (n > 1) space = std::min(space, 600.0f / static_cast<float>(n - 1));
    const float left = def.win.width / 2 - space * static_cast<float>(n - 1) / 2;
    auto row = engine::Node::create();
    row->setName("lay_cardcnt");
    addChild(row, 1);
    for (size_t i = 0; i < n; ++i) {
        auto card = CardItem::create(CardManger::SMALL, handcards[i]);
        card->setPosition(left + space * static_cast<float>(i), def.win.height - 160);
        if (i < greyed) card->setCardColor(CardItem::kGrey);
        row->addChild(card, static_cast<int>(i));
    }
}

// Yields nothing until showRoleFace turns the role on, which redraw takes as the sign to show the
// portrait. Any gender other than 1 gets the _f frame.
std::optional<std::string> Player::roleFrame() const {
    if (!roleShown) return std::nullopt;
    const char* role = bBanker ? "banker" : "farmer";
    return std::string(role) + (gender == 1 ? "_m.png" : "_f.png");
}

}  // namespace game519::replay
