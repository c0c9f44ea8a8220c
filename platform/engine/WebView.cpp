/*
 * Draws a pale panel with the address as a label on it, and fetches nothing. load() sets the
 * label's text and goes on to reload(), which tells the listener from a timer and not from within
 * the call.
 */
#include "engine/WebView.h"

#include "engine/DrawList.h"
#include "engine/Label.h"

namespace qm {
namespace {

constexpr Color kPanelColor{245, 245, 245};
constexpr Color kAddressColor{59, 59, 59};
constexpr float kAddressSize = 44;
constexpr float kAddressShare = 0.85f;  // Of the panel's width.

}  // namespace

WebView* WebView::create() {
    return make<WebView>();
}

WebView::WebView() : address_(add(Label::createWithSystemFont("", "", kAddressSize))) {
    setAnchor(Anchor::Centre);
    address_->setTextColor(kAddressColor);
    address_->setAlignment(HAlign::Centre);
}

void WebView::load(const std::string& url) {
    address_->setText(url);
    reload();
}

void WebView::reload() {
    scheduleOnce("loaded", 0, [this] {
        // The copy keeps the function alive should the listener set another one while it runs. The
        // address is kept only in the label, so the listener gets the text as it is at that
        // moment.
        if (const auto listener = onLoaded_) listener(std::string(address_->text()));
    });
}

void WebView::onLoaded(std::function<void(const std::string& url)> listener) {
    onLoaded_ = std::move(listener);
}

void WebView::setContentSize(Size size) {
    Node::setContentSize(size);
    address_->setBox({size.width * kAddressShare, 0});
    address_->setPosition(size.centre());
}

void WebView::draw(DrawList& list, const Transform& toWorld) {
    const Size size = contentSize();
    list.addQuad(Quad::of({0, 0, size.width, size.height}, toWorld, tinted(kPanelColor, displayedColor())), {},
                 globalZ());
    address_->setGlobalZ(globalZ());
}

}  // namespace qm
