// The program that plays Quillmarsh in a desktop window.
#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <utility>

#include "core/Config.h"
#include "desktop/ClassName.h"
#include "desktop/FramePacer.h"
#include "desktop/GameHost.h"
#include "desktop/HostOptions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Window.h"

namespace qm {
namespace {

struct Options {
    // Filled in before the options are described, because capture_default_str copies the value
    // held at that moment into the help text.
    GameHost::Options host{.dataFolder = DataFolder::defaultPath()};
    Window::Options window;
    bool verbose = false;
};

// Raised by the signal handler and read before each pass of the frame loop.
std::atomic<bool> interrupted = false;

bool isOnThisMachine(std::string_view address) {
    address.remove_prefix(address.find("//") + 2);
    std::string_view host = address.substr(0, address.find('/'));
    if (const std::size_t port = host.find_last_not_of("0123456789"); port != host.npos && host[port] == ':') {
        host = host.substr(0, port);
    }
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::string checkAddress(std::string& address) {
    while (address.ends_with('/')) address.pop_back();
    if (!address.starts_with("http://") && !address.starts_with("https://")) {
        return "expected an address that starts with http:// or https://";
    }
    if (Config::areSecretsPublic() && !isOnThisMachine(address)) {
        return "a server on another machine needs a build with a QM_PAYLOAD_KEY and a QM_PASS_PHRASE of your own";
    }
    return "";
}

// The parser keeps references to these fields, so the options must stay in place until parsing is
// over.
void describe(CLI::App& commandLine, Options& options) {
    commandLine
        .add_option("--data-dir", options.host.dataFolder, "Where settings and the local server's players are kept")
        ->type_name("DIR")
        ->capture_default_str();
    commandLine.add_option("--resources", options.host.resourceFolder, "Another set of pictures, skeletons and sounds")
        ->type_name("DIR");
    commandLine.add_option("--server", options.host.serverAddress, "Play on this server in place of the local one")
        ->type_name("URL")
        ->transform(CLI::Validator(checkAddress, ""));
    commandLine.add_option("--port", options.host.localServer.port, "The local server's port; 0 takes any free one")
        ->type_name("N")
        ->check(CLI::Range(0, 65535).description(""))
        ->capture_default_str();
    addSizeOption(commandLine, options.window.size, "The window's size in pixels (default: fits the display)");
    commandLine.add_flag("--verbose", options.verbose, "Write the debug log");
}

void handleSignals() {
    // The handler only raises the flag, so the loop ends normally and the destructors of the game
    // and the window still run.
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) std::signal(number, [](int) { interrupted = true; });
    // Writing to a connection the other side has closed then fails with an error in place of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}

void logScreen(const Scene* scene) {
    if (scene && !scene->children().empty())
        debugLog("The screen is %s", classNameOf(*scene->children().front()).c_str());
}

void runFrames(Window& window) {
    FramePacer pacer;
    bool hasShownFrame = false;
    // No earlier frame can be measured yet, so the first step is one plain interval.
    auto step = static_cast<float>(Director::frameInterval());
    while (!interrupted && !Director::isEndRequested() && window.pumpEvents()) {
        // Both are noted before the frame, since runFrame may begin or complete a change of scene.
        // The old scene is later compared by address only, never read.
        const bool wasChangingScene = Director::isChangingScene();
        const Scene* sceneBefore = Director::runningScene();
        if (Director::isAnimating()) {
            Director::runFrame(step);
            window.drawFrame();
            window.present();
            // Handed over is not yet shown: a renderer without a display draws only when it must.
            if (!std::exchange(hasShownFrame, true)) {
                window.finishFrame();
                debugLog("The first frame is shown");
            }
            if (Director::runningScene() != sceneBefore) logScreen(Director::runningScene());
        }
        // A change under way before the frame, one under way after it, or a scene swapped within
        // it each count as loading, so the pacer drops the time it took.
        step = pacer.waitForNextFrame(wasChangingScene || Director::isChangingScene() ||
                                      Director::runningScene() != sceneBefore);
    }
}

void play(const Options& options) {
    // The window opens only once nothing else can fail, but outlives the game, whose textures need its context.
    std::unique_ptr<Window> window;
    // Declared after the window pointer and therefore destroyed before it.
    GameHost host(options.host);
    std::string error;
    window = Window::open(options.window, error);
    if (!window) throw std::runtime_error(error);
    host.launch();
    runFrames(*window);
}

}  // namespace
}  // namespace qm

// Gives the parser's status after help or bad usage, and otherwise success or failure; errors
// thrown while setting up or playing end here as one line.
int main(int argc, char** argv) {
    qm::Options options;
    CLI::App commandLine("Quillmarsh, a game of heroes and dice. The mouse is your finger.", "quillmarsh");
    qm::describe(commandLine, options);
    if (const auto status = qm::parseCommandLine(commandLine, argc, argv)) return *status;

    qm::logging::setVerbose(options.verbose);
    qm::handleSignals();
    try {
        qm::play(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillmarsh: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
