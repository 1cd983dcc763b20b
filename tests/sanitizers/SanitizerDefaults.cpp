// How the sanitized test program reports: every report ends the test that met
// it, with a stack trace. The leaks listed here are the only ones forgiven, and
// each lies in a system library, never in our code. Compiled apart from the
// test batches; empty in a build without sanitizers.
#if defined(__SANITIZE_ADDRESS__)

extern "C" {

const char* __asan_default_options() { return "detect_leaks=1:strict_string_checks=1:check_initialization_order=1"; }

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
