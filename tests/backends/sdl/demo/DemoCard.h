#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace backends::sdl::demo {

// Turns its card over on every release of a press on it, with a short pulse, and logs it.
class DemoCard : public engine::Cloneable<DemoCard> {
public:
    DemoCard(const engine::Sprite* face, const engine::Sprite* back) : face_(face), back_(back) {}

    [[nodiscard]] bool FaceUp() const { return faceUp_; }
    [[nodiscard]] int Turns() const { return turns_; }

protected:
    void Start() override;
    void Released() override;

private:
    engine::Routine AnnounceAfterOneSecond();

    const engine::Sprite* face_;
    const engine::Sprite* back_;
    bool faceUp_ = false;
    int turns_ = 0;
};

}  // namespace backends::sdl::demo
