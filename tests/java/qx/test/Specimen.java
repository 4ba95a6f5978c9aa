package qx.test;

import java.lang.ref.WeakReference;

/** Members of every kind that the handles reach. */
public final class Specimen {
    public static final String greeting = "你好\uD83D\uDE00";
    public static final int count = -7;
    public static final boolean flag = true;
    public static final float ratio = 0.25f;

    private static WeakReference<Specimen> latest;
    private int total;

    public Specimen() { latest = new WeakReference<>(this); }

    public int add(int amount) { return total += amount; }

    public static boolean latestIsAlive() {
        System.gc();
        return latest.get() != null;
    }

    public static String kind(boolean value) { return "boolean"; }
    public static String kind(int value) { return "int"; }
    public static String kind(float value) { return "float"; }
    public static String kind(String value) { return "String"; }
    public static String kind(byte[] value) { return "byte[]"; }
    public static String kind(Specimen value) { return "Specimen"; }

    public static float half(float value) { return value / 2; }
    public static long big() { return 1L << 40; }
    public static String nothing() { return null; }
    public static byte[] encode(String text) throws Exception { return text.getBytes("UTF-8"); }
    public static String decode(byte[] bytes) throws Exception { return new String(bytes, "UTF-8"); }
}
