#pragma once

#include "support/TestEnvironment.h"
#include "support/TestProfile.h"

// A profile whose clock stands at Wednesday 2025-10-15, noon; the sample
// student's grades and GPAs are those of that day.
struct PaneTestProfile : TestProfile {
    PaneTestProfile()
        : TestProfile(TestEnvironment::local(2025, 10, 15, 12))
    {
    }
};
