#pragma once
// The noble dialog, the hall screen's child "mjhall_nobleLayer": the hall
// controller marks a level's gift as received when the server confirms it.
namespace hall {

class NobleLayerTarget {
  public:
    static constexpr const char* kName = "mjhall_nobleLayer";

    virtual ~NobleLayerTarget() = default;
    virtual void setBtnEnable(int nobleLevel) = 0;
};

}  // namespace hall
