#pragma once
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

namespace Engine {

// Parsed asset files shared by several asset libraries of one process: a balance report plays each
// series in a runtime of its own, which would otherwise parse every file again. A document is
// handed out only for the very text its file holds now, and it is never changed: a library that
// overrides values changes a copy of its own. Safe to share between threads.
class AssetDocuments {
public:
    // The document of `text` (the file at `path`), parsed now or before; null with `problem` set
    // when the text is no JSON document.
    std::shared_ptr<const nlohmann::json> Parse(const std::string& path, std::string text, std::string& problem);

private:
    struct Entry {
        std::string text;
        std::shared_ptr<const nlohmann::json> document;
    };
    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries; // by path
};

} // namespace Engine
