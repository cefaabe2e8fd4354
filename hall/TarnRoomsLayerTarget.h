#pragma once
// What the hall controller asks of a downloaded game's rooms layer
// ("roomsLayer_tarnddz" inside "Kelgameview_tarnddz" on the running scene)
// beyond the hub's hooks (hub::DataTransHooksTarget: refreshFundInfo and
// CheckFirstGift); a layer without an operation does nothing.
#include <string>

#include "client.pb.h"

namespace hall {

class TarnRoomsLayerTarget {
  public:
    static constexpr const char* kView = "Kelgameview_tarnddz";
    static constexpr const char* kName = "roomsLayer_tarnddz";

    virtual ~TarnRoomsLayerTarget() = default;
    virtual void refreshTargetView(const std::string& /*name*/) {}
    virtual void setRedbagRankListInfo(const bs::client::GetLeagueTableRsp& /*reply*/) {}
};

}  // namespace hall
