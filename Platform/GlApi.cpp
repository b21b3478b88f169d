/*
 * Fills a table of GL entry points kept per thread, so Load has to run on the thread that draws,
 * with its context current, before Gl() is used.
 */
#include "Platform/GlApi.h"
#include <SDL.h>

namespace Platform {

std::string GlApi::Load(bool isEs) {
    es = isEs;
    std::string missing;
#define SKY_GL_LOAD(name)                                                                                              \
    name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress("gl" #name));                                        \
    if (!name) missing += " gl" #name;
    SKY_GL_FUNCTIONS(SKY_GL_LOAD)
#undef SKY_GL_LOAD
    return missing;
}

GlApi& Gl() {
    thread_local GlApi api;
    return api;
}

} // namespace Platform
