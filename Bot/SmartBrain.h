#pragma once
#include "Bot/BotBrain.h"
#include <vector>

namespace Bot {

// Plays to win: spreads its buildings, buys factories early and launchers later, guards its
// headquarters with anti-missile buildings, and aims at what it has uncovered before sweeping
// the clouded island cell by cell.
class SmartBrain : public BotBrain {
public:
    using BotBrain::BotBrain;
    Gesture Next(const BotView& view) override;

protected:
    Gesture Opening(const BotView& view) override;
    Gesture Battle(const BotView& view) override;
    Gesture Build(const BotView& view) override;

private:
    std::optional<glm::vec3> SpreadSpot(const BotView& view, std::optional<glm::vec3> near = {}, float reach = 0);
    glm::vec3 NextSweepTarget(const BotView& view);
    std::optional<Gesture> Buy(const BotView& view, const char* button, std::optional<glm::vec3> near = {},
                               float reach = 0);

    Game::GameProcessStateEnum _lastPhase{};
    int _buildPhases = 0;
    std::vector<glm::vec3> _aimed; // this match's aim points
};

} // namespace Bot
