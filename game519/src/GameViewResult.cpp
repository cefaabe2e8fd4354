// The table view's result panel and the game-record file.
#include <cstdio>
#include <sstream>

#include "bridge/ScreenShare.h"
#include "core/Clock.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "engine/FileUtils.h"
#include "game519/src/GameLogic.h"
#include "game519/src/GameView.h"
#include "game519/src/redBag_GameEndView.h"

namespace game519 {
namespace {

// A field never holds the separator or a line end: a round id with "|"
// would otherwise shift every field after it and spoil the line.
std::string field(std::string text) {
    for (char& c : text)
        if (c == '|' || c == '\n' || c == '\r') c = '_';
    return text;
}

}  // namespace

// The panel is made on the first request and kept in gameendview, so later calls return the same
// object. An id other than kResultPanel gives a null pointer, so a caller passing another id must
// check the result.
std::shared_ptr<redBag_GameEndView> GameView::getSelf_view(int id) {
    if (id != kResultPanel) return nullptr;
    if (!gameendview) {
        gameendview = redBag_GameEndView::create(callback_);
        addChild(gameendview, 100, "redBag_GameEndView");
    }
    return gameendview;
}

// With true this only sets the flag. With false it also forgets the surrender seat and resets the
// panel if one was ever made; the panel object itself stays for the next round.
void GameView::showGameEndView(bool show) {
    gameEndShown = show;
    if (show) return;
    gameEndSurrenderSeat.reset();
    if (gameendview) gameendview->resetGameEndView();
}

void GameView::showGameEndView(bool show, const bs::twoddz::game_end& end, int ownSeat,
                               const std::map<int, SeatUser>& players,
                               std::optional<int> surrenderSeat) {
    if (!show) {
        showGameEndView(false);
        return;
    }
    gameEndShown = true;
    gameEndSurrenderSeat = surrenderSeat;
    // setGameResult both fills the panel and returns the figures for the record file, so the line
    // written below holds the values it worked out.
    const redBag_GameEndView::Record record =
        getSelf_view(kResultPanel)
            ->setGameResult(end, ownSeat, players, surrenderSeat, xiaohaovalue);
    const std::optional<std::string> keep = core::UserInfo::getInstance().getMatchConfigById(10017);
    // A missing config entry and one that is not a number both end as an empty optional, and then
    // no record is written. Zero or a negative number turns the record off as well.
    const std::optional<double> n = keep ? core::Value(*keep).toNumber() : std::nullopt;
    if (n && *n > 0) addGameRecord({record.drawn, record.currency, record.ownScore});
}

void GameView::GetScreenImgToShare() {
    if (!capscr) {
        capscr = bridge::CapScreenShare::create();
        addChild(capscr, 1000, "CapScreenShare");
    }
    operview.ShowBtnReadyForFreeMatch(false);
    // The capture may end after the view is gone. The weak pointer keeps the callback from
    // extending the view's life, and the lock in it then simply finds nothing.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    // The buttons come back once the screen is captured; the countdown does not.
    std::static_pointer_cast<bridge::CapScreenShare>(capscr)->GetScreenImgToShare([weak] {
        if (auto self = std::dynamic_pointer_cast<GameView>(weak.lock()))
            self->operview.ShowBtnReadyForFreeMatch(true);
    });
}

std::string GameView::recordsFileName() {
    return engine::FileUtils::getInstance().getWritablePath() +
           std::to_string(core::UserInfo::getInstance().getUserID()) + kRecordsSuffix;
}

// The whole file is read, gets the new line at its head and is written back, so the newest record
// comes first. A file that does not exist yet counts as empty.
void GameView::addGameRecord(const GameRecord& record) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = recordsFileName();
    std::vector<std::string> lines;
    {
        std::istringstream in(files.isFileExist(path) ? files.getStringFromFile(path) : "");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(line);
    }
    const core::Clock& clock = core::Clock::current();
    // nowMs counts milliseconds and toLocal is given whole seconds: 5999 ms becomes 5, the
    // fraction being cut off.
    const core::LocalTime t = clock.toLocal(static_cast<long long>(clock.nowMs() / 1000));
    char date[16], time[16];
    std::snprintf(date, sizeof date, "%04d.%02d.%02d", t.year, t.month, t.day);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    const std::optional<std::string>& round = core::UserInfo::getInstance().getRoundID();
    // Eight fields joined by "|": drawn flag, date, time, round id, game name, currency, own score
    // and a fixed 0. Only the round id passes through field(); without a round id its place stays
    // empty, so the later fields keep their positions.
    const std::string line = std::string(record.drawn ? "1" : "0") + "|" + date + "|" + time + "|" +
                             field(round.value_or("")) + "|" + kGameName + "|" +
                             std::to_string(record.currency) + "|" +
                             std::to_string(record.ownScore) + "|0";
    lines.insert(lines.begin(), line);
    // The new line went in at the front, so cutting the tail drops the oldest records.
    if (lines.size() > kMaxRecords) lines.resize(kMaxRecords);
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    files.writeStringToFile(out, path);
}

}  // namespace game519
