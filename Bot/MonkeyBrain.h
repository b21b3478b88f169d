#pragma once
#include "Bot/BotBrain.h"

namespace Bot {

// Random taps and drags anywhere on the screen, for soak runs: nothing it does may break the game.
class MonkeyBrain : public BotBrain {
public:
    using BotBrain::BotBrain;
    Gesture Next(const BotView& view) override;

protected:
    Gesture Battle(const BotView& view) override { return Next(view); }
    Gesture Build(const BotView& view) override { return Next(view); }
};

} // namespace Bot
