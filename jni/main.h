// The library's entry point.
#pragma once

#include <jni.h>

// Creates the application object, which lives for the rest of the process. The arguments are not used.
extern "C" JNIEXPORT void quillmarsh_app_init(JNIEnv* env, jobject activity);
