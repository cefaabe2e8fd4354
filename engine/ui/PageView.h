#pragma once
// Pages side by side (horizontal by default). A drag moves them; on release
// the view settles on the nearest page, or on the next one when the drag went
// further than the turn threshold (half the view by default), and reports
// TURNING when it has settled. scrollToPage does the same in code.
#include <functional>
#include <memory>

#include "engine/ui/ListView.h"

namespace engine::ui {

class PageView : public ListView {
  public:
    enum class EventType { TURNING };
    using EventCallback = std::function<void(PageView* sender, EventType type)>;
    static constexpr double PAGE_TURN_TIME = 0.3;

    static std::shared_ptr<PageView> create();
    PageView();
    const char* getDescription() const override { return "PageView"; }

    void addPage(const std::shared_ptr<Widget>& page) { pushBackCustomItem(page); }
    void insertPage(const std::shared_ptr<Widget>& page, size_t index) {
        insertCustomItem(page, index);
    }
    void removePage(const std::shared_ptr<Widget>& page);
    void removePageAtIndex(size_t index) { removeItem(index); }
    void removeAllPages() { removeAllItems(); }

    long getCurrentPageIndex() const { return current_; }
    // Jumps without a report.
    void setCurrentPageIndex(long index);
    void scrollToPage(long index, double time = PAGE_TURN_TIME);
    void scrollToItem(long index) { scrollToPage(index); }
    void setCustomScrollThreshold(float distance) { threshold_ = distance; }
    float getCustomScrollThreshold() const { return threshold_; }
    void addEventListener(EventCallback cb) { pageCallback_ = std::move(cb); }

  protected:
    void doLayout() override;
    void handlePressLogic(Touch* touch) override;
    void handleReleaseLogic(Touch* touch) override;
    void onAutoScrollEnded() override;

  private:
    Vec2 pagePosition(long index) const;
    long clampIndex(long index) const;
    long current_ = -1;
    float threshold_ = 0;
    Vec2 pressContainer_;
    bool turning_ = false;
    EventCallback pageCallback_;
};

}  // namespace engine::ui
