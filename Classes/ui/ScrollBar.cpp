/*
 * Sizes and places a bar inside the content of a scroll view. Refresh() measures the content, then
 * sets the bar's length and last its position, which depends on that length. The view is held
 * weakly, so a bar that outlives it does nothing on Refresh().
 */
#include "ui/ScrollBar.h"

namespace qm {
namespace {

constexpr const char* VERTICAL_TEXTURE_PATH = "scrollbar/barV.png";
constexpr const char* HORIZONTAL_TEXTURE_PATH = "scrollbar/barH.png";

constexpr float kThickness = 10;
constexpr float kFadeTime = 0.1f;
constexpr int kTag = 10;

}  // namespace

ScrollBar* ScrollBar::create(ScrollView* scrollView, int direction) {
    return make<ScrollBar>(scrollView, direction);
}

ScrollBar::ScrollBar(ScrollView* scrollView, int direction) : direction(direction), scrollView(scrollView) {
    if (isVertical()) {
        setImage(VERTICAL_TEXTURE_PATH, {0, 0, 25, 20}, {2, 5, 6, 10});
    } else {
        setImage(HORIZONTAL_TEXTURE_PATH, {0, 0, 20, 10}, {5, 2, 10, 6});
    }
    // Measured only here: a view resized later keeps its old length in the bar's sums.
    viewLength = along(scrollView->viewSize());
    setAnchor(Anchor::Centre);
    Refresh(0);

    setTag(kTag);
    scrollView->addChild(this, 0);
    setVisible(false);
    // Must come after Refresh(), which unschedules everything.
    scheduleOnce("FadeOut", fadeDelay, [this] { FadeOut(); });
}

void ScrollBar::Refresh(float x) {
    if (!scrollView) return;
    // FadeOut() shrinks the thickness to 0, so a zero scale on either axis means the bar has
    // faded.
    if (scaleX() == 0 || scaleY() == 0) FadeIn();
    unscheduleAll();
    contentLength = along(scrollView->contentSize());
    RefreshScale();
    RefreshPosition(x);
}

void ScrollBar::RefreshScale() {
    previousContentLength = contentLength;
    // A view of 400 on content of 1000 gives a bar of 160. Content that fits gives a bar as long
    // as the view.
    barLength = contentLength > viewLength ? viewLength * viewLength / contentLength : viewLength;
    setContentSize(isVertical() ? Size{kThickness, barLength} : Size{barLength, kThickness});
}

// The bar lies in the scrolled content, so it has to move against the offset to stay in the view.
void ScrollBar::RefreshPosition(float x) {
    if (!scrollView) return;
    const float offset = isVertical() ? scrollView->contentOffset().y : scrollView->contentOffset().x;
    const float range = contentLength - viewLength;
    const float share = range > 0 ? -offset / range : 0;
    // With those lengths, offset 0 puts the centre at 80, offset -300 at 500 and offset -600 at
    // 920, so the bar touches the view's ends exactly at the ends of the scroll.
    const float centre = -offset + viewLength * share + (0.5f - share) * barLength;
    setPosition(isVertical() ? Vec2{x, centre} : Vec2{centre, kThickness / 2});
}

void ScrollBar::FadeIn(float) {
    if (fadeEnabled) runAction(act::scaleTo(kFadeTime, 1));
}

void ScrollBar::FadeOut(float) {
    if (fadeEnabled) runAction(isVertical() ? act::scaleTo(kFadeTime, 0, 1) : act::scaleTo(kFadeTime, 1, 0));
}

void ScrollBar::setHidden(bool show) {
    // Judges by the content length of the last Refresh().
    setVisible(show && contentLength >= viewLength);
}

}  // namespace qm
