// Feeds arbitrary bytes to the decoder of the web API's replies, as JSON
// and as XML (the two formats a request may ask for), and reads back what
// the callers read: the code, the message, the data and the XML tree, every
// node and attribute of it. Any body must decode or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/UserCenterReply.h"

namespace {

std::size_t walk(const pugi::xml_node& node, int depth) {
    std::size_t n = std::string(node.name()).size() + std::string(node.child_value()).size();
    for (const pugi::xml_attribute& a : node.attributes()) n += std::string(a.value()).size();
    if (depth < 64) {
        for (const pugi::xml_node& child : node.children()) n += walk(child, depth + 1);
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    for (const char* format : {"json", "xml"}) {
        const auto reply = bridge::UserCenterReply::decode(body, format);
        if (!reply) continue;
        std::size_t n = reply->code().size() + reply->msg().size();
        if (reply->hasData()) n += reply->data().dump().size();
        n += walk(reply->xml(), 0);
        (void)reply->isSuccess();
        (void)n;
    }
    return 0;
}
