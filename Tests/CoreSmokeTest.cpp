/*
 * Checks that a bare runtime, given no scene list, counts one frame.
 */
#include "Engine/Core/Runtime.h"
#include <gtest/gtest.h>

TEST(CoreSmoke, RuntimeRunsFrames) {
    Engine::Runtime rt;
    rt.MakeCurrent();
    rt.Frame();
    EXPECT_EQ(rt.time.frameCount, 1);
}
