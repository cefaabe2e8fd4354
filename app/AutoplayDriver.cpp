/*
 * Drives the client's screens from a per-frame call: afterFrame checks the time limit, lets a
 * settling moment and the tap cooldown run out, then hands the running scene to the handler of the
 * current step. A handler looks up nodes by name, taps at most one of them and calls enter when
 * the road moves on, which renews the time limit. The last pressed node and the time of that press
 * are shared by the handlers, so a button still waiting for its answer is not pressed twice.
 * Reaching the expected balance closes a road, and roadDone either resets the per-road state for
 * another or finishes.
 */
#include "app/AutoplayDriver.h"

#include <algorithm>
#include <any>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "core/GlobalFunFormat.h"
#include "core/Table.h"
#include "core/UserInfo.h"
#include "core/UserInfoRecords.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"

namespace app {

// The client is assembled from the boot chain's own types and services.
using namespace core;
namespace {

using engine::NodePtr;

// Every node of that name below `root`, depth first.
void collect(const engine::Node& root, const std::string& name, std::vector<NodePtr>& out) {
    // The root itself is not tested, only what lies below it. A parent comes before its own
    // children, which decides the winner when several nodes share a name.
    for (const NodePtr& child : root.getChildren()) {
        if (child->getName() == name) out.push_back(child);
        collect(*child, name, out);
    }
}

// A node a finger can press: shown, and enabled when it is a widget.
bool pressable(const NodePtr& node) {
    if (!node || !node->isVisibleInTree()) return false;
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(node.get());
    return !widget || widget->isEnabled();
}

// Hidden or disabled nodes of the same name are passed over, so the result is the first pressable
// one in depth-first order, or null. A disabled button therefore counts as absent for the callers.
NodePtr shownNamed(const engine::Node& root, const std::string& name) {
    std::vector<NodePtr> found;
    collect(root, name, found);
    for (const NodePtr& node : found) {
        if (pressable(node)) return node;
    }
    return nullptr;
}

// A number of the record a tile carries as its user data ("nodeData"): a
// table of the hall's game list, a plan of the page cache, or JSON.
std::optional<double> nodeDataNumber(const engine::Node& node, const std::string& key) {
    const std::any& data = node.getUserData();
    // The pointer form of any_cast gives null on another type instead of throwing, so the three
    // kinds of record can be tried in turn. The stored type must match exactly.
    if (const auto* table = std::any_cast<TablePtr>(&data)) {
        return *table ? (*table)->get(key).toNumber() : std::nullopt;
    }
    if (const auto* plan = std::any_cast<PlanNode>(&data)) {
        if (key == "plan_type") return plan->info.plan_type();
        if (key == "plan_id") return static_cast<double>(plan->info.plan_id());
        if (key == "game_kind" || key == "gamekind") return plan->info.game_kind();
        return std::nullopt;
    }
    if (const auto* json = std::any_cast<nlohmann::json>(&data)) {
        auto it = json->find(key);
        if (it != json->end() && it->is_number()) return it->get<double>();
    }
    return std::nullopt;
}

// A tile without a record, or without this key, gives an empty optional, which never equals a
// number, so it is skipped. The key matters because the name alone does not pick out a tile: among
// many nodes called "Image_bg", the default hall search wants the one whose "gamekind" is 519.
NodePtr tileWith(const engine::Node& list, const char* tileName, const char* key, double value) {
    std::vector<NodePtr> tiles;
    collect(list, tileName, tiles);
    for (const NodePtr& tile : tiles) {
        if (pressable(tile) && nodeDataNumber(*tile, key) == value) return tile;
    }
    return nullptr;
}

// A null node is allowed: each dynamic_cast then gives null and the result is empty. Callers can
// pass a failed lookup straight in.
std::optional<std::string> textOf(const NodePtr& node) {
    if (auto* text = dynamic_cast<engine::ui::Text*>(node.get())) return text->getString();
    if (auto* label = dynamic_cast<engine::Label*>(node.get())) return label->getString();
    if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(node.get())) return atlas->getString();
    if (auto* font = dynamic_cast<engine::ui::TextBMFont*>(node.get())) return font->getString();
    return std::nullopt;
}

// The middle is taken in the node's own coordinates and then converted, so the position and scale
// of its parents are included.
engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace

AutoplayDriver::AutoplayDriver(std::chrono::milliseconds stepPatience)
    : AutoplayDriver(stepPatience, Names()) {}

AutoplayDriver::Names AutoplayDriver::matchRoad() {
    Names names;
    names.planType = 1;
    names.playMatch = true;
    names.leaveTable = "B_Leave";
    return names;
}

AutoplayDriver::AutoplayDriver(std::chrono::milliseconds stepPatience, Names names)
    : names_(names), patience_(stepPatience) {}

const char* AutoplayDriver::stepName(Step step) {
    switch (step) {
        case Step::Hall:
            return "hall";
        case Step::Rooms:
            return "rooms";
        case Step::Lobby:
            return "lobby";
        case Step::Table:
            return "table";
        case Step::LeaveTable:
            return "leaving the table";
        case Step::LeaveRooms:
            return "leaving the rooms";
        case Step::Balance:
            return "balance";
        case Step::Done:
            return "done";
        case Step::Failed:
            return "failed";
    }
    return "?";
}

// Runs at most one step handler per frame. The time limit is tested before the waits below, so
// settling and cooldown frames count against the step's patience.
void AutoplayDriver::afterFrame(const engine::Director& director) {
    if (finished()) return;
    // The first limit starts with the first frame rather than at construction, so time spent on
    // the login does not use it up.
    if (!started_) {
        started_ = true;
        enter(Step::Hall, names_.gameList);
    }
    if (std::chrono::steady_clock::now() > stepDeadline_) {
        std::string why = std::string("waited too long for \"") + (awaited_ ? awaited_ : "?") +
                          "\" (step " + stepName(step_) + ")";
        if (step_ == Step::Balance && !lastShown_.empty())
            why += ": the hall shows " + lastShown_ + ", not the server's balance";
        fail(why);
        return;
    }
    // A pressed button that went away since the press (its row hidden by the
    // answer) and shows again belongs to a new decision.
    if (const NodePtr last = lastTapped_.lock(); last && !last->isVisibleInTree())
        lastTapGone_ = true;
    // This runs after the hidden-button check above, so a row that vanishes and returns during a
    // wait is still noticed. Cooldown frames are not counted down while a moment settles; the two
    // waits follow one another.
    if (settlingMoment()) return;
    // A cooldown of 12 skips the next 12 frames, and the handler looks again on the 13th.
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    const engine::ScenePtr& scene = director.getRunningScene();
    if (!scene) return;
    switch (step_) {
        case Step::Hall:
            hall(*scene);
            break;
        case Step::Rooms:
            rooms(*scene);
            break;
        case Step::Lobby:
            lobby(*scene);
            break;
        case Step::Table:
            table(*scene);
            break;
        case Step::LeaveTable:
            leaveTable(*scene);
            break;
        case Step::LeaveRooms:
            leaveRooms(*scene);
            break;
        case Step::Balance:
            balance(*scene);
            break;
        case Step::Done:
        case Step::Failed:
            break;
    }
}

// Every call renews the time limit, even when the step stays the same, as between two lobby
// buttons. The awaited pointer is kept without copying the text, so it must point to a literal or
// to a string held in names_. Call this after tap: on the steps that open a screen its longer
// cooldown has to replace the one tap sets.
void AutoplayDriver::enter(Step next, const char* awaited) {
    if (next == Step::Table) tableSeen_ = false;
    step_ = next;
    awaited_ = awaited;
    if (next == Step::Hall || next == Step::Rooms || next == Step::Balance)
        cooldown_ = kScreenSettleFrames;
    stepDeadline_ = std::chrono::steady_clock::now() + patience_;
    engine::logLine("autoplay: %s, looking for \"%s\"", stepName(next), awaited);
}

void AutoplayDriver::remember(const char* moment, int settle) {
    // Without a sink the function returns before the insert, so nothing is marked as seen. The set
    // is not cleared between roads, so a moment is reported once in the driver's life, not once
    // per road.
    if (!moments_ || !remembered_.insert(moment).second) return;
    // Two moments can come up in the same frame. The one still settling is handed over early, so
    // it is neither lost nor reported after the newer one.
    if (!settling_.empty()) moments_(settling_);
    settling_.clear();
    if (settle <= 0) {
        moments_(moment);
        return;
    }
    settling_ = moment;
    settleFrames_ = settle;
}

bool AutoplayDriver::settlingMoment() {
    if (settling_.empty()) return false;
    // With 45 frames, the first 44 calls return true. The 45th hands the moment over and returns
    // false, so the step may go on in that same frame.
    if (--settleFrames_ > 0) return true;
    const std::string moment = std::move(settling_);
    // A moved-from string has no guaranteed content, and an empty settling_ is what says that
    // nothing is pending, so it is cleared explicitly.
    settling_.clear();
    moments_(moment);
    return false;
}

// The node must not be null. It is remembered through a weak pointer, so the driver does not keep
// a removed button alive.
void AutoplayDriver::tap(const NodePtr& node, const char* what) {
    engine::logLine("autoplay: tap \"%s\"", what);
    lastTapped_ = node;
    lastTapGone_ = false;
    lastTapTime_ = std::chrono::steady_clock::now();
    const engine::Vec2 world = centreOf(*node);
    if (pointer_) {
        const engine::Director& director = engine::Director::getInstance();
        // World coordinates are scaled into the viewport, then y is flipped because the window
        // counts from the top. With the viewport at the origin, both scales 0.5 and a frame height
        // of 360, world (640, 500) becomes x 320 and yUp 250, so the sink gets (320, 110). Adding
        // 0.5 before the cast rounds to the nearest pixel.
        const engine::Rect viewport = director.getViewport();
        const float x = viewport.origin.x + world.x * director.getScaleX();
        const float yUp = viewport.origin.y + world.y * director.getScaleY();
        pointer_(static_cast<int>(x + 0.5f),
                 static_cast<int>(director.getFrameSize().height - yUp + 0.5f), what);
    } else {
        engine::Director::getInstance().injectTap(world);
    }
    cooldown_ = kTapCooldownFrames;
}

NodePtr AutoplayDriver::fresh(const engine::Node& root, const char* name) const {
    NodePtr node = shownNamed(root, name);
    // Only the first shown node of that name is considered. It is held back while it is the node
    // pressed last, has stayed visible since, and kRetap has not passed. A node rebuilt under the
    // same name is a different object and is accepted at once.
    if (node && node == lastTapped_.lock() && !lastTapGone_ &&
        std::chrono::steady_clock::now() - lastTapTime_ < kRetap)
        return nullptr;
    return node;
}

void AutoplayDriver::fail(const std::string& why) {
    failure_ = why;
    // The step is set directly rather than through enter, which would start a new time limit. From
    // here finished() is true and later frames do nothing.
    step_ = Step::Failed;
    engine::logLine("autoplay: failed: %s", why.c_str());
}

// The game's tile in the hall's game list.
void AutoplayDriver::hall(const engine::Node& scene) {
    if (!scene.getChildByName(names_.hallView)) return;
    // The dialog is dealt with first, so no tile is tapped while it is shown over the hall.
    if (signIn(scene)) return;
    NodePtr list = scene.findChildByName(names_.gameList);
    if (!list || !list->isVisibleInTree()) return;
    // Changing only awaited_ makes a timeout name the tile instead of the list, without granting
    // more time.
    awaited_ = names_.gameTile;
    if (NodePtr tile = tileWith(*list, names_.gameTile, names_.gameKindKey, names_.gameKind)) {
        tap(tile, names_.gameTile);
        enter(Step::Rooms, names_.roomsList);
    }
}

bool AutoplayDriver::signIn(const engine::Node& scene) {
    NodePtr dialog = shownNamed(scene, names_.signInDialog);
    if (!dialog) return false;
    awaited_ = names_.signInDialog;
    NodePtr claim = shownNamed(*dialog, names_.signInClaim);
    // The mark is searched below the claim button. While it shows, the dialog is not closed, even
    // if the claim was just pressed, so the close waits for the mark to go.
    if (claim && shownNamed(*claim, names_.signInClaimable)) {
        if (NodePtr button = fresh(*dialog, names_.signInClaim)) {
            engine::logLine("autoplay: claiming the day's sign-in");
            tap(button, names_.signInClaim);
        }
        return true;
    }
    if (NodePtr close = fresh(*dialog, names_.signInClose)) tap(close, names_.signInClose);
    return true;
}

// The gold room among the plans of the rooms screen.
void AutoplayDriver::rooms(const engine::Node& scene) {
    NodePtr view = scene.getChildByName(names_.roomsView);
    NodePtr list = view ? view->findChildByName(names_.roomsList) : nullptr;
    if (!list || !list->isVisibleInTree()) return;
    awaited_ = names_.planTile;
    if (NodePtr tile = tileWith(*list, names_.planTile, names_.planTypeKey, names_.planType)) {
        tap(tile, names_.planTile);
        // Without lobby buttons the road goes straight to the table; a friend room first works
        // through its list.
        if (names_.lobby.empty())
            enter(Step::Table, names_.hint);
        else
            enter(Step::Lobby, names_.lobby.front().c_str());
    }
}

// The buttons before the round, in order, each once.
void AutoplayDriver::lobby(const engine::Node& scene) {
    NodePtr game = scene.getChildByName(names_.gameView);
    if (!game) return;
    // The index stays in range because this step is entered only while lobbyTaps_ is below the
    // list's size, and roadDone sets it back to zero.
    const std::string& name = names_.lobby[lobbyTaps_];
    // This uses shownNamed rather than fresh because a room number may repeat a digit: for 112233
    // "btn_1" is needed twice in a row, and fresh would hold back the second press for up to three
    // seconds.
    NodePtr button = shownNamed(*game, name);
    if (!button) return;
    tap(button, name.c_str());
    if (++lobbyTaps_ < names_.lobby.size())
        enter(Step::Lobby, names_.lobby[lobbyTaps_].c_str());
    else
        enter(Step::Table, names_.hint);
}

AutoplayDriver::Names AutoplayDriver::friendRoomNames(const std::string& road) {
    Names names;
    names.planType = 12;
    // A friend room has no free-match exit after the round: the table's own
    // quit button leaves it, after its question.
    names.leaveTable = "btn_quit";
    if (road == "create") {
        names.lobby = {"btn_chuangjianfangjian", "btn_submit", "B_OK"};
        return names;
    }
    names.lobby = {"btn_jiarufangjian"};
    // One button per character: the road "123456" gives nine presses, namely the join button, six
    // digits, "btn_submit" and "B_OK".
    for (char digit : road) names.lobby.push_back(std::string("btn_") + digit);
    names.lobby.push_back("btn_submit");
    names.lobby.push_back("B_OK");
    return names;
}

// One round: whatever row the table offers, the result, then leave. On the
// match road the rounds go on until the match's end panel shows.
void AutoplayDriver::table(const engine::Node& scene) {
    NodePtr game = scene.getChildByName(names_.gameView);
    if (!game) {
        // A table that went before its round ended (its server lost it and
        // the client left it with a tip): the road goes on from the screen
        // under it.
        if (tableSeen_) {
            ++tablesLost_;
            engine::logLine("autoplay: the table closed before its round ended");
            enter(Step::LeaveRooms, names_.roomsBack);
        }
        return;
    }
    tableSeen_ = true;
    if (names_.playMatch) observeMatchWait(*game);
    if (names_.playMatch && matchEnded(*game)) return;
    if (names_.playMatch) {
        if (shownNamed(*game, names_.signUpWait))
            remember("match-signup-wait", kMomentSettleFrames);
        if (shownNamed(*game, names_.stageView)) remember("match-stage", kMomentSettleFrames);
    }
    bool shown = false;
    for (const char* result : {names_.resultWin, names_.resultLose, names_.resultDraw}) {
        if (!shownNamed(*game, result)) continue;
        shown = true;
        // A result panel stays up for many frames, so the round is counted when the panel appears.
        // resultShown_ falls back once no panel shows, which lets the next round of a match count.
        if (!resultShown_) {
            roundEnded_ = true;
            ++roundsEnded_;
            engine::logLine("autoplay: the round ended (%s)", result);
            stepDeadline_ = std::chrono::steady_clock::now() + patience_;
            // The settling frames also hold back the leave press, so the panel is still up when
            // the sink is called.
            remember("table-result", kMomentSettleFrames);
        }
        if (!names_.playMatch) {
            enter(Step::LeaveTable, names_.leaveTable);
            return;
        }
    }
    resultShown_ = shown;
    // No table button is pressed while a result covers the table.
    if (shown) return;
    if (tableButton(*game)) {
        ++tableTaps_;
        // Each tap is a decision the server answers: the wait starts again.
        stepDeadline_ = std::chrono::steady_clock::now() + patience_;
    }
}

void AutoplayDriver::observeMatchWait(const engine::Node& game) {
    if (NodePtr view = shownNamed(game, names_.waitView)) {
        const auto signedUp = textOf(view->findChildByName(names_.waitSigned));
        const auto needed = textOf(view->findChildByName(names_.waitNeeded));
        // A count that cannot be read shows as "?", as in "2/?". The limit is renewed only when
        // this text changes, so a sign-up that stalls still runs out of time.
        const std::string shown = signedUp.value_or("?") + "/" + needed.value_or("?");
        if (shown != lastSignUp_) {
            lastSignUp_ = shown;
            engine::logLine("autoplay: the sign-up view shows %s", shown.c_str());
            // Waiting for the plan to fill is progress too.
            stepDeadline_ = std::chrono::steady_clock::now() + patience_;
        }
    }
    NodePtr ani = shownNamed(game, names_.waitAni);
    if (!ani) return;
    for (const char* name : {"Panel_Wait", "Image_Success", "game_start"}) {
        NodePtr picture = ani->findChildByName(name);
        // Only the picture's own flag is tested, since the animation above it is already known to
        // be shown.
        if (!picture || !picture->isVisible()) continue;
        if (std::find(waitPicturesShown_.begin(), waitPicturesShown_.end(), name) !=
            waitPicturesShown_.end())
            continue;
        waitPicturesShown_.push_back(name);
        engine::logLine("autoplay: the wait animation shows %s", name);
    }
}

bool AutoplayDriver::matchEnded(const engine::Node& game) {
    for (const char* panel : {names_.matchWin, names_.matchLose}) {
        if (!shownNamed(game, panel)) continue;
        engine::logLine("autoplay: the match ended (%s)", panel);
        remember("match-end", kMomentSettleFrames);
        enter(Step::LeaveTable, names_.leaveTable);
        return true;
    }
    return false;
}

// Presses at most one button and returns whether it did. Single decisions come first, then the
// play a hint prepared, then the pass, and last a new hint. hinted_ links the calls: it is set by
// the hint press and cleared by any other press here.
bool AutoplayDriver::tableButton(const engine::Node& game) {
    // A decision was sent: its row goes when the server answers. Only the
    // hint leaves its row up on purpose, for the play that follows it.
    const NodePtr last = lastTapped_.lock();
    if (!hinted_ && last && last->isVisibleInTree() && !lastTapGone_ &&
        std::chrono::steady_clock::now() - lastTapTime_ < kRetap)
        return false;
    for (const char* decision :
         {names_.call, names_.noRob, names_.noConcede, names_.nothingBeats}) {
        if (NodePtr button = fresh(game, decision)) {
            remember("table-dealt");
            tap(button, decision);
            hinted_ = false;
            return true;
        }
    }
    // The hint raises a play that beats the table (or passes when none
    // does); the play button then takes it.
    if (NodePtr play = fresh(game, names_.play); play && hinted_) {
        tap(play, names_.play);
        hinted_ = false;
        remember("table-play", kMomentSettleFrames);
        return true;
    }
    // A hint that raised nothing playable for this long: pass instead.
    if (hinted_ && std::chrono::steady_clock::now() - lastTapTime_ >= kRetap) {
        if (NodePtr pass = shownNamed(game, names_.pass)) {
            tap(pass, names_.pass);
            hinted_ = false;
            return true;
        }
    }
    if (NodePtr hint = fresh(game, names_.hint)) {
        remember("table-dealt");
        remember("table-own-turn");
        tap(hint, names_.hint);
        hinted_ = true;
        return true;
    }
    return false;
}

void AutoplayDriver::leaveTable(const engine::Node& scene) {
    NodePtr game = scene.getChildByName(names_.gameView);
    if (!game) {
        // The table is gone: the rooms screen (or the hall) is uncovered.
        enter(Step::LeaveRooms, names_.roomsBack);
        return;
    }
    // The chest comes before the exit because it has to be claimed while the table is still open.
    if (chest(*game)) return;
    // A question before leaving (a room the player is in) is answered yes.
    if (NodePtr yes = fresh(*game, names_.confirm)) return tap(yes, names_.confirm);
    if (NodePtr exit = fresh(*game, names_.leaveTable)) tap(exit, names_.leaveTable);
}

bool AutoplayDriver::chest(const engine::Node& game) {
    NodePtr node = shownNamed(game, names_.chest);
    if (!node) return false;
    const bool lit = shownNamed(*node, names_.chestClaimable) != nullptr;
    if (!lit) {
        // Until it is claimed the wait is for the light; after it, for the
        // claim's answer, which greys the chest again.
        awaited_ = chestClaimed_ ? names_.leaveTable : names_.chestClaimable;
        // An unlit chest has two meanings. Before the claim it returns true and keeps the table
        // open until the light comes or the step times out; after the claim it returns false and
        // the exit may be pressed.
        return !chestClaimed_;
    }
    awaited_ = names_.chest;
    if (NodePtr button = fresh(*node, names_.chestButton)) {
        if (!chestClaimed_) engine::logLine("autoplay: claiming the red-envelope chest");
        chestClaimed_ = true;
        tap(button, names_.chestButton);
    }
    return true;
}

void AutoplayDriver::leaveRooms(const engine::Node& scene) {
    NodePtr view = scene.getChildByName(names_.roomsView);
    if (!view) {
        // When neither the rooms nor the hall is there, nothing changes and the next frame looks
        // again. A table that closes straight to the hall also passes through here.
        if (scene.getChildByName(names_.hallView)) enter(Step::Balance, names_.hallBalance);
        return;
    }
    if (NodePtr back = fresh(*view, names_.roomsBack)) tap(back, names_.roomsBack);
}

// The hall shows the server's balance.
void AutoplayDriver::balance(const engine::Node& scene) {
    NodePtr hall = scene.getChildByName(names_.hallView);
    NodePtr label = hall ? hall->findChildByName(names_.hallBalance) : nullptr;
    const auto shown = textOf(label);
    if (!shown) return;
    // Kept so that a timeout can report what the hall was showing.
    lastShown_ = *shown;
    const std::int64_t server = UserInfo::getInstance().redBag_coin;
    // The comparison is on text, so the label must match format_number exactly, separators and
    // units included. The server's value is read anew on each pass, so a late update on either
    // side can still bring the two together.
    const auto expected = format_number(Value(server));
    if (!expected || *shown != *expected) return;  // a refresh may still be on its way
    engine::logLine("autoplay: the hall shows %s, the server's balance %lld", shown->c_str(),
                    static_cast<long long>(server));
    remember("hall-after");
    roadDone();
}

void AutoplayDriver::roadDone() {
    ++roadsDone_;
    if (roads_ > 1) {
        const auto memory = residentKilobytes();
        engine::logLine("autoplay: road %d of %d done, resident memory %ld kB", roadsDone_, roads_,
                        memory.value_or(-1));
    }
    // With three roads, the first two completions start again from the hall and the third ends the
    // run.
    if (roadsDone_ >= roads_) {
        step_ = Step::Done;
        return;
    }
    // These belong to a single road. A leftover lobbyTaps_ would index past the end of the lobby
    // list, and a leftover chestClaimed_ would let the next road leave before its chest lights.
    // Round, tap and lost-table counts are kept as totals over all roads.
    hinted_ = false;
    resultShown_ = false;
    chestClaimed_ = false;
    lobbyTaps_ = 0;
    lastShown_.clear();
    enter(Step::Hall, names_.gameList);
}

std::optional<long> AutoplayDriver::residentKilobytes() {
    // This is a Linux file. Where it cannot be opened, the loop reads nothing and the result is
    // empty.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        try {
            // For "VmRSS:   1234 kB" the text after the sixth character is parsed; stol skips the
            // blanks and stops before the unit, giving 1234. It throws when there is no number,
            // which becomes an empty result.
            return std::stol(line.substr(6));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace app
