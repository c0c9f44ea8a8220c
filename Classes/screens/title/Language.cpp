/*
 * Shows both languages side by side, stores the one tapped and moves on to the title screen. One
 * table drives it: init builds labels from each entry, and a touch is tested against the same
 * entries' buttons. Building changes the stored language as it goes, so the setting is only
 * meaningful once a choice has been made.
 */
#include "screens/title/Language.h"

#include "core/Navigator.h"
#include "core/Settings.h"
#include "engine/Director.h"
#include "ui/LabelStyle.h"
#include "ui/Sounds.h"
#include "ui/TextIds.h"

namespace qm {
namespace {
constexpr LabelStyle kTitle = displayStyle(90, 90);
constexpr LabelStyle kCaption{
    .english = {Font::Display, 100}, .chinese = {Font::Chinese, 72, 6}, .color = {66, 66, 66}};
}  // namespace

// Holds all that differs between the two languages, so that building and hit testing need no
// branches.
struct Language::Choice {
    int language;
    const char* fallbackTitle;  // On a first start the server's texts have not arrived yet.
    Vec2 titlePosition;
    const char* caption;
    Vec2 captionPosition;
    // A pointer to a member, through which addChoice stores each caption in the field of its own
    // language.
    Weak<Label> Language::*captionLabel;
    SkeletonButton button;
    const char* pressAnimation;
};

const Language::Choice Language::kChoices[] = {
    {kEnglish,
     "Please select language",
     {0, 344},
     "ENGLISH",
     {170, 54},
     &Language::englishLabel,
     {"btn-eng", "_images/ui/btn-orange"},
     "btn-eng-onPress"},
    {kChinese,
     "請選擇語言",
     {0, 236},
     "中文",
     {-170, 54},
     &Language::chineseLabel,
     {"btn-chin", "_images/ui/btn-orange"},
     "btn-chin-onPress"},
};

Language* Language::create() {
    return makeAndInit<Language>();
}

bool Language::init() {
    languageSkeleton = loadSkeleton(this, "ui/ui_language", Director::winCentre());
    for (const Choice& choice : kChoices) addChoice(choice);
    listenToTouches({.began = [this](const Touch& touch) { return onTouchBegan(toLocal(touch.location)); }});
    return true;
}

// Texts and fonts follow the stored language, so each choice is built under its own.
void Language::addChoice(const Choice& choice) {
    Settings::setInt("language", choice.language);
    const std::string title = getTextByID(TextId::SelectLanguage);
    addLabel(languageSkeleton, title.empty() ? choice.fallbackTitle : title, kTitle, choice.titlePosition);
    this->*choice.captionLabel = addLabel(languageSkeleton, choice.caption, kCaption, choice.captionPosition);
}

// Ignores touches once a choice is made, while the press animation is still running.
bool Language::onTouchBegan(Vec2 point) {
    if (!acceptsChoice) return false;
    showTapEffect(this, point);
    for (const Choice& choice : kChoices) {
        if (!choice.button.isHit(languageSkeleton, point)) continue;
        choose(choice);
        return false;
    }
    return true;
}

void Language::choose(const Choice& choice) {
    acceptsChoice = false;
    // Needed even for the default: init built Chinese last and so left it stored.
    Settings::setInt("language", choice.language);
    playSound(Sound::Ok);
    // The play call returns the animation's length, which delays the change of screen until the
    // press has been seen.
    after(languageSkeleton->play(2, choice.pressAnimation), [] { navigator().showCover(); });
}

}  // namespace qm
