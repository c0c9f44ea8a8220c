// A thin bar that shows where a scroll view's content stands. Its screen refreshes it every frame.
#pragma once

#include "engine/ScrollView.h"
#include "engine/Sprite.h"

namespace qm {

class ScrollBar : public NineSliceSprite {
public:
    static constexpr int kVertical = 1;    // So is 2.
    static constexpr int kHorizontal = 3;  // So is 4.

    // The bar adds itself to the view, hidden.
    static ScrollBar* create(ScrollView* scrollView, int direction);
    ScrollBar(ScrollView* scrollView, int direction);

    // `x` is a vertical bar's place in the content's space.
    void Refresh(float x);
    void RefreshScale();
    void RefreshPosition(float x);
    void FadeIn(float = 0);
    void FadeOut(float = 0);

    // True shows the bar, as long as the content is at least as long as the view.
    void setHidden(bool show);

private:
    bool isVertical() const { return direction < kHorizontal; }
    float along(Size size) const { return isVertical() ? size.height : size.width; }

    int direction;
    float fadeDelay = 1;
    float viewLength = 0;
    float contentLength = 0;
    float previousContentLength = 0;  // At the last RefreshScale.
    float barLength = 0;
    bool fadeEnabled = true;  // The fades do nothing without it.
    Weak<ScrollView> scrollView;
};

}  // namespace qm
