/*
 * Builds the bar's nodes once in the constructor and then changes them through setters that store
 * a value and write it to its label or cards. The bottom cards pass through setBackCardData, which
 * keeps a padded copy in backCards; getBackCardType classifies that copy and returns a two-digit
 * code. The badge does not follow from it by itself: the caller hands type, multiple and kind to
 * setBackCardType_Times. The bar starts hidden, and so does its round indicator, which appears
 * with the first round number that is not negative.
 */
#include "game519/src/HeadView.h"

#include <algorithm>
#include <cstdio>

#include "engine/Director.h"
#include "game519/src/CardManger.h"
#include "game519/src/GameLogic.h"
#include "game519/src/TableDraw.h"

namespace game519 {
namespace {

constexpr float kBarWidth = 560;
constexpr float kBarHeight = 74;
constexpr engine::Color3B kNumber{255, 222, 110};
constexpr engine::Color3B kCaption{252, 222, 140};

// The badge frame of the sheet when loaded, else its caption.
engine::NodePtr badge(const std::string& code, const std::string& caption) {
    if (auto picture = draw::frame("Head_" + code + ".png")) return picture;
    return draw::label(caption, 20, {255, 200, 80}, true);
}

// What the bonus codes mean, for the badge's caption.
const char* codeName(const std::string& code) {
    // The first digit is the multiple and the second the kind, the same pairs that backCardType
    // returns. A pair outside this table gives an empty caption.
    if (code == "41") return "双王";
    if (code == "32") return "同花";
    if (code == "33") return "三条";
    if (code == "34") return "全小";
    if (code == "21") return "对子";
    if (code == "22") return "单王";
    if (code == "31") return "顺子";
    return "";
}

}  // namespace

std::shared_ptr<HeadView> HeadView::create() { return std::make_shared<HeadView>(); }

HeadView::HeadView() {
    setName("HeadView");
    // With a bar 74 high placed 78 below the screen's top, 4 units stay free above it.
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The bar's left end; the bar is centred at the top of the table.
    setPosition(win.width / 2 - kBarWidth / 2, win.height - kReachFromTop);
    auto back = draw::backing("Head_Head.png", kBarWidth, kBarHeight, 12, {0, 0, 0, 110});
    addChild(back, -1, "Head_Head");
    for (size_t i = 0; i < card.size(); ++i) {
        card[i] = CardItem::create(CardManger::SMALL, 0);
        // The cards sit at x 40, 105 and 170, which leaves the captions from 260 on clear of them.
        card[i]->setPosition(40 + kCardStep * static_cast<float>(i), kBarHeight / 2);
        card[i]->setVisible(false);
        addChild(card[i], 1, "card" + std::to_string(i + 1));
    }
    const auto caption = [this](const char* text, float x) {
        auto l = draw::label(text, 20, kCaption);
        l->setPosition(x, kBarHeight - 20);
        addChild(l);
    };
    // Each number stands under the caption with the same x and is also added by name, so it can be
    // looked up as a child.
    const auto number = [this](const char* name, float x) {
        auto l = draw::label("0", 24, kNumber, true);
        l->setPosition(x, 22);
        addChild(l, 1, name);
        return l;
    };
    caption("底分", 260);
    caption("倍数", 360);
    caption("让牌", 460);
    txt_difen = number("txt_difen", 260);
    txt_beishu = number("txt_beishu", 360);
    txt_rangcnt = number("txt_rangcnt", 460);

    roundPri = engine::Node::create();
    roundPri->setPosition(kBarWidth + 70, kBarHeight / 2);
    // Lets a fade of this node carry over to the caption and the number inside it.
    roundPri->setCascadeOpacityEnabled(true);
    auto roundCaption = draw::label("局数", 20, kCaption);
    roundCaption->setPosition(0, 14);
    roundPri->addChild(roundCaption, 0, "wz_jushu");
    txt_round = draw::label("0/0", 24, kNumber, true);
    txt_round->setPosition(0, -14);
    roundPri->addChild(txt_round, 0, "txt_round");
    roundPri->setVisible(false);
    addChild(roundPri, 1, "roundPri");
    setVisible(false);
}

void HeadView::setBackCardData(const CardBytes& cards) {
    backCards = GameProtocol::firstBytes(GameProtocol::toBytes(cards), 3);
    // Pads a short list, so the loop below and backCardType find three bytes: one card is kept as
    // that card and two zeros.
    backCards.resize(3, 0);
    for (size_t i = 0; i < card.size(); ++i) {
        card[i]->resetCard(backCards[i]);
        card[i]->setVisible(true);
    }
}

void HeadView::showAllChild(bool show) {
    // Touches just the three cards; the numbers, the badge and the bar itself keep their
    // visibility.
    for (auto& c : card) c->setVisible(show);
}

// Shows up to two badges. With times 4 and kind 1 the upper one is "Head_4" with the caption
// "底牌4倍", and 40 lower comes "Head_41" with "双王". The three values are stored before any return,
// so they are up to date even when the badge is hidden.
void HeadView::setBackCardType_Times(int type, int times, std::optional<int> kind) {
    backKind = type;
    backTimes = times;
    backKind2 = kind.value_or(0);
    // Made on first use and kept, so the later calls only swap its children.
    if (!lay_info) {
        lay_info = engine::Node::create();
        // Left of the bar, clear of the opponent's fan below it.
        lay_info->setPosition(-70, kBarHeight / 2 + 12);
        lay_info->setVisible(false);
        addChild(lay_info, 2, "lay_info");
    }
    if (type == 0 && times <= 1) {
        lay_info->setVisible(false);
        return;
    }
    if (times >= 2) {
        lay_info->setVisible(true);
        // Clears the badges of the previous call, which would otherwise lie under the new ones.
        lay_info->removeAllChildren();
        auto multipleBadge = badge(std::to_string(times), "底牌" + std::to_string(times) + "倍");
        multipleBadge->setPosition(0, 0);
        lay_info->addChild(multipleBadge, 0, "Head_" + std::to_string(times));
    }
    if (kind && *kind > 0) {
        const std::string code = std::to_string(times) + std::to_string(*kind);
        auto kindBadge = badge(code, codeName(code));
        kindBadge->setPosition(0, -40);
        lay_info->addChild(kindBadge, 0, "Head_" + code);
    }
}

void HeadView::setBackCardOutFlag(const CardBytes& cards) {
    for (auto& c : card) {
        // A zero byte is a face-down card and is never marked, even if the list holds a zero.
        // Marks add up over several calls, since nothing is cleared here.
        if (c->cbdata != 0 && std::find(cards.begin(), cards.end(), c->cbdata) != cards.end())
            c->setOutFlag(true);
    }
}

void HeadView::removeAllFlags() {
    // The marks go; the faces stay.
    for (auto& c : card) c->resetCard(c->cbdata);
}

// Zeroes the numbers and turns the three cards face down, which also makes them visible. The
// badge, the round indicator and the red bag setting stay as they are.
void HeadView::init_value() {
    setBaseScore(0);
    setBeishuScore(0);
    setRangCnt(0);
    setBackCardData(CardBytes(3, 0));
}

void HeadView::setBaseScore(std::int64_t value) {
    baseScore = value;
    txt_difen->setString(std::to_string(value));
}

void HeadView::setBeishuScore(int value) {
    score = value;
    txt_beishu->setString(std::to_string(value));
    txt_beishu->setVisible(true);
}

void HeadView::setRangCnt(int value) {
    rangCnt = value;
    txt_rangcnt->setString(std::to_string(value));
}

// A negative number hides the indicator but leaves _curRound alone. After "2/5", a -1 here hides
// it, and a later setMatchTotalRound(6) brings it back as "2/6".
void HeadView::setMatchCurRound(int n) {
    matchCurRound = n;
    if (n < 0) {
        roundPri->setVisible(false);
        return;
    }
    _curRound = n;
    showRound();
}

void HeadView::setMatchTotalRound(int n) {
    matchTotalRound = n;
    if (n < 0) {
        roundPri->setVisible(false);
        return;
    }
    _totalRound = n;
    showRound();
}

void HeadView::showRound() {
    txt_round->setString(std::to_string(_curRound) + "/" + std::to_string(_totalRound));
    roundPri->setVisible(true);
}

void HeadView::setRedBagMatch(bool flag) {
    isRedbagMatch = flag;
    initHead();
}

// Hides the base score's number only; its caption and the stored baseScore stay.
void HeadView::initHead() { txt_difen->setVisible(!isRedbagMatch); }

std::string HeadView::getBackCardType() const { return backCardType(backCards); }

// Tests the patterns in a fixed order and returns the first that fits, so the order decides
// between overlapping ones. 5, 6, 7 of one suit is "32" and not "31"; a pair among three values up
// to 9 is "34" and not "21"; a pair next to a single joker is "21" and not "22". Fewer than three
// cards give "", and cards after the third are ignored.
std::string HeadView::backCardType(const CardBytes& cards) {
    if (cards.size() < 3) return "";
    int value[3], suit[3];
    for (int i = 0; i < 3; ++i) {
        value[i] = GameLogic::GetCardValue(cards[static_cast<size_t>(i)]);
        suit[i] = GameLogic::GetCardColor(cards[static_cast<size_t>(i)]);
    }
    // Jokers are told by their suit, 5 or 6, not by their value.
    const int jokers =
        static_cast<int>(std::count_if(suit, suit + 3, [](int s) { return s == 5 || s == 6; }));
    if (jokers >= 2) return "41";
    if (suit[0] == suit[1] && suit[1] == suit[2]) return "32";
    if (value[0] == value[1] && value[1] == value[2]) return "33";
    if (std::all_of(value, value + 3, [](int v) { return v <= 9; })) return "34";
    if (value[0] == value[1] || value[1] == value[2] || value[0] == value[2]) return "21";
    if (jokers == 1) return "22";
    // Sorting downwards lets the run be found in any deal order: 10, 12, 11 becomes 12, 11, 10.
    // Pairs and jokers have already returned above. A run does not wrap round: 13, 12, 1 gives "".
    std::sort(value, value + 3, std::greater<>());
    if (value[1] == value[0] - 1 && value[2] == value[0] - 2) return "31";
    return "";
}

}  // namespace game519
