#pragma once
// A layout file that cannot be read: missing, malformed JSON, an unknown node
// type or a bad property. The message names the file and the node path.
#include <stdexcept>
#include <string>

namespace engine {

class LayoutError : public std::runtime_error {
  public:
    LayoutError(const std::string& file, const std::string& nodePath, const std::string& what);
    const std::string& file() const { return file_; }
    const std::string& nodePath() const { return nodePath_; }

  private:
    std::string file_;
    std::string nodePath_;
};

}  // namespace engine
