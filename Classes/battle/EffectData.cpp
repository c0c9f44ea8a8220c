/*
 * Looks up how heroes and magic cards look and sound in two tables from the server. Each lookup
 * first compares the table's revision with the one last parsed, parses again if they differ, and
 * then scans the list for the id. The result is a bare pointer into the parsed document, so
 * walking down it copies no JSON. A step that fails gives an empty view, and further steps on that
 * stay empty, so callers need no checks in between.
 */
#include "battle/EffectData.h"

#include <json/writer.h>
#include <rapidjson/document.h>

#include <optional>

#include "net/PelkoComm.h"

namespace qm {
namespace {

class EffectTable {
public:
    EffectTable(Document source, const char* idKey) : source(source), idKey(idKey) {}

    EffectView find(int id) {
        refresh();
        const EffectView list = EffectView(parsed)["list"];
        for (const EffectView entry : list.elements())
            if (entry[idKey].asInt() == id) return entry;
        // With an empty or missing list this is an empty view.
        return list.at(0);
    }

private:
    void refresh() {
        const std::uint64_t current = serverLink().revision(source);
        // Before the first reading the revision holds no value, which equals no number, so the
        // table is then parsed even at revision 0.
        if (revision == current) return;
        revision = current;
        // A document never gives memory back, so each reading gets a new one.
        parsed = rapidjson::Document();
        // Parsing copies the strings into the document, so the temporary text may go afterwards.
        parsed.Parse<rapidjson::kParseIterativeFlag>(cached(source).value().toStyledString().c_str());
    }

    Document source;
    const char* idKey;
    std::optional<std::uint64_t> revision;
    rapidjson::Document parsed;
};

}  // namespace

EffectView EffectView::operator[](const char* key) const {
    if (!isObject()) return {};
    const auto member = value_->FindMember(key);
    if (member == value_->MemberEnd()) return {};
    return member->value;
}

EffectView EffectView::at(int index) const {
    if (!value_ || !value_->IsArray() || index < 0 || index >= static_cast<int>(value_->Size())) return {};
    return (*value_)[index];
}

std::vector<EffectView> EffectView::elements() const {
    if (!value_ || !value_->IsArray()) return {};
    return std::vector<EffectView>(value_->Begin(), value_->End());
}

bool EffectView::isObject() const {
    return value_ && value_->IsObject();
}

bool EffectView::isTrue() const {
    return value_ && value_->IsTrue();
}

int EffectView::asInt() const {
    // RapidJSON holds 3.0 as a double, which gives 0 here, while asFloat() takes both kinds.
    return value_ && value_->IsInt() ? value_->GetInt() : 0;
}

float EffectView::asFloat() const {
    return value_ && value_->IsNumber() ? value_->GetFloat() : 0;
}

std::string EffectView::asString() const {
    return value_ && value_->IsString() ? value_->GetString() : "";
}

EffectView heroEffectDefinition(int heroId) {
    static EffectTable table(Document::HeroEffectData, "heroID");
    return table.find(heroId);
}

EffectView magicEffectDefinition(int magicId) {
    static EffectTable table(Document::MagicEffectData, "magicID");
    return table.find(magicId);
}

}  // namespace qm
