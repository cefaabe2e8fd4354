/*
 * Runs the safe box dialog: pages for depositing, withdrawing, drawing from the lucky cat,
 * changing the password and recovering it. onCreate looks up and wires the widgets; onTouchEvent
 * picks the action by widget name, and showCurrentView picks the page. deposit_ and withdraw_ each
 * tie a field, a capital-numeral label and a slider to one balance, and the typing, slider and max
 * handlers keep the three in step. Deposits and withdrawals share one gate that opens on the
 * server's answer or after a delay. refreshSafeBoxGold redraws from UserInfo, and hide leads to
 * resetData.
 */
#include "common/mjhall_safeBox.h"

#include <climits>
#include <cmath>

#include "common/PersonalUi.h"
#include "core/CXUiViewBase.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunFormat.h"
#include "core/GlobalFunText.h"
#include "core/GlobalFunView.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "engine/Crypto.h"
#include "hub/DataTransBuilders.h"

namespace common {
namespace {

std::optional<long long> amountOf(const std::string& text) {
    return core::parseTypedNumber(text, 0, LLONG_MAX);
}

// The capital numerals, smaller once they grow long.
void writeCapital(const std::shared_ptr<engine::ui::Text>& label, const core::Value& amount) {
    if (!label) return;
    label->setString(core::convertCurrency(amount));
    label->setFontSize(label->getStringLength() > 11 ? 23 : 30);
}

// Works in double so that amount times 100 cannot overflow, and cuts the fraction: 1 of 3 gives
// 33. An empty balance gives 0 instead of a division by zero.
int percentOf(long long amount, int64_t balance) {
    if (balance <= 0) return 0;
    return static_cast<int>(static_cast<double>(amount) / static_cast<double>(balance) * 100);
}

std::string plainGold(int64_t gold) { return core::format_number(core::Value(gold)).value_or("0"); }

// The click records of the buttons, by widget name.
const core::EventRecord* recordOf(const std::string& name) {
    static const std::pair<const char*, const char*> kRecords[] = {
        {"Button_crjbi", "g_event_safeBox_crjb"},
        {"Button_qcjb", "g_event_safeBox_qcjb"},
        {"Button_qczcm", "g_event_safeBox_qczcm"},
        {"Button_xxmm", "g_event_safeBox_xxmm"},
        {"cunru_Button_qd", "g_event_safeBox_cunru_ok"},
        {"quchu_Button_qd", "g_event_safeBox_quchu_ok"},
        {"qczcmjb_Button_qd", "g_event_safeBox_qczcmjb_ok"},
        {"changepwd_Button_qd", "g_event_safeBox_changepwd_ok"},
        {"Button_wangji", "g_event_safeBox_wjmm"},
        {"Panel_shouji", "g_event_safeBox_sjbdview"},
        {"Button_14", "g_event_safeBox_sendmsm"},
        {"Button_yzmok", "g_event_safeBox_msm_ok"},
        {"Button_newmimaok", "g_event_safeBox_newpwd_ok"},
        {"Btn_Close", "g_event_safeBox_close"},
    };
    for (const auto& [widget, record] : kRecords)
        if (name == widget) return core::eventConfig::get().record(record);
    // Buttons outside the table, such as cunru_btnMax, get no click record.
    return nullptr;
}

}  // namespace

void mjhall_safeBox::onCreate() {
    Button_crjbi = PersonalUi::find<engine::ui::Widget>(Panel_bg, "Button_crjbi");
    Button_qcjb = PersonalUi::find<engine::ui::Widget>(Panel_bg, "Button_qcjb");
    Button_qczcm = PersonalUi::find<engine::ui::Widget>(Panel_bg, "Button_qczcm");
    Button_xxmm = PersonalUi::find<engine::ui::Widget>(Panel_bg, "Button_xxmm");
    cunru_number = PersonalUi::find<engine::ui::TextField>(
        Panel_bg, "Node_crjbi/Image_srk/goldnb/cunru_Text_number");
    quchu_number = PersonalUi::find<engine::ui::TextField>(
        Panel_bg, "Node_qcjbi/Image_srk/goldnb/quchu_Text_number");
    cunru_ChineseNumber =
        PersonalUi::find<engine::ui::Text>(Panel_bg, "Node_crjbi/Image_srk/nb/cunru_Text_szdxiez");
    quchu_ChineseNumber =
        PersonalUi::find<engine::ui::Text>(Panel_bg, "Node_qcjbi/Image_srk/nb/quchu_Text_szdxiez");
    // The balance is a function, not a number, so each check reads the current gold. The pages are
    // filled before wireAmount, which attaches listeners only to a field and slider that were
    // found.
    deposit_ = {cunru_number, cunru_ChineseNumber,
                PersonalUi::find<engine::ui::Slider>(Panel_bg, "Node_crjbi/cunru_sliderPercent"),
                [] { return core::UserInfo::getInstance().redBag_coin; }};
    withdraw_ = {quchu_number, quchu_ChineseNumber,
                 PersonalUi::find<engine::ui::Slider>(Panel_bg, "Node_qcjbi/quchu_sliderPercent"),
                 [] { return core::UserInfo::getInstance().getBankGold(); }};
    wireAmount(deposit_);
    wireAmount(withdraw_);

    loading_ = core::Loading::create();
    loading_->setText(kLoadingText);
    addChild(loading_);

    if (!PersonalUi::onWindows()) {
        makeEditBox("Node_zhaohuimima/Panel_yanzhengma/Image_srk2_0", 10, "请输入验证码", true);
        makeEditBox("Node_zhaohuimima/Panel_newmima/Image_srk2_0", 16, "请输入保险箱新密码", false);
        makeEditBox("Node_zhaohuimima/Panel_newmima/Image_srk2_0_0", 16, "请再次输入保险箱新密码",
                    false);
    }
    for (const char* path : {"Node_qcjbi/Image_srk/goldnb_0/quchu_Text_number",
                             "Node_qczcmjb/Image_srk/qczcmjb_Text_number",
                             "Node_qczcmjb/Image_srk2/qczcmjb_TextField_1",
                             "Node_xiugaimima/Image_srk1/changepwd_TextField_1",
                             "Node_xiugaimima/Image_srk2/changepwd_TextField_1",
                             "Node_xiugaimima/Image_srk3/changepwd_TextField_1"})
        PersonalUi::liftWithKeyboard(PersonalUi::find<engine::ui::TextField>(Panel_bg, path),
                                     Panel_bg, kKeyboardLift);
    wireButtons();
    // The balances may change while the dialog waits hidden in the hall.
    core::registerListenerWithSceneGraph(
        shared_from_this(),
        [](engine::Node& node, engine::EventCustom&) {
            auto& box = static_cast<mjhall_safeBox&>(node);
            if (!box.redrawnByOwner) box.refreshSafeBoxGold();
        },
        "Fund_Change");
    // Any answer to a deposit or a withdrawal, a refusal included, ends its wait.
    core::registerListenerWithSceneGraph(
        shared_from_this(),
        [](engine::Node& node, engine::EventCustom&) { node.unschedule(kBankGate); },
        hall::SafeBoxTarget::kAnsweredEvent);
    // This name matches no branch of showCurrentView, so all five pages are hidden until onEnter
    // opens the withdraw page.
    showCurrentView("Node_bxx");
    resetData();
}

void mjhall_safeBox::onEnter() {
    CXUiViewBase::onEnter();
    showCurrentView("Button_qcjb");
}

engine::NodePtr mjhall_safeBox::at(const char* path) const {
    return PersonalUi::find(Panel_bg, path);
}

void mjhall_safeBox::wireButtons() {
    auto* self = this;
    const auto handler = [self](engine::ui::Widget& w) { self->onTouchEvent(w); };
    // One handler serves these widgets, so a button needs its path here and its name in
    // onTouchEvent; recordOf goes by the name too.
    for (const char* path :
         {"Button_crjbi", "Button_qcjb", "Button_qczcm", "Button_xxmm", "Btn_Close",
          "Node_crjbi/cunru_Button_qd", "Node_qcjbi/quchu_Button_qd", "Node_crjbi/cunru_btnMax",
          "Node_qcjbi/quchu_btnMax", "Node_qczcmjb/qczcmjb_Button_qd",
          "Node_xiugaimima/changepwd_Button_qd", "Node_xiugaimima/Button_wangji",
          "Node_zhaohuimima/Panel_shouji", "Node_zhaohuimima/Panel_yanzhengma/Button_yzmok",
          "Node_zhaohuimima/Panel_newmima/Button_newmimaok"}) {
        auto widget = PersonalUi::find<engine::ui::Widget>(Panel_bg, path);
        if (widget) core::onCustomTouch(widget, handler, true, recordOf(widget->getName()));
    }
    // The send button has its own handler: the bound phone and itself.
    auto send = PersonalUi::find<engine::ui::Widget>(Panel_bg,
                                                     "Node_zhaohuimima/Panel_yanzhengma/Button_14");
    core::onCustomTouch(
        send,
        [self](engine::ui::Widget& w) {
            self->sendMsgCode(core::UserInfo::getInstance().phone,
                              std::dynamic_pointer_cast<engine::ui::Widget>(w.shared_from_this()));
        },
        true, recordOf("Button_14"));
}

void mjhall_safeBox::wireAmount(AmountPage& page) {
    auto* self = this;
    // The listeners keep this pointer, so page must be a member that lives as long as the dialog,
    // as deposit_ and withdraw_ do.
    AmountPage* target = &page;
    if (page.field) {
        page.field->addEventListener(
            [self, target](engine::ui::TextField*, engine::ui::TextField::EventType type) {
                using Type = engine::ui::TextField::EventType;
                if (type == Type::INSERT_TEXT) self->onAmountTyped(*target, true);
                if (type == Type::DELETE_BACKWARD) self->onAmountTyped(*target, false);
            });
    }
    if (page.slider) {
        page.slider->addEventListener(
            [self, target](engine::ui::Slider*, engine::ui::Slider::EventType type) {
                if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED)
                    self->onSlider(*target);
            });
    }
}

