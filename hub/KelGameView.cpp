/*
 * Makes the plain content node, owned by the returned shared pointer.
 */
#include "hub/KelGameView.h"

namespace hub {

std::shared_ptr<KelGameView> KelGameView::create() { return std::make_shared<KelGameView>(); }

}  // namespace hub
