#pragma once
// The mission picture and title table, as the start-up scene sets it on TrackPreview.

#include <vector>

#include "state/TrackPreview.h"

// The fifteen kinds of track a mission can show: five road variants in each landscape.
class TrackPreviewTable {
public:
    // The entries with their title keys; the pictures are set by the office's sprites.
    static std::vector<TrackPreview::Preview> Entries();
};
