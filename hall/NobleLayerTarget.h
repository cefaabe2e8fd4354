#pragma once
// The noble dialog, the hall screen's child "mjhall_nobleLayer": the hall
// controller marks a level's gift as received when the server confirms it.
namespace hall {

class NobleLayerTarget {
  public:
    static constexpr const char* kName = "mjhall_nobleLayer";

    virtual ~NobleLayerTarget() = default;
    virtual void setBtnEnable(int nobleLevel) = 0;
    // Shows the dialog again; the hall's noble button calls it on every press.
    virtual void show() {}
};

}  // namespace hall
