/*
 * Lays contest records onto a board of prize places and shows it in a table, with a separate line
 * for the player. onCreate builds the table and sends the request; onReply fills the player's
 * line, replaces board_ and reloads the table, whose cells read board_ by row index. Building the
 * board is static and needs no screen state. Both kinds of line are drawn by fillLine.
 */
#include "promoter/LayerTGRank.h"

#include "core/GlobalFunText.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/PromoterUi.h"

namespace promoter {
namespace {

using nlohmann::json;

// A count "read as a number": whole counts only; anything else fits no place.
std::optional<long long> countOf(const json& record) {
    if (!PromoterUi::has(record, "effUserCount")) return std::nullopt;
    return core::Value(PromoterUi::field(record, "effUserCount")).toInteger();
}

// With no integer to read, the result is empty and fillLine picks the fallback: no medal and, on
// the player's line, no prize.
std::optional<long long> placeOf(const std::string& rowid) {
    return core::Value(rowid).toInteger();
}

}  // namespace

// The first matching test wins, so the bounds must stay in rising order: 10 gives 188元 and 11
// falls through to 88元. Nothing here rejects a place below 1, so callers check the range first.
std::string LayerTGRank::prizeOf(int place) {
    if (place == 1) return "1888元";
    if (place == 2) return "888元";
    if (place == 3) return "288元";
    if (place <= 10) return "188元";
    if (place <= 20) return "88元";
    if (place <= 50) return "18元";
    return "6元";
}

// The minimum never rises from one place to the next, so a count too low for one place may still
// fit a later one: 350 misses 500 and 400 but reaches the 300 of place 3.
long long LayerTGRank::minimumOf(int place) {
    if (place == 1) return 500;
    if (place == 2) return 400;
    if (place == 3) return 300;
    if (place <= 10) return 68;
    return 1;
}

std::vector<LayerTGRank::Row> LayerTGRank::buildBoard(const json& records) {
    std::vector<Row> board;
    // Vacant places already carry their number and prize; a record laid on later changes just the
    // name and the count.
    for (int place = 1; place <= kPlaces; ++place)
        board.push_back({0, std::to_string(place), kVacant, prizeOf(place)});
    if (!records.is_array()) return board;
    // The cursor only moves forward, so records keep their order. Counts 450, 450 and 50 land on
    // places 2, 3 and 11: the first misses the 500 of place 1, which stays vacant, and the last
    // misses the 68 asked up to place 10. A count of 0 fits nowhere and leaves the cursor where it
    // was.
    int cursor = 1;
    for (const auto& record : records) {
        const auto count = countOf(record);
        if (!count) continue;
        for (int place = cursor; place <= kPlaces; ++place) {
            if (minimumOf(place) > *count) continue;
            board[place - 1].nickName = PromoterUi::field(record, "nickName");
            board[place - 1].effUserCount = *count;
            cursor = place + 1;
            break;
        }
    }
    return board;
}

void LayerTGRank::onCreate() {
    if (!_frameBg) return;
    PromoterUi::loadFrames();
    // Hidden until onReply has something to put in it.
    if (auto mine = PromoterUi::find(_frameBg, "nodeMyInfo")) mine->setVisible(false);
    auto panel = PromoterUi::find(_frameBg, "panel");
    if (panel) {
        const engine::Size size = panel->getContentSize();
        const engine::Size cell{size.width, kRowHeight};
        table_ = PromoterTableView::create(
            size, cell,
            [cell]() -> engine::NodePtr {
                auto holder = engine::Node::create();
                auto layout = engine::createNodeFromLayout(kRowLayout);
                if (layout) {
                    // The fill callback below finds the layout by this name.
                    layout->setName("item");
                    layout->setAnchorPoint({0.5f, 0.5f});
                    layout->setPosition(cell.width / 2, cell.height / 2);
                    holder->addChild(layout);
                }
                return holder;
            },
            [this](engine::Node& cell, size_t row) {
                // board_ is empty until the reply has been handled.
                if (row >= board_.size()) return;
                auto item = cell.getChildByName("item");
                fillLine(item ? item->getChildByName("itemBg") : nullptr, board_[row], false);
            });
        table_->setAnchorPoint({0.5f, 0.5f});
        table_->setPosition(size.width / 2, size.height / 2);
        panel->addChild(table_);
    }
    engine::NodeWeak weak = weak_from_this();
    DataSpreaderMgr::getInstance().sendGetSpreaderUserListReq(2, [weak](bool ok, const json& data) {
        if (auto self = weak.lock()) static_cast<LayerTGRank&>(*self).onReply(ok, data);
    });
}

void LayerTGRank::onReply(bool success, const json& data) {
    // A failed or malformed reply ends as an empty array, so the board still appears with its
    // places vacant.
    json records = success && data.is_object() ? data.value("platformTGUserList", json()) : json();
    if (!records.is_array()) records = json::array();

    // Stands when there are no records; otherwise the first record supplies the line. The prize
    // stays empty because fillLine works it out for the player.
    Row own{0, kOutside, core::UserInfo::getInstance().getMoreUserInfo().base_info().nick_name(),
            ""};
    if (!records.empty()) {
        const json& first = records[0];
        own = {countOf(first).value_or(0), PromoterUi::field(first, "rowid"),
               PromoterUi::field(first, "nickName"), ""};
    }
    if (auto mine = PromoterUi::find(_frameBg, "nodeMyInfo")) {
        fillLine(mine->getChildByName("itemBg"), own, true);
        mine->setVisible(true);
    }
    // Replaced before the reload, since the cells read their rows from board_.
    board_ = buildBoard(records);
    if (table_) table_->reloadData(board_.size());
}

void LayerTGRank::fillLine(const engine::NodePtr& itemBg, const Row& row, bool ownLine) {
    if (!itemBg) return;
    PromoterUi::setText(PromoterUi::find(itemBg, "lblNickName"),
                        core::subUTF8String(row.nickName, 16));
    PromoterUi::setText(PromoterUi::find(itemBg, "lblCount"), std::to_string(row.effUserCount));
    // The fallback of 100 lies outside the medal places, so such a row shows its rowid as text.
    const long long place = placeOf(row.rowid).value_or(kPlaces);
    auto medal = PromoterUi::find<engine::Sprite>(itemBg, "sprMedel");
    auto ranking = PromoterUi::find(itemBg, "lblRanking");
    const bool medalled = place >= 1 && place <= 3;
    if (medal) {
        medal->setVisible(medalled);
        if (medalled) medal->setSpriteFrame("tg_phb" + row.rowid + ".png");
    }
    if (ranking) {
        ranking->setVisible(!medalled);
        PromoterUi::setText(ranking, row.rowid);
    }
    std::string money = row.prize;
    if (ownLine) {
        // The player's prize comes from the place, not from row.prize: place 15 gives 88元, while
        // 101 or an unreadable place gives 0元.
        const auto number = placeOf(row.rowid);
        money = number && *number >= 1 && *number <= kPlaces ? prizeOf(static_cast<int>(*number))
                                                             : "0元";
    }
    PromoterUi::setText(PromoterUi::find(itemBg, "lblMoney"), money);
    if (!ownLine)
        if (auto bg = itemBg->getChildByName("bg")) bg->setVisible(false);
}

}  // namespace promoter
