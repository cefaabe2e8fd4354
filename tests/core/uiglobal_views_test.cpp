// Images by web address, grids in scroll views and the task centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NetSprite.h"
#include "core/redBag_UIglobal.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "tests/core/uiglobal_fixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using core::redBag_UIglobal;
using engine::ui::ImageView;

// ---- loadImgByURL ----

class LoadImageTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        server.serveBytes("/prize.png", pngBytes(16, 16, {40, 40, 220, 255}), "image/png");
        server.setReply("/page", testkit::HttpReply(200, "not a picture"));
        view->setContentSize({80, 60});
        scene->addChild(view);
    }
    size_t fetchers() const {
        size_t n = 0;
        for (const auto& c : view->children())
            if (std::dynamic_pointer_cast<core::NetSprite>(c)) ++n;
        return n;
    }
    testkit::LoopbackHttpServer server;
    std::shared_ptr<ImageView> view = ImageView::create("commonModule/blank.png");
    int done = 0;
};

TEST_F(LoadImageTest, TheFetchedPictureIsLoadedAtTheViewsSizeAndThenDoneIsCalled) {
    const std::string url = server.url("/prize.png");
    EXPECT_TRUE(redBag_UIglobal::loadImgByURL(view, url, [&] { ++done; }));
    EXPECT_EQ(fetchers(), 1u);
    ASSERT_TRUE(waitUntil([&] { return fetchers() == 0; }));
    EXPECT_EQ(view->getTextureName(), "commonModule/blank.png");
    advance(0.12);
    EXPECT_EQ(view->getTextureName(), core::NetSprite::fileNameOf(url));
    EXPECT_EQ(done, 1);
    auto picture = readPicture(view->getTextureName());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 80);
    EXPECT_EQ(picture->height, 60);

    // Cached now: loaded again without a fetch.
    EXPECT_TRUE(redBag_UIglobal::loadImgByURL(view, url, [&] { ++done; }));
    advance(0.12);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(LoadImageTest, NoViewNoImageWidgetOrNoAddressStartsNothing) {
    EXPECT_FALSE(redBag_UIglobal::loadImgByURL(nullptr, server.url("/prize.png")));
    EXPECT_FALSE(redBag_UIglobal::loadImgByURL(engine::Node::create(), server.url("/prize.png")));
    EXPECT_FALSE(redBag_UIglobal::loadImgByURL(view, ""));
    EXPECT_EQ(fetchers(), 0u);
    EXPECT_EQ(view->getTextureName(), "commonModule/blank.png");
}

TEST_F(LoadImageTest, AnAddressWithoutHttpLeavesAnIdleFetcherAndTheViewAsItWas) {
    EXPECT_TRUE(redBag_UIglobal::loadImgByURL(view, "prize.png", [&] { ++done; }));
    advance(0.5);
    EXPECT_EQ(fetchers(), 1u);
    EXPECT_EQ(view->getTextureName(), "commonModule/blank.png");
    EXPECT_EQ(done, 0);
}

TEST_F(LoadImageTest, AReplyThatIsNoPictureKeepsTheViewsPicture) {
    EXPECT_TRUE(redBag_UIglobal::loadImgByURL(view, server.url("/page"), [&] { ++done; }));
    ASSERT_TRUE(waitUntil([&] { return fetchers() == 0; }));
    advance(0.12);
    EXPECT_EQ(view->getTextureName(), "commonModule/blank.png");
    EXPECT_EQ(done, 1);
}

// ---- updateScrollView ----

class GridTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        scene->addChild(view);
        view->setVisible(false);
        view->addChild(engine::Node::create());
    }
    std::function<engine::NodePtr(int)> maker() {
        return [this](int number) {
            made.push_back(number);
            auto cell = engine::Node::create();
            cell->setName("cell" + std::to_string(number));
            return cell;
        };
    }
    engine::Vec2 at(int number) const {
        auto cell = view->getChildByName("cell" + std::to_string(number));
        return cell ? cell->getPosition() : engine::Vec2(-1, -1);
    }
    std::shared_ptr<engine::ui::ScrollView> view = engine::ui::ScrollView::create();
    std::vector<int> made;
};

TEST_F(GridTest, NineCellsFourToARowMakeThreeRowsFromTheTop) {
    view->setContentSize({400, 300});
    redBag_UIglobal::updateScrollView(view, 9, 4, 100, 100, maker());
    EXPECT_EQ(made, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->isScrollBarEnabled());
    EXPECT_EQ(view->getChildrenCount(), 9u);  // the old child is gone
    // Three rows of 100 do not fit a height of 300: the inner height grows.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, 400);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 310);
    EXPECT_FLOAT_EQ(at(1).x, 50);
    EXPECT_FLOAT_EQ(at(1).y, 250);
    EXPECT_FLOAT_EQ(at(4).x, 350);
    EXPECT_FLOAT_EQ(at(5).y, 150);
    EXPECT_FLOAT_EQ(at(9).x, 50);
    EXPECT_FLOAT_EQ(at(9).y, 50);
    // At the top.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 300 - 310);
}

