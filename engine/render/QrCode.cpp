/*
 * Turns a text into a grid of dark and light modules through libqrencode and answers lookups in
 * it, row by row from the top.
 */
#include "engine/render/QrCode.h"

#include <qrencode.h>

#include <memory>

#include "engine/Log.h"

namespace engine::render {

QrCode QrCode::encode(const std::string& text) {
    QrCode code;
    if (text.empty()) {
        return code;
    }
    // Version 0 lets the library pick the smallest that fits; the deleter frees its result on both
    // paths out.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> raw(
        QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!raw) {
        logLine("render: QR code for a text of %zu bytes could not be encoded", text.size());
        return code;
    }
    code.width_ = raw->width;
    code.version_ = raw->version;
    code.modules_.resize(static_cast<size_t>(raw->width) * raw->width);
    for (size_t i = 0; i < code.modules_.size(); ++i) {
        // Bit 0 of each byte is the module colour; the other bits describe its role.
        code.modules_[i] = (raw->data[i] & 1) != 0;
    }
    return code;
}

// Outside the symbol, and anywhere in an empty code, modules count as light.
bool QrCode::dark(int col, int row) const {
    if (col < 0 || row < 0 || col >= width_ || row >= width_) {
        return false;
    }
    return modules_[static_cast<size_t>(row) * width_ + col];
}

}  // namespace engine::render
