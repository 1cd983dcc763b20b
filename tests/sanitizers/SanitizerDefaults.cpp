// How the sanitized tests, and the player they start, report: every report
// ends the test that met it, with a stack trace. The leaks listed here are the
// only ones forgiven, and each lies in a system library, never in our code.
// Built only in the sanitized configuration.
#include "support/Sanitized.h"

#if QV_SANITIZED

extern "C" {

// Libraries stay loaded until the process ends. SDL unloads the X11 and GL
// libraries it opened, and Mesa its driver, when the display closes, before
// the leak check runs at exit; a block such a library kept would then be
// reported from an address in no library, which no suppression can name.
// The program exports this definition (see tests/CMakeLists.txt), so it stands
// in for the C library's for every library that calls dlclose.
int dlclose(void*) { return 0; }

// intercept_tls_get_addr=0: this runtime guesses the bounds of each thread's
// block of a run-time loaded library's thread-local storage from a header
// that glibc no longer writes. A block that happens to start 16 bytes into a
// page gets bounds read from whatever lies before it, and the leak check's
// tracer then dies scanning them ("Tracer caught signal 11"); the more
// threads (Mesa's software renderer runs 16), the likelier. The blocks are
// still scanned: glibc's table of them hangs off each thread's static block.
const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1:check_initialization_order=1:intercept_tls_get_addr=0";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

const char* __lsan_default_suppressions() {
    return
        // libdbus keeps its connection to the session bus, made while SDL starts
        // its video and audio, until the process ends.
        "leak:libdbus-1.so\n"
        // Mesa's software driver keeps its screen, shader compiler and glsl
        // type tables for the process's life once a GL context was made.
        "leak:swrast_dri.so\n"
        "leak:libGLX_mesa.so\n";
}

}  // extern "C"

#endif
