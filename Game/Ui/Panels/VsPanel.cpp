/*
 * Fills in both names and flags once, in Awake; a routine begun in Start then waits and requests
 * the Init phase.
 */
#include "Game/Ui/Panels/VsPanel.h"
#include "Engine/Core/Runtime.h"
#include "Game/Flags/FlagsRepository.h"
#include "Game/Flags/Nicknames.h"
#include "Game/Games/GameProcess.h"
#include "Game/Ui/Settings/SettingNicknameUi.h"

namespace Game {

SKY_REGISTER_COMPONENT(VsPanel);

void VsPanel::Awake() {
    std::string enemy = Nicknames::GetNickname();
    if (enemyNickname) enemyNickname->SetText(enemy);
    if (playerNickname) playerNickname->SetText(SettingNicknameUi::Stored());
    // Without a FlagsRepository in the scene both flags keep the pictures they had.
    if (auto* repository = Engine::FindObjectOfType<FlagsRepository>()) {
        if (playerFlag) playerFlag->SetPicture(repository->GetDeviceFlag());
        if (enemyFlag) enemyFlag->SetPicture(repository->GetRandomFlag());
    }
}

void VsPanel::Start() { StartRoutine(GoNext()); }

Engine::Routine VsPanel::GoNext() {
    co_await Engine::WaitForSeconds{waiting};
    GameProcess::RequestPhase(GameProcessStateEnum::Init);
}

void VsPanel::CheckFields(Engine::LoadContext& ctx) const {
    // Zero is accepted and means no added wait; a negative time is reported against the field.
    ctx.Require(waiting >= 0, "waiting", "expected 0 seconds or more");
}

} // namespace Game
