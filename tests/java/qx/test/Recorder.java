package qx.test;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HexFormat;
import java.util.List;
import java.util.Map;
import java.util.Queue;
import java.util.StringJoiner;
import qx.runtime.Player;

/** Notes the calls that reach this stand-in layer, and reacts to them as the test has arranged. */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, Queue<Runnable>> reactions = new HashMap<>();

    /** Notes a call of the calling method. */
    public static void record(Object... arguments) {
        String method = new Throwable().getStackTrace()[1].getMethodName();
        StringJoiner call = new StringJoiner(",", method + "(", ")");
        for (Object argument : arguments) {
            call.add(argument instanceof byte[] bytes ? "#" + HexFormat.of().formatHex(bytes) : "" + argument);
        }
        calls.add(call.toString());
        Runnable reaction = reactionsTo(method).poll();
        if (reaction != null) reaction.run();
    }

    public static String takeCalls() {
        String all = String.join(" ", calls);
        calls.clear();
        return all;
    }

    /** These two each arrange for one call of the method, in turn. */
    public static void answer(String method, String object, String message, String argument) {
        reactionsTo(method).add(() -> send(object, message, argument));
    }

    public static void fail(String method, String message) {
        reactionsTo(method).add(() -> { throw new IllegalStateException(message); });
    }

    /** From another thread, which has ended on return: the message is due in the very next frame. */
    public static void send(String object, String message, String argument) {
        Thread sender = new Thread(() -> Player.sendMessage(object, message, argument));
        sender.start();
        try {
            sender.join();
        } catch (InterruptedException e) {
            throw new IllegalStateException(e);
        }
    }

    private static Queue<Runnable> reactionsTo(String method) {
        return reactions.computeIfAbsent(method, name -> new ArrayDeque<>());
    }
}
