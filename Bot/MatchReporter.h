#pragma once
#include "Bot/MatchStats.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include <functional>
#include <optional>
#include <vector>

namespace Game {
class BaseBuilding;
class BaseResources;
class GameProcess;
class RocketFlight;
} // namespace Game

namespace Bot {

// Watches every match of a runtime through the game's events and writes one log line a round
// and one a match. Whoever plays (a person, a script, the bot) the lines are the same, so a
// recorded run replays to the same log.
class MatchReporter : public Engine::FrameSystem {
public:
    // Half an hour of play at 30 frames a second: a bot's match still undecided then never ends.
    static constexpr long framesPerMatch = 54000;

    MatchReporter();
    ~MatchReporter() override;

    void BeforeInput() override;
    const std::vector<MatchStats>& Finished() const { return _finished; }
    // Called with each match as it is decided.
    std::function<void(const MatchStats&)> onMatch;

private:
    void Watch(Game::GameProcess& process);
    void WatchResources();
    void OnPhase(Game::GameProcessStateEnum phase);
    // The opponent builds without an announcement: new buildings of both sides are counted as they
    // appear in the scene.
    void CountNewBuildings();
    void OnDestroyed(Game::BaseBuilding* building, bool isPlayer);
    void OnLaunch(bool isPlayer);
    void OnFinished(Game::RocketFlight* rocket);
    void WriteRoundLine(const char* phase);
    void Decide(const char* result);
    static int KindOf(const Game::BaseBuilding& building);
    static int Side(bool isPlayer) { return isPlayer ? 0 : 1; }

    Engine::Ref<Game::GameProcess> _process;
    std::array<Engine::Ref<Game::BaseResources>, 2> _resources;
    std::array<int, 2> _lastGears{};
    std::array<Engine::Connection, 2> _gearWatch;
    std::vector<Engine::Connection> _events;
    std::vector<Engine::Ref<Game::BaseBuilding>> _known;
    MatchStats _current;
    double _loadedAt = 0;
    bool _roundLinePending = false;
    std::vector<MatchStats> _finished;
};

} // namespace Bot
