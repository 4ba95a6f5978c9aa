package com.kolvar.tqvb;

import qx.test.Recorder;

public final class MainActivity extends android.app.Activity {
    public static String getMachineCode() { Recorder.record(); return "device-1"; }
    public static void WX_Init(String id, String secret) { Recorder.record(id, secret); }
    public static boolean WX_CheckInstall() { Recorder.record(); return true; }
    public static void Start_AliPay(String order) { Recorder.record(order); }
    public static void WX_Pay(String app, String partner, String prepay, String at, String nonce, String pack, String sign) {
        Recorder.record(app, partner, prepay, at, nonce, pack, sign);
    }
}
