#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/Camera.h"
#include "engine/HitBox.h"
#include "engine/UiLayer.h"

namespace headlesstest {

// Counts the releases of presses on its object.
struct Tappable : engine::Component {
    int taps = 0;
    bool held = false;
    void Pressed() override { held = true; }
    void Released() override {
        held = false;
        ++taps;
    }
};

// A scene with a camera and a tappable "Card" hit box at the world origin.
inline Tappable& AddCard(backends::headless::HeadlessRuntime& runtime) {
    auto& scenes = runtime->Scenes();
    scenes.CreateObject("Main Camera", "MainCamera").AddComponent<engine::Camera>();
    auto& card = scenes.CreateObject("Card");
    card.AddComponent<engine::HitBox>(engine::Vector2{1.5f, 2.3f});
    return card.AddComponent<Tappable>();
}

// UI stand-in: labels by object name, typed text collected.
class FakeUi : public engine::UiLayer {
public:
    bool PointerDown(engine::Vector2) override { return false; }
    void PointerMove(engine::Vector2) override {}
    void PointerUp(engine::Vector2) override {}
    void Text(const platform::TextInputEvent& text) override { typed += text.utf8; }
    std::optional<std::string> LabelText(const engine::GameObject& object) override {
        auto found = labels.find(object.Name());
        if (found == labels.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    std::map<std::string, std::string> labels;
    std::string typed;
};

}  // namespace headlesstest
