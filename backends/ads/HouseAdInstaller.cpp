#include "backends/ads/HouseAdInstaller.h"

#include <utility>

#include "engine/Runtime.h"

namespace backends::ads {

namespace {

class UnseenPresenter final : public HouseAdPresenter {
public:
    void SetBannerVisible(bool) override {}
    void OpenFullScreen(std::function<void()>) override {}
    void CloseFullScreen() override {}
};

}  // namespace

void InstallHouseAdverts(engine::Runtime& runtime, std::shared_ptr<HouseAdPresenter> presenter,
                         HouseAdOptions options) {
    if (!presenter) {
        presenter = std::make_shared<UnseenPresenter>();
    }
    runtime.Set<platform::AdNetwork>(
        std::make_unique<HouseAdNetwork>(std::move(presenter), options));
    // Looked up on every frame, so a network installed later in its place is the one moved on.
    runtime.AddPlatformPoll([&runtime] {
        if (auto* network = dynamic_cast<HouseAdNetwork*>(runtime.Find<platform::AdNetwork>())) {
            network->Advance(runtime.Time().UnscaledDeltaTime());
        }
    });
}

}  // namespace backends::ads
