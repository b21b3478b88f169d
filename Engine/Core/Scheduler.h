/*
 * Declares the runner for coroutines and named delayed calls, each tied to an owner pointer by
 * which they can be stopped together. Callers hold ids rather than entries, so a handle to a
 * finished routine simply finds nothing.
 */
#pragma once
#include "Engine/Core/Routine.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Component;
class Time;

// Runs the routines and delayed calls of one runtime.
class Scheduler {
public:
    // Only a reference is kept, so the Time must outlive the scheduler.
    explicit Scheduler(const Time& time) : _time(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RoutineCount() const;

    // Delay and rate are in game seconds, so both follow Time::time and not the real clock.
    void Invoke(Component* owner, const std::string& name, double delay, double rate, std::function<void()> call);
    void CancelInvoke(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string& name) const;

    // Frame loop entry points.
    void ResumeFixedStep();
    void ResumeFrame();
    void RunDueInvokes();

private:
    // Held by unique_ptr, so an Entry stays at its address when the list grows during a step.
    struct Entry {
        uint64_t id;
        Component* owner;
        std::coroutine_handle<Routine::promise_type> handle;
        uint64_t parent = 0; // routine waiting for this one
        int64_t startFrame = 0;
        double startTime = 0;
        double startRealTime = 0;
        // True only while the coroutine is being resumed; such an entry is neither destroyed nor
        // stepped by a pass.
        bool running = false;
        bool dead = false;
    };
    struct Call {
        Component* owner;
        std::string name;
        double due;
        double rate; // < 0: once
        int64_t requestFrame;
        std::function<void()> call;
        bool dead = false;
    };

    Entry* Find(uint64_t id);    // a live entry
    Entry* FindAny(uint64_t id); // dead ones too
    const Entry* Find(uint64_t id) const;
    void Step(uint64_t id);
    void Kill(Entry& e);
    bool IsDue(const Entry& e, bool fixedStep) const;
    uint64_t AddEntry(Component* owner, Routine& routine, uint64_t parent);
    void ResumeDue(bool fixedStep);
    void Compact();
    void AfterSuspend(uint64_t id);

    const Time& _time;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<Call> _calls;
    // Starts at 1 because 0 in Entry::parent means that no routine is waiting.
    uint64_t _nextId = 1;
    int _depth = 0; // >0 while resuming; entries are compacted only at depth 0
};

} // namespace Engine
