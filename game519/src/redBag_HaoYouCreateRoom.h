#pragma once
// redBag_HaoYouCreateRoom, the create-room form of a friend room: the plan's
// option string (match configuration 38, "title=opt|opt#title=opt|...")
// becomes one row of check boxes per title with exactly one choice each; the
// choices are remembered under RECENT_USER_CONFIG_STR_2DDZ and preselected
// next time. Create sends the chosen "title=opt#title=opt" text once.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Layer.h"
#include "game519/src/CreateRoomOptionItem.h"

namespace game519 {

class redBag_HaoYouCreateRoom : public engine::Layer {
  public:
    static constexpr const char* kRecentKey = "RECENT_USER_CONFIG_STR_2DDZ";
    static constexpr int kOptionConfigItem = 38;

    struct Row {
        std::string title;
        std::vector<std::string> options;
        bool operator==(const Row&) const = default;
    };
    using Callback = std::function<void(engine::Node* sender, int event)>;

    static std::shared_ptr<redBag_HaoYouCreateRoom> create();
    redBag_HaoYouCreateRoom();

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // The option text of the current selection.
    std::string getUserConfigStr() const;
    void onSubmit();
    void onClose();

    static std::vector<std::string> string_split(const std::string& text,
                                                 const std::string& sep = ":");
    static std::vector<Row> configStrToTable(const std::string& text);
    static std::vector<std::pair<std::string, std::string>> recentUserConfigStrToTable(
        const std::string& text);

    std::vector<std::shared_ptr<CreateRoomOptionItem>> _allOptionItems;
    engine::NodePtr Image_bg;

  private:
    void buildRows(const std::vector<Row>& rows,
                   const std::vector<std::pair<std::string, std::string>>& recent, bool portrait);
    void selectOnly(CreateRoomOptionItem& item);
    Callback callback_;
    bool sent_ = false;
};

}  // namespace game519
