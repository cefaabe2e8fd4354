/*
 * Builds the table's action buttons and countdown label, switches them as turns change and passes
 * each release on by the button's name. A panel has to come from create(), since the turn methods
 * use the rows and buttons it adds. The row methods all go through showRow(), which clears the row
 * state, so they write their own state after it. The countdown ends in the same report() as a
 * press, so the callback sees an expiry as a release of "exit".
 */
#include "game519/src/OperView.h"

#include <stdexcept>
#include <utility>

#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "engine/Director.h"

namespace game519 {
namespace {

engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }

constexpr engine::Color3B kYes{236, 150, 30};
constexpr engine::Color3B kNo{50, 120, 210};
constexpr engine::Color3B kPlay{40, 160, 80};

// The faces of the buttons in the game's sheet: normal and pressed frames.
struct Face {
    const char* button;
    const char* normal;
    const char* pressed;
};
constexpr Face kFaces[] = {
    {"btn_call", "button_call1.png", "button_call2.png"},
    {"btn_nocall", "button_no_call1.png", "button_no_call2.png"},
    {"btn_qiang", "button_qiang1.png", "button_qiang2.png"},
    {"btn_noqiang", "button_no_qiang1.png", "button_no_qiang2.png"},
    {"btn_rang", "button_rang1.png", "button_rang2.png"},
    {"btn_norang", "button_no_rang1.png", "button_no_rang2.png"},
    {"btn_pass", "button_pass1.png", "button_pass2.png"},
    {"btn_tishi", "button_tishi1.png", "button_tishi2.png"},
    {"btn_out", "button_out1.png", "button_out2.png"},
    {"btn_nocan", "button_nocan.png", ""},
    {"OperRule", "button_rule.png", ""},
    {"OperStart", "button_start.png", ""},
    {"exit", "btn_exit.png", ""},
    {"ready", "btn_ready.png", ""},
    {"shareresult", "btn_share.png", ""},
    {"OperRenShu", "set_renshu.png", ""},
};

// The rows show and hide the same nodes every turn; a node already as asked
// is left alone (a visibility set to what it is changes nothing).
void setShown(engine::Node& node, bool shown) {
    if (node.isVisible() != shown) node.setVisible(shown);
}

// Compares by content, so a name in kFaces has to match the one given to addButton() exactly. A
// button without an entry keeps the caption and colour it was made with.
void putFace(draw::TableButton& b, const std::string& name) {
    for (const Face& f : kFaces)
        if (name == f.button) b.setFaces(f.normal, f.pressed);
}

}  // namespace

// The children are added here and not in the constructor because addButton() calls
// shared_from_this(), which throws until a shared_ptr owns the panel.
std::shared_ptr<OperView> OperView::create(Callback callback) {
    auto view = std::make_shared<OperView>(std::move(callback));
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float cx = win.width / 2;
    OperView& v = *view;
    for (auto* layer : {&v.lay_call, &v.lay_qiang, &v.lay_rang, &v.lay_out}) {
        *layer = engine::Layer::create();
        (*layer)->setVisible(false);
    }
    v.addChild(v.lay_call, 0, "lay_call");
    v.addChild(v.lay_qiang, 0, "lay_qiang");
    v.addChild(v.lay_rang, 0, "lay_rang");
    v.addChild(v.lay_out, 0, "lay_out");
    // Yes left, no right, mirrored about the centre line.
    v.addButton(*v.lay_call, "btn_call", "叫地主", kYes, {cx - 110, kRowY});
    v.addButton(*v.lay_call, "btn_nocall", "不叫", kNo, {cx + 110, kRowY});
    v.addButton(*v.lay_qiang, "btn_qiang", "抢地主", kYes, {cx - 110, kRowY});
    v.addButton(*v.lay_qiang, "btn_noqiang", "不抢", kNo, {cx + 110, kRowY});
    v.addButton(*v.lay_rang, "btn_rang", "让牌", kYes, {cx - 110, kRowY});
    v.addButton(*v.lay_rang, "btn_norang", "不让", kNo, {cx + 110, kRowY});
    // The clock of the own turn stands between hint and play (100 right of centre).
    // 250 left of the centre: the own seat's score bar ends just left of it.
    v.addButton(*v.lay_out, "btn_pass", "不出", kNo, {cx - 250, kRowY});
    v.addButton(*v.lay_out, "btn_tishi", "提示", kYes, {cx - 100, kRowY});
    v.addButton(*v.lay_out, "btn_out", "出牌", kPlay, {cx + 260, kRowY});
    // Centred in the same layer as the other three, because setnotcanout() shows it alone.
    v.addButton(*v.lay_out, "btn_nocan", "要不起", kNo, {cx, kRowY});
    // Below the rows, so that neither covers the other.
    v.addButton(v, "OperRule", "规则", kNo, {cx - 110, win.height / 2 - 130});
    v.addButton(v, "OperStart", "开始", kYes, {cx + 110, win.height / 2 - 130});
    v.addButton(v, "exit", "离开", kNo, {cx - 200, 60});
    v.addButton(v, "ready", "继续", kYes, {cx + 200, 60});
    v.addButton(v, "shareresult", "分享", kPlay, {cx, 60});
    v.addButton(v, "OperRenShu", "认输", {190, 60, 60}, {60, win.height / 2 + 60});
    // Runs after the last addButton(), as it copies finished entries. The slots are copies and not
    // pointers into buttons_, so growth of that vector cannot leave them dangling.
    for (auto [slot, name] : {std::pair{&v.pass_, "btn_pass"},
                              {&v.tishi_, "btn_tishi"},
                              {&v.out_, "btn_out"},
                              {&v.nocan_, "btn_nocan"},
                              {&v.renShu_, "OperRenShu"}}) {
        for (const Made& made : v.buttons_)
            if (made.name == name) *slot = made;
    }
    v.lbl_time = draw::label("", 30, {255, 230, 120}, true);
    v.lbl_time->setPosition(cx, 120);
    v.lbl_time->setVisible(false);
    v.addChild(v.lbl_time, 1, "lbl_time");
    v.button("exit").setVisible(false);
    v.button("ready").setVisible(false);
    v.button("shareresult").setVisible(v.shareAllowed());
    return view;
}

