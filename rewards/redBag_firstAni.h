#pragma once
// The red-envelope amount won: the amount in yuan (hundredths / 100) that
// pops up once. A big win keeps glowing where it stands; a small one
// removes itself when it has played.
#include <cstdint>
#include <memory>

#include "engine/Label.h"
#include "engine/Node.h"

namespace rewards {

class redBag_firstAni : public engine::Node {
  public:
    static constexpr double kPlaySeconds = 1.5;

    static std::shared_ptr<redBag_firstAni> create();
    redBag_firstAni();

    void setRedBagValue(std::int64_t hundredths, int big);

    std::shared_ptr<engine::Label> amount;
};

}  // namespace rewards
