#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

// Everything the command line can set.
struct AppOptions {
    bool headless = false;
    long frames = -1; // -1: until the window closes (windowed) or 300 frames (headless)
    std::optional<uint64_t> seed;
    double dt = 1.0 / 30.0;
    std::string inputFile;
    std::string dataDir;
    std::string assetsDir;
    std::optional<int> language; // a system language number
    std::string languageCode;    // or a shipped language's code, for this launch
    bool debug = false;
    std::string size; // "WxH", sets width and height
    int width = 720;
    int height = 1280;
    bool sizeGiven = false; // by --size, --width or --height: exact, and for this launch only
    bool fullscreen = false;
    std::string screenshot;
    bool colours = false;
    bool stats = false;                 // print the frame meter's report once a second
    bool mute = false;                  // no sound device is opened
    std::string bot;                    // a bot level: the bot plays, see Bot/BotLevel.h
    long matches = 1;                   // with a bot: whole matches to play
    std::string record;                 // write every pointer event to this input script
    bool keepNothing = false;           // preferences and analytics in memory only
    std::vector<std::string> overrides; // "PATH=VALUE" tuning values for this run (Engine::AssetOverride)
};

} // namespace App
