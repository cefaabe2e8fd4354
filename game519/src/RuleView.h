#pragma once
// RuleView, the rule page of the table, by kind: 0 red-envelope matches,
// 1 other tables, 2 friend rooms, each the layout of its kind with the
// rules in it. Its panel "Image_bg" holds the close button "btn_close",
// whose press removes the page.
#include <memory>

#include "engine/Layer.h"

namespace game519 {

class RuleView : public engine::Layer {
  public:
    static std::shared_ptr<RuleView> create(int kind);
    explicit RuleView(int kind) : kind_(kind) { setName("RuleView"); }
    int kind() const { return kind_; }
    static const char* layoutOf(int kind);

  private:
    void build();
    int kind_;
};

}  // namespace game519
