#pragma once

#include <string>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// A 540 × 960 headless runtime with the UI installed and an overlay canvas of the same size
// (constant pixel size, so canvas units are screen pixels).
class UiTestScene {
public:
    UiTestScene() : test_(Options()) {
        engine::ui::InstallUi(test_.Runtime());
        canvas_ = &test_->Scenes().CreateObject("Canvas");
        canvas_->AddComponent<engine::ui::RectTransform>();
        auto& scaler = canvas_->AddComponent<engine::ui::CanvasScaler>();
        scaler.SetScaleMode(engine::ui::CanvasScaler::Mode::ConstantPixelSize);
        canvas_->AddComponent<engine::ui::Canvas>();
    }

    [[nodiscard]] backends::headless::HeadlessRuntime& Test() { return test_; }
    [[nodiscard]] engine::Runtime& Runtime() { return test_.Runtime(); }
    [[nodiscard]] engine::GameObject& CanvasObject() { return *canvas_; }

    // A child with a rectangle at `centre` (engine screen pixels, from the canvas's lower-left)
    // of `size`, anchored to the parent's lower-left corner.
    static engine::GameObject& Element(engine::GameObject& parent, std::string name,
                                       engine::Vector2 centre, engine::Vector2 size) {
        engine::GameObject& object = parent.CreateChild(std::move(name));
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.SetLayout({0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, centre, size);
        return object;
    }
    engine::GameObject& Element(std::string name, engine::Vector2 centre, engine::Vector2 size) {
        return Element(*canvas_, std::move(name), centre, size);
    }
    static engine::ui::Image& Panel(engine::GameObject& object) {
        return object.AddComponent<engine::ui::Image>();
    }

private:
    static backends::headless::HeadlessRuntimeOptions Options() {
        backends::headless::HeadlessRuntimeOptions options;
        options.screenWidth = 540;
        options.screenHeight = 960;
        return options;
    }

    backends::headless::HeadlessRuntime test_;
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace uitest
