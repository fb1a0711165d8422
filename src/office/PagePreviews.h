#pragma once
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"

class Sprite;
class UpgradePreviewScript;

// The two sliding pictures of a paged office screen and how they move when the page changes by an arrow or
// follows a swipe. The screen keeps the selection; this moves the pictures for it. Pages are counted from 0.
class PagePreviews {
public:
    // The picture of a page.
    using PictureAt = std::function<std::shared_ptr<Sprite>(int page)>;

    // The picture that shows the selected page, and the one that slides the old page away.
    Ref<UpgradePreviewScript> current;
    Ref<UpgradePreviewScript> previous;

    // Both pictures show `page` where they are.
    void ShowAt(const PictureAt& picture, int page) const;
    // The arrow paging from page `from` to page `to`: the old picture slides out, the new one in.
    void Slide(const PictureAt& picture, int from, int to) const;
    // The finger starts moving right at `page`: the previous page is brought in from the left.
    void SetupPrevious(const PictureAt& picture, int page) const;
    // The finger starts moving left at `page`: the next page is brought in from the right.
    void SetupNext(const PictureAt& picture, int page, int count) const;
    // Both pictures follow the finger; at the first page moving right and at the last moving left only the
    // visible one does, as there is no neighbour to bring in.
    void Move(int page, int count, glm::vec2 start, glm::vec2 cur, int dir) const;
    // The swipe ended: the pictures glide on when the page changed, else back.
    void Ended(bool change) const;
};
