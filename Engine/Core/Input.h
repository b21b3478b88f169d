#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Engine {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Move;
    glm::vec2 position{0}; // pixels, origin bottom-left, y up
    int touchId = 0;       // the mouse is touch 0
};

// The primary pointer (mouse button 0 or the first touch), sampled once at the start of a frame
// from the events queued since the previous one.
class Input {
public:
    bool multiTouchEnabled = true;

    void Queue(const PointerEvent& e) { _queue.push_back(e); }
    // What waits for the next Sample, in order: a recorder reads it just before.
    const std::vector<PointerEvent>& Queued() const { return _queue; }
    // Forgets what was queued and not yet sampled (pointer events, text, keys).
    void DropQueued() {
        _queue.clear();
        _textQueue.clear();
        _keyQueue.clear();
    }
    // Keyboard: typed text (UTF-8) and editing keys, for text fields.
    // Back: Escape outside a text field, or a phone's back gesture (the pause panel's key).
    enum class Key { Backspace, Delete, Enter, Escape, Left, Right, Home, End, Back };
    void QueueText(const std::string& utf8) { _textQueue += utf8; }
    void QueueKey(Key key) { _keyQueue.push_back(key); }
    const std::vector<Key>& QueuedKeys() const { return _keyQueue; }
    const std::string& FrameText() const { return _frameText; }
    const std::vector<Key>& FrameKeys() const { return _frameKeys; }
    // Takes out of the queue every press `taken` claims (one on an advert over the game, or
    // beside the game area), with the rest of its touch up to its release. The runtime calls it
    // before Sample, so every source of input (a window, a script, the bot) meets the same rules.
    void Route(const std::function<bool(const PointerEvent&)>& taken);
    void Sample();

    glm::vec2 PointerPosition() const { return _position; }
    bool PointerDown() const { return _down; } // pressed this frame
    bool PointerHeld() const { return _held; } // held down now
    bool PointerUp() const { return _up; }     // released this frame
    int TouchCount() const { return int(_touches.size()); }
    // The events of this frame, in order, for the user-interface pass.
    const std::vector<PointerEvent>& FrameEvents() const { return _frameEvents; }

private:
    std::vector<PointerEvent> _queue;
    std::string _textQueue, _frameText;
    std::vector<Key> _keyQueue, _frameKeys;
    std::vector<PointerEvent> _frameEvents;
    std::vector<int> _touches;
    std::vector<int> _taken; // touches whose press went elsewhere, until their release
    int _primary = -1;
    glm::vec2 _position{0};
    bool _down = false, _held = false, _up = false;
};

} // namespace Engine
