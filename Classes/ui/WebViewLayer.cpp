/*
 * Shows a web page in a layer over a dimmed background, with a close button beneath it. init sizes
 * the page, starts loading it and places the button by the page's height; the touch handlers then
 * shrink the button, restore it and close the layer. The page and the button sit in static weak
 * pointers, so the static calls reach the overlay built last and do nothing once it is gone.
 */
#include "ui/WebViewLayer.h"

#include <algorithm>

#include "core/Settings.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/WebView.h"
#include "ui/HomeState.h"
#include "ui/ScreenBorder.h"
#include "ui/Sounds.h"

namespace qm {
namespace {
constexpr float kPageHeightOverWidth = 1.5f * 0.8f;
constexpr float kCloseButtonGap = 86;
constexpr float kRoomForCloseButton = 2 * kCloseButtonGap;
constexpr float kPressedScale = 0.85f;
}  // namespace

WebViewLayer* WebViewLayer::create(const std::string& url) {
    return makeAndInit<WebViewLayer>(url);
}

WebViewLayer::WebViewLayer(std::string url) : url(std::move(url)) {}

bool WebViewLayer::init() {
    addDimLayer(this, 188, 1);
    const Size page = pageSize();
    debugLog("webViewSize: %.0f, %.0f", page.width, page.height);
    debugLog("_url: %s", url.c_str());

    webView = add(WebView::create(), 2);
    debugLog("webView created");
    webView->setContentSize(page);
    webView->setPosition(Director::winCentre());
    webView->setTag(1);
    // Set before load, so that no finished page can go unreported.
    webView->onLoaded([this](const std::string& loadedUrl) { onWebViewDidFinishLoading(loadedUrl); });
    webView->load(url);

    const Vec2 underPage = Director::winCentre() - Vec2{0, page.height / 2 + kCloseButtonGap};
    btnClose = loadImg(this, isChinese() ? "btn_close_tc.png" : "btn_close.png", underPage, 1);

    listenToTouches({.began = [this](const Touch& touch) { return onTouchBegan(toLocal(touch.location)); },
                     .ended = [this](const Touch& touch) { onTouchEnded(toLocal(touch.location)); }});
    return true;
}

Size WebViewLayer::pageSize() const {
    const Size frame = Director::frameSize();
    const Size win = Director::winSize();
    // The cast cuts to a whole number: a window 1500 wide over a frame of 750 gives 2, over a
    // frame of 1600 it gives 0, which the width below has to handle.
    const int scale = static_cast<int>(win.width / frame.width);
    debugLog("screenSize: %.0f, %.0f", frame.width, frame.height);
    debugLog("winSize: %.0f, %.0f", win.width, win.height);
    debugLog("scale: %d", scale);

    // A frame wider than the design area has no whole scale, and on a wide screen the border would hide the page's
    // sides and push its close button down onto the hub's settings.
    const float width = std::min(scale > 0 ? frame.width * scale : Director::visibleSize().width, stripWidth());
    // The close button lies under the page and is the only way out, so it must stay in sight.
    const float tallest = Director::visibleSize().height - 2 * kRoomForCloseButton;
    // A width of 600 asks for a height of 720. The cap holds back 344 in all, 172 on each side of
    // a centred page, and the button's centre lies 86 into the lower part.
    return {width, std::min(width * kPageHeightOverWidth, tallest)};
}

void WebViewLayer::setURL(const std::string& url) {
    if (webView) webView->load(url);
}

void WebViewLayer::reload() {
    if (webView && webView->isRunning()) webView->reload();
}

void WebViewLayer::onWebViewDidFinishLoading(const std::string& loadedUrl) {
    debugLog("%s load finish", loadedUrl.c_str());
}

bool WebViewLayer::onTouchBegan(Vec2 point) {
    if (isVisible() && btnClose && btnClose->boundingBox().contains(point)) btnClose->setScale(kPressedScale);
    return true;
}

void WebViewLayer::onTouchEnded(Vec2 point) {
    if (!isVisible() || !btnClose) return;
    // Restored wherever the finger lifts, so sliding off the button cancels the press.
    btnClose->setScale(1);
    if (!btnClose->boundingBox().contains(point)) return;
    playSound(Sound::Back);
    HomeState::canTouch = true;
    // Last, because removal may destroy this layer.
    removeFromParent();
}

}  // namespace qm
