package com.velk.fendravoli;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * The host class as the tests see it: same name and methods as the desktop
 * host, but every static call the library makes is recorded as one line
 * ("callMethod showVideo,1", "c2d_getCDTime"), and every answer comes from a
 * table the test sets. The natives are declared as on the real host; a test
 * program registers its own implementations of them.
 */
public final class TovaTovaAndroid {
    private static final List<String> CALLS = new ArrayList<>();
    private static final Map<String, String> ANSWERS = new HashMap<>();

    static {
        resetAnswers();
    }

    private TovaTovaAndroid() {}

    // Natives of the game library.
    public static native void sendContent(String params);
    public static native void getChanelID(int channel);
    public static native void closeAll(int ads, int moreGames);
    public static native void statementAndMoregame(int statement, int second, int loginInterstitial);
    public static native void closeMore();
    public static native void SPShowSucc();
    public static native void SPShowFail();
    public static native void tvAdCallback(int tag);
    public static native void onJFQConsumeOver(int coins);
    public static native void giveCoin(int coins);

    // Methods the library calls.
    public static void callMethod(String command) {
        record("callMethod " + command);
    }

    public static int c2d_getCDTime() {
        record("c2d_getCDTime");
        return Integer.parseInt(answer("c2d_getCDTime"));
    }

    public static boolean c2d_canShowChaPing() {
        record("c2d_canShowChaPing");
        return Boolean.parseBoolean(answer("c2d_canShowChaPing"));
    }

    public static boolean c2d_canShowShiPing() {
        record("c2d_canShowShiPing");
        return Boolean.parseBoolean(answer("c2d_canShowShiPing"));
    }

    public static boolean c2d_canshowMore() {
        record("c2d_canshowMore");
        return Boolean.parseBoolean(answer("c2d_canshowMore"));
    }

    public static int getInterstitialAdFrequency() {
        record("getInterstitialAdFrequency");
        return Integer.parseInt(answer("getInterstitialAdFrequency"));
    }

    public static String getParam(String key) {
        record("getParam " + key);
        return answer("getParam");
    }

    // Test controls.
    public static synchronized String[] recorded() {
        return CALLS.toArray(new String[0]);
    }

    public static synchronized void clearRecorded() {
        CALLS.clear();
    }

    /** Sets what a method answers: a decimal int, "true"/"false", or text for getParam. */
    public static synchronized void setAnswer(String method, String value) {
        ANSWERS.put(method, value);
    }

    public static synchronized void resetAnswers() {
        ANSWERS.clear();
        ANSWERS.put("c2d_getCDTime", "30");
        ANSWERS.put("c2d_canShowChaPing", "true");
        ANSWERS.put("c2d_canShowShiPing", "true");
        ANSWERS.put("c2d_canshowMore", "true");
        ANSWERS.put("getInterstitialAdFrequency", "3");
        ANSWERS.put("getParam", "");
    }

    private static synchronized void record(String line) {
        CALLS.add(line);
    }

    private static synchronized String answer(String method) {
        return ANSWERS.get(method);
    }
}
