/*
 * Shows the contact text and lets a button copy it. onCreate blanks the label and asks for the
 * configuration, and the reply calls showContact. Both that method and the button read contact()
 * afresh from the cached configuration instead of keeping a copy.
 */
#include "promoter/LayerTGWelfare.h"

#include "bridge/help.h"
#include "core/customWidget.h"
#include "hub/DataTrans.h"
#include "promoter/DataSpreaderMgr.h"
#include "promoter/PromoterSign.h"

namespace promoter {
namespace {

// `customServiceQQ` of the cached configuration, empty without one.
std::string contact() {
    auto config = DataSpreaderMgr::getInstance().getSpreaderConfig();
    if (!config || !config->is_object() || !config->contains("customServiceQQ")) return "";
    return PromoterSign::valueText((*config)["customServiceQQ"]);
}

}  // namespace

void LayerTGWelfare::onCreate() {
    if (!_frameBg) return;
    lblKefu_ = _frameBg->getChildByName<engine::ui::Text>("lblKefu");
    // Blank until the reply arrives, so no text from the layout is taken for the contact.
    if (lblKefu_) lblKefu_->setString("");
    core::onCustomTouch(_frameBg->getChildByName<engine::ui::Widget>("btnCopy"),
                        [this](engine::ui::Widget&) { onPressCopyBtn(); });
    // The tab may close before the reply; the label is found again then.
    engine::NodeWeak self = weak_from_this();
    DataSpreaderMgr::getInstance().sendGetSpreaderConfigReq([self, this] {
        // The lock is tested before `this` is used, which would dangle once the view is destroyed.
        if (self.lock()) showContact();
    });
}

void LayerTGWelfare::showContact() {
    if (lblKefu_) lblKefu_->setString(contact());
}

void LayerTGWelfare::onPressCopyBtn() {
    bridge::help::getInstance().copyToPasteBoard(contact());
    hub::DataTrans::getInstance().onTipToast(kCopied);
}

}  // namespace promoter
