package com.kolvar.tqvb;

import qx.test.Recorder;

public final class TakuAdManager {
    private static boolean ready;

    public static void setReady(boolean isReady) { ready = isReady; }

    public static void initTakuSDK() { Recorder.record(); }
    public static void loadRewardedVideoAd() { Recorder.record(); }
    public static void showRewardedVideoAd(String scenario) { Recorder.record(scenario); }
    public static boolean isRewardedVideoAdReady() { Recorder.record(); return ready; }
}
