#include "Bot/SmartBrain.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace Bot {

using Phase = Game::GameProcessStateEnum;

namespace {
constexpr int spreadCandidates = 12;
constexpr int earlyFactoryPhases = 3; // build phases in which factories come first
constexpr int factoryCap = 4;
constexpr size_t minLaunchers = 2;
constexpr float guardReach = 1.3f;   // an anti-missile building this near guards a headquarters
constexpr float sweepCell = 1.0f;    // world units between two sweep shots
constexpr float repeatRadius = 0.6f; // a revealed building this near an earlier shot is not new

float Nearest(glm::vec3 p, const std::vector<glm::vec3>& others) {
    float best = std::numeric_limits<float>::max();
    for (glm::vec3 o : others) best = std::min(best, glm::distance(glm::vec2(p.x, p.z), glm::vec2(o.x, o.z)));
    return best;
}
} // namespace

Gesture SmartBrain::Next(const BotView& view) {
    const Phase phase = view.Phase();
    if (phase != _lastPhase) {
        if (phase == Phase::TapToPlay) {
            _buildPhases = 0;
            _aimed.clear();
        }
        if (phase == Phase::Build) ++_buildPhases;
        _lastPhase = phase;
    }
    return BotBrain::Next(view);
}

std::optional<glm::vec3> SmartBrain::SpreadSpot(const BotView& view, std::optional<glm::vec3> near, float reach) {
    std::optional<glm::vec3> best;
    float bestGap = -1;
    const auto own = view.PlayerBuildings();
    for (int i = 0; i < spreadCandidates; ++i) {
        // A search that found no room at all will not find it on the next look either: a person
        // gives up on the place rather than looking a dozen times over.
        auto spot = FreeSpot(view, buildingSpacing, near, reach);
        if (!spot) break;
        float gap = own.empty() ? 0 : Nearest(*spot, own);
        if (gap > bestGap) {
            bestGap = gap;
            best = spot;
        }
    }
    return best;
}

Gesture SmartBrain::Opening(const BotView& view) {
    for (const char* button : {"Headquarters Button", "Launcher Button"}) {
        if (view.OwedCount("Init Panel", button) <= 0) continue;
        if (auto spot = SpreadSpot(view))
            if (auto drag = PlaceAt(view, "Init Panel", button, *spot)) return *drag;
    }
    return Gesture::Wait(10);
}

glm::vec3 SmartBrain::NextSweepTarget(const BotView& view) {
    glm::vec3 centre(0, 0, -0.5f);
    glm::vec2 half(aimHalfWidth, (aimFarZ - aimNearZ) * 0.5f);
    if (auto box = view.EnemyIslandBox()) {
        centre = box->first;
        half = box->second;
    }
    // Cells of the island not yet shot at, the centre rows first: that is where buildings stand.
    std::vector<glm::vec3> cells;
    for (float dz = -half.y + sweepCell * 0.5f; dz <= half.y; dz += sweepCell)
        for (float dx = -half.x + sweepCell * 0.5f; dx <= half.x; dx += sweepCell)
            cells.push_back(centre + glm::vec3(dx, 0, dz));
    std::stable_sort(cells.begin(), cells.end(),
                     [&](glm::vec3 a, glm::vec3 b) { return glm::distance(a, centre) < glm::distance(b, centre); });
    for (glm::vec3 c : cells)
        if (_aimed.empty() || Nearest(c, _aimed) > sweepCell * 0.7f) return c;
    // Everything shot once: anywhere on the island again.
    return centre + glm::vec3(Rng().Range(-half.x, half.x), 0, Rng().Range(-half.y, half.y));
}

Gesture SmartBrain::Battle(const BotView& view) {
    if (view.PlayerLaunchers(true).empty()) return Gesture::Wait(10);
    auto seen = view.RevealedEnemyBuildings();
    std::stable_sort(seen.begin(), seen.end(),
                     [](const auto& a, const auto& b) { return a.headquarters > b.headquarters; });
    glm::vec3 target = seen.empty() ? NextSweepTarget(view) : seen.front().position;
    // A revealed building that one shot already missed still draws fire, a little to one side.
    if (!seen.empty() && !_aimed.empty() && Nearest(target, _aimed) < repeatRadius * 0.25f)
        target += glm::vec3(Rng().Range(-0.3f, 0.3f), 0, Rng().Range(-0.3f, 0.3f));
    _aimed.push_back(target);
    if (auto fire = FireAt(view, target)) return *fire;
    return Gesture::Wait(10);
}

std::optional<Gesture> SmartBrain::Buy(const BotView& view, const char* button, std::optional<glm::vec3> near,
                                       float reach) {
    int price = view.Price("Building Panel", button);
    if (price < 0 || view.Gears() < price) return std::nullopt;
    auto spot = SpreadSpot(view, near, reach);

    if (!spot) return std::nullopt;
    return PlaceAt(view, "Building Panel", button, *spot);
}

Gesture SmartBrain::Build(const BotView& view) {
    const auto abms = view.PlayerAbms();
    const bool early = _buildPhases <= earlyFactoryPhases;
    // Without launchers nothing else matters: a match is only won by firing.
    if (view.PlayerLaunchers(false).size() < minLaunchers)
        if (auto g = Buy(view, "Launcher Button")) return *g;
    if (early && view.PlayerFactories().size() < factoryCap)
        if (auto g = Buy(view, "Factory Button")) return *g;
    if (!early)
        for (glm::vec3 hq : view.PlayerHeadquarters())
            if (abms.empty() || Nearest(hq, abms) > guardReach)
                if (auto g = Buy(view, "Abm Button", hq, guardReach)) return *g;
    if (auto g = Buy(view, "Launcher Button")) return *g;
    return TapOrWait(view, "Building Panel", "Battle Button");
}

} // namespace Bot
