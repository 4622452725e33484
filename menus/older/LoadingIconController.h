#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace Brontix {

// The older lobby's loading icon: the frames of the device language, one every waitTime seconds
// of game time, on the object's sprite renderer (else its UI image), and only while that is
// enabled. A language without frames shows nothing.
class LoadingIconController : public engine::Component {
public:
    using Frames = std::vector<const engine::Sprite*>;

    // Scene data.
    Frames sprites_en, sprites_de, sprites_es, sprites_it, sprites_fr, sprites_pt;
    float waitTime = 1.0F;
    Frames sprites;
    int index = 0;

protected:
    void Start() override;

private:
    engine::Routine Animate();
};

}  // namespace Brontix
