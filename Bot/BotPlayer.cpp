#include "Bot/BotPlayer.h"

namespace Bot {

BotPlayer::BotPlayer(Engine::Runtime& runtime, BotLevel level, uint64_t seed)
    : _runtime(runtime), _brain(BotBrain::Make(level, seed)) {}

void BotPlayer::BeforeInput() {
    if (_runtime.Replaying()) return; // a continued match plays its recording first
    if (!_gesture || _gesture->Done()) _gesture = _brain->Next(_view);
    _gesture->Feed(_runtime.input);
}

} // namespace Bot
