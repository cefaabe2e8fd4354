#include "core/SealingKey.h"

#include "engine/Crypto.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace core {

bool installSealingKey(host::NativeHost& host) {
    std::optional<std::string> hex = host.setting(kSealingKeySetting);
    if (!hex || hex->empty()) {
        engine::logLine("store sealing key missing: protected values will not be saved");
        return false;
    }
    std::optional<std::string> key = engine::crypto::hexDecode(*hex);
    if (!key || key->size() != 32 || !engine::UserDefault::setSealingKey(*key)) {
        engine::logLine("store sealing key malformed: protected values will not be saved");
        return false;
    }
    return true;
}

}  // namespace core
