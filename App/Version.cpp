#include "App/Version.h"
#include <SkysalvoVersion.h> // written by the build: cmake/WriteVersion.cmake
#include <string_view>

namespace App {

std::string Version::Text() {
    std::string text = "skysalvo " SKYSALVO_VERSION;
    // Built from a source tarball, not a checkout, the commit is unknown.
    if (constexpr std::string_view commit = SKYSALVO_COMMIT; !commit.empty()) text += " (commit " SKYSALVO_COMMIT ")";
    return text;
}

} // namespace App