// Brings the label and slider in line with the typed text. Only an insertion corrects the field:
// with a balance of 5000, typing 80000 turns it into 5000 and the slider goes to 100. A deletion
// leaves the text alone, so the player can empty the field and start again.
void mjhall_safeBox::onAmountTyped(AmountPage& page, bool inserted) {
    const std::string typed = page.field->getString();
    const auto amount = amountOf(typed);
    const int64_t balance = page.balance();
    if (!inserted) {
        writeCapital(page.label, typed);
        if (amount && page.slider) page.slider->setPercent(percentOf(*amount, balance));
        return;
    }
    if (!amount) return writeCapital(page.label, typed);
    long long shown = *amount;
    if (shown >= balance) {
        shown = balance;
        page.field->setString(std::to_string(shown));
    }
    writeCapital(page.label, shown);
    if (page.slider) page.slider->setPercent(percentOf(shown, balance));
}

void mjhall_safeBox::onSlider(AmountPage& page) {
    // Rounded down, so the amount does not pass the chosen share: half of 999 gives 499.
    const auto amount = static_cast<long long>(
        std::floor(static_cast<double>(page.balance()) * page.slider->getPercent() / 100.0));
    page.field->setString(std::to_string(amount));
    writeCapital(page.label, amount);
}

void mjhall_safeBox::onMax(AmountPage& page) {
    const int64_t balance = page.balance();
    if (balance <= 0) return;
    page.field->setString(std::to_string(balance));
    writeCapital(page.label, balance);
    if (page.slider) page.slider->setPercent(100);
}