OperView::OperView(Callback callback) : call_back(std::move(callback)) { setName("OperView"); }

OperView::~OperView() = default;

// Asked again on each call rather than stored, so ShowBtnReadyForFreeMatch() follows the current
// answers. One failing condition is enough to keep the share button hidden.
bool OperView::shareAllowed() const {
    return !core::isStoreReview() && !core::isChannelReview() &&
           !core::App::get().globals().isWindows();
}

std::shared_ptr<draw::TableButton> OperView::addButton(engine::Node& parent,
                                                       const std::string& name,
                                                       const std::string& caption,
                                                       const engine::Color3B& colour,
                                                       engine::Vec2 at) {
    auto b = draw::TableButton::create(name, caption, colour);
    putFace(*b, name);
    b->setPosition(at);
    // The panel's tree owns the button and the button owns this listener. A shared pointer
    // captured here would close a cycle and keep both alive for good.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    b->addTouchEventListener(
        [weak, name](engine::ui::Widget*, engine::ui::Widget::TouchEventType t) {
            auto self = std::dynamic_pointer_cast<OperView>(weak.lock());
            // Touch phases other than the release are dropped, so one tap gives one report.
            if (self && t == engine::ui::Widget::TouchEventType::ENDED) self->report(name);
        });
    parent.addChild(b, 0, name);
    buttons_.push_back({name, b, b.get()});
    return b;
}

// Tries the recorded entry first and searches the tree only when that button is gone or detached,
// which also finds a replacement added under the same name. An unknown name throws instead of
// returning null, so callers use the reference unchecked.
draw::TableButton& OperView::button(std::string_view name) const {
    for (const Made& made : buttons_) {
        if (made.name != name) continue;
        // Being alive is not enough: a button taken out of the tree can still be owned elsewhere,
        // and changing it would show nothing.
        if (!made.alive.expired() && made.button->getParent()) return *made.button;
        break;
    }
    const std::string key(name);
    auto found = std::dynamic_pointer_cast<draw::TableButton>(findChildByName(key));
    if (!found) throw std::logic_error("OperView has no button " + key);
    return *found;
}

// Makes the same check as button() on a stored copy, which saves the name comparisons on each
// turn.
draw::TableButton& OperView::held(const Made& made) const {
    if (!made.alive.expired() && made.button->getParent()) return *made.button;
    return button(made.name);
}

// The test matters because calling an empty std::function throws.
void OperView::report(const std::string& name) {
    if (call_back) call_back(name, kTouchEnded);
}

// No layer equals nullptr, so all four rows go dark.
void OperView::hideRows() { showRow(nullptr); }

void OperView::showRow(const engine::Layer* shown) {
    // The row of a turn like the last one is up already: it is left standing
    // rather than hidden and shown again, which would repaint it each turn.
    for (engine::Layer* layer : {lay_call.get(), lay_qiang.get(), lay_rang.get(), lay_out.get()})
        setShown(*layer, layer == shown);
    // Callers set their row after showRow(); a value written before it would be lost here.
    row = {};
    rowState = 0;
    nocanOnly = false;
}

void OperView::onTurnOper(bool show, std::string_view kind, int state) {
    // Each row's own call hides the other rows first; anything else shows none.
    if (show) {
        if (kind == "call") return onTurnCallScore();
        if (kind == "qiang") return onTurnQiang();
        if (kind == "rang") return onTurnRang();
        // "outcard" with another state, such as 4, falls through and hides the rows.
        if (kind == "outcard" && (state == 5 || state == 6)) return onTurnOutCard(state);
    }
    hideRows();
}

