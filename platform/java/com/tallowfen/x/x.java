package com.tallowfen.x;

/**
 * The app's Java part as the game library knows it: the static methods that the library calls, and the library's
 * exports. On a desktop the store and the social network behind them are local ones.
 */
public final class x {
    private x() {}

    // The payload cipher. Null tells of a bad key or a damaged text.

    public static String encryptWithKey(String text, String key) { return PayloadCipher.encrypt(text, key); }
    public static String decryptWithKey(String text, String key) { return PayloadCipher.decrypt(text, key); }

    // The store.

    public static void purchase_Diamond_60() { Store.buy(Store.Pack.DIAMOND_60); }
    public static void purchase_Diamond_120() { Store.buy(Store.Pack.DIAMOND_120); }
    public static void purchase_Diamond_250() { Store.buy(Store.Pack.DIAMOND_250); }
    public static void purchase_Diamond_1000() { Store.buy(Store.Pack.DIAMOND_1000); }
    public static void purchase_Coins_1500() { Store.buy(Store.Pack.COINS_1500); }
    public static void purchase_Coins_6300() { Store.buy(Store.Pack.COINS_6300); }
    public static void purchase_Coins_14500() { Store.buy(Store.Pack.COINS_14500); }
    public static void purchase_Coins_35000() { Store.buy(Store.Pack.COINS_35000); }
    public static void purchase_Keys_30() { Store.buy(Store.Pack.KEYS_30); }
    public static void purchase_Reroll_30() { Store.buy(Store.Pack.REROLL_30); }
    public static void getPurchasePrice() { Store.reportPrices(); }

    static native void purchaseDiamond60Callback(String signature, String data, String note);
    static native void purchaseDiamond120Callback(String signature, String data, String note);
    static native void purchaseDiamond250Callback(String signature, String data, String note);
    static native void purchaseDiamond1000Callback(String signature, String data, String note);
    static native void purchaseCoins1500Callback(String signature, String data, String note);
    static native void purchaseCoins6300Callback(String signature, String data, String note);
    static native void purchaseCoins14500Callback(String signature, String data, String note);
    static native void purchaseCoins35000Callback(String signature, String data, String note);
    static native void purchaseKeys30Callback(String signature, String data, String note);
    static native void purchaseReroll30Callback(String signature, String data, String note);
    static native void purchaseFail();
    static native void getPurchaseItem(String[] productIds, int[] pricesMicros, String country, int isInit);

    // The social network. There is one identity and no dialog, so it makes no difference who asked for the login.

    public static void loginFB(boolean askedByPlayer) { SocialLogin.logIn(); }
    public static void autoLogin() { SocialLogin.resume(); }
    public static void FacebookLogout() { SocialLogin.logOut(); }
    public static void invite() { Host.tell("The local social network has nobody to invite."); }
    public static boolean isLoggedIn() { return SocialLogin.isLoggedIn(); }
    public static String getUserID() { return SocialLogin.userId(); }
    public static String getFacebookAccessToken() { return SocialLogin.accessToken(); }
    public static String getImageURL() { return SocialLogin.picturePath(); }
    public static String getFacebookPermission() { return SocialLogin.permissions(); }

    static native void setFacebookLogin(String userId);
    static native void setFacebookLogout();

    // The device. A store address comes from the server, so it is shown to the player and never opened.

    public static void getInternetConnection() { Host.callBack(() -> setInternetConnection(Host.hasNetwork())); }
    public static void linkPlayStore() { Host.tell("This build of Quillmarsh has no store page."); }
    public static void linkQuillmarshStore(String url) { Host.tell("Get the latest Quillmarsh at " + url); }
    public static void exit() { Host.closeGame(); }

    static native void setInternetConnection(boolean connected);
}
