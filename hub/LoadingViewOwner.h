#pragma once
// A screen with a loading overlay that waits for a server reply; the hub's
// hideLoadingView hides it on the screens that offer it.
namespace hub {

class LoadingViewOwner {
  public:
    virtual ~LoadingViewOwner() = default;
    virtual void hideLoadingView() = 0;
};

}  // namespace hub
