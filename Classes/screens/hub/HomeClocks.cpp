// What the hub does by the clock: the time of day, the key refill and the quest day.
#include <algorithm>

#include "core/Settings.h"
#include "engine/Clock.h"
#include "net/PelkoComm.h"
#include "screens/hub/Home.h"

namespace qm {
namespace {

constexpr int kMinutesPerTimeOfDay = 10;
constexpr int kKeyRefillSeconds = 1800;
constexpr int kKeysPerRefill = 5;
constexpr int kQuestDaySeconds = 86400;

constexpr const char* kDayStart = "DailyRemainder";
constexpr const char* kDayEnd = "DailyTargetTimer";

std::string twoDigits(std::int64_t number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

void storeQuestDay(std::int64_t start) {
    Settings::setInt(kDayStart, start);
    Settings::setInt(kDayEnd, start + kQuestDaySeconds);
}

// An answer that was refused says nothing of the day.
bool isCurrentQuestDay(JsonView answer) {
    if (!answer.succeeded() || !answer["reminder"].isNumber()) return false;
    const std::int64_t start = answer["reminder"].asInt64();
    return start <= Clock::epochSeconds() && Clock::epochSeconds() < start + kQuestDaySeconds;
}

}  // namespace

int Home::getNowHour() {
    return Clock::localTime().hour;
}

int Home::getNowMinute() {
    return Clock::localTime().minute;
}

void Home::updateBackground() {
    const int minute = getNowMinute();
    if ((minute - backgroundMinute + 60) % 60 < kMinutesPerTimeOfDay) return;
    backgroundMinute = minute;
    moveToNextTimeOfDay(this);
}

std::string Home::getRecoverKeyTimer() {
    const std::int64_t sinceRefill = Clock::epochSeconds() - std::max<std::int64_t>(lastKeyTime, 0);
    const std::int64_t left = std::max<std::int64_t>(kKeyRefillSeconds - sinceRefill, 0);
    if (left == 0) refillKeys();
    return twoDigits(left / 60) + ":" + twoDigits(left % 60);
}

// Shows the new keys at once; the server's answer has the last word. Keys bought beyond the maximum are kept.
void Home::refillKeys() {
    lastKeyTime = Clock::epochSeconds();
    const int keys = player()["key"].asInt();
    const std::int64_t room = std::int64_t{player()["maxKey"].asInt()} - keys;
    showKeys(keys + static_cast<int>(std::clamp<std::int64_t>(room, 0, kKeysPerRefill)), true);
    serverLink().genKey();
}

void Home::setDefaultDailyQuestData() {
    QuestBoard::resetCounters();
}

void Home::clearDailyQuestData() {
    questBoard.clear();
}

// Asks for the day's quests unless they have come already.
void Home::checkQuestDay() {
    startNextQuestDayIfDue();
    dailyQuestData = serverLink().getDailyQuestValue();
    const JsonView answer(dailyQuestData);
    if (!isCurrentQuestDay(answer)) return serverLink().getDailyQuestList();
    storeQuestDay(answer["reminder"].asInt64());
}

// Starts the counters again once for each day that ends, and counts down to the next end even before its quests come.
bool Home::startNextQuestDayIfDue() {
    const std::int64_t end = Settings::getInt(kDayEnd);
    const std::int64_t now = Clock::epochSeconds();
    if (end == 0 || now < end) return false;
    setDefaultDailyQuestData();
    storeQuestDay(end + (now - end) / kQuestDaySeconds * kQuestDaySeconds);
    return true;
}

std::string Home::getRemainderStr() {
    if (startNextQuestDayIfDue()) serverLink().getDailyQuestList();
    const std::int64_t left = std::max<std::int64_t>(Settings::getInt(kDayEnd) - Clock::epochSeconds(), 0);
    return std::to_string(left / 3600) + " " + hourText + " " + std::to_string(left / 60 % 60) + " " + minuteText;
}

void Home::showNewQuestDay() {
    if (!cached(Document::DailyQuest).succeeded()) return;
    dailyQuestData = serverLink().getDailyQuestValue();
    const JsonView answer(dailyQuestData);
    clearDailyQuestData();
    questBoard.showQuests(answer["quests"]);
    // The day that the clock keeps is ended by the clock alone: one over or not yet begun would be asked for at once.
    if (isCurrentQuestDay(answer)) storeQuestDay(answer["reminder"].asInt64());
}

}  // namespace qm
