// The picture service: small square portraits, as PNG files.
#pragma once

#include <string>

namespace server {

// The same id always has the same colours.
std::string profilePicture(const std::string& userId);
std::string placeholderPicture();

}  // namespace server
