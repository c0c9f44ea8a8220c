package com.tallowfen.x;

/** A social network of one. The access token is signed with the payload key, so the local server accepts it. */
final class SocialLogin {
    private static final String USER_ID = "100000000000001";

    private static volatile boolean loggedIn;

    private SocialLogin() {}

    /** A cancelled or failed login brings no call-back. */
    static void logIn() {
        if (Host.nextSocialLogin.getAndSet(Host.Outcome.SUCCEED) != Host.Outcome.SUCCEED) return;
        loggedIn = true;
        resume();
    }

    static void resume() {
        if (loggedIn) Host.callBack(() -> x.setFacebookLogin(USER_ID));
    }

    static void logOut() {
        forget();
        Host.callBack(x::setFacebookLogout);
    }

    static void forget() { loggedIn = false; }

    static boolean isLoggedIn() { return loggedIn; }
    static String userId() { return loggedIn ? USER_ID : null; }
    static String accessToken() { return loggedIn ? Host.sign("social:" + USER_ID) : null; }
    static String picturePath() { return loggedIn ? "/picture/" + USER_ID + "/picture?type=square" : null; }
    static String permissions() { return loggedIn ? "public_profile" : null; }
}
