/*
 * Fetches the event hub from whichever runtime is current.
 */
#include "Game/GameEvents/EventRepository.h"
#include "Engine/Core/Runtime.h"

namespace Game {

EventRepository& EventRepository::Hub() { return Engine::Runtime::Current().Global<EventRepository>(); }

} // namespace Game
