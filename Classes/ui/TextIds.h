// Ids of the server texts that several screens show. A screen's own ids are named in its own files.
#pragma once

namespace qm::TextId {

constexpr int Ok = 90001;
constexpr int Back = 90002;
constexpr int Confirm = 90003;
constexpr int Cancel = 90004;
constexpr int Level = 90007;
constexpr int HitPoints = 90008;
constexpr int Retry = 90012;
constexpr int ConnectionFailed = 90013;
constexpr int NotEnoughCoins = 90015;
constexpr int NotEnoughGems = 90016;
constexpr int HeroMaxLevel = 90017;
constexpr int PlayerLevelUp = 90020;
constexpr int FirstClassName = 90022;  // Warrior; the other six classes follow.
constexpr int MagicClassName = 90029;
constexpr int SelectLanguage = 90030;
constexpr int SomethingWentWrong = 90032;
constexpr int TapToContinue = 90034;

}  // namespace qm::TextId
