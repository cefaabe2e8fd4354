#pragma once
// The least stand-ins for global services whose subsystem is not part of
// the assembled client. The boot chain still passes through every slot in
// its order; a slot without a factory is recorded here by its global's
// name and offers nothing. For PayInfo the stand-in also notes which boot
// step would have loaded the recharge item list.
#include <string>
#include <vector>

namespace core {

class StandInServices {
  public:
    // The running App's record, created on first use.
    static StandInServices& get();

    void add(const std::string& global) { globals_.push_back(global); }
    // The stand-in globals in the order the boot chain passed them.
    const std::vector<std::string>& globals() const { return globals_; }
    bool has(const std::string& global) const;

    // "getIosPayItem" or "getAmountInfo" when PayInfo is a stand-in.
    std::string payItemStep;

  private:
    std::vector<std::string> globals_;
};

}  // namespace core
