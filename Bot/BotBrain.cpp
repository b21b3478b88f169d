#include "Bot/BotBrain.h"
#include "Bot/BotLevel.h"
#include "Bot/MonkeyBrain.h"
#include "Bot/PassiveBrain.h"
#include "Bot/PlayerGround.h"
#include "Bot/RandomBrain.h"
#include "Bot/SmartBrain.h"
#include "Engine/Core/Runtime.h"
#include "Game/Buildings/PreviewBuildBuildings.h"
#include "Game/GameEvents/EventRepository.h"
#include <algorithm>
#include <cmath>

namespace Bot {

using Phase = Game::GameProcessStateEnum;

namespace {
constexpr float screenMargin = 12;
constexpr int spotTries = 240;

// The finger must stay on the screen for the preview to get where it is meant to.
bool FingerFits(glm::vec2 finger, glm::vec2 size) {
    return finger.x >= screenMargin && finger.y >= screenMargin && finger.x <= size.x - screenMargin &&
           finger.y <= size.y - screenMargin;
}
} // namespace

std::unique_ptr<BotBrain> BotBrain::Make(BotLevel level, uint64_t seed) {
    switch (level) {
    case BotLevel::Passive: return std::make_unique<PassiveBrain>(seed);
    case BotLevel::Random: return std::make_unique<RandomBrain>(seed);
    case BotLevel::Smart: return std::make_unique<SmartBrain>(seed);
    case BotLevel::Monkey: return std::make_unique<MonkeyBrain>(seed);
    }
    return nullptr;
}

// Buildings blow up in plain sight on both islands, the opponent's through the clouds the landing
// clears: the bot hears of them as a player sees them.
BotBrain::BotBrain(uint64_t seed)
    : _rng(seed), _destroyed(Game::EventRepository::BuildingDestroyed().Add(
                      [this](Game::BaseBuilding*, bool) { _quietRounds = 0; })) {}

void BotBrain::CountRound(Phase phase) {
    if (phase == Phase::Battle) ++_quietRounds;
    else if (phase == Phase::TapToPlay || phase == Phase::Init) _quietRounds = 0; // a new match
}

Gesture BotBrain::GiveUp(const BotView& view) {
    if (view.PanelShown("Pause/Panel/Confirmation"))
        return TapOrWait(view, "Pause/Panel/Confirmation", "Card/Confirm Button");
    if (view.PanelShown("Pause/Panel")) return TapOrWait(view, "Pause/Panel", "Card/Give Up Button");
    return TapOrWait(view, "Pause", "Pause Button");
}

int BotBrain::FramesFor(float seconds) {
    float dt = Engine::Runtime::Current().time.deltaTime;
    if (!(dt > 0)) dt = 1.0f / 30.0f;
    return int(std::ceil(seconds / dt));
}

Gesture BotBrain::Next(const BotView& view) {
    // An advert is closed the way a person closes it: a look, then a tap on it.
    if (view.AdvertShowing()) {
        if (_advertSeen) return Gesture::Tap(view.ScreenSize() * 0.5f);
        _advertSeen = true;
        return Gesture::Wait(settleFrames);
    }
    _advertSeen = false;
    CheckLastDrop(view);
    const Phase phase = view.Phase();
    if (phase != _seenPhase) {
        _seenPhase = phase;
        _phaseActions = 0;
        CountRound(phase);
        return Gesture::Wait(settleFrames);
    }
    if ((phase == Phase::Battle || phase == Phase::Build) && _quietRounds > quietRoundsBeforeGivingUp)
        return GiveUp(view);
    if (phase == Phase::Build && ++_phaseActions > movesPerBuildPhase)
        return TapOrWait(view, "Building Panel", "Battle Button");
    switch (phase) {
    case Phase::TapToPlay: // a match the last run left is continued, as a person would
        if (view.PanelShown("Tap To Play Panel/Continue Button"))
            return TapOrWait(view, "Tap To Play Panel", "Continue Button");
        return TapOrWait(view, "Tap To Play Panel", "Tap To Play Button");
    case Phase::Init: return Opening(view);
    case Phase::Battle: return Battle(view);
    case Phase::Build: return Build(view);
    case Phase::Lose: return TapOrWait(view, "Lose Panel", "Root/Restart");
    default: return Gesture::Wait(10); // the waiting and versus screens, and the reload after a win
    }
}

Gesture BotBrain::TapOrWait(const BotView& view, const std::string& panel, const std::string& button) {
    if (auto at = view.ButtonCentre(panel, button)) return Gesture::Tap(*at);
    return Gesture::Wait(10);
}

Gesture BotBrain::Opening(const BotView& view) {
    for (const char* button : {"Headquarters Button", "Launcher Button"}) {
        if (view.OwedCount("Init Panel", button) <= 0) continue;
        if (auto spot = FreeSpot(view, buildingSpacing))
            if (auto drag = PlaceAt(view, "Init Panel", button, *spot)) return *drag;
    }
    return Gesture::Wait(10);
}

void BotBrain::CheckLastDrop(const BotView& view) {
    if (!_lastDrop) return;
    if (view.PlayerBuildings().size() <= _buildingsBeforeDrop) _refused.push_back(*_lastDrop);
    _lastDrop.reset();
}

std::optional<Gesture> BotBrain::PlaceAt(const BotView& view, const std::string& panel, const std::string& button,
                                         glm::vec3 ground) {
    auto from = view.ButtonCentre(panel, button);
    if (!from) return std::nullopt;
    const glm::vec2 finger = Game::PreviewBuildBuildings::FingerFor(view.ToScreen(ground));
    if (!FingerFits(finger, view.ScreenSize())) return std::nullopt;
    _lastDrop = ground;
    _buildingsBeforeDrop = view.PlayerBuildings().size();
    // The panel slides back after a drop: the next look waits for it.
    return Gesture::Drag(*from, finger, 8, 3, settleFrames);
}

std::optional<glm::vec3> BotBrain::FreeSpot(const BotView& view, float spacing, std::optional<glm::vec3> near,
                                            float reach) {
    const glm::vec2 size = view.ScreenSize();
    const auto own = view.PlayerBuildings();
    const auto marks = view.NoBuildAreas();
    const PlayerGround island(view);
    for (int i = 0; i < spotTries; ++i) {
        glm::vec2 screen;
        if (near) {
            float angle = _rng.Range(0.0f, 6.2831853f), r = _rng.Range(spacing, std::max(spacing, reach));
            screen = view.ToScreen(*near + glm::vec3(std::cos(angle) * r, 0, std::sin(angle) * r));
        } else {
            screen = {_rng.Range(0.0f, size.x), _rng.Range(0.0f, size.y)};
        }
        auto ground = island.At(screen);
        if (!ground) continue;
        auto tooClose = [&](glm::vec3 p, float d) {
            return glm::distance(glm::vec2(p.x, p.z), glm::vec2(ground->x, ground->z)) < d;
        };
        if (std::any_of(own.begin(), own.end(), [&](glm::vec3 p) { return tooClose(p, spacing); })) continue;
        if (std::any_of(marks.begin(), marks.end(), [&](glm::vec4 m) { return tooClose(m, m.w + spacing * 0.5f); }))
            continue;
        if (std::any_of(_refused.begin(), _refused.end(), [&](glm::vec3 p) { return tooClose(p, spacing * 0.5f); }))
            continue;
        if (!FingerFits(Game::PreviewBuildBuildings::FingerFor(screen), size)) continue;
        return ground;
    }
    return std::nullopt;
}

std::optional<Gesture> BotBrain::FireAt(const BotView& view, glm::vec3 target) {
    auto aim = view.AimPoint();
    const float k = view.AimSensitivity();
    if (!aim || !(std::abs(k) > 1e-4f)) return std::nullopt;
    target.x = std::clamp(target.x, -aimHalfWidth, aimHalfWidth);
    target.z = std::clamp(target.z, aimNearZ, aimFarZ);
    // The aim point lands at (start + pointer's world travel) x factor: solve for the travel.
    const glm::vec2 want(target.x / k - aim->x, target.z / k - aim->z);
    const glm::vec2 size = view.ScreenSize();
    glm::vec2 s0(size.x * 0.5f, size.y * 0.6f);
    const glm::vec3 w0 = view.ToWorldOnNearPlane(s0);
    const glm::vec3 wx = view.ToWorldOnNearPlane(s0 + glm::vec2(1, 0)) - w0;
    const glm::vec3 wy = view.ToWorldOnNearPlane(s0 + glm::vec2(0, 1)) - w0;
    const float det = wx.x * wy.z - wy.x * wx.z;
    if (!(std::abs(det) > 1e-12f)) return std::nullopt;
    const glm::vec2 travel((want.x * wy.z - wy.x * want.y) / det, (wx.x * want.y - want.x * wx.z) / det);
    // Start where both ends stay on screen and above the bottom row of buttons.
    const glm::vec2 lo(screenMargin, size.y * 0.25f), hi(size.x - screenMargin, size.y - screenMargin);
    s0 = glm::clamp(s0, lo - glm::min(travel, glm::vec2(0)), hi - glm::max(travel, glm::vec2(0)));
    s0 = glm::clamp(s0, lo, hi);
    const glm::vec2 s1 = glm::clamp(s0 + travel, lo, hi);
    return Gesture::Drag(s0, s1, 6, FramesFor(view.HoldTime()) + 4);
}

} // namespace Bot
