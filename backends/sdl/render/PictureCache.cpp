/*
 * Keeps finished pictures by key in a hash map, with a list ordering the keys by last use. Each
 * entry holds its place in that list, so find can move it to the front and erase can unlink it
 * without searching. add evicts from the back, while sweep drops entries by their used flag.
 */
#include "backends/sdl/render/PictureCache.h"

namespace engine::sdl::render {

bool PictureKey::uses(TextureId id) const {
    for (size_t i = 0; i < layers; ++i)
        if (ids[i] == id) return true;
    return false;
}

size_t PictureKeyHash::operator()(const PictureKey& k) const {
    // Unused slots are not hashed, but key equality compares them, so they must keep their zero
    // defaults.
    size_t h = size_t(k.layers) << 8 | k.level;
    for (size_t i = 0; i < k.layers; ++i) {
        h = h * 1000003u ^ k.ids[i];
        h = h * 1000003u ^ k.tints[i];
    }
    return h;
}

void PictureCache::setLimits(Limits limits) {
    limits_ = limits;
    trim(0);
}

pixman_image_t* PictureCache::find(const PictureKey& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.used = true;
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    return it->second.picture.get();
}

void PictureCache::touch(const PictureKey& key) {
    auto it = entries_.find(key);
    if (it != entries_.end()) it->second.used = true;
}

pixman_image_t* PictureCache::add(const PictureKey& key, PixImage picture) {
    if (!picture) return nullptr;
    if (auto it = entries_.find(key); it != entries_.end()) erase(it);
    const size_t bytes = bytesOf(picture.get());
    // Room is made before the insertion, so the new picture cannot evict itself; one larger than
    // the whole byte limit empties the cache and is still kept.
    trim(bytes);
    lru_.push_front(key);
    Entry& e = entries_[key];
    e.picture = std::move(picture);
    e.bytes = bytes;
    e.lru = lru_.begin();
    bytes_ += bytes;
    return e.picture.get();
}

void PictureCache::trim(size_t extraBytes) {
    while (!lru_.empty() &&
           (bytes_ + extraBytes > limits_.bytes || entries_.size() + 1 > limits_.count)) {
        auto it = entries_.find(lru_.back());
        if (it == entries_.end()) {
            lru_.pop_back();
            continue;
        }
        erase(it);
    }
}

void PictureCache::erase(std::unordered_map<PictureKey, Entry, PictureKeyHash>::iterator it) {
    bytes_ -= it->second.bytes;
    // Must precede erasing the entry, which holds this list iterator.
    lru_.erase(it->second.lru);
    entries_.erase(it);
}

void PictureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (!it->second.used)
            erase(it);
        else
            it->second.used = false;
        it = next;
    }
}

void PictureCache::dropTexture(TextureId id) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->first.uses(id)) erase(it);
        it = next;
    }
}

void PictureCache::clear() {
    entries_.clear();
    lru_.clear();
    bytes_ = 0;
}

}  // namespace engine::sdl::render
