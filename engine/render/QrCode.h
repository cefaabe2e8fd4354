#pragma once
// The module matrix of a QR code for a text (a share URL, a login link),
// encoded with libqrencode. Drawing it is the canvas's job.
#include <string>
#include <vector>

namespace engine::render {

class QrCode {
  public:
    // Encodes `text` in 8-bit mode at error-correction level M; the symbol
    // version grows with the text. An empty or too long text gives an empty code.
    static QrCode encode(const std::string& text);

    bool empty() const { return width_ == 0; }
    // Modules per side (21 for version 1, +4 per version).
    int width() const { return width_; }
    int version() const { return version_; }
    // Row 0 is the top row of the symbol.
    bool dark(int col, int row) const;

  private:
    int width_ = 0;
    int version_ = 0;
    std::vector<bool> modules_;
};

}  // namespace engine::render
