// Container and model widgets: list and page layout, page turns on the
// virtual clock, check box, slider, rich text lines, web view and skeleton
// models.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/SkeletonAnimation.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WebView.h"
#include "tests/engine/scene_fixture.h"

using namespace engine;

namespace {

// Fixture with a running scene. Containers that need time or touches are added to it, because the
// director drives what is in the scene; tests of pure layout use a container on its own, as the
// layout can be read without a frame being run.
class ViewsTest : public scenetest::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = runScene();
    }
    // A plain widget with a size and no position: the list or page view that takes it decides
    // where it goes.
    static std::shared_ptr<ui::Widget> item(float w, float h) {
        auto i = ui::Widget::create();
        i->setContentSize({w, h});
        return i;
    }
    ScenePtr scene;
};

TEST_F(ViewsTest, ListViewStacksItemsFromTheTopWithMarginsAndGravity) {
    auto list = ui::ListView::create();
    list->setContentSize({300, 200});
    list->setItemsMargin(10);
    list->setGravity(ui::ListView::Gravity::CENTER_HORIZONTAL);
    auto a = item(100, 80), b = item(200, 80), c = item(100, 80);
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(c);
    // `b` is added last but at index 1, so it has to land between `a` and `c`.
    list->insertCustomItem(b, 1);
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(1), b);
    // An index past the end gives null and no failure.
    EXPECT_EQ(list->getItem(7), nullptr);
    // 80 + 10 + 80 + 10 + 80 = 260 high; widgets are placed by their centre.
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 260));
    // Items stack downwards from the top at 260: `a` has its centre at 260 - 40 = 220, `b` at 260
    // - 80 - 10 - 40 = 130, and `c` at 40. Centred, x is 300 / 2 = 150.
    EXPECT_EQ(a->getPosition(), Vec2(150, 220));
    EXPECT_EQ(b->getPosition(), Vec2(150, 130));
    EXPECT_EQ(c->getPosition(), Vec2(150, 40));
    // With the top shown the container lies at view height minus content height: 200 - 260 = -60.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -60);

    list->jumpToBottom();
    list->removeItem(0);
    // Two items need 80 + 10 + 80 = 170, which is raised to the view's 200. The stack still hangs
    // from the top, so `b` is centred at 200 - 40 = 160 and the free space is below.
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 200));  // never smaller than the view
    EXPECT_EQ(b->getPosition(), Vec2(150, 160));
    // An item that removes itself leaves the list too.
    b->removeFromParent();
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(c->getPosition(), Vec2(150, 160));
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    // The items are gone as child nodes as well, not just from the item list.
    EXPECT_EQ(list->getChildrenCount(), 0u);
}

// Items added together land where they would one by one, after the items
// there already, and the list keeps what it showed.
TEST_F(ViewsTest, ListViewItemsAddedTogetherStackAsOneByOne) {
    // Builds the same list by either route, so that the results can be compared value by value.
    auto build = [](bool together) {
        auto list = ui::ListView::create();
        list->setContentSize({300, 200});
        list->setItemsMargin(10);
        list->setGravity(ui::ListView::Gravity::RIGHT);
        list->pushBackCustomItem(item(100, 80));
        // The view is moved away from its start position first; a group insert that reset the
        // scroll position would then show up as a difference.
        list->jumpToBottom();
        // The null entry is to be skipped by both routes: one item there already and two real ones
        // make three.
        std::vector<std::shared_ptr<ui::Widget>> more{item(200, 50), nullptr, item(100, 120)};
        if (together) {
            list->pushBackCustomItems(more);
        } else {
            for (const auto& it : more) list->pushBackCustomItem(it);
        }
        return list;
    };
    const auto oneByOne = build(false), together = build(true);
    ASSERT_EQ(together->getItems().size(), 3u);
    EXPECT_EQ(together->getInnerContainerSize(), oneByOne->getInnerContainerSize());
    EXPECT_EQ(together->getInnerContainerPosition(), oneByOne->getInnerContainerPosition());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(together->getItem(i)->getPosition(), oneByOne->getItem(i)->getPosition()) << i;
        EXPECT_NE(together->getItem(i)->getParent(), nullptr) << i;
    }
    // The content is 80 + 10 + 50 + 10 + 120 = 270 high. The last item covers y 0..120 and has its
    // centre at 60; aligned right, x is 300 - 100 / 2 = 250.
    EXPECT_EQ(together->getItem(2)->getPosition(), Vec2(250, 60));
}

