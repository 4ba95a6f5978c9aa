package android.os;

import qx.test.Recorder;

public final class Process {
    public static int myPid() { Recorder.record(); return 4242; }
    public static void killProcess(int id) { Recorder.record(id); }
}
