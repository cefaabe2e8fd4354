#include "core/GlobalFunFile.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/App.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "host/Host.h"

namespace core {
namespace {

std::string platformPath(const std::string& path) {
    if (App::exists() && App::get().globals().isWindows()) return host::current().TGBK(path);
    return path;
}

}  // namespace

std::string get_utf8_writable_path() { return engine::FileUtils::getInstance().getWritablePath(); }

std::string get_ascii_writable_path() { return host::current().TGBK(get_utf8_writable_path()); }

std::string read_files(const std::string& path) {
    std::ifstream in(platformPath(path), std::ios::binary);
    if (!in) throw std::runtime_error("cannot open file " + path);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void write_content(const std::string& path, const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) content += line + "\n";
    if (!engine::FileUtils::getInstance().writeStringToFile(content, platformPath(path)))
        throw std::runtime_error("cannot open file " + path);
}

bool checkFileIsExist(const std::string& name, int kind) {
    if (kind == 0) return engine::FileUtils::getInstance().isFileExist(name);
    return engine::SpriteFrameCache::instance().hasSpriteFrame(name);
}

}  // namespace core
