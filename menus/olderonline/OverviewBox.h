#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector.h"

// A box of the older overview's scrolling list (the search, random and invite buttons, the
// title, the game rows): a picture with a hit box, the first child of a container whose further
// children (icon, arrow, texts) are its companions.
//
// Two rules hold for every box. The tap test tells a tap from a scroll: a press remembers the
// box's world position, the release is a tap only where the box still stands there, and a box
// that moved while pressed forgets the press. The clipping rule hides what scrolls under the
// header (whose bottom edge is the list's top): a box wholly below it shows and has its whole hit
// box, a box partly behind it keeps a hit box over its visible lower part (also where its unscaled
// visible height exceeds its world height, for boxes scaled below 1), a box wholly behind it hides
// and takes no touch. Neither rule runs before `header` is set.
class OverviewBox : public engine::Component {
public:
    engine::Vector2 mouseDownPos{};
    engine::Handle<engine::SpriteRenderer> header;

    // The clipping rule for this frame (exposed for tests).
    void Clip();

protected:
    // The box's action on a tap; none for the title.
    virtual void OnTap() {}
    // The title's hit box comes back with the rule; the others follow the overview's lock.
    [[nodiscard]] virtual bool HitBoxFollowsVisibility() const { return false; }

    void Pressed() override;
    void Released() override;
    void Update() override;

private:
    void ClipAt(float y);
    void SetShown(bool shown);

    std::optional<bool> shown_;
};
