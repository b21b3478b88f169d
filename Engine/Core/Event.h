#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Removes a listener when reset or destroyed. Hold it as a member so a listener never outlives
// its component.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : _disconnect(std::exchange(other._disconnect, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _disconnect = std::exchange(other._disconnect, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto d = std::exchange(_disconnect, {})) d();
    }
    bool Connected() const { return bool(_disconnect); }

private:
    std::function<void()> _disconnect;
};

// A list of listeners called synchronously in the order they were added. A raise delivers to the
// listeners present when it started: one added meanwhile waits for the next raise, one removed
// meanwhile is still called.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Connection Add(Listener listener) {
        uint64_t id = _core->nextId++;
        _core->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(listener)}));
        std::weak_ptr<Core> weak = _core;
        return Connection([weak, id] {
            if (auto core = weak.lock()) core->Remove(id);
        });
    }

    void Raise(Args... args) const {
        auto snapshot = _core->slots;
        for (auto& slot : snapshot) slot->listener(args...);
    }

    size_t ListenerCount() const { return _core->slots.size(); }
    void Clear() { _core->slots.clear(); }

private:
    struct Slot {
        uint64_t id;
        Listener listener;
    };
    struct Core {
        std::vector<std::shared_ptr<Slot>> slots;
        uint64_t nextId = 1;
        void Remove(uint64_t id) {
            std::erase_if(slots, [id](const std::shared_ptr<Slot>& s) { return s->id == id; });
        }
    };
    std::shared_ptr<Core> _core;
};

} // namespace Engine
