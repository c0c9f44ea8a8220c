/*
 * Runs a Java virtual machine inside the process and forwards calls to static methods of one Java
 * class. start() creates the machine and binds the class once, then hands Java the library's path
 * and the key; the other functions go through callHost(), which does nothing before the class is
 * found. Java exceptions come out as std::runtime_error. The shared env belongs to the thread that
 * created the machine, so the calls must come from there.
 */
#include "java/JavaHost.h"

#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace qm::JavaHost {
namespace {

JavaVM* machine = nullptr;
JNIEnv* env = nullptr;
jclass hostClass = nullptr;
std::function<void()> onExit;

// Follows the running program's link, so the working directory does not matter.
std::string besideProgram(const char* file) {
    return std::filesystem::read_symlink("/proc/self/exe").replace_filename(file);
}

void throwIfFailed(const char* what) {
    if (!env->ExceptionCheck()) return;
    // Prints the exception and also clears it; most JNI calls are forbidden while one is pending.
    env->ExceptionDescribe();
    throw std::runtime_error(std::string("The game's Java part failed in ") + what + '.');
}

void createMachine(bool checkJni) {
    std::vector<std::string> arguments = {"-Djava.class.path=" + besideProgram("quillmarsh.jar"),
                                          "-Xrs",  // Ctrl-C and the other signals are the program's.
                                          // A small machine that starts quickly and leaves no files behind.
                                          "-Xms8m", "-Xmx256m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1",
                                          "-XX:-UsePerfData"};
    if (checkJni) arguments.push_back("-Xcheck:jni");

    std::vector<JavaVMOption> options;
    // The options only point into the strings, so arguments must neither grow nor go away before
    // the machine is created.
    for (std::string& argument : arguments) options.push_back({argument.data(), nullptr});
    JavaVMInitArgs setup{JNI_VERSION_10, static_cast<jint>(options.size()), options.data(), JNI_FALSE};
    if (JNI_CreateJavaVM(&machine, reinterpret_cast<void**>(&env), &setup) != JNI_OK) {
        env = nullptr;
        throw std::runtime_error("The Java virtual machine could not be started.");
    }
    // Its threads must not outlive the process's clean-up: the checks' would read freed tables, and the cipher's
    // warm-up would leave a folder open, which the leak check reports.
    std::atexit([] { machine->DestroyJavaVM(); });
}

void JNICALL closeGame(JNIEnv*, jclass) {
    if (onExit) onExit();
}

void findHostClass() {
    hostClass = env->FindClass("com/tallowfen/x/Host");
    throwIfFailed("quillmarsh.jar, which belongs beside the program");

    // JNINativeMethod has fields of plain char*, which a string literal does not convert to.
    char name[] = "closeGame";
    char signature[] = "()V";
    const JNINativeMethod method{name, signature, reinterpret_cast<void*>(closeGame)};
    env->RegisterNatives(hostClass, &method, 1);
    throwIfFailed(name);
}

template <class... Arguments>
void callHost(const char* name, const char* signature, Arguments... arguments) {
    if (!hostClass) return;
    // A failed look-up leaves a Java exception pending, so the call is skipped and throwIfFailed()
    // reports it. Arguments pass as C varargs and must already have the exact JNI types the
    // signature names.
    if (const jmethodID method = env->GetStaticMethodID(hostClass, name, signature)) {
        env->CallStaticVoidMethod(hostClass, method, arguments...);
    }
    throwIfFailed(name);
}

}  // namespace

void start(Options options) {
    if (!env) createMachine(options.checkJni);
    if (!hostClass) findHostClass();
    // Set before Java starts, so a request to close that comes during the start reaches the new
    // handler.
    onExit = std::move(options.onExit);

    const jstring library = env->NewStringUTF(besideProgram("libquillmarsh.so").c_str());
    const jstring key = env->NewStringUTF(options.payloadKey.c_str());
    callHost("start", "(Ljava/lang/String;Ljava/lang/String;)V", library, key);
    env->DeleteLocalRef(library);
    env->DeleteLocalRef(key);
}

void waitUntilIdle() {
    callHost("waitUntilIdle", "()V");
}

void setNextPurchaseOutcome(Outcome outcome) {
    callHost("setNextPurchaseOutcome", "(I)V", static_cast<jint>(outcome));
}

void setNextSocialLoginOutcome(Outcome outcome) {
    callHost("setNextSocialLoginOutcome", "(I)V", static_cast<jint>(outcome));
}

}  // namespace qm::JavaHost
