/*
 * Shows the level index and the two islands' shortened template names, written once in Start. If
 * the scene has no LevelRepository, the labels keep the text they had.
 */
#include "Game/Debug/IslandsUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Levels/LevelRepository.h"
#include <fmt/format.h>

namespace Game {

SKY_REGISTER_COMPONENT(IslandsUi);

namespace {
void RemoveAll(std::string& text, std::string_view part) {
    // The search resumes where the part was erased, so repeats side by side go too. The part must
    // not be empty, or the loop would never end.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}
std::string NameOf(const Engine::Ref<Engine::SceneObject>& island) {
    // An unset island gives an empty name, leaving only the label's prefix.
    return island ? IslandsUi::CleanName(island->Name()) : std::string();
}
} // namespace

std::string IslandsUi::CleanName(std::string_view templateName) {
    std::string name(templateName);
    // "Base Island Forest Variant" becomes "Forest".
    RemoveAll(name, "Base Island ");
    RemoveAll(name, " Variant");
    return name;
}

void IslandsUi::Start() {
    auto* levels = Engine::FindObjectOfType<LevelRepository>();
    if (!levels) return;
    const LevelPair& pair = levels->LevelPair();
    if (enemyText) enemyText->SetText("E: " + NameOf(pair.enemyIsland));
    if (playerText) playerText->SetText("P: " + NameOf(pair.playerIsland));
    if (levelText) levelText->SetText(fmt::format("L: {}", levels->CurrentLevelIndex()));
}

} // namespace Game
