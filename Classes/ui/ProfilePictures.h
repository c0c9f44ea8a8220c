// Players' social-network pictures: downloaded once, kept in the writable folder, and never trusted.
#pragma once

#include <functional>
#include <string>

namespace qm {

class Object;

namespace ProfilePictures {

constexpr const char* kDefaultPicture = "ui_inbox/png/fb_photo_l.png";
constexpr const char* kComputerPicture = "ui_inbox/png/fb_photo_cpu.png";

// Gets the file's path, or "" when there is no picture. It is called once, and only while `owner` lives.
using Arrival = std::function<void(const std::string& path)>;

// Ids come from other players and become file names. One that is empty, ".", ".." or holds a separator is no id.
bool isUsableId(const std::string& id);
std::string addressOf(const std::string& id);

// The picture of a user as id + ".png". A cached file, or an unusable id, answers at once.
void fetch(Object* owner, const std::string& id, Arrival arrival);
// The service's picture for people without an id, as "noIcon.png".
void fetchPlaceholder(Object* owner, Arrival arrival);

// Downloads a picture to `fileName` byte for byte. What fails to arrive or to decode leaves no file.
void downloadUnchanged(Object* owner, const std::string& url, const std::string& fileName, Arrival arrival);

}  // namespace ProfilePictures
}  // namespace qm
