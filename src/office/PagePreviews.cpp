/*
 * Drives two pictures as a pair: `previous` takes the page being left and `current` the page
 * coming in, then both get the same direction, 1 toward an earlier page and -1 toward a later one.
 * The page count and selection come in with each call, and either picture may be absent.
 */
#include "office/PagePreviews.h"

#include "office/UpgradePreviewScript.h"

void PagePreviews::ShowAt(const PictureAt& picture, int page) const {
    if (current) current->SetImage(picture(page));
    if (previous) previous->SetImage(picture(page));
}

void PagePreviews::Slide(const PictureAt& picture, int from, int to) const {
    const int dir = to > from ? -1 : 1;
    if (previous) {
        previous->SetImage(picture(from));
        previous->StartMove(dir, false);
    }
    if (current) {
        current->SetImage(picture(to));
        current->StartMove(dir, true);
    }
}

void PagePreviews::SetupPrevious(const PictureAt& picture, int page) const {
    if (previous) previous->SetImage(picture(page));
    // On page 0 there is no earlier page, so `current` keeps the picture it had.
    if (page > 0 && current) current->SetImage(picture(page - 1));
    if (previous) previous->PrepareSwipeMove(1, false);
    if (current) current->PrepareSwipeMove(1, true);
}

void PagePreviews::SetupNext(const PictureAt& picture, int page, int count) const {
    if (previous) previous->SetImage(picture(page));
    const bool hasNext = page < count - 1;
    if (hasNext && current) current->SetImage(picture(page + 1));
    // The last page has no neighbour: with 5 pages, page 4 gives 1 instead of -1.
    const int dir = hasNext ? -1 : 1;
    if (previous) previous->PrepareSwipeMove(dir, false);
    if (current) current->PrepareSwipeMove(dir, true);
}

void PagePreviews::Move(int page, int count, glm::vec2 start, glm::vec2 cur, int dir) const {
    // With 5 pages, page 0 dragged with 1 and page 4 dragged with -1 leave `current` where it is.
    const bool noNeighbour = (page <= 0 && dir == 1) || (page >= count - 1 && dir == -1);
    if (previous) previous->SwipeMove(start, cur);
    if (!noNeighbour && current) current->SwipeMove(start, cur);
}

void PagePreviews::Ended(bool change) const {
    if (previous) previous->SwipeEnded(change);
    if (current) current->SwipeEnded(change);
}
