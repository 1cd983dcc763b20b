// How the sanitized tests, and the player they start, report: every report
// ends the test that met it, with a stack trace. The leaks listed here are the
// only ones forgiven, and each lies in a system library, never in our code.
// Built only in the sanitized configuration.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QV_ADDRESS_SANITIZER)

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {

// Marks every loaded Mesa driver as never to be unloaded. Mesa unloads its
// driver when the display closes, before the leak check runs at exit; the
// blocks the driver keeps would then be reported from an address in no
// library, which no suppression can name. Only a process that made a GL
// context has the driver (and the LLVM library it pulls in) loaded: the others
// never pay for loading it.
int pinIfMesaDriver(dl_phdr_info* info, size_t, void*) {
    const char* name = info->dlpi_name;
    const size_t length = name ? std::strlen(name) : 0;
    const char suffix[] = "_dri.so";
    if (length >= sizeof(suffix) - 1 && std::strcmp(name + length - (sizeof(suffix) - 1), suffix) == 0) {
        dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

}  // namespace

extern "C" {

// Sanitized programs are linked with --wrap=SDL_GL_CreateContext: every
// context made, by the engine's window or a test's own, pins the driver it
// loaded.
void* __real_SDL_GL_CreateContext(void* window);
void* __wrap_SDL_GL_CreateContext(void* window) {
    void* context = __real_SDL_GL_CreateContext(window);
    if (context) dl_iterate_phdr(pinIfMesaDriver, nullptr);
    return context;
}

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
