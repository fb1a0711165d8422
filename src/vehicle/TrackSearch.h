#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"

class RoadSegmentScript;

// Where a car is on the generated road: the searches of the track watcher over the live road segments
// (oldest first). Distances are measured to the points of the segments' centre lanes.
class TrackSearch {
public:
    // Nothing is nearer than this: the start of every search.
    static constexpr float kFar = 10000;

    // The segment whose middle centre point is nearest.
    struct NearestSegment {
        int listPosition = -1; // -1: no segment is nearer than kFar
        int segmentIndex = 0;
    };
    // The nearest centre point around a segment.
    struct NearestPoint {
        float distance = kFar; // kFar: no point is nearer than that
        int index = 0;         // the point's index in its centre lane
        int segmentOffset = 0; // 0 the segment itself, +1 the one after it, -1 the one before
    };

    // The segment whose middle centre point (index length / 2) is nearest to position; ties keep the first.
    static NearestSegment FindNearestSegment(const std::vector<Ref<RoadSegmentScript>>& segments,
                                             glm::vec3 position);
    // List position of the segment with this id, searched from the newest; -1 when it is not in the list.
    static int FindListPosition(const std::vector<Ref<RoadSegmentScript>>& segments, int segmentIndex);
    // The nearest centre point of the segment at list position `around`, the one after it and the one before
    // it, in that order; ties keep the first found.
    static NearestPoint FindNearestPoint(const std::vector<Ref<RoadSegmentScript>>& segments, int around,
                                         glm::vec3 position);
    // Walking a centre lane from its first point while the next point is no farther: the last point reached.
    static int PointAlong(const std::vector<glm::vec3>& lane, glm::vec3 position);
};
