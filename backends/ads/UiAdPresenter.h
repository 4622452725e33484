#pragma once

#include <functional>
#include <string>
#include <utility>

#include "backends/ads/HouseAdPresenter.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine {
class Runtime;
}

namespace backends::ads {

// Draws the house adverts with the engine's UI, on overlay canvases above every scene canvas,
// kept across scene loads: the banner as a strip across the bottom of the screen with the
// standard banner proportions (320 × 50), the full-screen advert as a picture over the whole
// screen that blocks every touch to what lies below and closes on a tap. The pictures are made
// of plain shapes and text, so the network needs no asset. Object names: "HouseAdBanner",
// "HouseAdFullScreen" and, for scripted taps, its picture "HouseAdPicture".
class UiAdPresenter final : public HouseAdPresenter {
public:
    // The adverts' words, read when an advert is built, so they follow the device language.
    struct Texts {
        std::string bannerLine = "Play online against the world";
        std::string fullScreenLine = "Sweep the board, make fifteen, play friends online";
        std::string close = "Tap to close";
    };
    using TextSource = std::function<Texts()>;

    // Canvas orders above anything scene data uses.
    static constexpr int kBannerOrder = 30000;
    static constexpr int kFullScreenOrder = 30001;

    explicit UiAdPresenter(engine::Runtime& runtime) : runtime_(runtime) {}

    // Without a source the adverts speak English.
    void SetTexts(TextSource source) { texts_ = std::move(source); }

    void SetBannerVisible(bool visible) override;
    void OpenFullScreen(std::function<void()> onTap) override;
    void CloseFullScreen() override;

private:
    engine::GameObject& BuildBanner();
    engine::GameObject& BuildFullScreen();

    // The presenter belongs to the runtime's advert network, so the runtime outlives it.
    engine::Runtime& runtime_;
    engine::Handle<engine::GameObject> banner_;
    engine::Handle<engine::GameObject> fullScreen_;
    std::function<void()> onTap_;
    TextSource texts_;
};

}  // namespace backends::ads
