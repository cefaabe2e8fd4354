#pragma once
// Where a head-image name shows from. The name is written to and read back
// from the key-value store, so it is outside input by then: it becomes a
// path only when it is the image cache's name of a download (32 lower-case
// hexadecimal characters, the file "<name>.png" in the writable folder) or
// one of the built-in head frames ("sb_head0_N.png", "sb_head1_N.png",
// N 0 to 12). Anything else shows nothing.
#include <optional>
#include <string>

namespace personal {

class FaceName {
  public:
    static constexpr const char* kHeadSheet = "hall_new/plaza/usercenter/grzx_heads.plist";

    struct Source {
        bool frame = false;  // a sprite frame; else a file
        std::string name;    // the frame name or the file path
    };

    static bool isCacheName(const std::string& name);
    static bool isHeadFrame(const std::string& name);
    // The built-in head of a gender and face id.
    static std::string headFrame(int gender, int faceId);
    static std::optional<Source> resolve(const std::string& name);
    // Loads the sheet of the built-in heads when it is not loaded yet.
    static void loadHeads();
};

}  // namespace personal
