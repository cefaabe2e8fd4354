#pragma once
// An in-app web page that the back key closes: the lucky-bag page
// "fudai_web", the shop's "shop_web", the rank pages "rankWeb" and
// "common_rankWeb", and the activity centre's "active_web".
namespace hall {

class WebPageTarget {
  public:
    virtual ~WebPageTarget() = default;
    virtual void onCloseClick() = 0;
};

}  // namespace hall
