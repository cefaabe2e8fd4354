#pragma once
// OneTurnEvent, the place of the stage and turn notices at the table: it
// takes them and shows nothing (the match views and seat panels show their
// effects). It keeps no state and none of the callbacks it is given.
#include <memory>
#include <string>

#include "engine/Layer.h"

namespace game519 {

class OneTurnEvent : public engine::Layer {
  public:
    static std::shared_ptr<OneTurnEvent> create();
    OneTurnEvent() { setName("OneTurnEvent"); }

    void setStageEvent(const std::string&, std::int64_t) {}
    void setOneTurnEvent(const std::string&, std::int64_t) {}
    void setDieoutStageEnding(const std::string&, std::int64_t) {}
    void RoundStart() {}
    void RoundEnd() {}
    void setView() {}
    void setRankListInfo() {}
    template <class T>
    void updateUserInfo(const T&) {}
    void show() {}
    void hide() {}
};

}  // namespace game519
