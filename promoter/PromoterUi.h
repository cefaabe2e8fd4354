#pragma once
// What the promoter screens share: children found by a path of names, the
// texts of labels and fields, the running scene and the opening of a
// screen on it (one copy per child name), the Tarn edition, the QR code of
// the invitation page, URL-decoded server texts and money read strictly in
// integer cents.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Widget.h"

namespace promoter {

class PromoterUi {
  public:
    static engine::ScenePtr runningScene();
    static bool onWindows();
    // `Global_ENABLE_TARNDDZ` reads as the number 1.
    static bool tarnEdition();
    // The promoter screens' sprite frames (level icons, marks, medals).
    static void loadFrames();

    // The node at a path of child names ("spreaderBg/lblSpreaderName") below
    // the root: each name is looked for among the children first, then
    // anywhere below. nullptr when a step is missing.
    static engine::NodePtr find(const engine::NodePtr& root, std::string_view path);
    template <class T>
    static std::shared_ptr<T> find(const engine::NodePtr& root, std::string_view path) {
        return std::dynamic_pointer_cast<T>(find(root, path));
    }

    // onCustomTouch on a widget that may not take touches by itself (a
    // panel, an image, a label): it takes them from now on.
    static void onTouch(const std::shared_ptr<engine::ui::Widget>& widget,
                        std::function<void()> callback, bool scaleOnPress = true);

    // The text of a label, a field or a button title; empty for anything else.
    static std::string textOf(const engine::NodePtr& node);
    static void setText(const engine::NodePtr& node, const std::string& text);

    // Makes a screen and adds it to the running scene under the child name,
    // unless a child of that name is there already: a second tap brings no
    // second copy. The screen on the scene under that name (the new one or
    // the one that was there); nullptr without a running scene. `made` tells
    // whether it is new.
    static engine::NodePtr openOnScene(const std::string& name,
                                       const std::function<engine::NodePtr()>& make,
                                       bool* made = nullptr);

    // The host's QR code of the URL as the child "QRCode" of the parent at
    // (x, y), upside down as the host draws it; false when the host makes
    // no code.
    static bool addHostQrCode(const engine::NodePtr& parent, const std::string& url, float x,
                              float y);
    // The QR code drawn by addHostQrCode turned upright at the scale, with
    // the brand icon at `iconScale` centred on the parent; nothing without
    // the code.
    static void finishQrCode(const engine::NodePtr& parent, float scale, float iconScale);

    // A server text with percent escapes and "+" for a blank decoded (the
    // shop's decoding); a broken escape stays as it is.
    static std::string urlDecode(std::string_view text);
    // A record field as display text (texts as they are, whole numbers
    // without a fraction); empty when missing.
    static std::string field(const nlohmann::json& record, const char* name);
    static bool has(const nlohmann::json& record, const char* name);

    // Money typed by the player or sent by the server, in integer cents:
    // ASCII digits, optionally a point and one or two more digits; no sign,
    // blank, exponent, hexadecimal, "nan" or "inf", at most 12 whole digits.
    static std::optional<long long> parseCents(std::string_view text);
    // "12.50" for 1250.
    static std::string formatCents(long long cents);
};

}  // namespace promoter
