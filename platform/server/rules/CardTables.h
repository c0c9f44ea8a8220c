// Expands the catalogue's short descriptions of heroes and magic cards into the tables that the game downloads.
#pragma once

#include "server/rules/Catalogue.h"

namespace server {

// Both throw for a name that leads nowhere. The texts must be in `tables` already.
void addHero(CardTables& tables, const Json::Value& entry, const Json::Value& moves, const Json::Value& effects);
void addMagic(CardTables& tables, const Json::Value& entry, const Json::Value& effects);

}  // namespace server
