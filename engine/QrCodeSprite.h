#pragma once
// A QR code picture of a text (an invitation URL); the renderer encodes and
// draws it to fill the content size.
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class QrCodeSprite : public Node {
  public:
    static std::shared_ptr<QrCodeSprite> create(const std::string& url, float size);
    QrCodeSprite(std::string url, float size);
    const char* getDescription() const override { return "QrCodeSprite"; }
    void setUrl(const std::string& url) {
        markPaintDirty();
        url_ = url;
    }
    const std::string& getUrl() const { return url_; }

  private:
    std::string url_;
};

}  // namespace engine
