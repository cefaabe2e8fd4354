#pragma once
// Drawing helpers of the card table. The table draws its panels, buttons and
// cards with our renderer's shapes and the bundled CJK font, so it reads
// clearly without any picture files.
#include <memory>
#include <string>

#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace game519::draw {

// A rounded rectangle from (0, 0) to (w, h) in the node's space.
void roundedRect(engine::DrawNode& node, float w, float h, float radius,
                 const engine::Color4B& fill, engine::Vec2 origin = {0, 0});
// A node holding one rounded rectangle, anchored at its lower left corner.
std::shared_ptr<engine::DrawNode> panel(float w, float h, float radius,
                                        const engine::Color4B& fill);
// The picture `frame` (a frame of a loaded sheet, else an image file)
// stretched as a nine-slice over w by h, anchored at its lower left corner
// like `panel`; the flat panel where there is no such picture.
engine::NodePtr backing(const std::string& frame, float w, float h, float radius,
                        const engine::Color4B& fill);
// The table's notice strip: the game folder's half strip "ditutishi.png"
// twice, the right copy mirrored, `w` wide in all and centred on `centre`;
// a flat one where the picture is missing. Its halves are named `left` and
// `right`.
void strip(engine::Node& parent, engine::Vec2 centre, float w, float h, const std::string& left,
           const std::string& right);
// A frame of a loaded sheet at `scale`, or null when it is not loaded.
std::shared_ptr<engine::Sprite> frame(const std::string& name, float scale = 1);
// A label in the bundled font, centred on its position.
std::shared_ptr<engine::Label> label(const std::string& text, float size,
                                     const engine::Color3B& colour = engine::Color3B::white(),
                                     bool outline = false);

// A button drawn as a rounded panel with its caption, or showing the faces of
// a loaded sheet (frames with the caption on them) once `setFaces` found
// them; a disabled button (not bright) is drawn grey either way.
class TableButton : public engine::ui::Button {
  public:
    static std::shared_ptr<TableButton> create(const std::string& name, const std::string& caption,
                                               const engine::Color3B& colour,
                                               const engine::Size& size = {130, 56});
    void setBright(bool on) override;
    // Enabled and bright together, as a disabled button must look disabled.
    void setButtonEnable(bool on);
    void setCaption(const std::string& caption);
    // Shows the sheet frames `normal` and `pressed` (the normal one when
    // empty) in place of the drawn panel and caption, at the frame's size.
    // False, and the drawn look kept, when the normal frame is not loaded.
    bool setFaces(const std::string& normal, const std::string& pressed = {});
    bool hasFaces() const { return faced_; }

  private:
    void paint();
    // The sheet's button face nearest to a colour.
    static std::string skinFor(const engine::Color3B& colour);
    engine::Color3B colour_;
    bool faced_ = false;
    std::shared_ptr<engine::DrawNode> back_;
    std::shared_ptr<engine::ui::ImageView> skin_;
};

}  // namespace game519::draw
