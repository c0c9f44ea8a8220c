/*
 * Keeps the battle backgrounds as constants and picks one for a stage or a duel. The helpers
 * daylit and arena fill in what related backdrops share. Both lookups return references to these
 * constants, which live as long as the program, so a caller need not copy or free them.
 */
#include "battle/Backdrop.h"

#include "ui/TimeOfDay.h"

namespace qm {
namespace {

constexpr const char* kCastleTheme = "sound/Music/Castle theme music loop.m4a";
constexpr const char* kStoryTheme = "sound/Music/Story theme music loop.m4a";
constexpr const char* kDaylight = "sound/Gameplay/amb_daylight_theme.m4a";

Backdrop daylit(const char* picture) {
    return {picture, "ui_gameplay/bg/particles/storybattle_normal.plist", {{31.58f, 555.96f}}, kCastleTheme, kDaylight};
}

Backdrop arena(const char* picture, const char* music, const char* ambience) {
    // Both torches burn at the same height and the same places in all three arenas; only picture,
    // music and ambience differ.
    const std::vector<Vec2> torches{{-132.67f, 802.35f}, {116.87f, 802.35f}};
    return {picture, "ui_gameplay/bg/particles/pvp-bg-fire.plist", torches, music, ambience};
}

const Backdrop kMeadow = daylit("ui_gameplay/bg/bg_story1.png");
const Backdrop kGlacier{"ui_gameplay/bg/bg_story2.png",
                        "ui_gameplay/bg/particles/storybattle_ice.plist",
                        {{-505.41f, 486.46f}, {319.04f, 483.30f}, {-688.63f, 214.80f}, {710.74f, 271.66f}},
                        "sound/Music/Blue theme music loop.m4a",
                        "sound/Gameplay/amb_blue_theme.m4a"};
const Backdrop kVolcano{"ui_gameplay/bg/bg_story3.png",
                        "ui_gameplay/bg/particles/storybattle_fire.plist",
                        {{-262.18f, 663.36f}, {271.66f, 663.36f}},
                        "sound/Music/Red theme music loop.m4a",
                        "sound/Gameplay/amb_red_theme.m4a"};
const Backdrop kRuins = daylit("ui_gameplay/bg/bg_story4.png");
const Backdrop kArenaByDay = arena("ui_gameplay/bg/bg_pvp.png", kCastleTheme, kDaylight);
const Backdrop kArenaAtSunset = arena("ui_gameplay/bg/bg_pvp2.png", kStoryTheme, "sound/Gameplay/amb_story_theme.m4a");
const Backdrop kArenaAtNight = arena("ui_gameplay/bg/bg_pvp3.png", kStoryTheme, "sound/UI/amb_night.m4a");

bool within(int value, int first, int last) {
    return value >= first && value <= last;
}

}  // namespace

// Stages 13 to 16 have no test of their own and fall through to the ruins, as does any number
// outside 1 to 20: stage 18 gives the meadow, 14 and 21 the ruins.
const Backdrop& Backdrop::ofStage(int storyId) {
    if (within(storyId, 1, 4) || within(storyId, 17, 20)) return kMeadow;
    if (within(storyId, 5, 8)) return kGlacier;
    if (within(storyId, 9, 12)) return kVolcano;
    return kRuins;
}

const Backdrop& Backdrop::ofDuel(std::string_view hubBackground, int hour) {
    // The argument of value_or is evaluated first, so timeOfDayAt runs even when the hub's picture
    // decides.
    const TimeOfDay time = timeOfDayShownBy(hubBackground).value_or(timeOfDayAt(hour));
    if (time == TimeOfDay::Day) return kArenaByDay;
    return time == TimeOfDay::Sunset ? kArenaAtSunset : kArenaAtNight;
}

}  // namespace qm
