/*
 * Turns game events and a look at the scene before each frame's input into one MatchStats per
 * match. The constructor subscribes to phases, destroyed buildings and rockets, while BeforeInput
 * notices a new GameProcess and scans for resources and new buildings. Battle opens a round; Win
 * or Lose ends the match through Decide, which stores, logs and passes on the result. Handlers and
 * scans share _current, which Watch clears, so BeforeInput calls Watch ahead of its scans.
 */
#include "Bot/MatchReporter.h"
#include "Engine/Core/Log.h"
#include "Game/Buildings/AbmBuilding.h"
#include "Game/Buildings/FactoryBuilding.h"
#include "Game/Buildings/HeadquartersBuilding.h"
#include "Game/Buildings/RocketBuilding.h"
#include "Game/Characters/BaseResources.h"
#include "Game/Enemy/EnemySearcher.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Games/GameProcess.h"
#include "Game/Levels/LevelRepository.h"
#include "Game/Weapons/RocketFlight.h"
#include <algorithm>

namespace Bot {

using Phase = Game::GameProcessStateEnum;
using Events = Game::EventRepository;

MatchReporter::MatchReporter() {
    // The handlers capture this, so the reporter must stay at the same address while they are
    // subscribed.
    _events.push_back(Events::GameProcessStateChanged().Add([this](Phase p) { OnPhase(p); }));
    _events.push_back(Events::BuildingDestroyed().Add([this](Game::BaseBuilding* b, bool p) { OnDestroyed(b, p); }));
    _events.push_back(
        Events::RocketStarted().Add([this](Game::RocketFlight*, Engine::Transform*, bool p) { OnLaunch(p); }));
    _events.push_back(Events::RocketFinished().Add([this](Game::RocketFlight* r) { OnFinished(r); }));
}

MatchReporter::~MatchReporter() = default;

int MatchReporter::KindOf(const Game::BaseBuilding& b) {
    if (b.IsA<Game::HeadquartersBuilding>()) return MatchStats::Headquarters;
    if (b.IsA<Game::RocketBuilding>()) return MatchStats::Launcher;
    if (b.IsA<Game::FactoryBuilding>()) return MatchStats::Factory;
    if (b.IsA<Game::AbmBuilding>()) return MatchStats::Abm;
    // Other buildings have no kind and stay out of built and lost, though the round line still
    // includes them in its building totals.
    return -1;
}

// A new scene is a new match; its side resources are watched from their first change.
void MatchReporter::BeforeInput() {
    auto* process = Engine::FindObjectOfType<Game::GameProcess>();
    if (process && process != _process.Get()) Watch(*process);
    WatchResources();
    CountNewBuildings();
    // OnPhase only raises the flag. The line is written here, after WatchResources has bound the
    // current scene's resources, whose gears it prints.
    if (_roundLinePending) {
        _roundLinePending = false;
        WriteRoundLine("Build");
    }
}

void MatchReporter::Watch(Game::GameProcess& process) {
    _process = &process;
    _current = {};
    _loadedAt = Engine::Runtime::Current().time.time;
    if (auto* levels = Engine::FindObjectOfType<Game::LevelRepository>())
        _current.level = levels->CurrentLevelIndex() + 1;
    _current.difficulty = Game::EnemySearcher::Index();
    // Empty refs make WatchResources bind both sides afresh, and the emptied _known makes
    // buildings already standing count as built in this match.
    _resources = {};
    _gearWatch = {};
    _known.clear();
}

void MatchReporter::WatchResources() {
    Engine::Runtime::Current().GetScene().ForEachObjectOfType<Game::BaseResources>([this](Game::BaseResources* r) {
        const int side = Side(r->IsPlayer());
        if (_resources[side].Get() == r) return;
        _resources[side] = r;
        // The stock at binding is the baseline, so starting gears are not earnings. From 100, a
        // change to 130 earns 30, and a following change to 90 spends 40.
        _lastGears[side] = r->Gear();
        _gearWatch[side] = r->GearsChanged.Add([this, side](int gears) {
            const int delta = gears - _lastGears[side];
            _lastGears[side] = gears;
            // Before the first battle there is no entry to add to, and after the decision the gear
            // tally is closed. _lastGears is updated before this return, so the next delta still
            // starts from the latest stock.
            if (_current.gearsEarned.empty() || !_current.result.empty()) return;
            (delta > 0 ? _current.gearsEarned : _current.gearsSpent).back()[side] += delta > 0 ? delta : -delta;
        });
    });
}

void MatchReporter::OnPhase(Phase phase) {
    if (!_process) return;
    switch (phase) {
    case Phase::Battle:
        ++_current.rounds;
        // These entries collect gear changes until the next battle opens another pair, so back()
        // belongs to the current round.
        _current.gearsEarned.push_back({});
        _current.gearsSpent.push_back({});
        break;
    case Phase::Build: _roundLinePending = true; break;
    case Phase::Win: Decide("win"); break;
    case Phase::Lose: Decide("lose"); break;
    default: break;
    }
}

void MatchReporter::CountNewBuildings() {
    // Dead refs go first, so the list searched for each building does not keep growing with those
    // already gone.
    std::erase_if(_known, [](const auto& ref) { return !ref; });
    Engine::Runtime::Current().GetScene().ForEachObjectOfType<Game::BaseBuilding>([this](Game::BaseBuilding* b) {
        if (std::any_of(_known.begin(), _known.end(), [b](const auto& ref) { return ref.Get() == b; })) return;
        _known.emplace_back(b);
        if (int kind = KindOf(*b); kind >= 0) ++_current.built[size_t(kind)][size_t(Side(b->isPlayer))];
    });
}

void MatchReporter::OnDestroyed(Game::BaseBuilding* b, bool isPlayer) {
    if (int kind = b ? KindOf(*b) : -1; kind >= 0) ++_current.lost[size_t(kind)][size_t(Side(isPlayer))];
}

void MatchReporter::OnLaunch(bool isPlayer) { ++_current.fired[size_t(Side(isPlayer))]; }

void MatchReporter::OnFinished(Game::RocketFlight* rocket) {
    if (!rocket) return;
    // A flight that finishes with progress 1 or more has landed; one that ends short of that
    // counts as intercepted.
    auto& tally = rocket->Progress() >= 1 ? _current.landed : _current.intercepted;
    ++tally[size_t(Side(rocket->IsPlayer()))];
}

void MatchReporter::WriteRoundLine(const char* phase) {
    std::array<int, 2> heads{}, buildings{}, gears{};
    for (auto* b : Engine::FindObjectsOfType<Game::BaseBuilding>()) {
        if (b->IsDestroyRequested()) continue;
        ++buildings[size_t(Side(b->isPlayer))];
        heads[size_t(Side(b->isPlayer))] += b->IsA<Game::HeadquartersBuilding>();
    }
    for (int side : {0, 1})
        if (auto* r = _resources[size_t(side)].Get()) gears[size_t(side)] = r->Gear();
    Engine::Log::Format("Round {} {}: headquarters {} v {}, gears {} v {}, buildings {} v {}", _current.rounds, phase,
                        heads[0], heads[1], gears[0], gears[1], buildings[0], buildings[1]);
}

void MatchReporter::Decide(const char* result) {
    // The first result stands: a later Win or Lose in the same match is neither stored nor
    // reported.
    if (!_current.result.empty()) return;
    _current.result = result;
    if (auto* process = _process.Get()) _current.gaveUp = process->GaveUp();
    _current.seconds = Engine::Runtime::Current().time.time - _loadedAt;
    // This is a copy, so events that still change _current afterwards leave the finished record as
    // it was.
    _finished.push_back(_current);
    Engine::Log::Format("Match {}: {}, level {}, {} rounds, {:.1f} s{}", _finished.size(), result, _current.level,
                        _current.rounds, _current.seconds, _current.gaveUp ? ", given up" : "");
    if (onMatch) onMatch(_current);
}

} // namespace Bot
