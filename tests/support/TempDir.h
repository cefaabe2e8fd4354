#pragma once
// A fresh temporary folder, removed with everything in it when the test ends.
#include <filesystem>
#include <string>

namespace testkit {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // The folder with a trailing slash, as the engine's writable path is given.
    std::string str() const { return path_.string() + "/"; }

  private:
    std::filesystem::path path_;
};

}  // namespace testkit
