/*
 * Parses property-list sheets into sprite frames and answers lookups by frame name. byFile_ keeps
 * the frame list of each loaded sheet, while frames_ holds the one frame now in use under a name
 * and the sheet it came from. Loading writes both, a later sheet taking over shared names;
 * removing a sheet hands such names back from the lists that remain. Changes to the frames in use
 * ask all nodes to repaint.
 */
#include "engine/SpriteFrameCache.h"

#include <cstdlib>
#include <pugixml.hpp>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ResourceReader.h"

namespace engine {
namespace {

// "{{1,2},{3,4}}" -> 1 2 3 4
std::vector<float> numbers(const std::string& s) {
    // A character that cannot begin a number counts as a separator, so braces, commas and spaces
    // need no handling of their own.
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            out.push_back(std::strtof(p, &end));
            // A lone '-' or '.' is not a number and strtof does not move; stepping over it keeps
            // the loop from hanging.
            if (end == p)
                ++p;
            else
                p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// The value node that follows <key>name</key> in a plist dict.
pugi::xml_node valueOf(const pugi::xml_node& dict, const char* name) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::string(k.child_value()) == name) return k.next_sibling();
    }
    // pugixml answers an empty node with empty names and text, so callers chain on the result
    // without checking it.
    return {};
}

std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // The slash is kept: "ui/a.plist" gives "ui/", and a bare file name gives an empty prefix.
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

SpriteFrame parseFrame(const std::string& name, const pugi::xml_node& d, int format) {
    SpriteFrame f;
    f.name = name;
    auto str = [&](const char* key) { return std::string(valueOf(d, key).child_value()); };
    // A plist boolean is an element named true or false, so the answer is in the node's name and
    // not in its text.
    auto flag = [&](const char* key) { return std::string(valueOf(d, key).name()) == "true"; };
    if (format == 3) {
        auto r = numbers(str("textureRect"));
        // With fewer than four numbers the rectangle keeps its default, and nothing is read past
        // the end of the vector.
        if (r.size() >= 4) f.rect = {r[0], r[1], r[2], r[3]};
        auto o = numbers(str("spriteOffset"));
        if (o.size() >= 2) f.offset = {o[0], o[1]};
        auto s = numbers(str("spriteSourceSize"));
        if (s.size() >= 2) f.originalSize = {s[0], s[1]};
        f.rotated = flag("textureRotated");
    } else if (format == 0) {
        // Format 0 has one key per number. A missing key gives empty text, which strtof reads as
        // 0.
        auto num = [&](const char* key) {
            return std::strtof(valueOf(d, key).child_value(), nullptr);
        };
        f.rect = {num("x"), num("y"), num("width"), num("height")};
        f.offset = {num("offsetX"), num("offsetY")};
        f.originalSize = {num("originalWidth"), num("originalHeight")};
    } else {
        // Every format other than 0 and 3 is read with these keys.
        auto r = numbers(str("frame"));
        if (r.size() >= 4) f.rect = {r[0], r[1], r[2], r[3]};
        auto o = numbers(str("offset"));
        if (o.size() >= 2) f.offset = {o[0], o[1]};
        auto s = numbers(str("sourceSize"));
        if (s.size() >= 2) f.originalSize = {s[0], s[1]};
        f.rotated = flag("rotated");
    }
    // Without a source size the frame is taken as untrimmed.
    if (f.originalSize.empty()) f.originalSize = f.rect.size;
    return f;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache c;
    return c;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& texture) {
    auto text = ResourceReader::read(plist);
    if (!text) {
        logLine("sprite frames: %s not found", plist.c_str());
        return false;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(text->data(), text->size())) {
        logLine("sprite frames: %s is not a valid list file", plist.c_str());
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = valueOf(root, "frames");
    if (!frames) {
        logLine("sprite frames: %s has no frames", plist.c_str());
        return false;
    }
    pugi::xml_node meta = valueOf(root, "metadata");
    // Missing metadata or a missing format gives empty text, which atoi turns into 0, so the sheet
    // is read as format 0.
    int format = std::atoi(valueOf(meta, "format").child_value());
    std::string tex = texture;
    if (tex.empty()) {
        std::string named = valueOf(meta, "textureFileName").child_value();
        if (named.empty()) named = valueOf(meta, "realTextureFileName").child_value();
        if (!named.empty()) {
            // The name in the metadata is relative to the list file: "ui/a.plist" naming "b.png"
            // gives "ui/b.png".
            tex = directoryOf(plist) + named;
        } else {
            auto dot = plist.find_last_of('.');
            tex = plist.substr(0, dot) + ".png";
        }
    }
    Sheet sheet;
    // Counting starts at 1, above the 0 that entryOfLatestSheet() starts from. Loading a file
    // again makes it the latest sheet.
    sheet.order = ++loads_;
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling();
        if (std::string(d.name()) != "dict") continue;
        SpriteFrame f = parseFrame(k.child_value(), d, format);
        f.textureName = tex;
        // This replaces an entry of the same name from another sheet, whose own copy stays in
        // byFile_ for a later return. The frame is copied here because the next line moves it
        // away.
        frames_[f.name] = Entry{f, plist};
        sheet.frames.push_back(std::move(f));
    }
    byFile_[plist] = std::move(sheet);
    // Nodes that name these frames drew placeholders or other pictures.
    Node::repaintAll();
    return true;
}

void SpriteFrameCache::addSpriteFrame(const SpriteFrame& frame) {
    // The empty sheet name keeps the frame from being taken for one of a sheet's when that sheet
    // is removed.
    frames_[frame.name] = Entry{frame, {}};
    Node::repaintAll();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = byFile_.find(plist);
    if (it == byFile_.end()) return;
    // The sheet leaves byFile_ before the loop, so entryOfLatestSheet() cannot find the one being
    // removed.
    const Sheet sheet = std::move(it->second);
    byFile_.erase(it);
    Node::repaintAll();
    for (const SpriteFrame& gone : sheet.frames) {
        auto entry = frames_.find(gone.name);
        // A frame added later under the name (alone or by another sheet) stays.
        if (entry == frames_.end() || entry->second.sheet != plist) continue;
        frames_.erase(entry);
        // If sheets A and then B both gave "ok", removing B puts A's frame back under the name.
        if (auto earlier = entryOfLatestSheet(gone.name)) frames_[gone.name] = *earlier;
    }
}

std::optional<SpriteFrameCache::Entry> SpriteFrameCache::entryOfLatestSheet(
    const std::string& name) const {
    std::optional<Entry> found;
    unsigned long long order = 0;
    for (const auto& [file, sheet] : byFile_) {
        // The map is walked in file name order, so the load number has to decide which sheet is
        // the latest.
        if (sheet.order < order) continue;
        for (const SpriteFrame& f : sheet.frames)
            if (f.name == name) {
                found = Entry{f, file};
                order = sheet.order;
                break;
            }
    }
    return found;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // Only the lookup entry goes: the sheet's list in byFile_ is unchanged and its file still
    // counts as loaded.
    frames_.erase(name);
    Node::repaintAll();
}

std::vector<std::string> SpriteFrameCache::frameNames() const {
    std::vector<std::string> names;
    names.reserve(frames_.size());
    for (const auto& entry : frames_) names.push_back(entry.first);
    return names;
}

void SpriteFrameCache::removeAll() {
    Node::repaintAll();
    frames_.clear();
    byFile_.clear();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return byFile_.count(plist) > 0;
}

const SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The pointer leads into frames_: it is valid until the entry is erased, and shows the new
    // frame if the entry is overwritten.
    return it == frames_.end() ? nullptr : &it->second.frame;
}

}  // namespace engine
