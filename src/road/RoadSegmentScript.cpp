#include "road/RoadSegmentScript.h"

void RoadSegmentScript::Initial(int count, int seg_id, int race_prg) {
    segmentCount = count;
    segmentIndex = seg_id;
    raceProgress = race_prg;
    // assign() keeps the arrays' storage when a pooled road piece is reused for a segment of the same length.
    centerLane.assign(count, glm::vec3(0.0f));
    angles.assign(count, 0.0f);
    forwardLanes1.assign(count, glm::vec3(0.0f));
    forwardLanes2.assign(count, glm::vec3(0.0f));
    backwardLanes1.assign(count, glm::vec3(0.0f));
    backwardLanes2.assign(count, glm::vec3(0.0f));
}
