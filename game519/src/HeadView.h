#pragma once
// HeadView, the bar along the top of the table: the three bottom cards, the
// base score, the multiple, the concession count, the bottom-card bonus
// badge and the round indicator of matches that count rounds. Every value
// comes from the table; the bar only classifies the bottom cards.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "game519/src/CardItem.h"
#include "game519/src/GameProtocol.h"

namespace game519 {

class HeadView : public engine::Layer {
  public:
    // How far the top bar reaches down from the screen's top edge.
    static constexpr float kReachFromTop = 74 + 4;
    static constexpr float kCardStep = 65;

    static std::shared_ptr<HeadView> create();
    HeadView();

    // Three card bytes (missing ones face down); drops every played mark.
    void setBackCardData(const CardBytes& cards);
    void showAllChild(bool show);
    void setBackCardType_Times(int type, int times, std::optional<int> kind = std::nullopt);
    // Marks the bottom cards whose byte is in the list as played.
    void setBackCardOutFlag(const CardBytes& cards);
    void removeAllFlags();
    void init_value();
    void setBaseScore(std::int64_t value);
    void setBeishuScore(int value);
    int getBeishuScore() const { return score; }
    void setRangCnt(int value);
    // n < 0 hides the round indicator.
    void setMatchCurRound(int n);
    void setMatchTotalRound(int n);
    void setCurJuShu(int) {}
    void setRedBagMatch(bool flag);
    void initHead();
    // The bonus code of the bottom cards now on the bar ("" for none).
    std::string getBackCardType() const;
    // The same for any three cards.
    static std::string backCardType(const CardBytes& cards);

    std::array<std::shared_ptr<CardItem>, 3> card;
    std::shared_ptr<engine::Label> txt_difen, txt_beishu, txt_rangcnt, txt_round;
    std::shared_ptr<engine::Node> roundPri, lay_info;

    // What the bar shows, for the table and its checks.
    std::int64_t baseScore = 0;
    CardBytes backCards = CardBytes(3, 0);
    int backKind = 0;
    int backTimes = 0;
    int backKind2 = 0;
    int score = 0;
    int rangCnt = 0;
    int _curRound = 0;
    int _totalRound = 0;
    // The last round numbers given (-1 until given, or when hidden).
    int matchCurRound = -1;
    int matchTotalRound = -1;
    bool isRedbagMatch = false;

  private:
    void showRound();
};

}  // namespace game519
