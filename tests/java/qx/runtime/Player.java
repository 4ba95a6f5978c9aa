package qx.runtime;

import android.app.Activity;
import com.kolvar.tqvb.MainActivity;

public final class Player {
    public static Activity currentActivity = new MainActivity();

    public static native void sendMessage(String object, String message, String argument);
}
