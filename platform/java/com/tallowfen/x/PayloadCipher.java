package com.tallowfen.x;

import static java.nio.charset.StandardCharsets.UTF_8;

import java.security.GeneralSecurityException;
import java.security.SecureRandom;
import java.util.Arrays;
import java.util.Base64;
import java.util.HexFormat;
import javax.crypto.Cipher;
import javax.crypto.spec.GCMParameterSpec;
import javax.crypto.spec.SecretKeySpec;

/** AES-GCM over UTF-8. On the wire: a fresh nonce, the cipher text and the tag, as URL-safe Base64 without padding. */
final class PayloadCipher {
    private static final int NONCE_BYTES = 12;
    private static final int TAG_BYTES = 16;
    private static final SecureRandom RANDOM = new SecureRandom();

    private PayloadCipher() {}

    static String encrypt(String text, String key) {
        byte[] plain = text.getBytes(UTF_8);
        byte[] nonce = new byte[NONCE_BYTES];
        RANDOM.nextBytes(nonce);
        byte[] wire = Arrays.copyOf(nonce, NONCE_BYTES + plain.length + TAG_BYTES);
        try {
            cipher(Cipher.ENCRYPT_MODE, key, wire).doFinal(plain, 0, plain.length, wire, NONCE_BYTES);
            return Base64.getUrlEncoder().withoutPadding().encodeToString(wire);
        } catch (GeneralSecurityException | IllegalArgumentException badKey) {
            return null;
        }
    }

    static String decrypt(String text, String key) {
        try {
            byte[] wire = Base64.getUrlDecoder().decode(text);
            if (wire.length < NONCE_BYTES + TAG_BYTES) return null;
            byte[] plain = cipher(Cipher.DECRYPT_MODE, key, wire).doFinal(wire, NONCE_BYTES, wire.length - NONCE_BYTES);
            return new String(plain, UTF_8);
        } catch (GeneralSecurityException | IllegalArgumentException damaged) {
            return null;
        }
    }

    private static Cipher cipher(int mode, String key, byte[] wire) throws GeneralSecurityException {
        Cipher cipher = Cipher.getInstance("AES/GCM/NoPadding");
        cipher.init(mode, new SecretKeySpec(HexFormat.of().parseHex(key), "AES"),
                new GCMParameterSpec(TAG_BYTES * Byte.SIZE, wire, 0, NONCE_BYTES));
        return cipher;
    }
}
