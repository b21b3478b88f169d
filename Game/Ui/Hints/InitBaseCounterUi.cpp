#include "Game/Ui/Hints/InitBaseCounterUi.h"
#include "Engine/Core/ComponentRegistry.h"
#include <string>

namespace Game {

SKY_REGISTER_COMPONENT(InitBaseCounterUi);

// The authored text stands until the first count arrives.
void InitBaseCounterUi::Awake() {
    _text = GetComponent<Engine::Text>();
    if (!inventory) return;
    _countChanged = inventory->CurrentHeadquartersCountChangedEvent.Add([this](int count) {
        if (_text) _text->SetText(std::to_string(count));
    });
}

void InitBaseCounterUi::OnDestroy() { _countChanged.Disconnect(); }

} // namespace Game
