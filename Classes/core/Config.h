// The addresses and secrets that the game is built with (the QM_* settings in Classes/CMakeLists.txt).
#pragma once

#include <string>

namespace qm::Config {

const std::string& serverAddress();  // Scheme, host and port, with no trailing slash.
const std::string& payloadKey();
const char* passPhrase();
bool areSecretsPublic();  // One of the two is still its development default, fit only for a server on this machine.

// A profile picture is at this address + id + "/picture?type=square".
const std::string& pictureServiceAddress();
const std::string& placeholderPictureAddress();

// Points all three addresses at another server, for this run.
void useServer(std::string address);

}  // namespace qm::Config
