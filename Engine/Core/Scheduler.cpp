/*
 * Drives coroutines and delayed calls from the frame loop. A started routine runs at once to its
 * first suspension; later passes collect the ids that are due and step them one by one. A routine
 * awaited by another gets its own entry carrying the parent's id, and finishing it resumes the
 * parent. Since a resumed routine may start or stop others, stopped entries stay in the list
 * marked dead until _depth is back at 0. Delayed calls sit in a separate list and are likewise
 * marked first and erased later.
 */
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/ComponentFault.h"
#include "Engine/Core/Time.h"
#include <algorithm>
#include <utility>

namespace Engine {

namespace {
// Tolerance for waits in seconds, so that a wait of 0.1 s at 1/30 s per frame ends on frame 3.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

// A coroutine handle does not own its frame, so the frames still held are destroyed by hand.
Scheduler::~Scheduler() {
    for (auto& e : _entries)
        if (e->handle) e->handle.destroy();
}

Scheduler::Entry* Scheduler::FindAny(uint64_t id) {
    // Ids grow with every start and removal keeps the order, so the list stays sorted by id.
    auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                               [](const std::unique_ptr<Entry>& e, uint64_t x) { return e->id < x; });
    // With ids 3, 5 and 9, a search for 6 lands on 9 and the comparison turns that into null.
    return it != _entries.end() && (*it)->id == id ? it->get() : nullptr;
}

Scheduler::Entry* Scheduler::Find(uint64_t id) {
    Entry* e = FindAny(id);
    return e && !e->dead ? e : nullptr;
}

const Scheduler::Entry* Scheduler::Find(uint64_t id) const { return const_cast<Scheduler*>(this)->Find(id); }

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    uint64_t id = AddEntry(owner, routine, 0);
    // The routine may finish within this first step; the handle returned then finds no live entry.
    Step(id);
    return {id};
}

uint64_t Scheduler::AddEntry(Component* owner, Routine& routine, uint64_t parent) {
    auto entry = std::make_unique<Entry>();
    entry->id = _nextId++;
    entry->owner = owner;
    entry->handle = routine.Release();
    entry->parent = parent;
    _entries.push_back(std::move(entry));
    return _entries.back()->id;
}

void Scheduler::Step(uint64_t id) {
    Entry* e = Find(id);
    if (!e) return;
    ++_depth;
    e->running = true;
    e->handle.promise().wait = {};
    e->handle.resume();
    // Find skips dead entries; look the entry up directly to finish a routine stopped from inside.
    Entry* raw = FindAny(id);
    raw->running = false;
    if (raw->dead || raw->handle.done()) {
        // Copied out first, because Kill destroys the frame holding the promise and Compact may
        // free the entry.
        std::exception_ptr error = raw->handle.promise().error;
        const char* function = raw->handle.promise().function;
        Component* owner = raw->owner;
        uint64_t parent = raw->parent;
        // A routine that was stopped, rather than run to its end, does not resume its parent.
        bool finished = !raw->dead;
        Kill(*raw);
        --_depth;
        Compact();
        if (error)
            ComponentFault::Guard(owner, ComponentFault::ShortName(function), [&] { std::rethrow_exception(error); });
        if (finished && parent) Step(parent);
        return;
    }
    AfterSuspend(id);
    --_depth;
    Compact();
}

void Scheduler::AfterSuspend(uint64_t id) {
    Entry* e = Find(id);
    auto& promise = e->handle.promise();
    e->startFrame = _time.frameCount;
    e->startTime = _time.time;
    e->startRealTime = _time.realtimeSinceStartup;
    if (promise.pendingChild) {
        // Cleared on taking, so the next suspension does not start the same child again.
        Routine* child = std::exchange(promise.pendingChild, nullptr);
        uint64_t childId = AddEntry(e->owner, *child, id);
        // Set before the child's first step: the child may finish there and step the parent, which
        // resets this wait and may even end the parent's frame.
        promise.wait.child = childId;
        Step(childId);
    }
}

void Scheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    // A running coroutine is not suspended, and destroying it then is undefined behaviour. It is
    // only marked here; its frame goes after resume has returned.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    // A nested routine ends with its parent.
    for (auto& x : _entries)
        if (!x->dead && x->parent == e.id) Kill(*x);
}

