/*
 * Counts one match's figures from four game events. Init clears them and starts the clock, Win or
 * Lose stops it, and the rocket and building handlers add to them only while Counting() allows.
 * Readers get the result through Current().
 */
#include "Game/Ui/Panels/MatchFigures.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Game/GameEvents/EventRepository.h"
#include "Game/Weapons/RocketFlight.h"
#include <cmath>
#include <fmt/format.h>

namespace Game {

SKY_REGISTER_COMPONENT(MatchFigures);

namespace {
double Now() { return Engine::Runtime::Current().time.time; }
} // namespace

void MatchFigures::Awake() {
    _phase = EventRepository::GameProcessStateChanged().Add([this](GameProcessStateEnum s) { OnPhase(s); });
    _started = EventRepository::RocketStarted().Add([this](RocketFlight*, Engine::Transform*, bool isPlayer) {
        if (Counting() && isPlayer) ++_figures.fired;
    });
    _finished = EventRepository::RocketFinished().Add([this](RocketFlight* rocket) {
        // Counted when the flight ends, so landed lags behind fired while rockets are in the air.
        if (Counting() && rocket && rocket->IsPlayer() && rocket->Landed()) ++_figures.landed;
    });
    _destroyed = EventRepository::BuildingDestroyed().Add([this](BaseBuilding*, bool isPlayer) {
        // isPlayer is the side of the building that fell, so true raises the player's losses.
        if (Counting()) ++(isPlayer ? _figures.lost : _figures.destroyed);
    });
}

void MatchFigures::OnDestroy() {
    _phase.Disconnect();
    _started.Disconnect();
    _finished.Disconnect();
    _destroyed.Disconnect();
}

void MatchFigures::OnPhase(GameProcessStateEnum state) {
    using S = GameProcessStateEnum;
    if (state == S::Init) {
        _figures = {};
        _startedAt = Now();
        _running = true;
    } else if (state == S::Battle && _running) {
        // Counted as the battle begins, so the round that decides the match is included.
        ++_figures.rounds;
    } else if ((state == S::Win || state == S::Lose) && _running) {
        _figures.seconds = Now() - _startedAt;
        _running = false;
        // Remembered so that Counting() still accepts events later in this same frame.
        _decidedFrame = Engine::Runtime::Current().time.frameCount;
    }
}

// The blast that decides the match goes on after the decision within its frame: the rest of its
// losses, and its landing, still count.
bool MatchFigures::Counting() const { return _running || Engine::Runtime::Current().time.frameCount == _decidedFrame; }

const MatchFigures::Figures& MatchFigures::Current() const {
    // Refreshed on each read while the match runs; afterwards the value stored at the decision
    // stays.
    if (_running) const_cast<Figures&>(_figures).seconds = Now() - _startedAt;
    return _figures;
}

std::string MatchFigures::Clock(double seconds) {
    // Zero and negative times give "0:00". 125.9 becomes 125, then "2:05"; minutes do not roll
    // over into hours, so 3600 gives "60:00".
    const long whole = seconds > 0 ? long(std::floor(seconds)) : 0;
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

} // namespace Game
