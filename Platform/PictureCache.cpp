/*
 * Keeps one texture per picture and rebuilds it when the picture or the requested wrapping
 * changes. A rebuild frees the old texture, so a pointer from an earlier Get is good only until
 * then, or until Sweep drops the entry.
 */
#include "Platform/PictureCache.h"

namespace Platform {

const Texture* PictureCache::Get(const std::shared_ptr<Engine::Picture>& picture, bool repeat) {
    // Four bytes per pixel: 16 by 16 needs 1024, and a shorter array would be read past its end.
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0 ||
        picture->Pixels().size() < size_t(picture->Width()) * size_t(picture->Height()) * 4)
        return nullptr;
    Entry& e = _entries[picture.get()];
    bool stale = !e.texture || e.source.lock() != picture || e.version != picture->version || e.repeat != repeat;
    if (stale) {
        // Rows are stored from the bottom, as GL counts them: uploaded as they are.
        e.texture =
            std::make_unique<Texture>(picture->Width(), picture->Height(), Texture::Format::Rgba,
                                      picture->Pixels().data(), Texture::Sampling{picture->smooth, repeat, repeat});
        e.source = picture;
        e.version = picture->version;
        e.repeat = repeat;
    }
    return e.texture.get();
}

void PictureCache::Sweep() {
    std::erase_if(_entries, [](const auto& kv) { return kv.second.source.expired(); });
}

} // namespace Platform