// Run after the balances may have changed. An amount that no longer fits goes back to 0, not to
// the new maximum, and so does text that is not a number. One that fits stays and only its slider
// moves: 500 is 50 percent of 1000 but 25 percent of 2000.
void mjhall_safeBox::recheck(AmountPage& page) {
    if (!page.field) return;
    const auto amount = amountOf(page.field->getString());
    const int64_t balance = page.balance();
    if (!amount || *amount > balance || balance == 0) {
        page.field->setString("0");
        writeCapital(page.label, 0);
        if (page.slider) page.slider->setPercent(0);
        return;
    }
    if (page.slider) page.slider->setPercent(percentOf(*amount, balance));
}

// Shows the pocket and the safe box gold on both the deposit and the withdraw page, then rechecks
// the entered amounts against them. Runs on Fund_Change and when the dialog is shown.
void mjhall_safeBox::refreshSafeBoxGold() {
    const core::UserInfo& user = core::UserInfo::getInstance();
    for (const char* path : {"Node_crjbi/gold/cunru_user_gold", "Node_qcjbi/gold/quchu_user_gold"})
        PersonalUi::setTextOf(at(path), plainGold(user.redBag_coin));
    for (const char* path :
         {"Node_crjbi/bxx/cunru_safebox_gold", "Node_qcjbi/bxx/quchu_safebox_gold"})
        PersonalUi::setTextOf(at(path), plainGold(user.getBankGold()));
    // Written as bare digits, without plainGold, because drawLuckyCat reads this label back and
    // parses it.
    PersonalUi::setTextOf(at("Node_qczcmjb/Image_srk/qczcmjb_Text_number"),
                          std::to_string(user.getPlutusCat()));
    // Keeps a copy of the withdraw password as it stands in the field; resetData clears both.
    m_nPassword = PersonalUi::textOf(at("Node_qcjbi/Image_srk/goldnb_0/quchu_Text_number"));
    recheck(deposit_);
    recheck(withdraw_);
}

