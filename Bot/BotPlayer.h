#pragma once
#include "Bot/BotBrain.h"
#include "Bot/BotView.h"
#include "Bot/Gesture.h"
#include "Engine/Core/Runtime.h"
#include <memory>
#include <optional>

namespace Bot {

enum class BotLevel;

// Plays the game through the same pointer events a person makes: before each frame samples its
// input, it goes on with the gesture in hand or asks its brain for the next one.
class BotPlayer : public Engine::FrameSystem {
public:
    BotPlayer(Engine::Runtime& runtime, BotLevel level, uint64_t seed);
    void BeforeInput() override;

private:
    Engine::Runtime& _runtime;
    std::unique_ptr<BotBrain> _brain;
    BotView _view;
    std::optional<Gesture> _gesture;
};

} // namespace Bot
