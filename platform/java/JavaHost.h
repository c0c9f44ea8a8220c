// Runs the app's Java part in a JVM inside this process, as the phone would. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace qm::JavaHost {

struct Options {
    std::string payloadKey;        // Signs the test receipts and the social identity's token.
    std::function<void()> onExit;  // The game has asked to be closed.
    bool checkJni = false;         // Has the JVM check every JNI call.
};

// Starts the JVM and has it load libquillmarsh.so; the library and the jar lie beside the program. A process gets one
// JVM, so a later call only resets the Java part. Throws std::runtime_error with a text fit to show to the player.
void start(Options options);

// Returns when every call-back under way has been handed to the main thread, which runs it before the next frame.
void waitUntilIdle();

// Each holds for one attempt; those after it succeed again.
enum class Outcome { Succeed, Cancel, Fail };
void setNextPurchaseOutcome(Outcome outcome);
void setNextSocialLoginOutcome(Outcome outcome);

}  // namespace qm::JavaHost
