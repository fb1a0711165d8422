#pragma once
#include "platform/core/GameObject.h"
#include "race/RaceManager.h"
#include "road/RoadGenerator.h"
#include "support/EngineFixture.h"

// A fresh process with an empty road generator on its own object; the statics of the race context and the
// road start from their first-use values.
class RoadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RaceManager::ResetStatics();
        RoadGenerator::ResetStatics();
    }
    void TearDown() override {
        RaceManager::ResetStatics();
        RoadGenerator::ResetStatics();
        EngineTest::TearDown();
    }
    // A new generator component on a new object.
    RoadGenerator& MakeGenerator() { return GameObject::Create("RaceManager").AddComponent<RoadGenerator>(); }
};
