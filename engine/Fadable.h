#pragma once

namespace engine {

// A component whose opacity an alpha tween can drive (sprite renderers; UI images, labels and
// canvas groups implement it too).
class Fadable {
public:
    Fadable() = default;
    Fadable(const Fadable&) = default;
    Fadable& operator=(const Fadable&) = default;
    virtual ~Fadable() = default;

    [[nodiscard]] virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
