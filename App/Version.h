#pragma once
#include <string>

namespace App {

// What --version prints: the project's version and, where the build knew it, its commit.
class Version {
public:
    static std::string Text();
};

} // namespace App
