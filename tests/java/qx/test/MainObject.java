package qx.test;

public final class MainObject {
    public static boolean sdkx5t_showDebug() { Recorder.record(); return true; }
    public static int sdkx5t_getGameVersionCode() { Recorder.record(); return 2430; }
    public static void sdkx5t_initWithSiteid(int game, String channel) { Recorder.record(game, channel); }
    public static String sdkx5t_onClickPaste() { Recorder.record(); return "pasted"; }
}
