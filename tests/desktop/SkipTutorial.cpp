// skip-tutorial DATA_FOLDER makes the next start lead to the account screen, as if the tutorial had been played.
#include <cstdlib>

#include "core/Settings.h"
#include "desktop/DataFolder.h"
#include "engine/SettingsStore.h"

int main(int argc, char** argv) {
    if (argc != 2) return EXIT_FAILURE;
    const qm::DataFolder folder(argv[1]);
    qm::SettingsStore::open(folder.settingsFile());
    qm::Settings::setFlag("isGoToLogin", true);
    qm::SettingsStore::shared()->flush();
    return EXIT_SUCCESS;
}
