/*
 * Builds a fault's message from the component's type, object path and failed step, and shortens
 * compiler signatures into step names.
 */
#include "Engine/Core/ComponentFault.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"
#include <fmt/format.h>

namespace Engine {

ComponentFault ComponentFault::Make(const Component* component, const std::string& what, const std::string& message) {
    std::string where =
        component ? fmt::format("{} on \"{}\"", component->GetType()->name, component->GetSceneObject().Path())
                  : std::string("the frame loop");
    ComponentFault fault(fmt::format("{}: {}: {}", where, what, message));
    // Without a current runtime there is no log to write to, but the caller still gets the fault
    // to throw.
    if (Runtime* runtime = Runtime::TryCurrent())
        runtime->log.Emit(fmt::format("<color=red>{}</color>", fault.what()), Severity::Error);
    return fault;
}

// "Routine Game::Kind::Method(int)" loses "(int)", then "Routine ", then "Game::", leaving
// "Kind::Method". Parameters go first, since a space among them would be taken for the one before
// the name.
std::string ComponentFault::ShortName(const char* signature) {
    std::string s = signature ? signature : "";
    size_t open = s.find('(');
    if (open != std::string::npos) s.erase(open);
    size_t space = s.rfind(' ');
    if (space != std::string::npos) s.erase(0, space + 1);
    // Only the class and the method: the namespaces are the folders, already known.
    size_t last = s.rfind("::");
    // The check on zero keeps last - 1 from wrapping round.
    if (last != std::string::npos && last > 0) {
        size_t before = s.rfind("::", last - 1);
        if (before != std::string::npos) s.erase(0, before + 2);
    }
    return s.empty() ? "a routine" : s;
}

} // namespace Engine
