#include "road/RoadGenerator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "road/RoadSegmentScript.h"

namespace {

// Length of the straight segments and of house segments, in steps.
constexpr int kStraightSegmentLength = 15;

} // namespace

void RoadGenerator::ResetStatics() {
    segmentWidth = 10;
    roadsideWidth = 2;
    debugRoadSegmentLength.clear();
    debugRoadSegmentAngle.clear();
}

RoadGenerator::SegmentLayout RoadGenerator::LayOutNextSegment() {
    const int sign = 2 * Random::Range(0, 2) - 1;
    float angle = Random::Range(roadSegmentMinAngle, roadSegmentMaxAngle) * static_cast<float>(sign);

    // A turn that would carry the heading past its limits is either mirrored or cut to end on the limit.
    const float up = roadTotalMaxAngle - roadSegmentCurrentAngle;
    const float low = roadTotalMinAngle - roadSegmentCurrentAngle;
    if (angle > up || angle < low) {
        const bool overUp = angle > up;
        angle = Random::Range(0, 2) == 1 ? -angle : (overUp ? up : low);
    }

    int length;
    if (targetHouseNum >= targetHouseInterval && targetHouseGeneratedCount < targetHouseTotalCount) {
        // A house stands on a straight stretch: the house segment turns the road back to heading 0.
        nowPutTargetHouse = true;
        targetHouseNum -= targetHouseInterval;
        length = kStraightSegmentLength;
        angle = -roadSegmentCurrentAngle;
    } else {
        length = Random::Range(minSegmentLength, maxSegmentLength);
    }
    targetHouseNum += length;
    return {angle, length};
}

void RoadGenerator::SetFirstCrossSection() {
    const float w = roadsideWidth;
    const float right = segmentWidth;
    roadLastVerticeLeft = {0, -50};
    roadLastVerticeRight = {right, -50};
    for (int k = 0; k < 4; ++k) {
        const float out = w * static_cast<float>(k) / 3;
        roadsideLastVerticecLeft[k] = {-out, roadYPosition, -50};
        roadsideLastVerticecRight[k] = {right + out, roadYPosition, -50};
    }
}

int RoadGenerator::GetRoadSegmentIdByIndex(int index) const {
    for (size_t i = 0; i < RoadSegmentList.size(); ++i)
        if (RoadSegmentList[i] && RoadSegmentList[i]->segmentIndex == index) return static_cast<int>(i);
    return -1;
}

std::optional<std::array<int, 2>> RoadGenerator::GetFinishPosition() const {
    if (finishSegmentId == 0) return std::nullopt;
    return std::array<int, 2>{finishSegmentId, finishSegmentCenterIndex};
}
