/*
 * Hands out the addresses and secrets that the build supplies, and keeps the three addresses in
 * one shared object that can be replaced during a run.
 */
#include "core/Config.h"

namespace qm::Config {
namespace {

struct Addresses {
    std::string server = QM_SERVER_ADDRESS;
    std::string pictureService = QM_PICTURE_SERVICE_ADDRESS;
    std::string placeholderPicture = QM_PLACEHOLDER_PICTURE_ADDRESS;
};

Addresses& addresses() {
    static Addresses current;
    return current;
}

}  // namespace

const std::string& serverAddress() {
    return addresses().server;
}

const std::string& payloadKey() {
    static const std::string key = QM_PAYLOAD_KEY;
    return key;
}

const char* passPhrase() {
    return QM_PASS_PHRASE;
}

bool areSecretsPublic() {
    return QM_SECRETS_ARE_PUBLIC;
}

const std::string& pictureServiceAddress() {
    return addresses().pictureService;
}

const std::string& placeholderPictureAddress() {
    return addresses().placeholderPicture;
}

void useServer(std::string address) {
    while (address.ends_with('/')) address.pop_back();
    // The getters return references into this same object, so one taken earlier shows the new
    // address too. "host//" is stored as "host", with pictures under "host/picture/".
    addresses() = {address, address + "/picture/", address + "/placeholder.png"};
}

}  // namespace qm::Config
