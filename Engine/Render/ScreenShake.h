#pragma once
#include <vector>

namespace Engine {

// Requests to shake the view, kept per runtime: rules and services add them, the backend takes them
// each frame and shakes its camera (amplitude in world units, fading out over the duration). Headless
// runs just collect them, so tests can read what was asked.
class ScreenShake {
public:
    struct Request {
        float amplitude = 0;
        float duration = 0;
    };

    // On the current runtime.
    static void Shake(float amplitude, float duration);
    static ScreenShake& Current();

    void Add(Request request) { _pending.push_back(request); }
    const std::vector<Request>& Pending() const { return _pending; }
    // Hands over every request made since the last call.
    std::vector<Request> TakeAll();

private:
    std::vector<Request> _pending;
};

} // namespace Engine
