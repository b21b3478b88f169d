#include "Engine/Assets/AssetDocuments.h"
#include "Engine/Core/JsonText.h"

namespace Engine {

std::shared_ptr<const nlohmann::json> AssetDocuments::Parse(const std::string& path, std::string text,
                                                            std::string& problem) {
    // Parsed under the lock: series that start together wait for one parse instead of each doing it.
    std::lock_guard lock(_mutex);
    auto it = _entries.find(path);
    if (it != _entries.end() && it->second.text == text) return it->second.document;
    std::optional<nlohmann::json> json = JsonText::Parse(text, problem);
    if (!json) return nullptr;
    auto document = std::make_shared<const nlohmann::json>(std::move(*json));
    _entries[path] = {std::move(text), document};
    return document;
}

} // namespace Engine
