#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Time.h"
#include "Engine/Services/AnalyticsService.h"
#include "Game/GameEvents/GameProcessStateEnum.h"
#include "Game/Levels/LevelRepository.h"
#include <cstdint>

namespace Game {

// Reports the start and the end of every match to the analytics service: the level, the result
// and the whole seconds of real time from the tap on play to the decision.
class AnalyticsManager : public Engine::Behaviour {
    SKY_COMPONENT(AnalyticsManager, Engine::Behaviour)
public:
    Engine::Ref<LevelRepository> levelRepository; // found in the scene at the first start when unset

    template <class V>
    void Fields(V& v) {
        Super::Fields(v);
        v("levelRepository", levelRepository);
    }

    void Awake() override;
    void OnDestroy() override;
    void OnGameProcessStateChanged(GameProcessStateEnum state);
    void RoundStarted();
    void RoundFinished(bool result, int64_t time);

    // The parameters of the report being made; empty between reports.
    const Engine::AnalyticsParameters& EventParams() const { return _eventParams; }

private:
    int LevelNumber();
    void Report(const char* name);

    Engine::AnalyticsParameters _eventParams;
    Engine::Stopwatch _stopwatch;
    // The level of the start report: a win advances the stored level inside the same phase
    // change, and the finish must name the level that was played whichever listener runs first.
    int _startedLevel = 0;
    Engine::Connection _stateChanged;
};

} // namespace Game
