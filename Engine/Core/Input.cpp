/*
 * Filters queued pointer events and folds them into the state of one frame. Route must run before
 * Sample, since Sample empties the queue. One touch at a time is primary and drives the position
 * and the button flags.
 */
#include "Engine/Core/Input.h"
#include <algorithm>
#include <utility>

namespace Engine {

void Input::Route(const std::function<bool(const PointerEvent&)>& taken) {
    std::erase_if(_queue, [&](const PointerEvent& e) {
        const bool known = std::find(_taken.begin(), _taken.end(), e.touchId) != _taken.end();
        if (!known && e.type == PointerEvent::Type::Down && taken(e)) {
            _taken.push_back(e.touchId);
            return true;
        }
        if (!known) return false;
        // The release is removed from the queue as well, and the id is then free for a new press.
        if (e.type == PointerEvent::Type::Up) std::erase(_taken, e.touchId);
        return true;
    });
}

void Input::Sample() {
    // These two last one frame, while _held carries over. A press and release within one frame
    // leaves both set and _held false.
    _down = _up = false;
    _frameEvents.clear();
    for (const PointerEvent& e : _queue) {
        bool known = std::find(_touches.begin(), _touches.end(), e.touchId) != _touches.end();
        switch (e.type) {
        case PointerEvent::Type::Down:
            if (known) break;
            // An ignored touch is not recorded, so its release is skipped as unknown.
            if (_primary >= 0 && !multiTouchEnabled) break; // further touches are ignored
            _touches.push_back(e.touchId);
            if (_primary < 0) {
                _primary = e.touchId;
                _down = _held = true;
                _position = e.position;
                _frameEvents.push_back(e);
            }
            break;
        case PointerEvent::Type::Move:
            if (_primary < 0 && e.touchId == 0) _position = e.position; // a hovering mouse
            if (e.touchId == _primary) {
                _position = e.position;
                _frameEvents.push_back(e);
            }
            break;
        case PointerEvent::Type::Up:
            if (!known) break;
            std::erase(_touches, e.touchId);
            if (e.touchId == _primary) {
                // A finger still down is not promoted: the next new press becomes primary.
                _primary = -1;
                _held = false;
                _up = true;
                _position = e.position;
                _frameEvents.push_back(e);
            }
            break;
        }
    }
    _queue.clear();
    _frameText = std::exchange(_textQueue, {});
    _frameKeys = std::exchange(_keyQueue, {});
}

} // namespace Engine
