/*
 * Walks the scenes the Director holds, gathers the picture names their nodes carry into one set,
 * then removes from the sprite-frame cache each frame whose name is not in it. The set is finished
 * before the first removal, so a frame that several scenes share stays as long as one of them
 * names it. Nodes are only read here; the cache is what changes.
 */
#include "engine/ui/UnusedSpriteFrames.h"

#include <set>
#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"

namespace engine::ui {
namespace {

// Every picture name a node may draw; a name that is no frame does no harm.
void namesOf(const Node& node, std::set<std::string>& names) {
    // The casts stand as separate tests, not an else chain, so a node that matches several of
    // these types adds the names of each. A new widget type that draws pictures needs its own line
    // here, or its frames count as unused.
    if (auto* s = dynamic_cast<const Sprite*>(&node)) names.insert(s->getSpriteFrameName());
    if (auto* i = dynamic_cast<const ImageView*>(&node)) names.insert(i->getTextureName());
    if (auto* b = dynamic_cast<const Button*>(&node))
        names.insert(
            {b->getNormalTextureName(), b->getPressedTextureName(), b->getDisabledTextureName()});
    if (auto* c = dynamic_cast<const CheckBox*>(&node))
        names.insert({c->getBackgroundTexture(), c->getBackgroundSelectedTexture(),
                      c->getCrossTexture(), c->getBackgroundDisabledTexture(),
                      c->getCrossDisabledTexture()});
    if (auto* l = dynamic_cast<const Layout*>(&node)) names.insert(l->getBackGroundImageName());
    if (auto* l = dynamic_cast<const LoadingBar*>(&node)) names.insert(l->getTextureName());
    if (auto* s = dynamic_cast<const Slider*>(&node))
        names.insert({s->getBarTexture(), s->getProgressBarTexture(), s->getBallNormalTexture(),
                      s->getBallPressedTexture(), s->getBallDisabledTexture()});
    if (auto* e = dynamic_cast<const EditBox*>(&node)) names.insert(e->getBackground());
    for (const NodePtr& child : node.getChildren())
        if (child) namesOf(*child, names);
}

}  // namespace

size_t removeUnusedSpriteFrames() {
    std::set<std::string> used;
    const Director& director = Director::getInstance();
    for (const ScenePtr& scene : director.getSceneStack())
        if (scene) namesOf(*scene, used);
    // The running scene is walked apart from the stack. When it is in both, the set absorbs the
    // repeated names.
    if (const ScenePtr& running = director.getRunningScene()) namesOf(*running, used);
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    size_t removed = 0;
    // With frames a, b and c cached and the names a and x in use, b and c go and the answer is 2;
    // x matches nothing.
    for (const std::string& name : cache.frameNames()) {
        if (used.count(name)) continue;
        cache.removeSpriteFrameByName(name);
        ++removed;
    }
    return removed;
}

}  // namespace engine::ui