void mjhall_safeBox::show() {
    setVisible(true);
    if (Panel_Mask) Panel_Mask->setVisible(true);
    engine::NodeWeak weak = weak_from_this();
    core::global_show(Panel_bg, [weak] {
        if (auto node = weak.lock()) static_cast<mjhall_safeBox&>(*node).refreshSafeBoxGold();
    });
    core::setEventPage("mjhall_safeBox");
}

// Shows the dialog first and then switches to the tab button of that name. A name that fits none
// of the four leaves the page that was open.
void mjhall_safeBox::openOnTab(const std::string& tab) {
    show();
    for (const auto& button : {Button_crjbi, Button_qcjb, Button_qczcm, Button_xxmm}) {
        if (!button || button->getName() != tab) continue;
        showCurrentView(tab);
        selectTab(*button);
    }
}

void mjhall_safeBox::hide() {
    if (Panel_Mask) Panel_Mask->setVisible(false);
    // The clearing is done in global_hide's callback through a weak handle, because the dialog may
    // have been removed by then, as onTouchEvent does when closeType_ is 1.
    engine::NodeWeak weak = weak_from_this();
    core::global_hide(Panel_bg, [weak] {
        if (auto node = weak.lock()) static_cast<mjhall_safeBox&>(*node).resetData();
    });
    core::setEventPage("mjhall_landScape");
}

// Sets the amounts to 0 and empties the password and code fields. The sliders are not touched
// here; the recheck in refreshSafeBoxGold brings them to 0 from the zeroed fields when the dialog
// is next shown.
void mjhall_safeBox::resetData() {
    for (AmountPage* page : {&deposit_, &withdraw_}) {
        if (page->field) page->field->setString("0");
        writeCapital(page->label, 0);
    }
    for (const char* path : {"Node_qczcmjb/Image_srk2/qczcmjb_TextField_1",
                             "Node_xiugaimima/Image_srk1/changepwd_TextField_1",
                             "Node_xiugaimima/Image_srk2/changepwd_TextField_1",
                             "Node_xiugaimima/Image_srk3/changepwd_TextField_1"})
        PersonalUi::setTextOf(at(path), "");
    for (const char* holder : {"Node_zhaohuimima/Panel_yanzhengma/Image_srk2_0",
                               "Node_zhaohuimima/Panel_newmima/Image_srk2_0",
                               "Node_zhaohuimima/Panel_newmima/Image_srk2_0_0"})
        PersonalUi::setTextOf(retrievalInput(holder), "");
    // The withdraw password is kept no longer than the dialog is open: the
    // hall's instance stays in memory hidden, and the next player at the
    // phone must not find the safe box unlocked.
    m_nPassword.clear();
    PersonalUi::setTextOf(at("Node_qcjbi/Image_srk/goldnb_0/quchu_Text_number"), "");
}

