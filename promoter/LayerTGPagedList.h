#pragma once
// The pager shared by the paged promoter lists: a whole list held in
// memory, a fixed number of rows shown per page, at most 20 pages, and the
// first, previous, next and last buttons with the page label on the bar
// `bottomBg`. A screen fills the rows of a page in fillPage.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/CXUiViewBase.h"
#include "engine/ui/Widget.h"

namespace promoter {

class LayerTGPagedList : public core::CXUiViewBase {
  public:
    static constexpr int kPageLimit = 20;
    static constexpr const char* kPageLimitToast = "本数据最多显示20页";

    void show();
    void onPressPageBtn(const std::string& buttonName);
    void showListByPageIndex(int page);
    void updateBtnsEnabled();

    int curPage() const { return _curPage; }
    int totalPage() const { return _totalPage; }
    // The pages of a list of n entries, at least 1 and at most 20.
    static int pagesFor(size_t entries, size_t perPage);

    std::shared_ptr<engine::ui::Widget> _frameBg;

  protected:
    explicit LayerTGPagedList(size_t rowsPerPage) : rowsPerPage_(rowsPerPage) {
        isNeedDoLayerOut = true;
    }
    void wirePager();
    // The list becomes `list` and page 1 is shown.
    void setList(nlohmann::json list);
    virtual void fillPage(int page) = 0;
    // Entry i of the list (counted from 0), or null when there is none.
    const nlohmann::json& entry(size_t i) const;
    size_t rowsPerPage() const { return rowsPerPage_; }
    // The row nodes made once from the item layout's `itemBg`, added hidden
    // to the list view `listView` on the frame's `panel`.
    std::vector<engine::NodePtr> makeRows(const char* itemLayout);
    // The no-data image shown or hidden after the list.
    void showNoData(const std::string& path);

    int _curPage = 1;
    int _totalPage = 1;
    nlohmann::json list_ = nlohmann::json::array();
    // The request goes out once, when the screen first enters the scene.
    bool requested_ = false;

  private:
    size_t rowsPerPage_;
};

// The paged screens' rows show the first 10 characters of a date text.
std::string dateOf(const std::string& dateTime);
// The text of a row's child.
void setRowText(engine::Node& row, const char* name, const std::string& text);

// Fills the rows of a page from the list's entries from `first` on; a row
// without an entry hides. fill(row, entry, index in the list).
template <class Fill>
void fillRows(const std::vector<engine::NodePtr>& rows, size_t first, const nlohmann::json& list,
              Fill fill) {
    for (size_t r = 0; r < rows.size(); ++r) {
        const size_t at = first + r;
        rows[r]->setVisible(at < list.size());
        if (at < list.size()) fill(*rows[r], list[at], at);
    }
}

}  // namespace promoter
