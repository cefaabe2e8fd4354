#pragma once
// The hub of a downloaded game family that takes the messages of command
// kind 41 (DdsClient). Such a game installs one in DataTrans::DDSDataTrans.
#include <cstdint>
#include <string>

namespace hub {

class DdsClientHandler {
  public:
    virtual ~DdsClientHandler() = default;
    virtual void onDDSClientMessage(int apptype, int appid, int subid, const std::string& data,
                                    int64_t session) = 0;
};

}  // namespace hub
