#include "road/RoadFurniture.h"

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/math/Vec.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "road/GroundFit.h"
#include "road/RoadGenerator.h"

namespace {

// Painted lines lie just above the road surface.
constexpr float kMarkingLift = 0.05f;
// Repair signs stand on their feet at this height on the road.
constexpr float kRepairSignHeight = 0.6f;
// Finished segments after which an object beside the road is fitted to the ground again: the segment it
// stands in and the next two, whose flattening reaches back over it.
constexpr int kGroundRefits = 3;

// The newest cross-section at height 0 and the unit vector from its right edge to its left edge.
struct Edges {
    // Since v points from right to left, left + v and right - v lead away from the road, while
    // left - v and right + v lead onto it.
    glm::vec3 left, right, v;
};

Edges NewestEdges(const RoadGenerator& road) {
    Edges e;
    e.left = {road.roadLastVerticeLeft[0], 0, road.roadLastVerticeLeft[1]};
    e.right = {road.roadLastVerticeRight[0], 0, road.roadLastVerticeRight[1]};
    e.v = Vec::Normalized(e.left - e.right);
    return e;
}

glm::quat Yaw(float degrees) {
    return Quat::AngleAxis(degrees, Vec::up);
}

// Puts a placed object under its holder, keeping where it stands, and turns it to rotation.
void Place(GameObject& object, Transform& holder, glm::quat rotation) {
    object.transform().SetRotation(rotation);
    object.transform().SetParent(&holder, true);
}

// A marking object with a new mesh, under holder.
Mesh& NewMarking(RoadGenerator& road, Transform& holder) {
    // Position zero and no rotation let the mesh vertices be written in world coordinates.
    GameObject& marking = road.TakeFromPool(road.unusedRoadMarkingArray, road.roadMarkingObject, Vec::zero);
    auto mesh = std::make_shared<Mesh>("RoadMarking");
    marking.GetComponent<MeshFilter>()->SetMesh(mesh);
    marking.transform().SetParent(&holder, true);
    return *mesh;
}

// A repair sign standing on the road at position, turned a little off the heading.
void PutRepairSign(RoadGenerator& road, Transform& holder, glm::vec3 position, float rotation) {
    GameObject& sign = road.TakeFromPool(road.unusedRoadRepairSignArray, road.roadRepairSignObject, position);
    sign.SetActive(true);
    const auto tilt = static_cast<float>(Random::Range(-15, 15));
    Place(sign, holder, Yaw(tilt + rotation));
}

// A road damage patch at position; a pooled patch keeps the random turn it was made with.
void PutRoadDamage(RoadGenerator& road, Transform& holder, glm::vec3 position) {
    GameObject* patch;
    // The fresh patch is created here rather than through TakeFromPool so that it can get its
    // random turn.
    if (!road.unusedRoadDamageArray.empty()) {
        patch = &road.TakeFromPool(road.unusedRoadDamageArray, road.roadDamageObject, position, true);
    } else {
        patch = &RoadGenerator::Create(road.roadDamageObject, position);
        if (Random::Range(0, 2) == 1)
            patch->transform().SetRotation(Yaw(static_cast<float>(Random::Range(0, 360))));
    }
    patch->transform().SetParent(&holder, true);
}

// Places an object standing beside the road like Place, then fits it to the slope under it and keeps it for
// the refits of the next segments.
void PlaceOnGround(RoadGenerator& road, GameObject& object, Transform& holder, glm::quat rotation) {
    Place(object, holder, rotation);
    GroundFit* fit = object.GetComponent<GroundFit>();
    if (!fit) return;
    fit->Stand(rotation);
    road.groundFits.emplace_back(Ref<GroundFit>(fit), kGroundRefits);
}

} // namespace

void RoadFurniture::FitToGround(RoadGenerator& road) {
    for (auto& [fit, left] : road.groundFits)
        if (fit) {
            fit->Fit();
            --left;
        }
    while (!road.groundFits.empty() &&
           (!road.groundFits.front().first || road.groundFits.front().second <= 0))
        road.groundFits.pop_front();
}

