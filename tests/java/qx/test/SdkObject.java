package qx.test;

public final class SdkObject {
    public static String GetCellphoneTotalMemory() { Recorder.record(); return "1024"; }
    public static void lianDongWxPay(String data, String origin, int type) { Recorder.record(data, origin, type); }
    public static boolean GetIsPlimbo() { Recorder.record(); return true; }
    public static void fastLogin() { Recorder.record(); }
    public static void openCommonWebView(String url, int turn, String post, String content, String type) {
        Recorder.record(url, turn, post, content, type);
    }
    public static void sdkx5t_deleteWXOauth() { Recorder.record(); }
    public static void CopyTextToClipboard(String text) { Recorder.record(text); }
    public static void WX_Share_Text(String text, int platform) { Recorder.record(text, platform); }
    public static int checkLebianUpdate() { Recorder.record(); return 5; }
    public static boolean isOpened() { Recorder.record(); return true; }
    public static String getElementString(String name) { Recorder.record(name); return "element"; }
    public static int getElementInt(String name) { Recorder.record(name); return 6; }
    public static void WX_Share_Image(String thumb, int platform, String image) {
        Recorder.record(thumb, platform, image);
    }
    public static void WX_Share_Image(byte[] image, int platform) { Recorder.record(image, platform); }
    public static void WX_Share_WebPage(String link, int platform, String thumb, String title, String text) {
        Recorder.record(link, platform, thumb, title, text);
    }
}
