// The social network's login, through the app's Java part. A successful login stores "isLoginFacebook" and "userID" a
// little later; a cancelled one changes nothing.
#pragma once

#include <string>

namespace qm {

class FacebookInterface_android {
public:
    static void FacebookLogin(bool askedByPlayer);
    static void FacebookLogout();
    static void FacebookInvite();
    static void autoLogin();
    static bool isLogin();

    static std::string getAndroidFacebookUserID();
    static std::string getAndroidFacebookToken();
    static std::string getAndroidFacebookImage();
    static std::string getAndroidFacebookPermission();
};

}  // namespace qm
