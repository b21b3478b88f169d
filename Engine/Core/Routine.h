#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <source_location>
#include <utility>

namespace Engine {

// What a suspended routine waits for.
struct Wait {
    enum class Kind { None, Frame, Seconds, RealSeconds, FixedStep, Until, Child };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> until;
    uint64_t child = 0; // id of the nested routine
};

struct WaitForFrame {};
struct WaitForSeconds {
    double seconds;
};
struct WaitForSecondsRealtime {
    double seconds;
};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> condition;
};

// A timed routine: a C++20 coroutine run by the frame loop. Start it on a component; its first
// step runs at once. `co_await` one of the waits above, or another Routine to run it to its end.
class Routine {
public:
    struct promise_type {
        Wait wait;
        Routine* pendingChild = nullptr;
        std::exception_ptr error;
        const char* function; // the routine's signature, for messages

        // The default argument is taken where the promise is made: inside the routine itself.
#if defined(__cpp_lib_source_location)
        promise_type(std::source_location where = std::source_location::current()) : function(where.function_name()) {}
#else
        // A library without source_location (clang 14 over libstdc++, the fuzz build): the bare name.
        promise_type(const char* where = __builtin_FUNCTION()) : function(where) {}
#endif

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        auto await_transform(WaitForFrame) { return Set({Wait::Kind::Frame}); }
        auto await_transform(WaitForSeconds w) { return Set({Wait::Kind::Seconds, w.seconds}); }
        auto await_transform(WaitForSecondsRealtime w) { return Set({Wait::Kind::RealSeconds, w.seconds}); }
        auto await_transform(WaitForFixedUpdate) { return Set({Wait::Kind::FixedStep}); }
        auto await_transform(WaitUntil w) { return Set({Wait::Kind::Until, 0, std::move(w.condition)}); }
        std::suspend_always await_transform(Routine&& child);

    private:
        std::suspend_always Set(Wait w) {
            wait = std::move(w);
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }
    bool Valid() const { return bool(_handle); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    std::coroutine_handle<promise_type> _handle;
};

// Identifies a started routine; stopping a finished one does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace Engine
