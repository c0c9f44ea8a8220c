// What a week's ranking is about, found by the server's "sortBy".
#pragma once

#include <string>
#include <string_view>

#include "core/JsonView.h"
#include "ui/LabelStyle.h"

namespace qm {

struct RankingType {
    // An unknown name gives a type with no skin, caption or value.
    static RankingType named(std::string_view sortBy);

    std::string caption() const;
    std::string valueOf(JsonView entry) const;

    const char* sortBy = "";
    const char* bannerSkin = nullptr;  // Null keeps the default.
    const char* chineseBannerSkin = nullptr;
    int captionText = 0;
    const char* valueField = nullptr;
};

// The own panel and the table's cells write these alike.
namespace RankingStyle {
constexpr LabelStyle Value{.english = {Font::Heavy, 48}, .color = {171, 171, 171}, .anchor = Anchor::Left};
constexpr LabelStyle Caption{
    .english = Value.english, .chinese = {Font::Chinese, 40}, .color = Value.color, .anchor = Anchor::Left};
constexpr LabelStyle Name{.english = {Font::Display, 90}, .color = {73, 73, 73}, .anchor = Anchor::Left};
constexpr LabelStyle Level{.english = {Font::Display, 60}, .color = {52, 52, 52}};
constexpr LabelStyle Place{.english = {Font::Display, 96}, .color = {67, 67, 67}, .anchor = Anchor::Right};
constexpr const char* PlaceSuffix = "TH";
constexpr float LeaderScale = 0.38f;
}  // namespace RankingStyle

}  // namespace qm
