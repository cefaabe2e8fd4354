#pragma once
// Offers the phone hosts' DES wrappers of `help` to the core's phone
// web-API client (core::WebApiCipher), which cannot reach the bridge itself.
// The hooks find the bridge of the running App at each call.
namespace core {
class App;
}

namespace bridge {

void offerWebApiCipher(core::App& app);

}  // namespace bridge
