#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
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
// meanwhile is still called. The list is copied on change, not on raise, since raises are the
// common case.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Connection Add(Listener listener) {
        uint64_t id = _core->nextId++;
        auto next = std::make_shared<List>(*_core->slots);
        next->push_back({id, std::move(listener)});
        _core->slots = std::move(next);
        std::weak_ptr<Core> weak = _core;
        return Connection([weak, id] {
            if (auto core = weak.lock()) core->Remove(id);
        });
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = _core->slots;
        for (const Slot& slot : *snapshot) slot.listener(args...);
    }

    size_t ListenerCount() const { return _core->slots->size(); }
    void Clear() { _core->slots = std::make_shared<List>(); }

private:
    struct Slot {
        uint64_t id;
        Listener listener;
    };
    using List = std::vector<Slot>;
    struct Core {
        std::shared_ptr<const List> slots = std::make_shared<List>();
        uint64_t nextId = 1;
        void Remove(uint64_t id) {
            auto next = std::make_shared<List>();
            next->reserve(slots->size());
            for (const Slot& s : *slots)
                if (s.id != id) next->push_back(s);
            slots = std::move(next);
        }
    };
    std::shared_ptr<Core> _core;
};

} // namespace Engine
