#pragma once
// Lays out rich elements left to right in lines. With content adapting on
// (the default) everything stays on one line per line break and the size
// follows; with it off, lines wrap at the content width and the height
// follows the lines. Laying out makes plain child nodes (labels, sprites and
// the custom nodes) that the renderer draws; the first line is at the top.
#include <memory>
#include <vector>

#include "engine/ui/RichElement.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class RichText : public Widget {
  public:
    static std::shared_ptr<RichText> create();
    RichText();
    const char* getDescription() const override { return "RichText"; }

    void pushBackElement(const RichElementPtr& element);
    void insertElement(const RichElementPtr& element, size_t index);
    void removeElement(size_t index);
    void removeElement(const RichElementPtr& element);
    void removeAllElements();
    const std::vector<RichElementPtr>& getElements() const { return elements_; }
    void setVerticalSpace(float space) {
        verticalSpace_ = space;
        formatText();
    }
    float getVerticalSpace() const { return verticalSpace_; }

    // Lays the elements out again; every change to the elements does it.
    void formatText();
    void ignoreContentAdaptWithSize(bool ignore) override;
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;
    // Number of lines after layout.
    size_t getLineCount() const;

  private:
    struct Fragment {
        NodePtr node;
        float width = 0, height = 0;
    };
    void layoutLines(std::vector<std::vector<Fragment>>& lines);
    std::vector<RichElementPtr> elements_;
    std::vector<NodePtr> renderers_;
    float verticalSpace_ = 0;
    size_t lines_ = 0;
    Size wanted_;
};

}  // namespace engine::ui
