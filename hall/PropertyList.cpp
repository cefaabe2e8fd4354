/*
 * Turns property-list XML into JSON by recursive descent. The parse entry point finds the root
 * value and hands it to value(), which picks a reader by element name; dict and array call back
 * into value() one level deeper. A problem at any depth throws a private exception that parse
 * turns into an empty result, so callers never get a partly read list.
 */
#include "hall/PropertyList.h"

#include <pugixml.hpp>
#include <stdexcept>
#include <string>

#include "core/Value.h"

namespace hall {
namespace {

using nlohmann::json;

struct Unreadable : std::runtime_error {
    Unreadable() : std::runtime_error("not a property list") {}
};

// The next element sibling, skipping comments and white space.
pugi::xml_node nextElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

json number(const std::string& text, bool integer) {
    const std::optional<double> value = core::parseNumeral(text);
    if (!value) throw Unreadable();
    if (integer) {
        const std::optional<long long> whole = core::Value(*value).toInteger();
        if (!whole) throw Unreadable();
        // Returned as a whole number, so an integer element dumps as 3, where a real of the same
        // size dumps as 3.0.
        return *whole;
    }
    return *value;
}

json value(pugi::xml_node node, size_t depth);

json dict(pugi::xml_node node, size_t depth) {
    json object = json::object();
    for (pugi::xml_node key = nextElement(node.first_child()); key;
         key = nextElement(key.next_sibling())) {
        if (std::string_view(key.name()) != "key") throw Unreadable();
        pugi::xml_node entry = nextElement(key.next_sibling());
        if (!entry) throw Unreadable();
        object[key.child_value()] = value(entry, depth + 1);
        // Moves on to the value just read, so the loop's step lands on the next key. Otherwise
        // that value would be taken for a key and rejected.
        key = entry;
    }
    return object;
}

json array(pugi::xml_node node, size_t depth) {
    json list = json::array();
    for (pugi::xml_node item = nextElement(node.first_child()); item;
         item = nextElement(item.next_sibling())) {
        list.push_back(value(item, depth + 1));
    }
    return list;
}

json value(pugi::xml_node node, size_t depth) {
    // The root is at depth 0, so depth 64 is still read and 65 is refused. This also bounds the
    // recursion on hostile nesting.
    if (depth > PropertyList::kMaxDepth) throw Unreadable();
    const std::string_view name = node.name();
    if (name == "dict") return dict(node, depth);
    if (name == "array") return array(node, depth);
    if (name == "string" || name == "date" || name == "data") return node.child_value();
    if (name == "integer") return number(node.child_value(), true);
    if (name == "real") return number(node.child_value(), false);
    if (name == "true") return true;
    if (name == "false") return false;
    throw Unreadable();
}

}  // namespace

std::optional<json> PropertyList::parse(std::string_view text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return std::nullopt;
    pugi::xml_node root = doc.child("plist");
    // Only the first element under plist counts as the root value; anything after it is ignored.
    pugi::xml_node top = root ? nextElement(root.first_child()) : pugi::xml_node();
    if (!top) return std::nullopt;
    try {
        return value(top, 0);
    } catch (const Unreadable&) {
        return std::nullopt;
    }
}

}  // namespace hall