void Scheduler::Compact() {
    // Step calls further up the stack still look up their entries by id, so nothing is erased
    // under them.
    if (_depth > 0) return;
    for (auto& e : _entries)
        if (e->dead && e->handle && !e->running) {
            e->handle.destroy();
            e->handle = {};
        }
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->dead && !e->running; });
}

void Scheduler::Stop(RoutineHandle handle) {
    if (Entry* e = Find(handle.id)) Kill(*e);
    Compact();
}

void Scheduler::StopAll(const Component* owner) {
    if (_entries.empty()) return;
    for (auto& e : _entries)
        if (e->owner == owner) Kill(*e);
    Compact();
}

bool Scheduler::IsRunning(RoutineHandle handle) const { return Find(handle.id) != nullptr; }

size_t Scheduler::RoutineCount() const {
    return size_t(std::count_if(_entries.begin(), _entries.end(), [](auto& e) { return !e->dead; }));
}

bool Scheduler::IsDue(const Entry& e, bool fixedStep) const {
    if (e.dead || e.running) return false;
    const Wait& w = e.handle.promise().wait;
    // These waits skip the frame check below, so one routine can advance in several fixed steps of
    // the same frame.
    if (fixedStep) return w.kind == Wait::Kind::FixedStep;
    // Frame-bound waits never end in the frame they began.
    if (_time.frameCount <= e.startFrame) return false;
    switch (w.kind) {
    case Wait::Kind::None:
    case Wait::Kind::Frame: return true;
    case Wait::Kind::Seconds: return _time.time - e.startTime + kTimeEpsilon >= w.seconds;
    case Wait::Kind::RealSeconds: return _time.realtimeSinceStartup - e.startRealTime + kTimeEpsilon >= w.seconds;
    case Wait::Kind::Until: return w.until();
    case Wait::Kind::FixedStep:
    case Wait::Kind::Child: return false;
    }
    return false;
}

void Scheduler::ResumeFixedStep() { ResumeDue(true); }
void Scheduler::ResumeFrame() { ResumeDue(false); }

void Scheduler::ResumeDue(bool fixedStep) {
    // Ids are gathered first because Step can grow or compact _entries, which would break a loop
    // over it.
    std::vector<uint64_t> due;
    for (const auto& e : _entries)
        if (IsDue(*e, fixedStep)) due.push_back(e->id);
    // A routine stopped by an earlier one in this pass is skipped by Step.
    for (uint64_t id : due) Step(id);
}

void Scheduler::Invoke(Component* owner, const std::string& name, double delay, double rate,
                       std::function<void()> call) {
    // A negative delay counts as 0. The recorded frame keeps even a zero delay from running in the
    // frame that asked for it.
    _calls.push_back({owner, name, _time.time + std::max(0.0, delay), rate, _time.frameCount, std::move(call)});
}

void Scheduler::CancelInvoke(const Component* owner, const std::string* name) {
    // A null name matches all calls of the owner. They are only marked, since a callback may
    // cancel while RunDueInvokes is walking the list.
    for (auto& c : _calls)
        if (c.owner == owner && (!name || c.name == *name)) c.dead = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& c) { return !c.dead && c.owner == owner && c.name == name; });
}

void Scheduler::RunDueInvokes() {
    // Calls added by a callback land past this count and wait for a later pass.
    size_t count = _calls.size();
    for (size_t i = 0; i < count; ++i) {
        Call& c = _calls[i];
        if (c.dead || _time.frameCount <= c.requestFrame || _time.time + kTimeEpsilon < c.due) continue;
        std::function<void()> call = c.call; // the list may grow while it runs
        Component* owner = c.owner;
        std::string name = c.name;
        // Done before the callback, which may grow _calls and leave c dangling. The next due time
        // builds on the old one, so lateness does not add up: due 1.0 with rate 0.5, run at 1.2,
        // is next due at 1.5, not 1.7. A rate of 0 is raised to 1 ms.
        if (c.rate < 0) c.dead = true;
        else c.due += std::max(c.rate, 1e-3);
        ComponentFault::Guard(owner, name, call);
    }
    std::erase_if(_calls, [](const Call& c) { return c.dead; });
}

} // namespace Engine
