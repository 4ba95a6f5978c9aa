// What the sanitizers need to know of the libraries that are built without them. They call these functions themselves.

#ifdef __SANITIZE_ADDRESS__

// The leak check misreads the thread-local blocks of a library that came by dlopen, and crashes on them.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// The Java machine does not give its memory back when it ends, nor does the window library's message bus, which it
// would close only as it quits: after the window's display is lost, it never does.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

#endif

#ifdef __SANITIZE_THREAD__

// The Java machine, the compiled part of the HTTP server library, the C library around its time-zone data, and the
// software graphics driver with its drawing threads use locks that the sanitizer cannot see.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libjvm.so\nrace:libcpp-httplib.so\nrace:tzset_internal\nrace:_dri.so\n";
}

#endif
