/*
 * Finds the window module as a shared library, loads it and hands the options to its entry
 * function, whose return value becomes the result.
 */
#include "App/WindowModule.h"
#include "App/StatsOutput.h"
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace App {

namespace {
constexpr const char* kModuleName = "libskysalvo_window.so";
constexpr const char* kEntry = "SkysalvoRunWindowed";

// If the link cannot be read the path is empty, and the first candidate becomes a bare file name,
// which dlopen looks up in the system's library directories.
std::filesystem::path ProgramDirectory() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}
} // namespace

int WindowModule::Run(const AppOptions& options) {
    const std::filesystem::path dir = ProgramDirectory();
    std::string errors;
    void* module = nullptr;
    for (const auto& candidate : {dir / kModuleName, dir / ".." / "lib" / "skysalvo" / kModuleName}) {
        // RTLD_NOW resolves functions at load time, so an unresolved one is reported here and not
        // in the middle of a game.
        module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module) break;
        if (const char* e = dlerror()) errors += std::string("\n  ") + e;
    }
    if (!module) {
        std::fprintf(stderr, "skysalvo: cannot load the window module %s:%s\nuse --headless to play without a window\n",
                     kModuleName, errors.c_str());
        return 1;
    }
    StatsOutput::MarkStep("window module");
    using Entry = int (*)(const AppOptions*);
    auto entry = reinterpret_cast<Entry>(dlsym(module, kEntry));
    if (!entry) {
        std::fprintf(stderr, "skysalvo: the window module %s has no %s\n", kModuleName, kEntry);
        return 1;
    }
    // The module stays loaded: its code may still run from exit handlers.
    return entry(&options);
}

} // namespace App