void RoadFurniture::GenerateLamppost(RoadGenerator& road, Transform& holder, float rotation) {
    // Cleared at each call, because GenerateRoadSign reads these flags later in the same step.
    road.thereIsLeftLamppost = false;
    road.thereIsRightLamppost = false;
    road.currentLamppost += 1;
    // With an interval of 8 the counts 1 to 8 return here and the ninth step places a post.
    if (road.currentLamppost <= road.lamppostInterval) return;
    road.currentLamppost = 0;
    road.currentLammpostSide = -road.currentLammpostSide;

    const Edges e = NewestEdges(road);
    const float fw = road.roadFenceWidth;
    const bool left = road.currentLammpostSide == -1;
    const glm::vec3 position = left ? e.left + e.v * 3.0f * fw : e.right - e.v * 3.0f * fw;
    GameObject& lamppost = road.TakeFromPool(road.unusedLamppostArray, road.lamppostObject, position);
    // The lamp arm always reaches over the road.
    Place(lamppost, holder, left ? Yaw(rotation) * Yaw(180) : Yaw(rotation));
    (left ? road.thereIsLeftLamppost : road.thereIsRightLamppost) = true;
}

void RoadFurniture::GenerateBillboard(RoadGenerator& road, Transform& holder, float rotation) {
    road.billboardInterval += 1;
    if (road.billboardInterval < 201) return;
    if (Random::Range(0, 100) > 1) return;

    const Edges e = NewestEdges(road);
    const float fw = road.roadFenceWidth;
    const bool right = Random::Range(0, 2) == 1;
    const glm::vec3 position = right ? e.right - e.v * 30.0f * fw : e.left + e.v * 30.0f * fw;
    GameObject& billboard = road.TakeFromPool(road.unusedBillboardsArray, road.billboardObject, position);
    const glm::quat face = Random::Range(0, 2) == 1 ? Yaw(180) : Quat::identity;
    PlaceOnGround(road, billboard, holder, Yaw(rotation) * face);
    road.billboardInterval = 0;
}

void RoadFurniture::GenerateRoadSign(RoadGenerator& road, Transform& holder, float rotation) {
    road.leftRoadSignInterval += 1;
    road.rightRoadSignInterval += 1;
    const Edges e = NewestEdges(road);
    const float fw = road.roadFenceWidth;

    auto put = [&](glm::vec3 position, glm::quat turn) {
        GameObject* sign;
        if (!road.unusedRoadSignsArray.empty()) {
            // Pooled signs keep the kind they were created with, so no template is named; the kind
            // is drawn only for a new sign.
            sign = &road.TakeFromPool(road.unusedRoadSignsArray, nullptr, position);
        } else {
            const int kind = Random::Range(0, static_cast<int>(road.roadSigns.size()));
            sign = &RoadGenerator::Create(road.roadSigns[static_cast<size_t>(kind)], position);
        }
        sign->SetActive(true);
        Place(*sign, holder, turn);
    };
    if (road.leftRoadSignInterval >= 101 && !road.thereIsLeftLamppost && Random::Range(0, 100) <= 1) {
        put(e.left + e.v * 3.0f * fw, Yaw(rotation) * Yaw(180));
        road.leftRoadSignInterval = 0;
    }
    if (road.rightRoadSignInterval >= 101 && !road.thereIsRightLamppost && Random::Range(0, 100) <= 1) {
        put(e.right - e.v * 3.0f * fw, Yaw(rotation));
        road.rightRoadSignInterval = 0;
    }
}

float RoadFurniture::FallenTreeScale(float rootOutside, float roadWidth) {
    // Turned by up to 35 degrees either way, the crown reaches at most this far from the root across the
    // road.
    constexpr float kReach = 11.7f;
    return std::clamp((rootOutside + roadWidth - FallenTreeFreeWidth(roadWidth)) / kReach, 0.0f, 1.0f);
}

float RoadFurniture::FallenTreeFreeWidth(float roadWidth) {
    return std::max(3.6f, roadWidth / 2 + 0.5f);
}

