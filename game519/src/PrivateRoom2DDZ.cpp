/*
 * Builds a menu panel the size of the window, with create, join and back buttons and a loading
 * overlay that starts hidden. Create and join each open a form above the panel, and event 2 from
 * that form raises the overlay with the matching text. The overlay is taken down through
 * hideLoadingView, which no handler here calls.
 */
#include "game519/src/PrivateRoom2DDZ.h"

#include "core/Loading.h"
#include "engine/Director.h"
#include "game519/src/SoundMangerDDZ.h"
#include "game519/src/TableDraw.h"
#include "game519/src/redBag_HaoYouCreateRoom.h"
#include "game519/src/redBag_HaoYouJoinRoom.h"
#include "hub/DataTrans.h"
#include "hub/GameClientContract.h"

namespace game519 {

std::shared_ptr<PrivateRoom2DDZ> PrivateRoom2DDZ::create() {
    return std::make_shared<PrivateRoom2DDZ>();
}

PrivateRoom2DDZ::PrivateRoom2DDZ() {
    setName("PrivateRoom2DDZ");
    const engine::Size win = engine::Director::getInstance().getWinSize();
    auto bg = draw::panel(win.width, win.height, 0, {10, 50, 35, 250});
    hall_haoyoufang = bg;
    addChild(hall_haoyoufang, 0, "hall_haoyoufang");
    const auto button = [&](const char* name, const char* caption, const engine::Color3B& colour,
                            float x, float y, void (PrivateRoom2DDZ::*action)()) {
        auto b = draw::TableButton::create(name, caption, colour, {240, 120});
        b->setPosition(x, y);
        // The member pointer is captured by value because the listener outlives this helper call.
        b->addClickEventListener([this, action](engine::ui::Widget*) { (this->*action)(); });
        hall_haoyoufang->addChild(b, 0, name);
    };
    // The two centre buttons sit 360 apart and are 240 wide, which leaves a gap of 120 at any
    // window width.
    button("btn_chuangjianfangjian", "创建房间", {200, 120, 40}, win.width / 2 - 180,
           win.height / 2, &PrivateRoom2DDZ::onCreate);
    button("btn_jiarufangjian", "加入房间", {60, 130, 200}, win.width / 2 + 180, win.height / 2,
           &PrivateRoom2DDZ::onJoin);
    auto back = draw::TableButton::create("btn_fanhui", "返回", {120, 80, 60}, {110, 52});
    back->setPosition(80, win.height - 40);
    back->addClickEventListener([this](engine::ui::Widget*) { onBack(); });
    hall_haoyoufang->addChild(back, 0, "btn_fanhui");
    auto tip = draw::label("", 22);
    tip->setVisible(false);
    hall_haoyoufang->addChild(tip, 0, "tp_youqingtishi");

    loadingView = core::Loading::create();
    loadingView->setVisible(false);
    // Order 10 puts the overlay above the forms, which are added at 5, and the panel at 0.
    addChild(loadingView, 10, "loadingView");
}

void PrivateRoom2DDZ::showLoadingView(bool join) {
    loadingView->setText(join ? kJoining : kCreating);
    loadingView->show();
}

void PrivateRoom2DDZ::hideLoadingView() { loadingView->hide(); }

bool PrivateRoom2DDZ::isLoadingShown() const { return loadingView->isVisible(); }

void PrivateRoom2DDZ::onBack() {
    SoundMangerDDZ::getInstance().playHitBtn();
    std::optional<std::int64_t> tag;
    // The parent is looked up at click time; with no parent, or one of another type, the tag stays
    // empty and QuitMatch is still called.
    if (auto* client = dynamic_cast<hub::GameClient*>(getParent())) tag = client->getMyTag();
    hub::DataTrans::getInstance().QuitMatch(tag);
}

void PrivateRoom2DDZ::onCreate() {
    auto form = redBag_HaoYouCreateRoom::create();
    // The form is a child of this node, so a strong pointer in its callback would close an
    // ownership cycle. shared_from_this also needs a shared owner, which create() provides.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    form->setCallback([weak](engine::Node*, int event) {
        auto self = std::dynamic_pointer_cast<PrivateRoom2DDZ>(weak.lock());
        if (self && event == 2) self->showLoadingView(false);
    });
    addChild(form, 5);
}

void PrivateRoom2DDZ::onJoin() {
    auto pad = redBag_HaoYouJoinRoom::create();
    std::weak_ptr<engine::Node> weak = shared_from_this();
    pad->setCallback([weak](engine::Node*, int event) {
        auto self = std::dynamic_pointer_cast<PrivateRoom2DDZ>(weak.lock());
        // Events other than 2 are ignored; true selects the joining text.
        if (self && event == 2) self->showLoadingView(true);
    });
    addChild(pad, 5);
}

}  // namespace game519
