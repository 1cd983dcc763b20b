// How the sanitized test program reports: every report ends the test that met
// it, with a stack trace. The leaks listed here are the only ones forgiven, and
// each lies in a system library, never in our code. Compiled apart from the
// test batches; empty in a build without sanitizers.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QV_ADDRESS_SANITIZER)

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace {

// Mesa unloads its software driver when the display closes, before the leak
// check runs at exit; the blocks the driver keeps would then be reported from
// an address in no library, which no suppression can name. Loaded once more
// and never unloaded, it stays mapped until the check has run.
__attribute__((constructor)) void keepMesaSoftwareDriverLoaded() {
    const char* configured = std::getenv("LIBGL_DRIVERS_PATH");
    const std::string folders[] = {configured ? configured : "", "/usr/lib/x86_64-linux-gnu/dri", "/usr/lib64/dri",
                                   "/usr/lib/dri"};
    for (const std::string& folder : folders) {
        if (!folder.empty() && dlopen((folder + "/swrast_dri.so").c_str(), RTLD_LAZY | RTLD_NODELETE)) return;
    }
}

}  // namespace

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
