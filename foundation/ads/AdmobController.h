#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "foundation/ads/QuorvexAd.h"
#include "foundation/events/AdvertEvents.h"
#include "platform/AdNetwork.h"

namespace Marrowgate::Controllers {

// The advert controller, kept for the whole run (a later one removes its own object when it
// wakes and starts nothing). It starts the runtime's advert network (platform::AdNetwork; none
// installed means no adverts), requests the bottom banner once the network is ready, and loads
// and shows the full-screen advert. Every network notification is handed to the main thread
// before it acts, so the time scale, IsShowing, IsInterstitialLoaded and the banner change only
// there.
//
// The banner is always destroyed through DestroyBanner (idempotent), and RequestBanner destroys
// the one it replaces. A full-screen advert that cannot be shown counts as closed: the time scale
// goes back to 1 and the next advert loads.
class AdmobController : public engine::Component {
public:
    // Installation values; these are the network's test units.
    std::string bannerUnitId = "house-banner";
    std::string interstitialUnitId = "house-interstitial";

    // Written by the older table bootstrap; nothing reads it.
    bool IsSinglePlayer = false;
    // A full-screen advert is open.
    bool IsShowing = false;
    // A full-screen advert finished loading at least once in this run; never cleared.
    bool IsInterstitialLoaded = false;

    // The house advert's picture, once downloaded by LoadQuorvexAd.
    bool quorvexAdLoaded = false;
    std::optional<HouseAdvert::Picture> quorvexAdSprite;

    // The kept instance in the current runtime, or null.
    [[nodiscard]] static AdmobController* Instance();

    void RequestBanner();
    void HideBanner();
    void ShowBanner();
    // Removes the banner, if there is one; any number of calls.
    void DestroyBanner();
    [[nodiscard]] bool HasBanner() const { return bannerView_ != nullptr; }
    // No banner state is kept for this question, so it is always false.
    [[nodiscard]] bool IsAdShown() const { return false; }

    void ShowInterstitial();
    void LoadInterstitialAd();

    // The house advert (nothing starts it): download its picture; slide it over the older table
    // and make it closable. Routines of this component. Closing it does nothing.
    [[nodiscard]] engine::Routine LoadQuorvexAd();
    [[nodiscard]] engine::Routine ShowQuorvexAd();
    void CloseQuorvexAd(bool afterClick);

    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    // Never attached to the network.
    void HandleInterstitialLeftApplication();

    void ShowInterstitialHandler(
        const EventManagement::GameEvents::ShowInterstitialEvent& eventDetails);
    void CloseQuorvexAdHandler(
        const EventManagement::GameEvents::CloseQuorvexAdEvent& eventDetails);
    void HideBannerHandler(const EventManagement::GameEvents::HideBannerEvent& eventDetails);

protected:
    void Wake() override;
    void BecameActive() override;
    void BecameInactive() override;

private:
    [[nodiscard]] platform::AdNetwork* Network() const;
    class MainThreadPoster;
    [[nodiscard]] MainThreadPoster MainThread();
    void InitializationCompleted();
    void HandleBannerLoaded();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToShow(const platform::AdError& error);
    void SetTimeScale(double scale);

    static engine::Routine LoadQuorvexAdSteps(engine::Handle<AdmobController> self);
    static engine::Routine ShowQuorvexAdSteps(engine::Handle<AdmobController> self);

    std::unique_ptr<platform::BannerAd> bannerView_;
    std::unique_ptr<platform::InterstitialAd> interstitial_;
};

}  // namespace Marrowgate::Controllers