// Takes the name of the widget that was tapped, not of the page to show. Recovery runs in three
// steps on Node_zhaohuimima: Button_wangji opens Panel_shouji, Panel_shouji opens
// Panel_yanzhengma, and Button_yzmok opens Panel_newmima. A name outside the list hides the pages.
void mjhall_safeBox::showCurrentView(const std::string& name) {
    const char* page = nullptr;
    const char* retrieval = nullptr;
    if (name == "Button_crjbi")
        page = "Node_crjbi";
    else if (name == "Button_qcjb")
        page = "Node_qcjbi";
    else if (name == "Button_qczcm")
        page = "Node_qczcmjb";
    else if (name == "Button_xxmm")
        page = "Node_xiugaimima";
    else if (name == "Button_wangji")
        retrieval = "Panel_shouji";
    else if (name == "Panel_shouji")
        retrieval = "Panel_yanzhengma";
    else if (name == "Button_yzmok")
        retrieval = "Panel_newmima";
    if (retrieval) page = "Node_zhaohuimima";
    for (const char* node :
         {"Node_crjbi", "Node_qcjbi", "Node_qczcmjb", "Node_xiugaimima", "Node_zhaohuimima"})
        if (auto n = at(node)) n->setVisible(page && std::string(page) == node);
    if (!retrieval) return;
    for (const char* panel : {"Panel_shouji", "Panel_yanzhengma", "Panel_newmima"}) {
        const std::string path = std::string("Node_zhaohuimima/") + panel;
        if (auto n = at(path.c_str())) n->setVisible(std::string(retrieval) == panel);
    }
}

// Hands the four tab buttons to the shared selection helper together with the tapped one. The
// widget arrives as a reference, so its shared pointer is taken back from the object itself.
void mjhall_safeBox::selectTab(engine::ui::Widget& tab) {
    std::vector<core::TabEntry> tabs;
    for (const auto& button : {Button_crjbi, Button_qcjb, Button_xxmm, Button_qczcm})
        tabs.push_back({button, nullptr, {}, nullptr});
    core::CXUiViewBase::onTouchOneSeleted(
        std::dynamic_pointer_cast<engine::ui::Widget>(tab.shared_from_this()), tabs);
}

// Routes a tap by the widget's name. Tabs switch the page at once, while the recovery steps go
// through their own methods instead of calling showCurrentView here.
void mjhall_safeBox::onTouchEvent(engine::ui::Widget& widget) {
    const std::string name = widget.getName();
    if (name == "Button_crjbi" || name == "Button_qcjb" || name == "Button_qczcm" ||
        name == "Button_xxmm") {
        showCurrentView(name);
        selectTab(widget);
    } else if (name == "cunru_Button_qd") {
        deposit();
    } else if (name == "quchu_Button_qd") {
        withdraw();
    } else if (name == "qczcmjb_Button_qd") {
        drawLuckyCat();
    } else if (name == "cunru_btnMax") {
        onMax(deposit_);
    } else if (name == "quchu_btnMax") {
        onMax(withdraw_);
    } else if (name == "changepwd_Button_qd") {
        changeSafePwd();
    } else if (name == "Button_wangji") {
        engine::NodeWeak weak = weak_from_this();
        // The recovery page opens only when bindPhone runs this callback, which does nothing if
        // the dialog is gone by then.
        bindPhone([weak] {
            if (auto node = weak.lock())
                static_cast<mjhall_safeBox&>(*node).showCurrentView("Button_wangji");
        });
    } else if (name == "Panel_shouji") {
        showPhonePanel();
    } else if (name == "Button_yzmok") {
        checkCode();
    } else if (name == "Button_newmimaok") {
        setNewPassword();
    } else if (name == "Btn_Close") {
        hide();
        // With closeType_ 1 the dialog leaves the scene on closing; otherwise it stays for the
        // next show.
        if (closeType_ == 1) removeFromParent();
    }
}

