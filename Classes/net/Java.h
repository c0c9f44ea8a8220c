// Calls the static methods of the app's Java class. When there is no JVM, the method is missing or it throws, a call
// does nothing and gives false or "".
#pragma once

#include <jni.h>

#include <optional>
#include <string>

namespace qm::Java {

void call(const char* method);
void call(const char* method, const std::string& text);
void callWithFlag(const char* method, bool flag);
bool askFlag(const char* method);
std::string askString(const char* method);
std::string askString(const char* method, const std::string& first, const std::string& second);

// Nothing for a null string, or one whose characters cannot be had.
std::optional<std::string> toUtf8(JNIEnv* env, jstring text);

}  // namespace qm::Java
