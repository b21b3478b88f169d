// AddressSanitizer builds only. SDL unloads Mesa's EGL and software driver when video shuts down;
// the blocks their globals pointed to then look leaked, from a module that no longer exists and so
// cannot be named in a suppression. Keeping both loaded for the whole process keeps those roots in
// sight; the few blocks the driver never frees at all are suppressed by module name.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYSALVO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SKYSALVO_ASAN 1
#endif

#ifdef SKYSALVO_ASAN
#include <dlfcn.h>
#include <initializer_list>

namespace {

struct KeepGlDriversLoaded {
    KeepGlDriversLoaded() {
        // A library that is not there is simply not pinned.
        for (const char* name : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                 "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
            dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    }
};

const KeepGlDriversLoaded keepGlDriversLoaded;

} // namespace

extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n";
}
#endif