// Uses a one-shot timer as a lock: while kBankGate is scheduled, a second deposit or withdrawal is
// dropped without a message. The timer's callback is empty, since its expiry alone opens the gate
// after kDelaySeconds if no answer came; the kAnsweredEvent listener in onCreate opens it earlier.
// Returning true takes the gate, so call this only right before sending.
bool mjhall_safeBox::passBankGate() {
    // One bank operation at a time: the answer does not say which it was.
    if (isScheduled(kBankGate)) return false;
    scheduleOnce([](float) {}, core::Loading::kDelaySeconds, kBankGate);
    return true;
}

// Checks the text, the pocket, then the amount, and tells the player the first thing that fails.
// The gate comes last so that a refused entry does not hold up the next try.
void mjhall_safeBox::deposit() {
    const auto amount = amountOf(cunru_number ? cunru_number->getString() : "");
    const int64_t pocket = core::UserInfo::getInstance().redBag_coin;
    if (!amount) return PersonalUi::tip("请输入数字");
    if (pocket <= 0) return PersonalUi::tip("您的账户金币不足,不能存入金币");
    if (*amount == 0) return PersonalUi::tip("请输入存入金币");
    if (*amount > pocket) return PersonalUi::tip("您存入的金币不能大于账户金币");
    if (!passBankGate()) return;
    // 1 marks a deposit, which goes out with no password; withdraw sends 0 with the password's
    // digest.
    hub::DataTransBuilders::get().onSend_BankOperateReq("", *amount, 1);
}

// Same order of checks as deposit, against the safe box gold, with the password after the amount.
void mjhall_safeBox::withdraw() {
    const auto amount = amountOf(quchu_number ? quchu_number->getString() : "");
    const int64_t bank = core::UserInfo::getInstance().getBankGold();
    const std::string password =
        PersonalUi::textOf(at("Node_qcjbi/Image_srk/goldnb_0/quchu_Text_number"));
    if (!amount) return PersonalUi::tip("请输入数字");
    if (bank <= 0) return PersonalUi::tip("您的保险箱金币不足,不能取出金币");
    if (*amount == 0) return PersonalUi::tip("请输入取出金币");
    if (*amount > bank) return PersonalUi::tip("您取出的金币不能大于保险箱金币");
    if (password.empty()) return PersonalUi::tip("密码不能为空");
    if (!passBankGate()) return;
    // The password leaves as an MD5 hex digest. aId_ goes along only when gameId_ is set.
    hub::DataTransBuilders::get().onSend_BankOperateReq(engine::crypto::md5Hex(password), *amount,
                                                        0, gameId_, gameId_ ? aId_ : std::nullopt);
}

// Reads the cat's gold from the label refreshSafeBoxGold filled and needs the player's password.
// No amount is sent, and the bank gate is not used, so a waiting deposit or withdrawal does not
// hold this request back.
void mjhall_safeBox::drawLuckyCat() {
    const std::string pool = PersonalUi::textOf(at("Node_qczcmjb/Image_srk/qczcmjb_Text_number"));
    const std::string password =
        PersonalUi::textOf(at("Node_qczcmjb/Image_srk2/qczcmjb_TextField_1"));
    if (!amountOf(pool)) return PersonalUi::tip("对不起！您的招财猫没有金币");
    if (password.empty()) return PersonalUi::tip("密码不能为空");
    const int64_t userId = core::UserInfo::getInstance().getMoreUserInfo().extra_info().user_id();
    hub::DataTransBuilders::get().onSend_DrawJuBaoPointReq(userId,
                                                           engine::crypto::md5Hex(password));
}

}  // namespace common
