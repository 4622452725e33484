#pragma once

namespace engine {

class Runtime;

// Frame step 8. The drawing side installs one with runtime.Set<engine::FrameDrawer>(...);
// without one (headless runs that take no screenshots) nothing is drawn.
class FrameDrawer {
public:
    FrameDrawer() = default;
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;
    virtual ~FrameDrawer() = default;

    virtual void DrawFrame(Runtime& runtime) = 0;
};

}  // namespace engine