TEST_F(GridTest, RowsThatFitKeepTheViewsHeightAndTakeTheInnerSize) {
    view->setContentSize({400, 500});
    redBag_UIglobal::updateScrollView(view, 3, 2, 100, 100, maker(), 700, 520, engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, 700);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 520);
    EXPECT_FLOAT_EQ(at(1).x, 0);
    EXPECT_FLOAT_EQ(at(1).y, 500 - 100 - 10);
    EXPECT_FLOAT_EQ(at(2).x, 200);
    EXPECT_FLOAT_EQ(at(3).y, 500 - 200 - 10);
}

TEST_F(GridTest, HorizontalGridsFillColumnsFromTheLeftAndTheBottom) {
    view->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    view->setContentSize({300, 200});
    redBag_UIglobal::updateScrollView(view, 5, 2, 100, 80, maker(), std::nullopt, std::nullopt,
                                      std::nullopt, true);
    EXPECT_EQ(made.size(), 5u);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, 300);
    EXPECT_FLOAT_EQ(at(1).x, 50);
    EXPECT_FLOAT_EQ(at(1).y, 50);
    EXPECT_FLOAT_EQ(at(2).y, 150);
    EXPECT_FLOAT_EQ(at(5).x, 250);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);

    // Columns that fit take the default inner size.
    made.clear();
    view->setContentSize({900, 200});
    redBag_UIglobal::updateScrollView(view, 2, 2, 100, 80, maker(), std::nullopt, std::nullopt,
                                      std::nullopt, true);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, 900);  // never below the view
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 350);
}

// ---- ShowTaskView ----

class FakeTaskCentre : public engine::Node, public redBag_UIglobal::TaskCentre {
  public:
    void show(int taskTag, int clientOs, int appVersionType) override {
        shows.push_back({taskTag, clientOs, appVersionType});
    }
    std::vector<std::vector<int>> shows;
    redBag_UIglobal::TaskJumpCallback callback;
};

class TaskViewTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        redBag_UIglobal::hooks().createTaskCentre = [this](redBag_UIglobal::TaskJumpCallback cb) {
            auto centre = std::make_shared<FakeTaskCentre>();
            centre->callback = std::move(cb);
            made.push_back(centre);
            return centre;
        };
    }
    std::vector<std::shared_ptr<FakeTaskCentre>> made;
};

TEST_F(TaskViewTest, OneCentreOnTheParentAskedForTheListAtEachOpen) {
    globals().platform = "android";
    auto game = engine::Node::create();
    scene->addChild(game);
    int jumps = 0;
    redBag_UIglobal::ShowTaskView(game, [&](engine::EventCustom&) { ++jumps; });
    redBag_UIglobal::ShowTaskView(game);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(game->getChildByName("redBag_renwu"), made[0]);
    EXPECT_EQ(made[0]->getLocalZOrder(), 1000);
    EXPECT_EQ(made[0]->shows, (std::vector<std::vector<int>>{{1, 4, 2}, {1, 4, 2}}));
    engine::EventCustom jump("TASK_JUMP_TO_MATCH");
    made[0]->callback(jump);
    EXPECT_EQ(jumps, 1);
}

TEST_F(TaskViewTest, WithoutAParentTheCentreGoesOnTheRunningSceneWithThePlatformsCode) {
    const std::pair<const char*, int> platforms[] = {
        {"windows", 1}, {"android", 4}, {"IOS", 10}, {"linux", 0}};
    for (const auto& [platform, code] : platforms) {
        SCOPED_TRACE(platform);
        globals().platform = platform;
        scene->removeChildByName("redBag_renwu");
        made.clear();
        redBag_UIglobal::ShowTaskView();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(scene->getChildByName("redBag_renwu"), made[0]);
        EXPECT_EQ(made[0]->shows, (std::vector<std::vector<int>>{{1, code, 2}}));
    }
}

TEST_F(TaskViewTest, AClientWithoutTaskCentreOpensNothing) {
    redBag_UIglobal::hooks().createTaskCentre = nullptr;
    redBag_UIglobal::ShowTaskView();
    EXPECT_EQ(scene->getChildByName("redBag_renwu"), nullptr);
}

}  // namespace
