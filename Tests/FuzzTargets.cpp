#include "FuzzTargets.h"
#include "App/AppMain.h"
#include "App/AppOptions.h"
#include "App/ReportRunner.h"
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/AssetLibrary.h"
#include "Engine/Assets/SceneAsset.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/InputScript.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Persistence/PreferenceStore.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Resources/TextDecoder.h"
#include "Engine/Ui/RichText.h"
#include "Game/Flags/Nicknames.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The error lines logged while the current input is read.
std::vector<std::string>& ErrorLines() {
    static std::vector<std::string> lines;
    return lines;
}

// One runtime for the whole process: loaders log through it and find the services on it.
Engine::Runtime& TheRuntime() {
    static Engine::Runtime* runtime = [] {
        auto* r = new Engine::Runtime;
        r->MakeCurrent();
        r->log.AddSink([](const std::string& line, Engine::Severity severity) {
            if (severity == Engine::Severity::Error) ErrorLines().push_back(line);
        });
        return r;
    }();
    return *runtime;
}

// A reader, and no error line in the log while it reads.
FuzzTargets::Target Checked(void (*read)(std::span<const uint8_t>)) {
    return [read](std::span<const uint8_t> bytes) {
        TheRuntime().MakeCurrent();
        ErrorLines().clear();
        read(bytes);
        if (!ErrorLines().empty())
            throw std::runtime_error("the input made the log report an error: " + ErrorLines()[0]);
    };
}

// A private folder for the files the targets write: made on first use by each process (each
// test, as CTest runs them) and removed with everything in it when the process ends.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "skysalvo-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};
const fs::path& Scratch() {
    static const ScratchFolder folder;
    return folder.path;
}

// The real assets, copied once for every kind of asset target.
const fs::path& AssetsCopy() {
    static const fs::path root = [] {
        fs::path r = Scratch() / "Assets";
        fs::copy(SKYSALVO_SOURCE_ASSETS, r, fs::copy_options::recursive);
        return r;
    }();
    return root;
}

void Write(const fs::path& file, std::span<const uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) std::abort();
}

// The real assets with the input as Assets/<Folder>/Fuzz.json: references to the game's own
// templates, materials and meshes resolve as in a real load.
template <class T>
void ReadAsset(const char* folder, std::span<const uint8_t> bytes) {
    TheRuntime().MakeCurrent();
    const fs::path& root = AssetsCopy();
    const fs::path input = root / folder / "Fuzz.json";
    Write(input, bytes);
    {
        Engine::AssetLibrary library(root);
        try {
            library.Load<T>("Fuzz");
        } catch (const Engine::AssetError&) {
        }
    }
    // The next kind's load must not meet this one's input.
    fs::remove(input);
}

// A stored file, then a change saved over it: the next start must read back what was saved.
void Preferences(std::span<const uint8_t> bytes) {
    TheRuntime().MakeCurrent();
    const fs::path dir = Scratch() / "prefs";
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write(dir / "preferences.json", bytes);
    Engine::PreferenceStore store;
    store.Open(dir / "preferences.json");
    const std::string nickname = store.GetString("nickname", "PLAYER");
    store.SetInt("level_index", 3);
    if (!store.Save()) std::abort();
    Engine::PreferenceStore again;
    again.Open(dir / "preferences.json");
    if (again.GetInt("level_index") != 3) std::abort();
    // Text is stored as valid UTF-8; what was valid comes back unchanged.
    std::string valid =
        Engine::TextDecoder::ToUtf8(std::span(reinterpret_cast<const uint8_t*>(nickname.data()), nickname.size()));
    if (valid == nickname && again.GetString("nickname", "PLAYER") != nickname) std::abort();
}

void ReadInputScript(std::span<const uint8_t> bytes) {
    try {
        Engine::InputScript::Parse(std::string(bytes.begin(), bytes.end()), "fuzz.input");
    } catch (const Engine::InputScriptError&) {
    }
}

void Text(std::span<const uint8_t> bytes) {
    const std::string utf8 = Engine::TextDecoder::ToUtf8(bytes);
    std::vector<char32_t> codePoints = Engine::TextDecoder::CodePoints(utf8);
    for (char32_t c : codePoints)
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) std::abort(); // the result is always valid
    std::string stripped = Engine::RichText::Strip(utf8);
    size_t length = 0;
    for (const Engine::TextRun& run : Engine::RichText::Parse(utf8, glm::vec4(1))) length += run.text.size();
    if (length != stripped.size()) std::abort();
    if (Game::Nicknames::Bounded(utf8).size() > utf8.size()) std::abort();
}

// One argument a line; the game itself is not run, only the line read and checked.
void CommandLine(std::span<const uint8_t> bytes) {
    std::vector<std::string> args{"skysalvo"};
    std::string current;
    for (uint8_t b : bytes) {
        if (b == '\n') {
            args.push_back(current);
            current.clear();
        } else if (b != 0) {
            current += char(b);
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    App::AppOptions options;
    App::ReportOptions report;
    bool isReport = false;
    const int code = App::ParseCommandLine(int(argv.size()), argv.data(), options, report, isReport);
    if (code != -1 && code != 0 && code != 2) std::abort();
    if (code == -1 && (options.frames < -1 || !(options.dt > 0) || options.width < 64 || options.height < 64))
        std::abort();
}

} // namespace

const std::map<std::string, FuzzTargets::Target>& FuzzTargets::All() {
    static const std::map<std::string, Target> targets{
        {"scene", Checked([](std::span<const uint8_t> b) { ReadAsset<Engine::SceneAsset>("Scenes", b); })},
        {"template", Checked([](std::span<const uint8_t> b) { ReadAsset<Engine::Template>("Templates", b); })},
        {"material", Checked([](std::span<const uint8_t> b) { ReadAsset<Engine::Material>("Materials", b); })},
        {"mesh", Checked([](std::span<const uint8_t> b) { ReadAsset<Engine::Mesh>("Meshes", b); })},
        {"clip", Checked([](std::span<const uint8_t> b) { ReadAsset<Engine::AnimationClip>("Clips", b); })},
        {"preferences", Checked(Preferences)},
        {"input-script", Checked(ReadInputScript)},
        {"text", Checked(Text)},
        {"command-line", Checked(CommandLine)},
    };
    return targets;
}
