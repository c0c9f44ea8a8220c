#include <gmock/gmock.h>
#include <json/value.h>

#include "core/JsonView.h"
#include "core/Placeholders.h"

namespace qm {
namespace {

TEST(JsonView, ReadsWhatIsThere) {
    const Json::Value document = *parseJson(R"({"time": 5000000000, "list": [{"id": 1}, {"id": 2, "rate": 2.75}]})");
    const JsonView view = document;
    EXPECT_EQ(view["time"].asInt64(), 5'000'000'000);
    EXPECT_EQ(view["time"].asString(), "5000000000");
    EXPECT_EQ(view["list"].find("id", 2)["rate"].asFloat(), 2.75f);
    EXPECT_EQ(view["list"][1]["rate"].asInt(), 2);
    EXPECT_TRUE(view["list"].find("id", 3).isNull());
    EXPECT_TRUE(view["list"][2].isNull());
    EXPECT_TRUE(view["list"][-1].isNull());
}

TEST(JsonView, MistypedValuesReadAsNothing) {
    const Json::Value values = *parseJson(R"([null, "12", [], {"a": 1}, 1e300, 18446744073709551615, 5000000000])");
    for (const JsonView value : JsonView(values)) {
        SCOPED_TRACE(value.value().toStyledString());
        EXPECT_EQ(value.asInt(), 0);
        EXPECT_THAT(value.asInts(), testing::IsEmpty());
        EXPECT_EQ(value["missing"][0]["deeper"].asString(), "");
        EXPECT_FALSE(value.succeeded());
    }
}

TEST(JsonView, RefusesWhatIsNotJson) {
    for (const std::string& text : {std::string(), std::string("{"), std::string("{} x"), std::string(100'000, '[')}) {
        EXPECT_FALSE(parseJson(text)) << text.substr(0, 10);
    }
}

TEST(Placeholders, AreFilledInOrderAndAllElseStays) {
    EXPECT_EQ(fillPlaceholders("%s 得到 %i%% of %d", {"%d", 5, -7}), "%d 得到 5% of -7");
    EXPECT_EQ(fillPlaceholders("%s$%.0f, %.2f, %f", {"US", 3.0, 0.126, 1.5}), "US$3, 0.13, 1.500000");
    EXPECT_EQ(fillPlaceholders("%n %s %d %d 100%", {1}), "%n %s 1 %d 100%");
    EXPECT_EQ(fillPlaceholders("%.", {1.0}), "%.");
}

TEST(Placeholders, AFirstCharacterIsTakenWhole) {
    for (const auto& [text, bytes] : std::initializer_list<std::pair<std::string_view, std::size_t>>{
             {"A 隊", 1}, {"甲 隊", 3}, {"😀!", 4}, {"é", 2}, {"\xE9", 1}, {"", 0}}) {
        EXPECT_EQ(firstCharacterBytes(text), bytes) << text;
    }
}

}  // namespace
}  // namespace qm
