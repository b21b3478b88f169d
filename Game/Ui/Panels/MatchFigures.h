#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include <cstdint>
#include <string>

namespace Game {

// The figures of the match being played, for the end panels: kept from the opening to the win or
// the loss, from the events the rules publish.
class MatchFigures : public Engine::Behaviour {
    SKY_COMPONENT(MatchFigures, Engine::Behaviour)
public:
    struct Figures {
        int rounds = 0;
        int fired = 0, landed = 0;   // the player's rockets, and those not shot down
        int destroyed = 0, lost = 0; // the opponent's buildings and the player's
        double seconds = 0;          // from the opening to the end, in game time
    };

    void Awake() override;
    void OnDestroy() override;

    const Figures& Current() const;
    // "2:05": minutes and seconds, rounded down.
    static std::string Clock(double seconds);

private:
    void OnPhase(GameProcessStateEnum state);
    bool Counting() const;

    Figures _figures;
    double _startedAt = 0;
    bool _running = false;
    int64_t _decidedFrame = -1;
    Engine::Connection _phase, _started, _finished, _destroyed;
};

} // namespace Game
