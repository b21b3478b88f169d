/*
 * Turns phase changes into analytics events. WaitOpponent sends level_start and starts the
 * stopwatch; Win or Lose stops it and sends level_finish with the result and the elapsed seconds.
 * Both fill the shared _eventParams first and then call Report, which logs, sends and clears them,
 * so nothing leaks into the next event.
 */
#include "Game/Analytics/AnalyticsManager.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Game/GameEvents/EventRepository.h"
#include <algorithm>
#include <limits>
#include <string>

namespace Game {

SKY_REGISTER_COMPONENT(AnalyticsManager);

void AnalyticsManager::Awake() {
    _stateChanged = EventRepository::GameProcessStateChanged().Add(
        [this](GameProcessStateEnum s) { OnGameProcessStateChanged(s); });
}

void AnalyticsManager::OnDestroy() { _stateChanged.Disconnect(); }

void AnalyticsManager::OnGameProcessStateChanged(GameProcessStateEnum state) {
    switch (state) {
    case GameProcessStateEnum::WaitOpponent:
        RoundStarted();
        // Replaced before starting, so time from an earlier round is not carried over.
        _stopwatch = {};
        _stopwatch.Start();
        break;
    case GameProcessStateEnum::Win:
    case GameProcessStateEnum::Lose:
        _stopwatch.Stop();
        // Truncated, never rounded; a clock that ran past what 32 bits hold stops there.
        RoundFinished(state == GameProcessStateEnum::Win,
                      int64_t(std::min(_stopwatch.ElapsedSeconds(), double(std::numeric_limits<int32_t>::max()))));
        break;
    default: break;
    }
}

int AnalyticsManager::LevelNumber() {
    // While nothing is found, the search runs again on the next call.
    if (!levelRepository) levelRepository = Engine::FindObjectOfType<LevelRepository>();
    // The stored index counts from 0: index 4 is reported as level 5. Without a repository the
    // level is 1.
    return levelRepository ? levelRepository->CurrentLevelIndex() + 1 : 1;
}

void AnalyticsManager::RoundStarted() {
    _startedLevel = LevelNumber();
    _eventParams.emplace_back("level", std::to_string(_startedLevel));
    Report("level_start");
}

void AnalyticsManager::RoundFinished(bool result, int64_t time) {
    // Zero means no start was reported yet; only then is the current level used.
    const int level = _startedLevel > 0 ? _startedLevel : LevelNumber();
    _eventParams.emplace_back("level", std::to_string(level));
    _eventParams.emplace_back("result", result ? "win" : "lose");
    _eventParams.emplace_back("time", std::to_string(time));
    Report("level_finish");
}

void AnalyticsManager::Report(const char* name) {
    std::string line = std::string("<color=red>") + name + ": ";
    // The separator precedes each pair but the first, as in "level_finish: level = 5;result =
    // win;time = 42".
    for (size_t i = 0; i < _eventParams.size(); ++i) {
        if (i > 0) line += ";";
        line += _eventParams[i].first + " = " + _eventParams[i].second;
    }
    Engine::Log::Write(line + "</color>");
    auto& service = Engine::AnalyticsService::Current();
    service.ReportEvent(name, _eventParams);
    service.SendNow();
    _eventParams.clear();
}

} // namespace Game
