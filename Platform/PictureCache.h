#pragma once
#include "Engine/Render/Picture.h"
#include "Platform/Texture.h"
#include <memory>
#include <unordered_map>

namespace Platform {

// GPU copies of pictures, uploaded on first use and again whenever a picture's version changes;
// a copy goes once its picture is gone.
class PictureCache {
public:
    // Null for a picture with no pixels.
    const Texture* Get(const std::shared_ptr<Engine::Picture>& picture, bool repeat = false);
    void Sweep();
    size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        std::weak_ptr<Engine::Picture> source;
        uint64_t version = 0;
        bool repeat = false;
        std::unique_ptr<Texture> texture;
    };
    std::unordered_map<const Engine::Picture*, Entry> _entries;
};

} // namespace Platform
