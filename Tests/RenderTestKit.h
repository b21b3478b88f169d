/*
 * Writes asset files into a temporary folder and points an AssetLibrary at it. The tag and process
 * id keep test runs apart, and the folder goes when the object does, so files must be loaded
 * before then.
 */
#pragma once
// A throw-away Assets/ folder for reading render and animation files through the real loader.
#include "Engine/Assets/AssetLibrary.h"
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace RenderTest {

class TempAssets {
public:
    explicit TempAssets(const std::string& tag)
        : _root(std::filesystem::temp_directory_path() / ("skysalvo-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        library.SetRoot(_root);
    }
    ~TempAssets() { std::filesystem::remove_all(_root); }

    void Write(const std::string& relative, const std::string& text) {
        auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        std::ofstream(path) << text;
    }

    Engine::AssetLibrary library;

private:
    std::filesystem::path _root;
};

} // namespace RenderTest
