/*
 * Draws the table's panels, strips, labels and buttons, using pictures where they are available
 * and flat shapes elsewhere. roundedRect is the base of the drawn look: panel wraps it in a node,
 * backing and strip fall back to panel, and TableButton draws its rim and face with it. A button's
 * look follows from its colour, its brightness and whether it shows sheet faces; setBright and
 * setFaces end in paint, which chooses between those faces, a coloured skin and plain shapes.
 */
#include "game519/src/TableDraw.h"

#include <cmath>
#include <numbers>

#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "game519/src/gameDef.h"

namespace game519::draw {

void roundedRect(engine::DrawNode& node, float w, float h, float radius,
                 const engine::Color4B& fill, engine::Vec2 origin) {
    // The radius is cut to half the shorter side so that corners can't overlap: a 100 by 20 shape
    // asked for radius 14 gets 10.
    const float r = std::min({radius, w / 2, h / 2});
    constexpr int kSteps = 6;
    std::vector<engine::Vec2> points;
    // Corners counter-clockwise from the lower right, each a quarter circle.
    const float x = origin.x, y = origin.y;
    const engine::Vec2 centres[4] = {
        {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        // The first corner starts at -90 degrees and each later one a quarter turn further. The
        // centres must keep the same order, or the outline would cross itself.
        const float start = static_cast<float>(corner - 1) * std::numbers::pi_v<float> / 2;
        for (int i = 0; i <= kSteps; ++i) {
            const float a = start + static_cast<float>(i) * std::numbers::pi_v<float> / 2 / kSteps;
            points.push_back(
                {centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
        }
    }
    // Each corner gives 7 points, both ends included, so the outline has 28; the straight sides
    // come from joining one corner's last point to the next one's first.
    node.drawSolidPolygon(points, fill);
}

std::shared_ptr<engine::DrawNode> panel(float w, float h, float radius,
                                        const engine::Color4B& fill) {
    auto node = engine::DrawNode::create();
    node->setContentSize({w, h});
    roundedRect(*node, w, h, radius, fill);
    return node;
}

engine::NodePtr backing(const std::string& frame, float w, float h, float radius,
                        const engine::Color4B& fill) {
    engine::ui::TextureResType type = engine::ui::TextureResType::PLIST;
    // A loaded sheet frame is tried first, then a file of that name. The texture type must follow
    // the source found: PLIST looks the name up among the frames, LOCAL reads it as a path.
    if (!engine::SpriteFrameCache::instance().hasSpriteFrame(frame)) {
        if (!engine::FileUtils::getInstance().isFileExist(frame)) return panel(w, h, radius, fill);
        type = engine::ui::TextureResType::LOCAL;
    }
    auto image = engine::ui::ImageView::create(frame, type);
    image->setScale9Enabled(true);
    image->setAnchorPoint({0, 0});
    image->setContentSize({w, h});
    return image;
}

void strip(engine::Node& parent, engine::Vec2 centre, float w, float h, const std::string& left,
           const std::string& right) {
    const std::string file = create_game519_path("ditutishi.png");
    if (!engine::FileUtils::getInstance().isFileExist(file)) {
        auto l = panel(w / 2, h, 10, {0, 0, 0, 150});
        // Panels are placed by their lower left corner: with w 200 and centre.x 300 the halves
        // start at 200 and 300 and meet at the centre.
        l->setPosition(centre.x - w / 2, centre.y - h / 2);
        parent.addChild(l, 0, left);
        auto r = panel(w / 2, h, 10, {0, 0, 0, 150});
        r->setPosition(centre.x, centre.y - h / 2);
        parent.addChild(r, 0, right);
        return;
    }
    for (const bool mirrored : {false, true}) {
        auto half = engine::Sprite::create(file);
        const engine::Size s = half->getContentSize();
        // Each half covers w / 2 by h, so a picture 50 wide is scaled by 2 for w 200. An empty
        // picture keeps scale 1 instead of dividing by zero.
        half->setScale(s.width > 0 ? w / 2 / s.width : 1, s.height > 0 ? h / s.height : 1);
        // The left copy hangs by its right edge and the mirrored one by its left edge, so both
        // take the same position and meet there.
        half->setAnchorPoint({mirrored ? 0.f : 1.f, 0.5f});
        half->setFlippedX(mirrored);
        half->setPosition(centre);
        parent.addChild(half, 0, mirrored ? right : left);
    }
}

std::shared_ptr<engine::Sprite> frame(const std::string& name, float scale) {
    if (!engine::SpriteFrameCache::instance().hasSpriteFrame(name)) return nullptr;
    auto s = engine::Sprite::createWithSpriteFrameName(name);
    s->setScale(scale);
    return s;
}

std::shared_ptr<engine::Label> label(const std::string& text, float size,
                                     const engine::Color3B& colour, bool outline) {
    auto l = engine::Label::createWithSystemFont(text, "", size);
    l->setTextColor(engine::Color4B(colour));
    if (outline) l->enableOutline({60, 30, 0, 255}, 2);
    l->setAnchorPoint({0.5f, 0.5f});
    return l;
}

std::shared_ptr<TableButton> TableButton::create(const std::string& name,
                                                 const std::string& caption,
                                                 const engine::Color3B& colour,
                                                 const engine::Size& size) {
    auto b = std::make_shared<TableButton>();
    b->setName(name);
    b->colour_ = colour;
    b->setContentSize(size);
    b->setAnchorPoint({0.5f, 0.5f});
    b->setTouchEnabled(true);
    b->back_ = engine::DrawNode::create();
    b->addChild(b->back_, -1, "bg");
    b->setTitleFontSize(26);
    b->setTitleColor(engine::Color3B::white());
    b->getTitleRenderer()->enableOutline({40, 40, 40, 255}, 2);
    b->setCaption(caption);
    // Painting comes last because it needs back_ and reads the size and colour set above.
    b->paint();
    return b;
}

void TableButton::setCaption(const std::string& caption) { setTitleText(caption); }

bool TableButton::setFaces(const std::string& normal, const std::string& pressed) {
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::instance().getSpriteFrameByName(normal);
    if (!frame) return false;
    faced_ = true;
    loadTextures(normal, pressed.empty() ? normal : pressed, "", engine::ui::TextureResType::PLIST);
    setContentSize(frame->originalSize);
    // The caption is part of the picture.
    getTitleRenderer()->setVisible(false);
    paint();
    return true;
}

void TableButton::setBright(bool on) {
    // The base class must store the new state first, since paint reads it back through isBright.
    engine::ui::Button::setBright(on);
    paint();
}

void TableButton::setButtonEnable(bool on) {
    // Enabling sets the brightness too (through the override above, which
    // paints): a second setBright would paint the same face again. A button
    // already enabled and bright as asked keeps its face: the turn rows set
    // the same states every turn, and the paint would draw the same picture.
    if (isEnabled() == on && isBright() == on) return;
    setEnabled(on);
}

void TableButton::paint() {
    // A button that create hasn't yet given its back_ has nothing to draw into.
    if (!back_) return;
    if (faced_) {
        back_->clear();
        if (skin_) skin_->setVisible(false);
        // The faces bring their own colours, so dimness is shown by a tint: white leaves the
        // picture as it is, and 150 of 255 darkens it to about 59 percent.
        setColor(isBright() ? engine::Color3B::white() : engine::Color3B{150, 150, 150});
        return;
    }
    const engine::Size s = getContentSize();
    const engine::Color3B c = isBright() ? colour_ : engine::Color3B{150, 150, 150};
    // Shapes add up in a draw node, so the old ones go first; under a skin the node stays empty.
    back_->clear();
    // The grey of a dim button is itself an entry of the skin table, so the same lookup finds its
    // picture.
    const std::string skin = skinFor(c);
    if (engine::SpriteFrameCache::instance().hasSpriteFrame(skin)) {
        // The sheet's face in the button's colour, stretched to its size.
        if (!skin_) {
            // The skin is made on first need and then kept; later paints change only its texture,
            // size and visibility.
            skin_ = engine::ui::ImageView::create();
            skin_->setScale9Enabled(true);
            skin_->setAnchorPoint({0, 0});
            addChild(skin_, -1, "face");
        }
        skin_->loadTexture(skin, engine::ui::TextureResType::PLIST);
        skin_->setContentSize(s);
        skin_->setVisible(true);
        return;
    }
    // A dark rim with the face 3 px inside it.
    roundedRect(*back_, s.width, s.height, 14, {40, 40, 40, 220});
    // A 130 by 56 button gets a 124 by 50 face, and the radius drops from 14 to 11 with the inset,
    // so the rim stays even round the corners.
    roundedRect(*back_, s.width - 6, s.height - 6, 11, engine::Color4B(c), {3, 3});
}

std::string TableButton::skinFor(const engine::Color3B& colour) {
    struct Skin {
        const char* frame;
        engine::Color3B colour;
    };
    static constexpr Skin kSkins[] = {{"table_btn_orange.png", {240, 150, 40}},
                                      {"table_btn_blue.png", {46, 112, 200}},
                                      {"table_btn_green.png", {66, 160, 72}},
                                      {"table_btn_red.png", {214, 64, 52}},
                                      {"table_btn_gray.png", {150, 150, 150}}};
    const auto distance = [&colour](const engine::Color3B& c) {
        const int dr = c.r - colour.r, dg = c.g - colour.g, db = c.b - colour.b;
        return dr * dr + dg * dg + db * db;
    };
    // Only a smaller distance replaces the best, so a tie keeps the earlier entry. For {230, 140,
    // 50} orange scores 100 + 100 + 100 = 300 and red 256 + 5776 + 4 = 6036, so orange wins.
    const Skin* best = &kSkins[0];
    for (const Skin& skin : kSkins)
        if (distance(skin.colour) < distance(best->colour)) best = &skin;
    return best->frame;
}

}  // namespace game519::draw
