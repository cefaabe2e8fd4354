#pragma once
// CreateRoomOptionItem, one check box of the create-room form: an option's
// text in a row (group) of options under a title. Tapping it calls the
// select or unselect callback with the item; setSelected sets the box
// without calling back.
#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "game519/src/TableDraw.h"

namespace game519 {

class CreateRoomOptionItem : public engine::Node {
  public:
    using Callback = std::function<void(CreateRoomOptionItem&)>;

    static std::shared_ptr<CreateRoomOptionItem> create(bool portrait, const std::string& text,
                                                        int groupId, const std::string& title);
    CreateRoomOptionItem(bool portrait, std::string text, int groupId, std::string title);

    void setSelectCallback(Callback callback) { onSelect_ = std::move(callback); }
    void setUnselectCallback(Callback callback) { onUnselect_ = std::move(callback); }
    int getGroupId() const { return groupId_; }
    const std::string& getTitle() const { return title_; }
    const std::string& getText() const { return text_; }
    bool getIsSelected() const { return selected_; }
    void setSelected(bool selected);
    // A tap on the box: it flips and calls back.
    void tap();

    std::shared_ptr<draw::TableButton> CheckBox;

  private:
    std::string text_;
    int groupId_;
    std::string title_;
    bool selected_ = false;
    Callback onSelect_, onUnselect_;
};

}  // namespace game519
