#pragma once
// Small global functions of the boot chain: the URL escaping of the payment
// service and the touch lock of the loading overlay.
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace core {

// Every byte that is not an ASCII letter, a digit, ".", "-" or a space
// becomes "%" and two upper-case hexadecimal digits; then every space
// becomes "+".
std::string encodeUrl(std::string_view text);

// Makes the node swallow every touch, so nothing under it can be touched:
// a touch listener at the node's scene-graph priority that claims each
// touch and does nothing with it.
void no_enable_touch(engine::Node& node);
// Removes every event listener of the node, undoing no_enable_touch.
void enable_touch(engine::Node& node);

}  // namespace core
