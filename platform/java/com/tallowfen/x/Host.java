package com.tallowfen.x;

import static java.nio.charset.StandardCharsets.UTF_8;

import java.net.NetworkInterface;
import java.net.SocketException;
import java.security.GeneralSecurityException;
import java.util.Collections;
import java.util.HexFormat;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.atomic.AtomicReference;
import javax.crypto.Mac;
import javax.crypto.spec.SecretKeySpec;

/** The Java side of JavaHost, and what the store and the social login share. */
final class Host {
    /** In the order of JavaHost::Outcome. */
    enum Outcome { SUCCEED, CANCEL, FAIL }

    static final AtomicReference<Outcome> nextPurchase = new AtomicReference<>();
    static final AtomicReference<Outcome> nextSocialLogin = new AtomicReference<>();

    // As on a phone, call-backs come from another thread than the game's.
    private static final ExecutorService callBacks = Executors.newSingleThreadExecutor(work -> {
        Thread thread = new Thread(work, "call-backs");
        thread.setDaemon(true);
        return thread;
    });
    private static volatile Future<?> latestCallBack;
    private static volatile String payloadKey;

    private Host() {}

    static void start(String library, String key) {
        System.load(library);
        payloadKey = key;
        nextPurchase.set(Outcome.SUCCEED);
        nextSocialLogin.set(Outcome.SUCCEED);
        SocialLogin.forget();

        // The cipher is slow on its first use, which should delay neither the start nor a frame.
        new Thread("warm-up") {
            @Override
            public void run() {
                PayloadCipher.decrypt(PayloadCipher.encrypt("", key), key);
            }
        }.start();
    }

    static void setNextPurchaseOutcome(int outcome) { nextPurchase.set(Outcome.values()[outcome]); }
    static void setNextSocialLoginOutcome(int outcome) { nextSocialLogin.set(Outcome.values()[outcome]); }

    static void callBack(Runnable work) { latestCallBack = callBacks.submit(work); }

    static void waitUntilIdle() throws ExecutionException, InterruptedException {
        if (latestCallBack != null) latestCallBack.get();
    }

    static native void closeGame();

    static void tell(String message) { System.err.println(message.replaceAll("\\p{Cc}", "?")); }

    /** Loopback counts, since the game server may be the local one. */
    static boolean hasNetwork() {
        try {
            for (NetworkInterface network : Collections.list(NetworkInterface.getNetworkInterfaces())) {
                if (network.isUp()) return true;
            }
            return false;
        } catch (SocketException noInterfaces) {
            return false;
        }
    }

    /** HMAC-SHA256 under the payload key, in lower-case hexadecimal. */
    static String sign(String text) {
        try {
            Mac mac = Mac.getInstance("HmacSHA256");
            mac.init(new SecretKeySpec(HexFormat.of().parseHex(payloadKey), mac.getAlgorithm()));
            return HexFormat.of().formatHex(mac.doFinal(text.getBytes(UTF_8)));
        } catch (GeneralSecurityException e) {
            throw new IllegalStateException(e);
        }
    }
}