void RoadFurniture::GenerateRoadObstacle(RoadGenerator& road, Transform& damHolder, Transform& signHolder,
                                         Transform& obsTreeHolder, Transform& obsRockHolder, float rotation) {
    road.roadDamageInterval += 1;
    const bool pending = road.leftSecondRoadDamageObjectNeeded || road.rightSecondRoadDamageObjectNeeded;
    // No new hazards on a house segment, and none where pickups lie on both sides.
    if ((!pending && road.nowPutTargetHouse) || (road.leftBonusesGenerated && road.rightBonusesGenerated))
        return;

    const Edges e = NewestEdges(road);
    const float fw = road.roadFenceWidth;
    const float inside = fw * RoadGenerator::segmentWidth / 2;

    if (road.roadDamageInterval > road.obstacleInterval && Random::Range(0, 100) < road.obstacleChance) {
        const int kind = Random::Range(0, 3);
        const bool right =
            (Random::Range(0, 2) == 1 || road.leftBonusesGenerated) && !road.rightBonusesGenerated;
        if (right) {
            road.rightObstacleGenerated = true;
            road.waitingSegmentsAfterRightObstacle = 5;
        } else {
            road.leftObstacleGenerated = true;
            road.waitingSegmentsAfterLeftObstacle = 5;
        }
        if (kind == 2) {
            const glm::vec3 position = right ? e.right - e.v * 5.0f * fw : e.left + e.v * 5.0f * fw;
            GameObject& rock =
                road.TakeFromPool(road.unusedObstacleRockArray, road.obstacleRockObject, position);
            const glm::quat flip = Random::Range(0, 2) == 1 ? Yaw(180) : Quat::identity;
            const auto spread = static_cast<float>(Random::Range(-35, 35));
            Place(rock, obsRockHolder, Yaw(spread + rotation) * flip);
        } else if (kind == 1) {
            const glm::vec3 position = right ? e.right - e.v * 15.0f * fw : e.left + e.v * 15.0f * fw;
            GameObject& tree =
                road.TakeFromPool(road.unusedObstacleTreeArray, road.obstacleTreeObject, position);
            // The trunk lies from its root beside the road across the near lane, and a car still gets by:
            // on a narrow road a smaller tree has fallen.
            const float scale = FallenTreeScale(15.0f * fw, RoadGenerator::segmentWidth);
            tree.transform().SetLocalScale(glm::vec3(scale));
            // The colliders take the new size at once (a pooled tree may come from a wider road).
            for (BoxCollider* box : tree.GetComponents<BoxCollider>())
                box->SetSize(box->size());
            const glm::quat flip = right ? Quat::identity : Yaw(180);
            const auto spread = static_cast<float>(Random::Range(-35, 35));
            PlaceOnGround(road, tree, obsTreeHolder, Yaw(spread + rotation) * flip);
        } else if (right) {
            const float s = Random::Range(1.0f, 1.4f);
            glm::vec3 position = e.right + e.v * inside * s;
            position.y = kRepairSignHeight;
            PutRepairSign(road, signHolder, position, rotation);
            road.rightSecondRoadDamageObjectNeeded = true;
        } else {
            PutRoadDamage(road, damHolder, e.left - e.v * inside);
            road.leftSecondRoadDamageObjectNeeded = true;
        }
        road.roadDamageInterval = Random::Range(0, road.obstacleInterval - road.obstacleMinInterval);
    }

    // The second object of a pair counts the step of the first one too, so it stands 10 m after it.
    if (road.leftSecondRoadDamageObjectNeeded && ++road.leftSecondObjectOffset >= 3) {
        const float s = Random::Range(1.0f, 1.4f);
        glm::vec3 position = e.left - e.v * inside * s;
        position.y = kRepairSignHeight;
        PutRepairSign(road, signHolder, position, rotation);
        road.leftSecondRoadDamageObjectNeeded = false;
        road.leftSecondObjectOffset = 0;
        road.waitingSegmentsAfterLeftObstacle = 5;
    }
    if (road.rightSecondRoadDamageObjectNeeded && ++road.rightSecondObjectOffset >= 3) {
        PutRoadDamage(road, damHolder, e.right + e.v * inside);
        road.rightSecondRoadDamageObjectNeeded = false;
        road.rightSecondObjectOffset = 0;
        road.waitingSegmentsAfterRightObstacle = 5;
    }
}

