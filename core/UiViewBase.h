#pragma once
// The screen base: a screen class names its layout file and the children it
// wants bound; the base loads the layout, binds the children, and then runs
// the screen's onCreate with the parameters the screen was created with. It
// also carries the adaptations many screens share: a full-screen backdrop for
// portrait and tall frames, a background fit for art drawn 1024 units wide and
// a drag detector for screens whose tiles scroll.
//
// A screen class sets its class fields as public members of its own:
//
//     class TipDlg : public core::CXUiViewBase {
//       public:
//         const char* RESOURCE_FILENAME = "commonModule/comm_tipDlg.csb";
//         core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", box)}};
//         TipDlg() { isNeedDoLayerOut = true; }
//         void onCreate();              // optional, public; takes the parameters
//         std::shared_ptr<engine::Node> box;
//     };
//     auto tip = core::CXUiViewBase::create<TipDlg>("");
//
// RESOURCE_FILENAME and RESOURCE_BINDING count only when the concrete class
// declares them itself: a class that derives from another screen class and
// declares no RESOURCE_FILENAME of its own loads no layout, although its
// parent names one (the layouts of the UI editor belong to one class each).
// isNeedDoLayerOut and isOnTouchEable are inherited as usual.
//
// Screens are always made with create<T>(name, parameters...): the layout and
// the bindings need the finished object. Enter and exit reach the screen as
// the node's own onEnter and onExit (overrides call the base); the finished
// enter transition, the started exit transition and the clean-up reach the
// hooks below. Nothing in the base stops a timer or removes a listener;
// screens do their own clean-up when they leave.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace core {

// What a touch handler bound by the layout receives: the phase ("began",
// "moved", "ended" or "cancelled") and the widget touched.
struct TouchEventInfo {
    std::string name;
    engine::ui::Widget* target = nullptr;
};

// An event record of a binding entry; only "touch" is wired, other kinds are
// ignored.
struct BindingEvent {
    std::string event;
    std::function<void(const TouchEventInfo& touch)> method;
};

// One entry of RESOURCE_BINDING: the field that receives the child (by its
// varname; `assign` stores it into a typed member) and the events to wire.
struct BindingEntry {
    std::optional<std::string> varname;
    std::function<void(const engine::NodePtr& child)> assign;
    std::vector<BindingEvent> events;
};

// Layout child name -> binding entry. Children are looked up among the
// direct children of the layout root only.
using ResourceBinding = std::vector<std::pair<std::string, BindingEntry>>;

// A binding entry that stores the child into `field` (empty when the layout
// lacks the child or it is of another kind). The field must live as long as
// the binding, which a member of the same screen does.
template <class W>
BindingEntry bindVar(std::string varname, std::shared_ptr<W>& field) {
    BindingEntry entry;
    entry.varname = std::move(varname);
    entry.assign = [&field](const engine::NodePtr& child) {
        field = std::dynamic_pointer_cast<W>(child);
    };
    return entry;
}

class UiViewBase : public engine::Node {
  public:
    // ---- class fields (a screen class redeclares the first two as its own) ----
    const char* RESOURCE_FILENAME = nullptr;
    ResourceBinding RESOURCE_BINDING;
    // After loading: the layout root takes the display size and is laid out again.
    bool isNeedDoLayerOut = false;
    // After loading: the drag detector is installed.
    bool isOnTouchEable = false;

    // ---- instance fields ----
    // The backdrop panel: display-sized, white, takes every touch while shown.
    std::shared_ptr<engine::ui::Layout> dynamicNode;
    // True when the last completed touch on the screen was a drag.
    bool isMoving = false;
    std::optional<engine::Vec2> beginPos;
    std::optional<engine::Vec2> movePos;

    // Horizontal or vertical distance beyond which a touch is a drag.
    static constexpr float kDragDistance = 60;

