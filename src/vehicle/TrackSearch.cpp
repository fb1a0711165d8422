/*
 * Linear searches that narrow down a position on the road, from a segment to a point on its centre
 * lane. They keep no state and skip empty list slots. List position and segmentIndex are different
 * numbers, and FindListPosition converts the second into the first.
 */
#include "vehicle/TrackSearch.h"

#include "road/RoadSegmentScript.h"

TrackSearch::NearestSegment
TrackSearch::FindNearestSegment(const std::vector<Ref<RoadSegmentScript>>& segments, glm::vec3 position) {
    NearestSegment best;
    float nearest = kFar;
    for (size_t i = 0; i < segments.size(); ++i) {
        const RoadSegmentScript* s = segments[i].get();
        if (!s || s->centerLane.empty()) continue;
        // One point stands for the whole segment: index 2 of a lane with 4 or 5 points.
        float d = glm::distance(position, s->centerLane[s->centerLane.size() / 2]);
        if (d < nearest) {
            nearest = d;
            best = {static_cast<int>(i), s->segmentIndex};
        }
    }
    return best;
}

int TrackSearch::FindListPosition(const std::vector<Ref<RoadSegmentScript>>& segments, int segmentIndex) {
    for (int i = static_cast<int>(segments.size()) - 1; i >= 0; --i)
        if (segments[static_cast<size_t>(i)] &&
            segments[static_cast<size_t>(i)]->segmentIndex == segmentIndex)
            return i;
    return -1;
}

TrackSearch::NearestPoint TrackSearch::FindNearestPoint(const std::vector<Ref<RoadSegmentScript>>& segments,
                                                        int around, glm::vec3 position) {
    NearestPoint best;
    // The segment itself comes first, so with the strict comparison below it wins a tie at a point
    // shared with a neighbour.
    for (int offset : {0, 1, -1}) {
        int at = around + offset;
        if (at < 0 || at >= static_cast<int>(segments.size()) || !segments[static_cast<size_t>(at)]) continue;
        const std::vector<glm::vec3>& lane = segments[static_cast<size_t>(at)]->centerLane;
        for (size_t i = 0; i < lane.size(); ++i) {
            float d = glm::distance(position, lane[i]);
            if (d < best.distance) best = {d, static_cast<int>(i), offset};
        }
    }
    return best;
}

int TrackSearch::PointAlong(const std::vector<glm::vec3>& lane, glm::vec3 position) {
    if (lane.empty()) return 0;
    float best = glm::distance(position, lane[0]);
    int k = 0;
    for (size_t i = 1; i < lane.size(); ++i) {
        float d = glm::distance(position, lane[i]);
        // Stops at the first rise: distances 9, 5, 5, 7, 2 give index 2, and the nearer last point
        // is not reached. This keeps the result on the first approach where a lane bends back.
        if (d > best) break;
        best = d;
        k = static_cast<int>(i);
    }
    return k;
}
