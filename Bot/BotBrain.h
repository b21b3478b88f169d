#pragma once
#include "Bot/BotView.h"
#include "Bot/Gesture.h"
#include "Engine/Core/Event.h"
#include "Engine/Random/RandomGenerator.h"
#include <memory>
#include <optional>
#include <vector>

namespace Bot {

enum class BotLevel;

// Decides the bot's next gesture from what it sees. The base plays the screens every level plays
// the same way (start, waiting, win and lose panels) and offers the moves the kinds combine:
// dragging a building onto free ground, aiming and firing, tapping a button.
class BotBrain {
public:
    explicit BotBrain(uint64_t seed);
    virtual ~BotBrain() = default;
    static std::unique_ptr<BotBrain> Make(BotLevel level, uint64_t seed);

    virtual Gesture Next(const BotView& view);

    // A match where nothing of either side was destroyed for this many rounds is stuck (every
    // rocket intercepted): the bot gives it up, as a person would, through the pause panel.
    static constexpr int quietRoundsBeforeGivingUp = 30;

protected:
    virtual Gesture Opening(const BotView& view);
    virtual Gesture Battle(const BotView& view) = 0;
    virtual Gesture Build(const BotView& view) = 0;

    // Drags from a build button so that the preview lands at `ground`; nullopt when the button
    // cannot be used or the finger would leave the screen.
    std::optional<Gesture> PlaceAt(const BotView& view, const std::string& panel, const std::string& button,
                                   glm::vec3 ground);
    // A free spot of the player's island, `spacing` from every own building and no-build mark,
    // near `near` when given (within `reach`). nullopt when none is found.
    std::optional<glm::vec3> FreeSpot(const BotView& view, float spacing, std::optional<glm::vec3> near = {},
                                      float reach = 0);
    // A press, a drag that brings the aim point onto `target`, a hold past the hold time and the
    // release. nullopt without an aim point.
    std::optional<Gesture> FireAt(const BotView& view, glm::vec3 target);
    Gesture TapOrWait(const BotView& view, const std::string& panel, const std::string& button);
    Engine::RandomGenerator& Rng() { return _rng; }
    static int FramesFor(float seconds);

    // The aim point's reach, as its drag clamps it.
    static constexpr float aimHalfWidth = 2.57f, aimNearZ = -3.5f, aimFarZ = 1.45f;
    static constexpr float buildingSpacing = 0.85f;
    // A person lets a new screen settle before touching it; a build phase ends at the battle
    // button after this many moves whatever the brain would still buy.
    static constexpr int settleFrames = 20;
    static constexpr int movesPerBuildPhase = 16;

private:
    // A drop that built nothing marks its spot as refused, so the next try looks elsewhere.
    void CheckLastDrop(const BotView& view);
    void CountRound(Game::GameProcessStateEnum phase);
    Gesture GiveUp(const BotView& view);

    Engine::RandomGenerator _rng;
    Game::GameProcessStateEnum _seenPhase{};
    int _phaseActions = 0;
    bool _advertSeen = false;
    std::vector<glm::vec3> _refused;
    std::optional<glm::vec3> _lastDrop;
    size_t _buildingsBeforeDrop = 0;
    int _quietRounds = 0;
    Engine::Connection _destroyed;
};

} // namespace Bot
