/*
 * Holds one pair of callbacks behind a flag, which Offer raises and either answer lowers.
 */
#include "Game/Games/MatchResume.h"
#include "Engine/Core/Runtime.h"

namespace Game {

MatchResume& MatchResume::Current() { return Engine::Runtime::Current().Global<MatchResume>(); }

void MatchResume::Offer(std::function<void()> continueMatch, std::function<void()> discard) {
    _available = true;
    _continue = std::move(continueMatch);
    _discard = std::move(discard);
}

void MatchResume::Continue() {
    // The flag falls before the callback runs, so a repeated or nested answer returns here.
    if (!std::exchange(_available, false)) return;
    if (_continue) _continue();
}

void MatchResume::Decline() {
    if (!std::exchange(_available, false)) return;
    if (_discard) _discard();
}

} // namespace Game
