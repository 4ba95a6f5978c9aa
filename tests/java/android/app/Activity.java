package android.app;

import qx.test.Recorder;

public class Activity {
    public void finishAndRemoveTask() { Recorder.record(); }
    public void finish() { Recorder.record(); }

    @Override
    public String toString() { return "activity"; }
}
