#pragma once
#include "Bot/BotBrain.h"

namespace Bot {

// Legal-looking moves at random: random spots, random purchases while gears last, random aim.
class RandomBrain : public BotBrain {
public:
    using BotBrain::BotBrain;

protected:
    Gesture Battle(const BotView& view) override;
    Gesture Build(const BotView& view) override;
};

} // namespace Bot