void RoadFurniture::GenerateRoadMarking(RoadGenerator& road, Transform& holder,
                                        const std::vector<glm::vec3>& points, bool solid, bool highway) {
    (void)solid; // the centre line is always painted solid
    const size_t n = points.size();
    if (n < 2) return;
    const float y = road.roadYPosition + kMarkingLift;
    const float half = road.roadMarkingWidth / 2;

    {
        Mesh& mesh = NewMarking(road, holder);
        std::vector<glm::vec3> vertices(2 * n);
        std::vector<uint32_t> triangles;
        triangles.reserve(6 * (n - 1));
        for (size_t i = 0; i < n; ++i) {
            // Each point takes the direction of the stretch leading to it; the first has none and
            // borrows the one ahead.
            const glm::vec3 along = i == 0 ? points[1] - points[0] : points[i] - points[i - 1];
            // For a stretch along +z, a comes out as -x and b as +x, so even vertices lie left of
            // the centre and odd ones right.
            const glm::vec3 a = Vec::Normalized(glm::cross(along, Vec::up));
            const glm::vec3 b = Vec::Normalized(glm::cross(-along, Vec::up));
            vertices[2 * i] = points[i] + a * half;
            vertices[2 * i + 1] = points[i] + b * half;
            vertices[2 * i].y = vertices[2 * i + 1].y = y;
        }
        // Two triangles join each pair of neighbouring points, both wound the same way: for i = 0
        // they are 0, 2, 1 and 2, 3, 1. With 16 points that makes 32 vertices and 90 indices.
        for (uint32_t i = 0; i + 1 < n; ++i)
            triangles.insert(triangles.end(), {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 2, 2 * i + 3, 2 * i + 1});
        std::vector<glm::vec3> normals(vertices.size(), Vec::up);
        mesh.SetVertices(std::move(vertices));
        mesh.SetTriangles(std::move(triangles));
        mesh.SetNormals(std::move(normals));
        mesh.RecalculateBounds();
    }
    if (!highway) return;

    Mesh& mesh = NewMarking(road, holder);
    // On a road 20 wide the lane lines lie 5 to each side of the centre.
    const float q = RoadGenerator::segmentWidth / 4;
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    vertices.reserve(8 * (n - 1));
    triangles.reserve(12 * (n - 1));
    for (size_t i = 1; i < n; ++i) {
        // One 2 m dash in the middle of each 5 m step, on both lane lines.
        const glm::vec3 a = points[i - 1] + 0.3f * (points[i] - points[i - 1]);
        const glm::vec3 b = points[i - 1] + 0.7f * (points[i] - points[i - 1]);
        const glm::vec3 d = b - a;
        const glm::vec3 l = Vec::Normalized(glm::cross(d, Vec::up));
        const glm::vec3 r = Vec::Normalized(glm::cross(-d, Vec::up));
        // Taken before the new vertices go in, so it is the index of this dash pair's first one:
        // 0, 8, 16 and so on.
        const auto k = static_cast<uint32_t>(vertices.size());
        // Four corners for the left line, then four for the right, each running far pair first and
        // left to right, so one index pattern serves both.
        for (glm::vec3 v : {b + l * (q + half), b + l * (q - half), a + l * (q + half), a + l * (q - half),
                            b + r * (q - half), b + r * (q + half), a + r * (q - half), a + r * (q + half)}) {
            v.y = y;
            vertices.push_back(v);
        }
        triangles.insert(triangles.end(),
                         {k, k + 1, k + 2, k + 1, k + 3, k + 2, k + 4, k + 5, k + 6, k + 5, k + 7, k + 6});
    }
    std::vector<glm::vec3> normals(vertices.size(), Vec::up);
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.SetNormals(std::move(normals));
    mesh.RecalculateBounds();
}
