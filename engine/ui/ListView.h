#pragma once
// A scroll view of items in a column (vertical) or a row (horizontal) with a
// margin between them. The items are laid out again at once whenever the
// list changes; after changing an item's size call refreshView().
#include <memory>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

class ListView : public ScrollView {
  public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    static std::shared_ptr<ListView> create();
    ListView();
    const char* getDescription() const override { return "ListView"; }

    void pushBackCustomItem(const std::shared_ptr<Widget>& item);
    // Adds the items at the end, in order, and lays the list out once: a
    // long list filled item by item would be laid out once per item.
    void pushBackCustomItems(const std::vector<std::shared_ptr<Widget>>& items);
    void insertCustomItem(const std::shared_ptr<Widget>& item, size_t index);
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    const std::vector<std::shared_ptr<Widget>>& getItems() const { return items_; }
    // Null when out of range.
    std::shared_ptr<Widget> getItem(size_t index) const;
    // -1 when not an item.
    long getIndex(const Widget* item) const;
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity g);
    Gravity getGravity() const { return gravity_; }
    void refreshView() { doLayout(); }
    void forceDoLayout() { doLayout(); }
    void jumpToItem(size_t index);

    void removeAllChildrenWithCleanup(bool cleanup) override;
    void setContentSize(const Size& size) override;

  protected:
    void addChildHelper(const NodePtr& child, int localZOrder, std::optional<int64_t> tag,
                        std::optional<std::string> name) override;
    virtual void doLayout();
    void onInnerChildRemoved(Node* child) override;
    // Where item i's lower left corner sits in the inner container.
    Vec2 itemOrigin(size_t index) const;
    // The same, given how far along the list it starts.
    Vec2 itemOriginAt(size_t index, float along) const;
    std::vector<std::shared_ptr<Widget>> items_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::CENTER_VERTICAL;
};

}  // namespace engine::ui
