#pragma once
// The send record the host takes for every message to the game servers: the
// four address numbers of the message and its serialized bytes.
#include <string>

namespace host {

struct MobileBase {
    int app_type = 0;  // server application type
    int app_id = 0;    // instance of that type
    int kind_id = 0;   // command kind
    int sub_id = 0;    // sub id of the message within its kind
    int nSize = 0;     // byte length of buff
    std::string buff;  // the serialized message

    bool operator==(const MobileBase&) const = default;
};

}  // namespace host
