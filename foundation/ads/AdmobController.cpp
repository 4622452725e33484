#include "foundation/ads/AdmobController.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/helpers/KeptInstance.h"

namespace Marrowgate::Controllers {

namespace {

using EventManagement::EventManager;
using EventManagement::Listener;
using Helpers::KeptInstance;

constexpr const char* tableSceneName = "Game";

}  // namespace

// Hands a network notification, which may come on any thread, to the main thread, where it runs
// while the controller is alive. Made on the main thread; copied into the network's callbacks.
class AdmobController::MainThreadPoster {
public:
    MainThreadPoster(platform::MainThreadQueue& queue, engine::Handle<AdmobController> self)
        : queue_(&queue), self_(std::move(self)) {}

    template <class Action>
    void operator()(Action action) const {
        queue_->Post([self = self_, action = std::move(action)] {
            if (AdmobController* controller = self.Get()) {
                action(*controller);
            }
        });
    }

private:
    platform::MainThreadQueue* queue_;
    engine::Handle<AdmobController> self_;
};

AdmobController::MainThreadPoster AdmobController::MainThread() {
    return MainThreadPoster(GetRuntime().MainQueue(), engine::Handle<AdmobController>(this));
}

AdmobController* AdmobController::Instance() {
    return KeptInstance<AdmobController>::Find();
}

void AdmobController::Wake() {
    if (!KeptInstance<AdmobController>::ClaimLogged(*this)) {
        return;
    }
    GetRuntime().Log().Info("Initialize Admob");
    platform::AdNetwork* network = Network();
    if (network == nullptr) {
        GetRuntime().Log().Warning("No advert network: no adverts in this run.");
        return;
    }
    network->Initialize([post = MainThread()] {
        post([](AdmobController& controller) { controller.InitializationCompleted(); });
    });
}

void AdmobController::BecameActive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.AddListener(Listener<&AdmobController::ShowInterstitialHandler>(this));
    bus.AddListener(Listener<&AdmobController::CloseQuorvexAdHandler>(this));
    bus.AddListener(Listener<&AdmobController::HideBannerHandler>(this));
}

void AdmobController::BecameInactive() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.RemoveListener(Listener<&AdmobController::ShowInterstitialHandler>(this));
    bus.RemoveListener(Listener<&AdmobController::CloseQuorvexAdHandler>(this));
    bus.RemoveListener(Listener<&AdmobController::HideBannerHandler>(this));
}

platform::AdNetwork* AdmobController::Network() const {
    return GetRuntime().Find<platform::AdNetwork>();
}

void AdmobController::InitializationCompleted() {
    RequestBanner();
    LoadInterstitialAd();
}

void AdmobController::RequestBanner() {
    GetRuntime().Log().Info("Request Banner");
    platform::AdNetwork* network = Network();
    if (network == nullptr) {
        return;
    }
    DestroyBanner();
    bannerView_ = network->CreateBanner(bannerUnitId);
    if (!bannerView_) {
        return;
    }
    platform::BannerAdEvents events;
    // Each notification names the banner it came from, so a late one of a replaced banner is
    // dropped.
    const platform::BannerAd* banner = bannerView_.get();
    events.loaded = [post = MainThread(), banner] {
        post([banner](AdmobController& controller) {
            if (controller.bannerView_.get() == banner) {
                controller.HandleBannerLoaded();
            }
        });
    };
    bannerView_->SetEvents(std::move(events));
    bannerView_->Load();
}

void AdmobController::HandleBannerLoaded() {
    if (GetRuntime().Scenes().ActiveSceneName() == tableSceneName) {
        DestroyBanner();
    } else {
        ShowBanner();
    }
}

void AdmobController::HideBanner() {
    if (bannerView_) {
        bannerView_->Hide();
    }
}

void AdmobController::ShowBanner() {
    if (bannerView_) {
        bannerView_->Show();
    }
}

void AdmobController::DestroyBanner() {
    if (bannerView_) {
        bannerView_->Destroy();
        bannerView_.reset();
    }
}

void AdmobController::LoadInterstitialAd() {
    platform::AdNetwork* network = Network();
    if (network == nullptr) {
        return;
    }
    interstitial_ = network->CreateInterstitial(interstitialUnitId);
    if (!interstitial_) {
        return;
    }
    const platform::InterstitialAd* advert = interstitial_.get();
    auto forThisAdvert = [post = MainThread(), advert](auto handle) {
        post([advert, handle](AdmobController& controller) {
            if (controller.interstitial_.get() == advert) {
                handle(controller);
            }
        });
    };
    platform::InterstitialAdEvents events;
    events.loaded = [forThisAdvert] {
        forThisAdvert([](AdmobController& c) { c.HandleInterstitialLoaded(); });
    };
    events.opening = [forThisAdvert] {
        forThisAdvert([](AdmobController& c) { c.HandleInterstitialOpened(); });
    };
    events.closed = [forThisAdvert] {
        forThisAdvert([](AdmobController& c) { c.HandleInterstitialClosed(); });
    };
    events.failedToLoad = [forThisAdvert](const platform::AdError& error) {
        forThisAdvert([message = error.message](AdmobController& c) {
            c.GetRuntime().Log().Warning("Interstitial failed to load: " + message);
        });
    };
    events.failedToShow = [forThisAdvert](const platform::AdError& error) {
        forThisAdvert([error](AdmobController& c) { c.HandleInterstitialFailedToShow(error); });
    };
    interstitial_->SetEvents(std::move(events));
    interstitial_->Load();
}

void AdmobController::ShowInterstitial() {
    const bool loaded = interstitial_ && interstitial_->IsLoaded();
    GetRuntime().Log().Info(std::string("Show Interstitial: ") + (loaded ? "True" : "False"));
    if (loaded) {
        interstitial_->Show();
        return;
    }
    SetTimeScale(1.0);
    LoadInterstitialAd();
}

void AdmobController::HandleInterstitialLoaded() {
    IsInterstitialLoaded = true;
}

void AdmobController::HandleInterstitialOpened() {
    SetTimeScale(0.0);
    IsShowing = true;
}

void AdmobController::HandleInterstitialClosed() {
    SetTimeScale(1.0);
    IsShowing = false;
    LoadInterstitialAd();
}

// An advert that could not open is over as if it had closed, so the game clock never stays
// stopped behind an advert that is not on screen.
void AdmobController::HandleInterstitialFailedToShow(const platform::AdError& error) {
    GetRuntime().Log().Warning("Interstitial failed to show: " + error.message);
    HandleInterstitialClosed();
}

void AdmobController::HandleInterstitialLeftApplication() {
    SetTimeScale(1.0);
    IsShowing = false;
}

void AdmobController::CloseQuorvexAd(bool afterClick) {
    static_cast<void>(afterClick);
}

void AdmobController::ShowInterstitialHandler(
    const EventManagement::GameEvents::ShowInterstitialEvent& eventDetails) {
    static_cast<void>(eventDetails);
    ShowInterstitial();
}

void AdmobController::CloseQuorvexAdHandler(
    const EventManagement::GameEvents::CloseQuorvexAdEvent& eventDetails) {
    static_cast<void>(eventDetails);
}

void AdmobController::HideBannerHandler(
    const EventManagement::GameEvents::HideBannerEvent& eventDetails) {
    static_cast<void>(eventDetails);
    HideBanner();
}

void AdmobController::SetTimeScale(double scale) {
    GetRuntime().Time().SetTimeScale(scale);
}

}  // namespace Marrowgate::Controllers
