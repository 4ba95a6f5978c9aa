package com.kolvar.tqvb;

import qx.test.Recorder;

public final class PermissionManager {
    public static void checkAndRequestPermissions() { Recorder.record(); }
    public static void openAppSettings() { Recorder.record(); }
    public static boolean isStoragePermissionGranted() { Recorder.record(); return true; }
}
