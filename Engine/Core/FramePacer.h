#pragma once

namespace Engine {

// Holds a loop that is called back at the display's rate to the game's frame rate: a browser's
// animation frames come 120 times a second on many phones, and drawing each would spend twice the
// battery for frames nobody needs.
class FramePacer {
public:
    // Whether a frame is due at `now` (seconds, any monotonic origin) for `rate` frames a second;
    // a rate of 0 or less lets every call through.
    bool Due(double now, int rate);

private:
    double _next = 0;
    bool _started = false;
};

} // namespace Engine
