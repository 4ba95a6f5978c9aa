package qx.test;

import qx.runtime.Player;

/**
 * A login bridge whose SDK, once loaded, keeps a worker thread of its own that never ends and keeps reporting, and a
 * shutdown hook that waits for that worker, as some SDKs do.
 */
public final class BusyBridge {
    static {
        Thread worker = new Thread(() -> {
            while (true) {
                Player.sendMessage("TapTapLoginManager", "OnAndroidLog", "D|busy");
                try {
                    Thread.sleep(5);
                } catch (InterruptedException ignored) {
                    // An SDK's worker that shrugs off interrupts.
                }
            }
        }, "sdk-worker");
        worker.start();
        Runtime.getRuntime().addShutdownHook(new Thread(() -> {
            try {
                worker.join();
            } catch (InterruptedException ignored) {
            }
        }));
    }
}
