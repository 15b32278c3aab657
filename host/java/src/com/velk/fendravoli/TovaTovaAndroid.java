package com.velk.fendravoli;

import java.util.ArrayList;
import java.util.List;

/**
 * The desktop host of the game library: the class whose static natives the
 * library exports and whose static methods the library calls. It plays the
 * parts that the phone's activity and its ad network play: it logs every
 * command and analytics event, answers the library's questions from
 * settings, and answers a rewarded video ("showVideo,N") with the
 * video-finished callback after a short delay.
 *
 * Natives must run on the library's GL thread, which Java does not own, so
 * every call into the library waits in a queue with a due time; the native
 * main loop drains it each frame through pumpPending(), which also tells the
 * host the loop's time. Delays are measured on that time, not on the wall
 * clock, so a headless run (faster than real time) sees a video end after
 * the same game time as a window does, and a script replays the same way.
 *
 * Settings are Java system properties, or else environment variables:
 *   tova.adParams / TOVA_AD_PARAMS                     ad parameter string sent at start
 *   tova.cdTime / TOVA_CD_TIME                         video cool-down seconds
 *   tova.interstitialFrequency / TOVA_INTERSTITIAL_FREQUENCY
 *   tova.videoReady / TOVA_VIDEO_READY                 a rewarded video is ready
 *   tova.interstitialReady / TOVA_INTERSTITIAL_READY   an interstitial may be shown
 *   tova.moreGames / TOVA_MORE_GAMES                   more games may be shown
 *   tova.videoDelayMs / TOVA_VIDEO_DELAY_MS            delay before a video "ends"
 */
public final class TovaTovaAndroid {
    private static final String DEFAULT_AD_PARAMS = "PS=0;Shipin=1;Rate=1;Moregames=1;AD=3";

    private TovaTovaAndroid() {}

    // Natives exported by the game library.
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

    /** Loads the game library as the phone's activity does, and queues the ad parameters. */
    public static void boot() {
        System.loadLibrary("tovatova");
        String params = setting("tova.adParams", "TOVA_AD_PARAMS", DEFAULT_AD_PARAMS);
        log("sendContent " + params);
        later(0, () -> sendContent(params));
    }

    /**
     * Runs the native calls that are due at the main loop's time, in
     * nanoseconds since it started; called by the native main loop every frame.
     */
    public static void pumpPending(long loopNanos) {
        List<Pending> due = new ArrayList<>();
        synchronized (PENDING) {
            now = Math.max(now, loopNanos);
            PENDING.removeIf(call -> {
                if (call.dueNanos - now > 0) {
                    return false;
                }
                due.add(call);
                return true;
            });
        }
        due.sort((a, b) -> Long.compare(a.dueNanos - b.dueNanos, 0));
        for (Pending call : due) {
            try {
                call.action.run();
            } catch (Throwable t) {
                log("a queued native call failed: " + t);
            }
        }
    }

    // Methods the library calls.

    public static void callMethod(String command) {
        log("callMethod " + command);
        if (command != null && command.startsWith("showVideo,")) {
            answerVideo(command.substring("showVideo,".length()));
        }
    }

    public static int c2d_getCDTime() {
        return intSetting("tova.cdTime", "TOVA_CD_TIME", 30);
    }

    public static boolean c2d_canShowChaPing() {
        return boolSetting("tova.interstitialReady", "TOVA_INTERSTITIAL_READY", true);
    }

    public static boolean c2d_canShowShiPing() {
        return boolSetting("tova.videoReady", "TOVA_VIDEO_READY", true);
    }

    public static boolean c2d_canshowMore() {
        return boolSetting("tova.moreGames", "TOVA_MORE_GAMES", true);
    }

    public static int getInterstitialAdFrequency() {
        return intSetting("tova.interstitialFrequency", "TOVA_INTERSTITIAL_FREQUENCY", 3);
    }

    /** Analytics events arrive here; the answer is a device value the desktop does not have. */
    public static String getParam(String key) {
        log("getParam " + key);
        return "";
    }

    // The video stand-in: a ready video "plays" for a short while, then ends.
    private static void answerVideo(String tagText) {
        int tag;
        try {
            tag = Integer.parseInt(tagText.trim());
        } catch (NumberFormatException e) {
            log("showVideo with a tag that is not a number: " + tagText);
            return;
        }
        if (!c2d_canShowShiPing()) {
            log("no video ready for tag " + tag);
            return;
        }
        long delay = Math.max(0, intSetting("tova.videoDelayMs", "TOVA_VIDEO_DELAY_MS", 1500));
        later(delay, () -> {
            log("tvAdCallback " + tag);
            tvAdCallback(tag);
        });
    }

    // The queue of native calls waiting for the GL thread.
    private static final class Pending {
        final long dueNanos;
        final Runnable action;

        Pending(long dueNanos, Runnable action) {
            this.dueNanos = dueNanos;
            this.action = action;
        }
    }

    private static final List<Pending> PENDING = new ArrayList<>();
    // The main loop's time at its last pump (guarded by PENDING).
    private static long now = 0;

    private static void later(long delayMillis, Runnable action) {
        synchronized (PENDING) {
            PENDING.add(new Pending(now + delayMillis * 1_000_000L, action));
        }
    }

    // Settings and the log.
    private static String setting(String property, String variable, String fallback) {
        String value = System.getProperty(property);
        if (value == null) {
            value = System.getenv(variable);
        }
        return value == null ? fallback : value;
    }

    private static int intSetting(String property, String variable, int fallback) {
        String value = setting(property, variable, null);
        if (value == null) {
            return fallback;
        }
        try {
            return Integer.parseInt(value.trim());
        } catch (NumberFormatException e) {
            log("setting " + property + " is not a number: " + value);
            return fallback;
        }
    }

    private static boolean boolSetting(String property, String variable, boolean fallback) {
        String value = setting(property, variable, null);
        if (value == null) {
            return fallback;
        }
        String v = value.trim().toLowerCase();
        return v.equals("1") || v.equals("true") || v.equals("yes");
    }

    private static void log(String line) {
        System.out.println("TovaTovaAndroid: " + line);
    }
}
