#include "shop/mjhall_market.h"

#include "bridge/help.h"
#include "common/PlatformBusiness.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunFormat.h"
#include "core/GlobalFunView.h"
#include "core/Loading.h"
#include "core/UserInfo.h"
#include "core/customWidget.h"
#include "core/eventConfig.h"
#include "core/redBag_UIglobal.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hub/DataTrans.h"
#include "shop/mjhall_market_detail.h"
#include "shop/mjhall_market_history.h"
#include "shop/mjhall_market_item.h"

namespace shop {
namespace {

struct TabInfo {
    const char* record;
    const char* typeList;
    int subType;
    const char* normal;
    const char* selected;
};

const TabInfo kTabInfo[mjhall_market::kTabs] = {
    {"g_event_market_jinbi", "10", 1, "dh_btn_textcion.png", "dh_btn_textcion1.png"},
    {"g_event_market_xuni", "4,7", 0, "dh_btn_textqh.png", "dh_btn_textqh1.png"},
    {"g_event_market_shenghuo", "6", 2, "dh_btn_textshyp.png", "dh_btn_textshy1.png"},
    {"g_event_market_shuma", "6", 1, "dh_btn_textsm.png", "dh_btn_textsm1.png"},
    {"g_event_market_jiadian", "6", 3, "dh_btn_textjy.png", "dh_btn_textjy1.png"},
};

const core::EventRecord* record(const char* name) { return core::eventConfig::get().record(name); }

void report(const char* name) { bridge::help::getInstance().eventWithId_Ex(record(name)); }

core::UserInfo& user() { return core::UserInfo::getInstance(); }

}  // namespace

std::shared_ptr<mjhall_market> mjhall_market::create() {
    return core::CXUiViewBase::create<mjhall_market>("");
}

std::optional<int> mjhall_market::tabOf(const core::Value& typeList, int subType) {
    const std::string types = typeList.toText();
    if (types == "10") return 1;
    if (types == "4,7" || types == "4" || types == "7") return 2;
    if (types == "6" && subType == 2) return 3;
    if (types == "6" && subType == 1) return 4;
    if (types == "6" && subType == 3) return 5;
    return std::nullopt;
}

bool mjhall_market::belongsTo(const nlohmann::json& commodity, int tab) {
    const double type = common::jsonNumber(commodity, "type").value_or(0);
    const double sub = common::jsonNumber(commodity, "subType").value_or(0);
    switch (tab) {
        case 1:
            return type == 10 && sub == 1;
        case 2:
            return type == 4 || type == 7;
        case 3:
            return type == 6 && sub == 2;
        case 4:
            return type == 6 && sub == 1;
        case 5:
            return type == 6 && sub == 3;
        default:
            return false;
    }
}

void mjhall_market::onCreate() {
    if (!Image_bg || !coin_bg_1)
        throw std::runtime_error("mjhall_market: the layout lacks Image_bg or coin_bg_1");
    auto menuBg = Image_bg->getChildByName("menu_bg");
    auto menu = menuBg ? menuBg->getChildByName<engine::ui::ScrollView>("menu_area") : nullptr;
    auto listArea = Image_bg->getChildByName("ScrollView");
    if (menu) menu->setScrollBarEnabled(false);
    if (core::DeviceIsAdapter()) {
        if (menuBg) menuBg->setPositionX(menuBg->getPositionX() + 50);
        if (listArea) listArea->setPositionX(listArea->getPositionX() - 20);
    }
    for (int t = 1; t <= kTabs; ++t) {
        auto button = menu ? menu->findChildByName(std::to_string(t)) : nullptr;
        tabButtons[t - 1] = std::dynamic_pointer_cast<engine::ui::Button>(button);
        if (!tabButtons[t - 1]) continue;
        tabButtons[t - 1]->setSwallowTouches(false);
        // The tabs work from the start, so that a failed first query can be
        // asked again by a tap.
        core::onCustomTouch(tabButtons[t - 1], [this, t](engine::ui::Widget&) { onTab(t); });
    }
    core::onCustomTouch(
        Image_bg->getChildByName<engine::ui::Widget>("btn_close"),
        [this](engine::ui::Widget& w) { touchEvent(w); }, true, record("g_event_market_close"));
    if (menuBg)
        core::onCustomTouch(
            menuBg->getChildByName<engine::ui::Widget>("Button_37"),
            [this](engine::ui::Widget& w) { touchEvent(w); }, true,
            record("g_event_market_btn_history"));
    loading = common::mjhall_loading::create();
    addChild(loading, 1000);
    waits_ = std::make_unique<LoadingWaits>(loading);
    crr_index = 1;
    refreshFundInfo();
}

void mjhall_market::onEnter() {
    CXUiViewBase::onEnter();
    for (int type : {4, 6, 7}) askLatelyInfo(type);
    std::weak_ptr<engine::Node> self = shared_from_this();
    core::global_show(Image_bg, [self] {
        if (auto mall = std::dynamic_pointer_cast<mjhall_market>(self.lock()))
            mall->onMarketRequest(1, 100, 10, 1);
    });
    if (!fundListener_)
        fundListener_ = engine::Director::getInstance().getEventDispatcher().addCustomEventListener(
            "Fund_Change", [self](engine::EventCustom&) {
                if (auto mall = std::dynamic_pointer_cast<mjhall_market>(self.lock()))
                    mall->refreshFundInfo();
            });
    core::setEventPage("mjhall_market");
}

void mjhall_market::onExit() {
    // Only this mall's own listener goes.
    if (fundListener_)
        engine::Director::getInstance().getEventDispatcher().removeEventListener(fundListener_);
    fundListener_.reset();
    CXUiViewBase::onExit();
}

void mjhall_market::askLatelyInfo(int type) {
    ExchangeApi::Params fields = ExchangeApi::userFields();
    fields["type"] = type;
    ExchangeApi::get().send("getlatelyinfo", fields, [type](const bridge::UserCenterReply& reply) {
        if (reply.code() != ExchangeApi::kSuccess) return;
        const nlohmann::json& data = reply.data();
        nlohmann::json& info = user().marketInfo;
        const char* key = type == 4 ? "QQ" : type == 7 ? "phone" : "orderinfo";
        if (data.is_null())
            info[key] = "";
        else if (type == 6)
            info[key] = data;
        else
            info[key] = common::jsonText(data, "account");
    });
}

void mjhall_market::onMarketRequest(int pageIndex, int pageSize, const core::Value& typeList,
                                    int subType) {
    const std::optional<int> tab = tabOf(typeList, subType);
    const int request = ++nextRequest_;
    if (tab) asked_[*tab - 1] = request;
    waits_->begin();
    ExchangeApi::Params fields{{"pageIndex", pageIndex},
                               {"pageSize", pageSize},
                               {"typeList", typeList},
                               {"subType", subType}};
    std::weak_ptr<engine::Node> self = shared_from_this();
    ExchangeApi::get().send(
        "querycommoditiespaged", fields,
        [self, tab, request](const bridge::UserCenterReply& reply) {
            auto mall = std::dynamic_pointer_cast<mjhall_market>(self.lock());
            if (!mall) return;
            mall->waits_->end();
            user().dataMarket = reply.data();
            const nlohmann::json& data = reply.data();
            if (!tab || !data.is_object() || !data.contains("list") || !data["list"].is_array())
                return;
            // A later request of the same tab is the one that counts.
            if (mall->asked_[*tab - 1] != request) return;
            mall->setResult(data["list"], *tab);
            if (*tab == mall->crr_index) mall->reloadview(*tab, true);
        });
}

void mjhall_market::setResult(const nlohmann::json& list, int tab) {
    if (tab < 1 || tab > kTabs) return;
    std::vector<nlohmann::json>& own = DataTable[tab - 1];
    own.clear();
    for (const auto& commodity : list)
        if (belongsTo(commodity, tab)) own.push_back(commodity);
    stale_[tab - 1] = true;
}

void mjhall_market::onTab(int tab) {
    crr_index = tab;
    if (DataTable[tab - 1].empty()) {
        report(kTabInfo[tab - 1].record);
        reloadview(tab);
        onMarketRequest(1, 100, core::Value(kTabInfo[tab - 1].typeList), kTabInfo[tab - 1].subType);
        return;
    }
    reloadview(tab);
}

void mjhall_market::reloadview(int index, bool rebuild) {
    if (index < 1 || index > kTabs) return;
    for (int t = 1; t <= kTabs; ++t) {
        const bool current = t == index;
        if (auto& button = tabButtons[t - 1]) {
            button->setEnabled(!current);
            if (auto label = button->getChildByName<engine::ui::ImageView>("Image"))
                label->loadTexture(current ? kTabInfo[t - 1].selected : kTabInfo[t - 1].normal,
                                   engine::ui::TextureResType::PLIST);
        }
        if (scrollViews[t - 1]) scrollViews[t - 1]->setVisible(false);
    }
    auto& view = scrollViews[index - 1];
    if (!view) {
        auto area = Image_bg->getChildByName("ScrollView");
        view = engine::ui::ScrollView::create();
        view->setName("scrollView" + std::to_string(index));
        view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        view->setScrollBarEnabled(false);
        if (area) {
            view->setContentSize(area->getContentSize());
            view->setAnchorPoint(area->getAnchorPoint());
            view->setPosition(area->getPosition());
            area->setVisible(false);
        }
        Image_bg->addChild(view);
        fillGrid(index);
    } else if (rebuild || stale_[index - 1]) {
        fillGrid(index);
    }
    view->setVisible(true);
    crr_index = index;
}

void mjhall_market::fillGrid(int tab) {
    stale_[tab - 1] = false;
    const std::vector<nlohmann::json>& items = DataTable[tab - 1];
    std::weak_ptr<engine::Node> self = shared_from_this();
    core::redBag_UIglobal::updateScrollView(
        scrollViews[tab - 1], static_cast<int>(items.size()), kPerRow, 230, 220,
        [self, &items](int number) -> engine::NodePtr {
            auto cell = mjhall_market_item::create(
                [self](engine::ui::Widget& button, const nlohmann::json& item) {
                    if (auto mall = std::dynamic_pointer_cast<mjhall_market>(self.lock()))
                        mall->touchEvent(button, &item);
                });
            cell->reloadview(items[number - 1]);
            return cell;
        },
        641.0f, 447.0f);
}

void mjhall_market::touchEvent(engine::ui::Widget& sender, const nlohmann::json* item) {
    // The end of a drag across the grid opens nothing.
    if (getIsMoving()) return;
    const std::string name = sender.getName();
    if (name == "btn_close") {
        close();
    } else if (name == "btn_detail" && item) {
        if (auto scene = engine::Director::getInstance().getRunningScene())
            scene->addChild(mjhall_market_detail::create(*item));
    } else if (name == "Button_37") {
        showHistory();
    }
}

void mjhall_market::showHistory() {
    if (historyAsked_ || getChildByName(kHistoryName)) return;
    historyAsked_ = true;
    waits_->begin();
    std::weak_ptr<engine::Node> self = shared_from_this();
    scheduleOnce(
        [self](float) {
            if (auto mall = std::dynamic_pointer_cast<mjhall_market>(self.lock()))
                mall->historyAsked_ = false;
        },
        core::Loading::kDelaySeconds, "history_wait");
    ExchangeApi::get().send("queryOrder", ExchangeApi::userFields(),
                            [self](const bridge::UserCenterReply& reply) {
                                auto mall = std::dynamic_pointer_cast<mjhall_market>(self.lock());
                                if (!mall) return;
                                mall->waits_->end();
                                mall->historyAsked_ = false;
                                mall->unschedule("history_wait");
                                if (reply.code() == ExchangeApi::kSuccess) {
                                    ExchangeApi::get().recordsRead();
                                    if (mall->getChildByName(kHistoryName)) return;
                                    auto history = mjhall_market_history::create(reply.data());
                                    history->setName(kHistoryName);
                                    mall->addChild(history, 100);
                                } else
                                    hub::DataTrans::getInstance().onTipToast(reply.msg());
                            });
}

void mjhall_market::close() {
    if (closing_) return;
    closing_ = true;
    if (fundListener_)
        engine::Director::getInstance().getEventDispatcher().removeEventListener(fundListener_);
    fundListener_.reset();
    core::setEventPage("mjhall_landScape");
    std::weak_ptr<engine::Node> self = shared_from_this();
    core::global_hide(Image_bg, [self] {
        if (auto mall = self.lock()) mall->removeFromParent();
    });
}

void mjhall_market::refreshFundInfo() {
    auto label = coin_bg_1->getChildByName<engine::ui::Text>("jinbishuliang");
    if (label) label->setString(core::format_number(user().rewardPaper).value_or(""));
}

}  // namespace shop