    // Builds a screen of class T: name, backdrop, T's own layout and bindings,
    // then T's public onCreate(params...) when it has one taking them.
    template <class T, class... Params>
    static std::shared_ptr<T> create(std::string name = "", Params&&... params);

    // The construction name (not the node name parents find the screen by;
    // that one is engine::Node::getName and is set apart).
    const std::string& getName() const { return name_; }
    const engine::NodePtr& getResourceNode() const { return resourceNode_; }

    // Replaces the layout root by the layout of `file`, then applies
    // isNeedDoLayerOut and isOnTouchEable. A file that does not load throws
    // (a script error naming this method and the file).
    void createResoueceNode(const std::string& file);
    // Plays the timeline of the class's layout file (an inherited file name
    // counts here) on the layout root from frame 0, looping.
    void createResourceAction();
    // Binds the layout's children; throws when no layout is loaded.
    void createResoueceBinding(const ResourceBinding& binding);
    // Shows the backdrop.
    void enableIphoneXView();
    // Scales the layout root's child "Panel_Container" to cover the display
    // with art drawn for 1024 x 567.
    void enableAdaptImageBgFor1024();
    // Installs the drag detector as the screen's top child.
    void initTouch();
    bool getIsMoving() const { return isMoving; }

    // The field a binding entry filled by its varname (nullptr when the
    // layout lacked the child or no entry had that varname).
    engine::NodePtr getVar(const std::string& varname) const;
    template <class W>
    std::shared_ptr<W> getVar(const std::string& varname) const {
        return std::dynamic_pointer_cast<W>(getVar(varname));
    }

    // ---- hooks of the screen class ----
    virtual void onEnterTransitionFinish() {}
    virtual void onExitTransitionStart() {}
    virtual void onCleanup() {}

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void cleanup() override;

  protected:
    // The class name used in the messages of script errors.
    explicit UiViewBase(const char* className = "UiViewBase");

  private:
    template <class T>
    static constexpr bool ownsFilename =
        std::is_same_v<decltype(&T::RESOURCE_FILENAME), const char * T::*>;
    template <class T>
    static constexpr bool ownsBinding =
        std::is_same_v<decltype(&T::RESOURCE_BINDING), ResourceBinding T::*>;

    // Steps 2 to 5 of construction.
    void construct(std::string name, const char* ownFile, const ResourceBinding* ownBinding);
    void createBackdrop();

    const char* className_;
    std::string name_;
    engine::NodePtr resourceNode_;
    // The layout file the class names, inherited or not (createResourceAction).
    const char* classFilename_ = nullptr;
    std::map<std::string, engine::NodePtr> vars_;
    engine::NodeWeak touchLayer_;
};

template <class T, class... Params>
std::shared_ptr<T> UiViewBase::create(std::string name, Params&&... params) {
    static_assert(std::is_base_of_v<UiViewBase, T>, "screens derive from UiViewBase");
    auto screen = std::make_shared<T>();
    T& self = *screen;
    UiViewBase& base = self;
    // The nearest declaration of each field wins, as class fields do.
    base.isNeedDoLayerOut = self.T::isNeedDoLayerOut;
    base.isOnTouchEable = self.T::isOnTouchEable;
    base.classFilename_ = self.T::RESOURCE_FILENAME;
    const char* ownFile = nullptr;
    if constexpr (ownsFilename<T>) ownFile = self.T::RESOURCE_FILENAME;
    const ResourceBinding* ownBinding = nullptr;
    if constexpr (ownsBinding<T>) ownBinding = &self.T::RESOURCE_BINDING;
    base.construct(std::move(name), ownFile, ownBinding);
    if constexpr (requires(T & t, Params && ... p) { t.onCreate(std::forward<Params>(p)...); }) {
        self.onCreate(std::forward<Params>(params)...);
    } else {
        static_assert(sizeof...(Params) == 0,
                      "parameters were given but the screen has no public onCreate taking them");
    }
    return screen;
}

}  // namespace core
