// Stands where a web page would: a panel that shows the page's address and reports that it has loaded.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace qm {

class Label;

// Anchored at its centre.
class WebView : public Node {
public:
    static WebView* create();
    WebView();

    void load(const std::string& url);
    void reload();
    void onLoaded(std::function<void(const std::string& url)> listener);

    void setContentSize(Size size) override;

protected:
    void draw(DrawList& list, const Transform& toWorld) override;

private:
    Label* address_;
    std::function<void(const std::string&)> onLoaded_;
};

}  // namespace qm