TEST_F(ViewsTest, ScrollToBottomTakesItsTimeAndEndsExactly) {
    auto list = ui::ListView::create();
    list->setContentSize({100, 100});
    // Five items of 100 in a view of 100 give the container a range from -400 at the top to 0 at
    // the bottom.
    for (int i = 0; i < 5; ++i) list->pushBackCustomItem(item(100, 100));
    scene->addChild(list);
    std::vector<ui::ScrollView::EventType> got;
    list->addEventListener([&](ui::ScrollView*, ui::ScrollView::EventType t) { got.push_back(t); });
    list->scrollToBottom(0.5);
    director().mainLoop(0.25);
    EXPECT_TRUE(list->isAutoScrolling());
    // Halfway through the time just some movement is asked for, so the curve of the scroll may
    // change without breaking the test.
    EXPECT_GT(list->getInnerContainerPosition().y, -400);
    director().mainLoop(0.25);
    // The two quarters add up to exactly 0.5, so the scroll must end in this frame, at 0 and not
    // near it, with one event for the end.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
    EXPECT_FALSE(list->isAutoScrolling());
    EXPECT_EQ(
        got, (std::vector<ui::ScrollView::EventType>{ui::ScrollView::EventType::AUTOSCROLL_ENDED}));
    list->jumpToPercentVertical(50);
    // 50 percent of the range from -400 to 0 is -200.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -200);
}

TEST_F(ViewsTest, PageViewTurnsOnALongDragAndReportsWhenSettled) {
    auto pages = ui::PageView::create();
    pages->setContentSize({400, 300});
    for (int i = 0; i < 3; ++i) pages->addPage(item(400, 300));
    scene->addChild(pages);
    std::vector<long> turned;
    pages->addEventListener([&](ui::PageView* p, ui::PageView::EventType) {
        turned.push_back(p->getCurrentPageIndex());
    });
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);

    // A short drag falls back to the same page, a long one turns.
    director().injectTouch(TouchPhase::BEGAN, {300, 150});
    // The drag covers 50 of the page width of 400, which is too short to turn. After the release
    // the page needs PAGE_TURN_TIME to slide back, and its event comes when it has settled.
    director().injectTouch(TouchPhase::MOVED, {250, 150});
    director().injectTouch(TouchPhase::ENDED, {250, 150});
    director().mainLoop(ui::PageView::PAGE_TURN_TIME);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, 0);
    EXPECT_EQ(turned, (std::vector<long>{0}));  // settling back is reported too

    director().injectTouch(TouchPhase::BEGAN, {390, 150});
    director().injectTouch(TouchPhase::MOVED, {100, 150});
    director().injectTouch(TouchPhase::ENDED, {100, 150});
    // The drag of 290 turns the page. The index changes at the release, while the event waits
    // until the page has come to rest: after half the time `turned` is still unchanged. Code that
    // listens for the event therefore hears later than code that asks for the index.
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    director().mainLoop(ui::PageView::PAGE_TURN_TIME / 2);
    EXPECT_EQ(turned, (std::vector<long>{0}));
    director().mainLoop(ui::PageView::PAGE_TURN_TIME / 2);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -400);
    EXPECT_EQ(turned, (std::vector<long>{0, 1}));

    pages->scrollToPage(5, 0);  // clamped to the last page, at once
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    // The last of three pages has index 2 and lies at -2 * 400 = -800. With a time of 0 no frame
    // is needed for the move or the event.
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -800);
    EXPECT_EQ(turned.back(), 2);
}

