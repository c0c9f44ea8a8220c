// The title screen. It checks the version, waits for a tap, downloads the tables behind a curtain, and sends the player
// on to the hub, the account screen or the tutorial.
#pragma once

#include <string>

#include "net/Download.h"
#include "ui/MenuScreen.h"

namespace qm {

class Cover : public MenuScreen {
public:
    static Cover* create();
    bool init();
    void onEnter() override;
    void notify(PelkoComm* link) override;

private:
    const char* inLanguage(const char* english, const char* chinese) const;
    void startSounds();
    void loadSkeletons();
    void listenToIntro();
    void openForTap();
    void showNextCharacter();

    bool onTouchBegan(Vec2 point);
    void showUpdateMessage();
    void leaveForStore();
    void closeCurtain(Vec2 tap);

    void startDownload();
    void showDownloadFailure();
    void askAgain() override;
    WayBack wayBackFromFailure() override;
    void goOnWithoutOptional();
    bool isDownloadComplete() const;
    void finishDownload();
    void leaveForAccountOrTutorial();

    Ref<Skeleton> coverSkeleton;
    Ref<Skeleton> logoSkeleton;
    Ref<Skeleton> characterSkeleton;
    Ref<Skeleton> studioLogoSkeleton;
    Ref<Skeleton> loadingSkeleton;
    Ref<Skeleton> loadingCharacterSkeleton;
    Weak<Particles> coverParticle;
    Weak<Particles> logoParticle;

    Download download;
    std::string storedToken;
    std::string storedPlayerName;
    std::string storeLink;  // Set when the server demands an update.
    int languageIndex = 0;  // As stored when the screen was made.
    int characterSkinIndex = 1;
    int extraAnswerCount = 0;  // Answers expected on top of the static tables: none, or the player's documents.
    int nightAmbienceId = 0;
    int screenAmbienceId = 0;
    int splashSoundId = 0;
    bool canTap = false;
};

}  // namespace qm
