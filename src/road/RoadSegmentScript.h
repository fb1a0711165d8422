#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"

// The record of one built road segment, on its road surface object: its id, where it starts on the track,
// and per step the centre line, the heading and the traffic lanes. The car, the traffic and the pickups read
// it; the generator fills it step by step while the segment is built.
class RoadSegmentScript : public Behaviour {
public:
    // Sets the segment's step count, id and start on the track and makes every array count zeros long.
    void Initial(int count, int seg_id, int race_prg);

    // Number of steps of the segment.
    int segmentCount = 0;
    // Id of the segment: 1 for the first segment of a run, rising along the road.
    int segmentIndex = 0;
    // Track position of the segment's start, in steps.
    int raceProgress = 0;
    // Start point of every step on the centre line.
    std::vector<glm::vec3> centerLane;
    // Road heading after every step, in degrees.
    std::vector<float> angles;
    // Lane points of the traffic that runs with the road (right half): outer lane.
    std::vector<glm::vec3> forwardLanes1;
    // Lane points of the inner forward lane (four-way roads only; zero elsewhere).
    std::vector<glm::vec3> forwardLanes2;
    // Lane points of the traffic that runs against the road (left half): outer lane.
    std::vector<glm::vec3> backwardLanes1;
    // Lane points of the inner backward lane (four-way roads only; zero elsewhere).
    std::vector<glm::vec3> backwardLanes2;
};
