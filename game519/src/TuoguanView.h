#pragma once
// TuoguanView, the trustee bar, in its least form: a bar with the cancel
// button "bt_cancel" whose release calls back the game client. The client
// shows and hides it; its pictures are still to come.
#include <functional>
#include <memory>

#include "engine/Node.h"
#include "game519/src/TableDraw.h"

namespace game519 {

class TuoguanView : public engine::Node {
  public:
    // Called with the touch event of the cancel button (2 is the release).
    using Callback = std::function<void(int event)>;

    static std::shared_ptr<TuoguanView> create(Callback callback);
    explicit TuoguanView(Callback callback);

    void setPosY(float y) { setPositionY(y); }
    // What a release of "bt_cancel" does.
    void pressCancel();

  private:
    Callback callback_;
    std::shared_ptr<draw::TableButton> cancel_;
};

}  // namespace game519
