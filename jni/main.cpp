/*
 * Builds the application object on the first call; later calls only log.
 */
#include "main.h"

#include "app/AppDelegate.h"
#include "engine/Log.h"

void quillmarsh_app_init(JNIEnv*, jobject) {
    qm::debugLog("main: quillmarsh_app_init");
    static qm::AppDelegate application;
}
