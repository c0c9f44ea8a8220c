/*
 * Forwards each login, logout, invitation and query to a static method of the app's Java class and
 * keeps no state itself. The Java names are looked up at run time and often differ from the ones
 * here, such as "loginFB" for FacebookLogin, so a rename on the Java side shows only when the call
 * is made.
 */
#include "net/FacebookInterface_android.h"

#include "net/Java.h"

namespace qm {

void FacebookInterface_android::FacebookLogin(bool askedByPlayer) {
    Java::callWithFlag("loginFB", askedByPlayer);
}

void FacebookInterface_android::FacebookLogout() {
    Java::call("FacebookLogout");
}

void FacebookInterface_android::FacebookInvite() {
    Java::call("invite");
}

void FacebookInterface_android::autoLogin() {
    Java::call("autoLogin");
}

bool FacebookInterface_android::isLogin() {
    return Java::askFlag("isLoggedIn");
}

std::string FacebookInterface_android::getAndroidFacebookUserID() {
    return Java::askString("getUserID");
}

std::string FacebookInterface_android::getAndroidFacebookToken() {
    return Java::askString("getFacebookAccessToken");
}

std::string FacebookInterface_android::getAndroidFacebookImage() {
    return Java::askString("getImageURL");
}

std::string FacebookInterface_android::getAndroidFacebookPermission() {
    return Java::askString("getFacebookPermission");
}

}  // namespace qm
