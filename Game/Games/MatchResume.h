#pragma once
#include <functional>

namespace Game {

// The start screen's offer to continue a match the last launch left unfinished. The app fills it
// in when it finds such a match; the start screen shows CONTINUE while it stands.
class MatchResume {
public:
    static MatchResume& Current();

    bool Available() const { return _available; }
    void Offer(std::function<void()> continueMatch, std::function<void()> discard);
    // Either ends the offer.
    void Continue();
    void Decline();

private:
    bool _available = false;
    std::function<void()> _continue, _discard;
};

} // namespace Game
