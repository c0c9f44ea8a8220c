/*
 * Calls static Java methods by name and signature, and carries texts across as UTF-8 bytes.
 * JNI_OnLoad stores the virtual machine when the library is loaded, and calls before that are only
 * logged. The call and ask functions go through withMethod, which finds the thread's environment,
 * the class and the method, runs the caller's lambda and clears any exception left behind.
 */
#include "net/Java.h"

#include <atomic>

#include "engine/Log.h"

namespace qm::Java {
namespace {

constexpr char kAppClass[] = "com/tallowfen/x/x";
constexpr jint kJniVersion = JNI_VERSION_1_6;
// Room enough for the largest call, askString with two texts: the class, four references for each
// text and the result make 10.
constexpr jint kLocalReferences = 16;

std::atomic<JavaVM*> virtualMachine = nullptr;

// Clearing matters because most JNI functions must not be called while an exception is pending.
bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Frees the local references made while it lives. The main thread never returns to Java, where that would happen.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(kLocalReferences) == JNI_OK) {}
    LocalFrame(const LocalFrame&) = delete;
    ~LocalFrame() {
        // A failed push left no frame, and a pop would then free the references of an outer one.
        // Null means that no reference is carried out, so results must be copied to C++ before the
        // frame ends.
        if (pushed_) env_->PopLocalFrame(nullptr);
    }

private:
    JNIEnv* env_;
    bool pushed_;
};

// Texts cross as bytes: JNI's own conversions speak a variant of UTF-8 that garbles characters beyond U+FFFF.
jstring fromUtf8(JNIEnv* env, const std::string& text) {
    const auto size = static_cast<jsize>(text.size());
    const jbyteArray bytes = env->NewByteArray(size);
    if (threw(env)) return nullptr;
    env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(text.data()));
    const jclass stringClass = env->FindClass("java/lang/String");
    const jmethodID constructor = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    const jobject result = env->NewObject(stringClass, constructor, bytes, env->NewStringUTF("UTF-8"));
    return threw(env) ? nullptr : static_cast<jstring>(result);
}

JNIEnv* currentEnvironment() {
    JavaVM* machine = virtualMachine;
    void* env = nullptr;
    // A thread that Java didn't start has no environment until it is attached.
    if (machine && machine->GetEnv(&env, kJniVersion) == JNI_EDETACHED) machine->AttachCurrentThread(&env, nullptr);
    return static_cast<JNIEnv*>(env);
}

// Runs the lambda at once or not at all, which is why callers may capture by reference and preset
// the result for failure.
template <class Invoke>
void withMethod(const char* name, const char* signature, Invoke invoke) {
    JNIEnv* env = currentEnvironment();
    if (!env) return debugLog("No Java part to call %s in", name);

    const LocalFrame frame(env);
    const jclass app = env->FindClass(kAppClass);
    // A class that isn't found leaves an exception pending, so the method must not be looked up
    // then. The check at the end catches this case, a missing method and a throw alike.
    const jmethodID method = app ? env->GetStaticMethodID(app, name, signature) : nullptr;
    if (method) invoke(env, app, method);
    if (threw(env)) errorLog("The Java method %s is missing or has failed", name);
}

std::string stringResult(JNIEnv* env, jobject result) {
    // Only looks at the exception and leaves it pending, so that withMethod can still log and
    // clear it.
    return env->ExceptionCheck() ? "" : toUtf8(env, static_cast<jstring>(result)).value_or("");
}

}  // namespace

void call(const char* name) {
    withMethod(name, "()V", [](JNIEnv* env, jclass app, jmethodID method) { env->CallStaticVoidMethod(app, method); });
}

void call(const char* name, const std::string& text) {
    withMethod(name, "(Ljava/lang/String;)V", [&](JNIEnv* env, jclass app, jmethodID method) {
        env->CallStaticVoidMethod(app, method, fromUtf8(env, text));
    });
}

void callWithFlag(const char* name, bool flag) {
    withMethod(name, "(Z)V",
               [&](JNIEnv* env, jclass app, jmethodID method) { env->CallStaticVoidMethod(app, method, flag); });
}

bool askFlag(const char* name) {
    bool result = false;
    withMethod(name, "()Z", [&](JNIEnv* env, jclass app, jmethodID method) {
        // The value returned by a method that threw means nothing, so it is dropped.
        result = env->CallStaticBooleanMethod(app, method) && !env->ExceptionCheck();
    });
    return result;
}

std::string askString(const char* name) {
    std::string result;
    withMethod(name, "()Ljava/lang/String;", [&](JNIEnv* env, jclass app, jmethodID method) {
        result = stringResult(env, env->CallStaticObjectMethod(app, method));
    });
    return result;
}

std::string askString(const char* name, const std::string& first, const std::string& second) {
    constexpr char kSignature[] = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
    std::string result;
    withMethod(name, kSignature, [&](JNIEnv* env, jclass app, jmethodID method) {
        result =
            stringResult(env, env->CallStaticObjectMethod(app, method, fromUtf8(env, first), fromUtf8(env, second)));
    });
    return result;
}

std::optional<std::string> toUtf8(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    // Has a frame of its own because it is also called outside withMethod, once for each element
    // of an array.
    const LocalFrame frame(env);
    const jmethodID getBytes = env->GetMethodID(env->GetObjectClass(text), "getBytes", "(Ljava/lang/String;)[B");
    const auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, env->NewStringUTF("UTF-8")));
    if (threw(env)) return std::nullopt;

    // The length counts bytes, not characters: a character beyond U+FFFF takes four.
    std::string result(env->GetArrayLength(bytes), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(result.size()), reinterpret_cast<jbyte*>(result.data()));
    return result;
}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* machine, void*) {
    virtualMachine = machine;
    return kJniVersion;
}

}  // namespace qm::Java
