/*
 * Stores quads in draw order and opens a new batch when texture or clipping differs from the last
 * batch.
 */
#include "platform/ui/UiDrawList.h"

void UiDrawList::Clear() {
    vertices_.clear();
    batches_.clear();
}

void UiDrawList::AddQuad(const Texture2D* texture, const Rect* clip, const UiVertex corners[4]) {
    bool clipped = clip != nullptr;
    Rect area = clipped ? *clip : Rect{};
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clipped != clipped ||
        (clipped && !(batches_.back().clip == area))) {
        // quadCount() does not include the new quad yet, so it gives the batch's first index.
        batches_.push_back({texture, clipped, area, quadCount(), 0});
    }
    ++batches_.back().quadCount;
    vertices_.insert(vertices_.end(), corners, corners + 4);
}
