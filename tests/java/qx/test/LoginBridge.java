package qx.test;

public final class LoginBridge {
    private static String logFile;

    public static void setLogFile(String path) { logFile = path; }

    public static boolean isLoggedIn() { Recorder.record(); return true; }
    public static void login() { Recorder.record(); }
    public static void logout() { Recorder.record(); }
    public static String getOpenId() { Recorder.record(); return "open-1"; }
    public static String getKid() { Recorder.record(); return "kid/\"7"; }
    public static String getMacKey() { Recorder.record(); return "mac-key"; }
    public static void clearLog() { Recorder.record(); }
    public static String getLogFilePath() { Recorder.record(); return logFile; }
}
