#include "desktop/GameHost.h"

#include <algorithm>
#include <filesystem>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "core/Config.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/SettingsStore.h"
#include "java/JavaHost.h"
#include "jni/main.h"
#include "net/PelkoComm.h"

namespace qm {
namespace {

// A phone keeps pictures in graphics memory. The software renderer here keeps them in the heap, among small blocks, and
// would hold on to their pages after a screen has let them go. Mapped apart, they go back to the system when freed.
// The threads that decode and rasterise pictures would each fragment a heap of their own, so all share one.
void mapLargeBlocksApart() {
#ifdef __GLIBC__
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_ARENA_MAX, 1);
#endif
}

constexpr float kWidestShape = 3.0f / 4;  // An upright tablet's.

std::string besideProgram(const char* name) {
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(name);
}

void useResources(const std::string& chosen) {
    const std::string folder = chosen.empty() ? besideProgram("Resources") : std::filesystem::absolute(chosen).string();
    if (!std::filesystem::is_directory(folder)) throw std::runtime_error("There is no resource folder " + folder + ".");
    Files::setResourceRoot(folder);
}

}  // namespace

GameHost::GameHost(Options options) : dataFolder_(options.dataFolder), sound_(options.sound) {
    mapLargeBlocksApart();
    useResources(options.resourceFolder);
    Files::setWritableFolder(dataFolder_.downloadsFolder());
    SettingsStore::open(dataFolder_.settingsFile());

    if (options.serverAddress.empty()) startLocalServer(std::move(options.localServer));
    Config::useServer(localServer_ ? localServer_->address() : options.serverAddress);

    JavaHost::start({.payloadKey = Config::payloadKey(), .onExit = Director::requestEnd, .checkJni = options.checkJni});
}

GameHost::~GameHost() {
    JavaHost::waitUntilIdle();
    Http::shutDown();
    // Screens unregister from the server link as they die, so it goes after them.
    Director::shutDown();
    if (PelkoComm* link = PelkoComm::getInstance()) link->cleanup();
    Object::drainAutoreleasePool();
    SettingsStore::shared()->flush();
    Audio::close();
}

void GameHost::startLocalServer(server::Options options) {
    options.databaseFile = dataFolder_.databaseFile();
    options.catalogueFolder = besideProgram("catalogue");
    options.payloadKey = Config::payloadKey();
    localServer_ = std::make_unique<server::GameServer>(std::move(options));
}

void GameHost::launch() {
    if (Application::current()) throw std::runtime_error("The game can be launched only once in a process.");
    if (sound_) Audio::open();
    // The game would fill a wider frame by cutting off its own top and bottom, so it gets the middle of it.
    const Size frame = Director::frameSize();
    Director::setFrameSize({std::min(frame.width, frame.height * kWidestShape), frame.height});
    quillmarsh_app_init(nullptr, nullptr);
    if (!Application::current()->didFinishLaunching()) throw std::runtime_error("The game could not start.");
    // Screens lay themselves out once, for what is visible now.
    Director::lockVisibleArea();
    Director::setFrameSize(frame);
}

}  // namespace qm
