// What the link keeps: the cached documents, and the reports of the store and the device.
#include <algorithm>

#include "engine/Log.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

constexpr int kMicrosPerUnit = 1'000'000;

// All documents share this one count. It is raised before it is stored, so the first replacement
// gets 1 and no two replacements ever get the same number.
std::uint64_t latestRevision = 0;

// Whether `content` could stand in for that document without leaving its readers empty-handed.
bool carriesMembersOf(Document document, JsonView content) {
    switch (document) {
        case Document::PlayerData: return content["player"].isObject();
        // These five documents pass the same test: a "list" member that is an array, which may be
        // empty.
        case Document::HeroData:
        case Document::PlayerHero:
        case Document::PlayerMagic:
        case Document::OwnPlayerHero:
        case Document::RedeemList: return content["list"].isArray();
        case Document::OwnHero:
            return content["charList"].isArray() && content["hp"].isArray() && content["level"].isArray();
        case Document::MailList: return content["mails"].isArray();
        case Document::FriendList: return content["friendList"].isArray();
        case Document::StoryList: return content["stories"].isArray() && content.has("remainder");
        // A document without a case of its own is accepted as soon as it is a JSON object,
        // whatever its members.
        default: return content.isObject();
    }
}

}  // namespace

JsonView PelkoComm::read(Document document) const {
    return documents[static_cast<std::size_t>(document)].value;
}

std::uint64_t PelkoComm::revision(Document document) const {
    return documents[static_cast<std::size_t>(document)].revision;
}

// Stores without any check and raises the revision even when the content is unchanged. The new
// value must be in place before resumeReceipts runs, because that reads the player's ID from the
// cached PlayerData.
void PelkoComm::replace(Document document, Json::Value value) {
    documents[static_cast<std::size_t>(document)] = {std::move(value), ++latestRevision};
    if (document == Document::PlayerData && !heldReceipts.empty()) resumeReceipts();
}

// Unlike replace, keeps the older document and returns false when the answer failed or lacks the
// members its readers need. With the part "hero", it is answer["hero"] that must hold the list and
// that is stored; with no part, it is the whole answer.
bool PelkoComm::adopt(Document target, JsonView answer, std::string_view part) {
    const JsonView content = part.empty() ? answer : answer[part];
    if (!answer.succeeded() || !carriesMembersOf(target, content)) return false;
    replace(target, content.value());
    return true;
}

// Every setter goes through replace, so it raises the revision, and the one for PlayerData can
// also send held receipts. The getters return a copy, which the caller may change without touching
// the cache.
#define QM_ACCESSORS(name, getter, setter)         \
    Json::Value PelkoComm::getter() const {        \
        return read(Document::name).value();       \
    }                                              \
    void PelkoComm::setter(Json::Value value) {    \
        replace(Document::name, std::move(value)); \
    }
QM_DOCUMENTS(QM_ACCESSORS)

void PelkoComm::purchaseCancel() {
    notifyPelkoCommListener(EVENT_PURCHASE_CANCEL);
}

void PelkoComm::purchaseFail() {
    notifyPelkoCommListener(EVENT_PURCHASE_FAIL);
}

// A report is appended to the earlier ones; a look-up takes a product's first entry.
void PelkoComm::android_Price_notify(const std::vector<std::string>& ids, const std::vector<int>& pricesMicros,
                                     const std::string& country, int count, int isInit) {
    debugLog("android_Price_notify isInit %i", isInit);
    debugLog("android_Price_notify listLength %i", count);
    debugLog("android_Price_notify _country %s", country.c_str());
    // Stops at the smallest of count and the two lengths: a count of 5 with 3 ids and 4 prices
    // adds 3 entries. Both lists grow together, so an index means the same product in each.
    for (int i = 0; i < count && i < std::min(std::ssize(ids), std::ssize(pricesMicros)); ++i) {
        _productIdList.push_back(ids[i]);
        // Integer division keeps whole units only: 2'990'000 becomes 2.
        _productPriceList.push_back(pricesMicros[i] / kMicrosPerUnit);
        debugLog("android_Price_notify strArr %s", ids[i].c_str());
        debugLog("android_Price_notify intArr %d", _productPriceList.back());
    }
    debugLog("android_Price_notify isInit == 1 %i", isInit);
    // Calling front() on an empty vector is undefined, and both are still empty if no report has
    // brought a product yet.
    if (!_productPriceList.empty() && !_productIdList.empty()) {
        debugLog("android_Price_notify _productPriceList[0] %d", _productPriceList.front());
        debugLog("android_Price_notify _productIdList[0] %s", _productIdList.front().c_str());
    }
    _userCountry = country;
    debugLog("android_Price_notify _userCountry %s", _userCountry.c_str());
}

// Changes a copy and stores it whole, so each call raises the revision of ShopPrices. Before any
// prices are cached it starts from a null value, which becomes an object when the first name is
// set.
void PelkoComm::setPriceForItem(const std::string& name, int price) {
    Json::Value prices = read(Document::ShopPrices).isObject() ? getShopPrices() : Json::Value();
    prices[name] = price;
    setShopPrices(std::move(prices));
}

void PelkoComm::setConnected(bool connected) {
    debugLog("setConnected isInit %i", connected);
    internetConnection = connected;
}

}  // namespace qm
