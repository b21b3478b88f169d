#pragma once
#include "Bot/BotBrain.h"

namespace Bot {

// Places the opening, fires every launcher into the sea (a round ends only once the player has
// fired) and starts every battle at once: the opponent's punching bag.
class PassiveBrain : public BotBrain {
public:
    using BotBrain::BotBrain;

protected:
    Gesture Battle(const BotView& view) override;
    Gesture Build(const BotView& view) override;

private:
    static glm::vec3 SeaCorner(const BotView& view);
};

} // namespace Bot
