/*
 * Keeps component kinds by name, refusing a second one under the same name.
 */
#include "Engine/Core/ComponentRegistry.h"
#include <stdexcept>

namespace Engine {

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first call, so static registrars in any source file can use it whatever their
    // order.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(Entry entry) {
    // Copied because the entry is moved from below.
    std::string name = entry.name;
    if (!_entries.emplace(name, std::move(entry)).second) throw std::logic_error("component registered twice: " + name);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const std::string& name) const {
    auto it = _entries.find(name);
    return it == _entries.end() ? nullptr : &it->second;
}

} // namespace Engine
