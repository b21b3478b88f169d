#pragma once
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

class Component;

// An exception that escaped a component's notification, routine or delayed call, renamed for where
// it came from: "RocketFlight on \"Rockets/Rocket 2\": FlightProcess: <what>". It is logged once,
// when made; rethrown through outer calls it keeps its first name.
class ComponentFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // Runs `call` as `component`'s `what`, turning anything it throws into a ComponentFault.
    // `what` (a name or a string) is only read when something is thrown.
    template <class W, class F>
    static void Guard(const Component* component, const W& what, F&& call) {
        try {
            std::forward<F>(call)();
        } catch (const ComponentFault&) {
            throw;
        } catch (const std::exception& e) {
            throw Make(component, std::string(what), e.what());
        } catch (...) {
            throw Make(component, std::string(what), "an exception of unknown type");
        }
    }

    // Builds and logs the fault; `component` may be null for work owned by no component.
    static ComponentFault Make(const Component* component, const std::string& what, const std::string& message);
    // "Kind::Method" out of a compiler's function signature ("Routine Game::Kind::Method(int)").
    static std::string ShortName(const char* signature);
};

} // namespace Engine
