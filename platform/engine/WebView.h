// Stands where a web page would: a panel that shows the page's address and reports that it has loaded.
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace qm {

// Anchored at its centre.
class WebView : public Node {
public:
    static WebView* create();

    void load(const std::string& url);
    void reload();
    void onLoaded(std::function<void(const std::string& url)> listener);
};

}  // namespace qm
