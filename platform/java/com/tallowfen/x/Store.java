package com.tallowfen.x;

import java.util.Arrays;
import java.util.UUID;

/** A store that takes no money. Its receipts are signed with the payload key, so the local server accepts them. */
final class Store {
    private static final String COUNTRY = "US";
    private static final int MICROS = 1_000_000;

    private interface Callback {
        void report(String signature, String data, String note);
    }

    enum Pack {
        DIAMOND_60("com.pelko.60diamonds", 2, x::purchaseDiamond60Callback),
        DIAMOND_120("com.pelko.120diamonds", 4, x::purchaseDiamond120Callback),
        DIAMOND_250("com.pelko.250diamonds", 8, x::purchaseDiamond250Callback),
        DIAMOND_1000("com.pelko.1000diamonds", 30, x::purchaseDiamond1000Callback),
        COINS_1500("com.pelko.1500coins", 1, x::purchaseCoins1500Callback),
        COINS_6300("com.pelko.6300coins", 4, x::purchaseCoins6300Callback),
        COINS_14500("com.pelko.14500coins", 8, x::purchaseCoins14500Callback),
        COINS_35000("com.pelko.35000coins", 18, x::purchaseCoins35000Callback),
        KEYS_30("com.pelko.30keys", 3, x::purchaseKeys30Callback),
        REROLL_30("com.pelko.30rerolls", 3, x::purchaseReroll30Callback);

        private final String productId;
        private final int price;
        private final Callback callback;

        Pack(String productId, int price, Callback callback) {
            this.productId = productId;
            this.price = price;
            this.callback = callback;
        }
    }

    private Store() {}

    static void buy(Pack pack) {
        Host.callBack(switch (Host.nextPurchase.getAndSet(Host.Outcome.SUCCEED)) {
            case SUCCEED -> () -> sendReceipt(pack);
            case CANCEL -> () -> pack.callback.report(null, null, null);
            case FAIL -> x::purchaseFail;
        });
    }

    static void reportPrices() {
        Host.callBack(() -> {
            String[] ids = Arrays.stream(Pack.values()).map(pack -> pack.productId).toArray(String[]::new);
            int[] prices = Arrays.stream(Pack.values()).mapToInt(pack -> pack.price * MICROS).toArray();
            x.getPurchaseItem(ids, prices, COUNTRY, 1);
        });
    }

    private static void sendReceipt(Pack pack) {
        String data = "{\"orderId\":\"" + UUID.randomUUID() + "\",\"productId\":\"" + pack.productId + "\"}";
        pack.callback.report(Host.sign(data), data, "");
    }
}
