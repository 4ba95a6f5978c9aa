/*
 * Gives tests a screen whose package holds the built sample's resources, and a matcher that
 * compares positions with a tolerance.
 */
#pragma once

#include "runtime/io/files.h"
#include "runtime/scene/scene_reader.h"
#include "support/process.h"
#include "support/screen_test.h"

/// A screen with the sample's font, shaders and art.
class EffectsTest : public ScreenTest {
protected:
    EffectsTest() { runtime::files::CopyTree(Built("sample/package/resources"), package / "resources"); }
};

MATCHER_P(IsAt, expected, "is at " + testing::PrintToString(std::vector{expected.x, expected.y, expected.z})) {
    *result_listener << "which is " << arg.x << ", " << arg.y << ", " << arg.z;
    // The distance counts, not the single axes: 0.008 off on both x and y is about 0.0113, and
    // fails.
    return (arg - expected).magnitude() < 0.01f;
}

inline auto IsAt(float x, float y, float z = 0) { return IsAt(runtime::Vector3{x, y, z}); }