void OperView::onTurnCallScore() {
    showRow(lay_call.get());
    row = "call";
}

void OperView::onTurnQiang() {
    showRow(lay_qiang.get());
    row = "qiang";
}

void OperView::onTurnRang() {
    showRow(lay_rang.get());
    row = "rang";
}

// Called directly with another state, this leaves the panel as it stands, whereas onTurnOper()
// hides the rows.
void OperView::onTurnOutCard(int state) {
    if (state != 5 && state != 6) return;
    draw::TableButton& pass = held(pass_);
    draw::TableButton& hint = held(tishi_);
    draw::TableButton& out = held(out_);
    // The row with its three buttons stands from the last turn of play
    // (only this panel shows or hides them): only their states are set.
    if (row != "outcard" || nocanOnly) {
        // Also needed after setnotcanout(), which leaves row at "outcard" but hides these three
        // buttons; a test of row alone would keep them hidden.
        showRow(lay_out.get());
        for (draw::TableButton* b : {&pass, &hint, &out}) setShown(*b, true);
        setShown(held(nocan_), false);
    }
    row = "outcard";
    rowState = state;
    nocanOnly = false;
    // State 6 may pass; state 5, the lead, may not.
    pass.setButtonEnable(state == 6);
    hint.setButtonEnable(true);
    // Play starts disabled on each turn until setOutBtn(true) is called.
    out.setButtonEnable(false);
}

void OperView::setOutBtn(bool enabled) { held(out_).setButtonEnable(enabled); }

void OperView::setnotcanout() {
    // Saved first because showRow() resets it to 0: a follow turn with state 6 still reads 6
    // afterwards.
    const int state = rowState;
    showRow(lay_out.get());
    row = "outcard";
    rowState = state;
    nocanOnly = true;
    for (const Made* made : {&pass_, &tishi_, &out_}) held(*made).setVisible(false);
    draw::TableButton& nocan = held(nocan_);
    nocan.setVisible(true);
    nocan.setButtonEnable(true);
}

void OperView::ShowBtnReadyForFreeMatch(bool show) {
    readyButtons = show;
    button("exit").setVisible(show);
    button("ready").setVisible(show);
    button("shareresult").setVisible(show && shareAllowed());
    // Hiding the buttons also ends the countdown, or it would later report "exit" with no button
    // on show. Showing them starts none; that takes a separate call.
    if (!show) showCountDownTime(std::nullopt);
}

void OperView::showBtnRuleAndStart(bool show) {
    ruleAndStart = show;
    for (const char* name : {"OperRule", "OperStart"}) {
        button(name).setVisible(show);
        button(name).setButtonEnable(show);
    }
}

void OperView::showBtnRenShu(bool show) {
    renShu = show;
    draw::TableButton& surrender = held(renShu_);
    setShown(surrender, show);
    surrender.setButtonEnable(show);
}

void OperView::showCountDownTime(std::optional<int> seconds) {
    // Comes before the new values are set, since closing zeroes readyCountdown and hides the
    // label. It also means a second call replaces the running timer instead of adding one.
    closeClockScheduler();
    if (!seconds || *seconds <= 0) return;
    readyCountdown = *seconds;
    lbl_time->setString(std::to_string(readyCountdown));
    lbl_time->setVisible(true);
    // The callback holds a plain this, so life_ is handed over to bind the timer to the panel's
    // lifetime.
    clock_ = scheduler().scheduleForTarget([this](float) { tick(); }, this, "OperView.clock", 1.0,
                                           engine::Scheduler::REPEAT_FOREVER, 0, false, life_);
}

// From 3 the label goes to 2, 1 and 0, and the tick that reaches 0 also closes the clock and
// reports.
void OperView::tick() {
    if (readyCountdown > 0) {
        --readyCountdown;
        lbl_time->setString(std::to_string(readyCountdown));
    }
    if (readyCountdown != 0) return;
    // Stopped before the report, so the expiry reports "exit" once.
    closeClockScheduler();
    // Comes last so that a callback which starts a new countdown does not have it closed again
    // here.
    report("exit");
}

// Does nothing when no timer runs, so it can be called repeatedly.
void OperView::closeClockScheduler() {
    if (!clock_) return;
    scheduler().unschedule(*clock_);
    clock_.reset();
    lbl_time->setVisible(false);
    readyCountdown = 0;
}

// Nothing restarts the countdown when the panel enters a scene again; that needs a new
// showCountDownTime().
void OperView::onExit() {
    closeClockScheduler();
    engine::Layer::onExit();
}

}  // namespace game519