TEST_F(ViewsTest, CheckBoxSliderAndLoadingBarFollowTouchesAndClamp) {
    auto box = ui::CheckBox::create("cb_bg.png", "cb_cross.png");
    box->setContentSize({40, 40});
    box->setPosition(100, 100);
    std::vector<ui::CheckBox::EventType> boxEvents;
    box->addEventListener(
        [&](ui::CheckBox*, ui::CheckBox::EventType t) { boxEvents.push_back(t); });
    scene->addChild(box);
    director().injectTap({100, 100});
    director().injectTap({100, 100});
    EXPECT_EQ(boxEvents,
              (std::vector<ui::CheckBox::EventType>{ui::CheckBox::EventType::SELECTED,
                                                    ui::CheckBox::EventType::UNSELECTED}));

    auto slider = ui::Slider::create();
    slider->setContentSize({200, 20});
    slider->setPosition(400, 100);  // x 300..500
    std::vector<int> percents;
    slider->addEventListener([&](ui::Slider* s, ui::Slider::EventType t) {
        // Other slider events are filtered out, so `percents` holds just the reported changes of
        // value.
        if (t == ui::Slider::EventType::ON_PERCENTAGE_CHANGED) percents.push_back(s->getPercent());
    });
    scene->addChild(slider);
    director().injectTouch(TouchPhase::BEGAN, {350, 100});
    // The position along the bar gives the value: (350 - 300) / 200 = 25 percent.
    EXPECT_EQ(slider->getPercent(), 25);
    director().injectTouch(TouchPhase::MOVED, {600, 100});
    director().injectTouch(TouchPhase::ENDED, {600, 100});
    // x = 600 is past the end at 500 and is held at 100. The move and the release each report a
    // change; the press set 25 without reporting one, so 25 is not in the list.
    EXPECT_EQ(percents, (std::vector<int>{100, 100}));

    auto bar = ui::LoadingBar::create("bar.png", 150);
    // The starting percentage goes through the same limit, so 150 becomes 100.
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    bar->setContentSize({200, 10});
    bar->setPercent(30);
    bar->setDirection(ui::LoadingBar::Direction::RIGHT);
    // 30 percent of 200 is a width of 60. Filling from the right, the rectangle starts at 200 - 60
    // = 140.
    EXPECT_EQ(bar->getFilledRect(), Rect(140, 0, 60, 10));
}

TEST_F(ViewsTest, RichTextWrapsElementsIntoLinesAtItsWidth) {
    auto rich = ui::RichText::create();
    // Without this the label would take its size from the content; the fixed width of 100 is what
    // makes the elements wrap.
    rich->ignoreContentAdaptWithSize(false);
    rich->setContentSize({100, 0});
    // The test keeps its own pointer to the node, so the node can still be asked for its parent
    // after the label has let go of it.
    auto custom = Node::create();
    custom->setContentSize({30, 30});
    rich->pushBackElement(
        ui::RichElementText::create(1, {255, 0, 0}, 255, "红色文字很长很长", "", 20));
    rich->pushBackElement(ui::RichElementNewLine::create(2, {255, 255, 255}, 255));
    rich->pushBackElement(ui::RichElementCustomNode::create(3, {255, 255, 255}, 255, custom));
    rich->pushBackElement(ui::RichElementImage::create(4, {255, 255, 255}, 255, "icon.png"));
    // Eight characters of size 20 are about 160 wide and need at least two lines at a width of
    // 100; the line break then puts the node on a further one. The exact count depends on the
    // font, hence the lower bound.
    EXPECT_GE(rich->getLineCount(), 3u);
    EXPECT_FLOAT_EQ(rich->getContentSize().width, 100);
    // The custom node sits at the left edge of its line, inside the label.
    EXPECT_EQ(custom->getParent(), rich.get());
    EXPECT_FLOAT_EQ(custom->getPositionX(), 0);
    EXPECT_GE(custom->getPositionY(), 0);

    rich->removeAllElements();
    // Clearing the elements must also detach the custom node, which the label had taken in as a
    // child.
    EXPECT_EQ(custom->getParent(), nullptr);
    EXPECT_EQ(rich->getLineCount(), 0u);
}

