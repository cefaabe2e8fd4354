/*
 * Makes each notice panel on the heap under shared ownership.
 */
#include "game519/src/OneTurnEvent.h"

namespace game519 {

std::shared_ptr<OneTurnEvent> OneTurnEvent::create() { return std::make_shared<OneTurnEvent>(); }

}  // namespace game519
