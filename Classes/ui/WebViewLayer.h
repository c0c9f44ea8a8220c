// A web page over the dimmed hub, with a close button under it. It takes every touch while it is open.
#pragma once

#include <string>

#include "ui/MenuScreen.h"

namespace qm {

class WebView;

class WebViewLayer : public MenuScreen {
public:
    static WebViewLayer* create(const std::string& url);
    explicit WebViewLayer(std::string url);
    bool init();

    static void setURL(const std::string& url);
    static void reload();

    // Of the overlay built last, while it exists.
    static inline Weak<WebView> webView;
    static inline Weak<Sprite> btnClose;

private:
    Size pageSize() const;
    void onWebViewDidFinishLoading(const std::string& loadedUrl);
    bool onTouchBegan(Vec2 point);
    void onTouchEnded(Vec2 point);

    std::string url;
};

}  // namespace qm
