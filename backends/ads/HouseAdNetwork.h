#pragma once

#include <memory>
#include <string_view>

#include "backends/ads/HouseAdPresenter.h"
#include "platform/AdNetwork.h"

namespace backends::ads {

struct HouseAdOptions {
    // Real seconds from Load() to the loaded notification.
    double loadSeconds = 1.0;
    // Real seconds a full-screen advert stays open unless tapped first.
    double closeAfterSeconds = 5.0;
};

namespace detail {
struct HouseAdCore;
}

// Our own advert network: adverts of our other products, drawn by a presenter. Loading takes
// loadSeconds of real time; an advert unit id that is empty fails to load. A full-screen advert
// closes on a tap or after closeAfterSeconds of real time, and can be shown once. Every
// notification is delivered from a later Advance() on the main thread, never inside the call
// that caused it. Main thread only.
class HouseAdNetwork final : public platform::AdNetwork {
public:
    explicit HouseAdNetwork(std::shared_ptr<HouseAdPresenter> presenter,
                            HouseAdOptions options = {});
    ~HouseAdNetwork() override;

    void Initialize(std::function<void()> onInitialized) override;
    [[nodiscard]] std::unique_ptr<platform::BannerAd> CreateBanner(
        std::string_view unitId) override;
    [[nodiscard]] std::unique_ptr<platform::InterstitialAd> CreateInterstitial(
        std::string_view unitId) override;

    // Moves the adverts on by one frame of real (unscaled) time, then delivers the notifications
    // that are due. The runtime calls it once per frame.
    void Advance(double realSeconds);

    [[nodiscard]] bool FullScreenOpen() const;

private:
    std::shared_ptr<detail::HouseAdCore> core_;
};

}  // namespace backends::ads