TEST_F(ViewsTest, WebViewModelKeepsUrlHistoryAndReportsLoads) {
    std::vector<std::string> opened;
    // The handler is static, so it serves all web views and outlives this test. It refers to the
    // local `opened`, which is why it is cleared at the end.
    ui::WebView::setUrlHandler([&](const std::string& url) { opened.push_back(url); });
    auto web = ui::WebView::create();
    std::vector<std::string> finished;
    web->setOnShouldStartLoading(
        [](ui::WebView*, const std::string& url) { return url.rfind("https://", 0) == 0; });
    web->setOnDidFinishLoading(
        [&](ui::WebView*, const std::string& url) { finished.push_back(url); });
    web->loadURL("https://a.example/1");
    web->loadURL("javascript:alert(1)");  // refused by the client's check
    web->loadURL("https://a.example/2");
    EXPECT_EQ(web->getUrl(), "https://a.example/2");
    EXPECT_TRUE(web->canGoBack());
    // Going back from page 2 leads to page 1, which shows that the refused address has no place in
    // the history. The way back is a load of its own, so the handler hears page 1 a second time.
    web->goBack();
    EXPECT_EQ(web->getUrl(), "https://a.example/1");
    // The model does not learn by itself that a page has loaded: whoever shows the page reports
    // it, and that ends the loading state and calls the finish listener.
    web->notifyDidFinishLoading(web->getUrl());
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(finished, (std::vector<std::string>{"https://a.example/1"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/1", "https://a.example/2",
                                                "https://a.example/1"}));
    ui::WebView::setUrlHandler(nullptr);
}

TEST_F(ViewsTest, WebViewPostsItsBodyOnEachVisitOfThePostedPage) {
    std::vector<std::string> opened, posted;
    ui::WebView::setUrlHandler([&](const std::string& url) { opened.push_back(url); });
    // Loads with a body go to this handler and not to the URL handler, so `opened` and `posted`
    // share no visit.
    ui::WebView::setPostHandler([&](const std::string& url, const std::string& body) {
        posted.push_back(url + " " + body);
    });
    auto web = ui::WebView::create();
    web->loadURL("https://a.example/rank", "x=1&y=2");
    // getPostBody gives an empty result on a page reached without a body, so it is tested before
    // it is dereferenced on the next line.
    ASSERT_TRUE(web->getPostBody());
    EXPECT_EQ(*web->getPostBody(), "x=1&y=2");
    web->loadURL("https://a.example/next");
    EXPECT_FALSE(web->getPostBody()) << "a link is a plain GET";
    web->goBack();
    web->reload();
    EXPECT_EQ(opened, std::vector<std::string>{"https://a.example/next"});
    // Three posts: the first load, the return by goBack and the reload. The history must therefore
    // keep the body together with the address, or the last two would become plain loads.
    EXPECT_EQ(posted, std::vector<std::string>(3, "https://a.example/rank x=1&y=2"));
    ui::WebView::setUrlHandler(nullptr);
    ui::WebView::setPostHandler(nullptr);
}

TEST_F(ViewsTest, SkeletonCompletesUnderTheVirtualClock) {
    auto spine =
        SkeletonAnimation::createWithJsonFile("hall_new/res/spine/ddz_dz/spine_ddz_dz.json",
                                              "hall_new/res/spine/ddz_dz/spine_ddz_dz.atlas");
    // The clock needs to know how long a loop takes; the length is set here by hand, under the
    // name setAnimation uses below.
    spine->setAnimationDuration("animation", 1.5);
    std::vector<std::pair<std::string, int>> done;
    spine->setCompleteListener(
        [&](int, const std::string& name, int loops) { done.emplace_back(name, loops); });
    spine->setAnimation(0, "animation", true);
    scene->addChild(spine);
    EXPECT_EQ(spine->getCurrentAnimationName(0), "animation");
    // Loops of 1.5 end at 1.5 and 3.0, so 3.25 holds two of them and the third has just begun. The
    // listener gets a running count, 1 and then 2.
    advance(3.25, 0.25);
    EXPECT_EQ(done, (std::vector<std::pair<std::string, int>>{{"animation", 1}, {"animation", 2}}));
    spine->setAnimation(0, "idle", false);  // no duration known: never completes
    advance(10, 0.5);
    // The new animation replaces the loop on the same track, so in 10 further seconds neither the
    // old one nor "idle" adds an entry.
    EXPECT_EQ(done.size(), 2u);
}

}  // namespace
