#pragma once
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

// Starts every test from the state of a fresh process: headless, virtual clock, a fixed random seed, an
// empty temporary data directory and a pinned UTC clock.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's own data directory (removed afterwards).
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // The UTC time the clock is pinned to at the start of each test.
    static constexpr int64_t kStartUtc = 1'700'000'000;

private:
    std::filesystem::path dataDir_;
};
