#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Random/Random.h"
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

// Keeps the match in play in `<data>/checkpoint.json`, so that a match the system ends (a kill,
// a closed tab, a flat battery) can be continued at the next launch. The game is the same game
// for the same start and the same input, so the checkpoint is the match's start (level,
// difficulty, every random stream, every clock) and its input frame by frame (durations,
// pointer events, keys, screen sizes) up to the latest change to Battle or Build; continuing
// plays that input again, fast and unseen, and hands the match over at the very start of that
// phase, with every rule's state as it was. Written atomically at each of those changes, removed
// when the match ends or a new one is started instead.
class MatchJournal : public Engine::FrameSystem {
public:
    static constexpr const char* fileName = "checkpoint.json";
    static constexpr int version = 1;

    // Without a data directory nothing is kept and nothing is offered; without `keep` (a
    // screenshot run, a picture and no play) a checkpoint is offered but never written or removed.
    MatchJournal(Engine::Runtime& runtime, std::optional<std::filesystem::path> dataDirectory, bool keep = true);
    ~MatchJournal() override;

    void BeforeSceneLoad() override;
    void BeforeInput() override;
    void LateFrame() override;

    // Whether the last launch left a match to continue (read once, at construction).
    bool HasCheckpoint() const { return _offered.has_value(); }
    // Plays the checkpoint's input again before the next frame; the match is then in play.
    void Continue();
    // Forgets the checkpoint (a new match is started instead).
    void Discard();

    struct Frame {
        double duration = 0;
        std::vector<Engine::PointerEvent> events;
        std::vector<Engine::Input::Key> keys;
        glm::ivec2 screen{0};
    };
    struct Start {
        int level = 0, difficulty = 0;
        Engine::Random::State random;
        Engine::Runtime::Clocks clocks;
    };
    struct Checkpoint {
        std::string assets; // fingerprint of the assets the match was played with
        Start start;
        std::string phase;
        int round = 0;
        std::vector<Frame> frames;
    };
    static std::string Write(const Checkpoint& checkpoint);
    // Throws std::runtime_error saying what is wrong.
    static Checkpoint Read(const std::string& text);

private:
    void OnPhase(int phase);
    void Save();
    void Remove();
    std::optional<Checkpoint> Load();
    void Replay(const Checkpoint& checkpoint);
    std::string AssetsFingerprint();

    Engine::Runtime& _runtime;
    std::optional<std::filesystem::path> _file;
    std::optional<Checkpoint> _offered;
    std::optional<Start> _start;
    std::vector<Frame> _frames;
    std::string _fingerprint;
    bool _keep = true, _recording = false, _due = false, _replayingStart = false;
    int _round = 0;
    std::string _phase;
    std::vector<Engine::Connection> _connections;
};

} // namespace App
