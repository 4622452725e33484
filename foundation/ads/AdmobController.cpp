/*
 * Drives the banner and the full-screen advert through a chain of network notifications. Wake
 * claims the kept instance and initializes the network; completion requests the banner and the
 * first interstitial, and each closed interstitial loads its successor. Banner and interstitial
 * callbacks go through MainThreadPoster and then check that their advert is still the current one.
 * ShowInterstitialEvent arrives over the bus while the component is active, usually with the clock
 * stopped, so each way out of ShowInterstitial has to lead to a running clock. Two separate
 * coroutines download the house advert's picture and slide the advert in.
 */
#include "foundation/ads/AdmobController.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/HitBox.h"
#include "engine/Runtime.h"
#include "foundation/abstract/ICardInputSwitch.h"
#include "foundation/bus/EventManager.h"
#include "foundation/helpers/AnalyticsGate.h"
#include "foundation/helpers/KeptInstance.h"
#include "foundation/helpers/StaticValues.h"
#include "platform/HttpClient.h"
#include "platform/cloud/Analytics.h"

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
        // The handle is resolved when the action runs, not when it is posted, so an action still
        // queued when the controller goes away is dropped.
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
    // The poster is made here, on the main thread, and captured by value, so the callback itself
    // never touches the controller.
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
    // These listeners are made afresh, yet they match the ones added in BecameActive because
    // delegates compare by target and operation. Each listener added there needs its counterpart
    // here, since the bus does not own the target.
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
    // The old banner goes first, so a null result from CreateBanner leaves no banner at all rather
    // than the earlier one.
    DestroyBanner();
    bannerView_ = network->CreateBanner(bannerUnitId);
    if (!bannerView_) {
        return;
    }
    platform::BannerAdEvents events;
    // Each notification names the banner it came from, so a late one of a replaced banner is
    // dropped.
    const platform::BannerAd* banner = bannerView_.get();
    // The raw pointer serves only as an identity to compare with bannerView_; it is never
    // dereferenced, so it may outlive the banner.
    events.loaded = [post = MainThread(), banner] {
        post([banner](AdmobController& controller) {
            if (controller.bannerView_.get() == banner) {
                controller.HandleBannerLoaded();
            }
        });
    };
    // The events are attached before Load, so a quick notification cannot arrive without a
    // receiver.
    bannerView_->SetEvents(std::move(events));
    bannerView_->Load();
}

void AdmobController::HandleBannerLoaded() {
    // The scene is checked when the banner arrives, not when it was requested, because the player
    // may have moved to the table in the meantime. On the table the banner is removed instead of
    // shown.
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
    // The assignment destroys the previous advert. Notifications still queued for it then fail the
    // identity check below and are dropped.
    interstitial_ = network->CreateInterstitial(interstitialUnitId);
    if (!interstitial_) {
        return;
    }
    const platform::InterstitialAd* advert = interstitial_.get();
    // Wraps a handler so that it runs on the main thread and only while this advert is still the
    // current one. Each event below holds its own copy of the wrapper, and with it the poster.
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
        // The message is copied out because the action runs later, when the error reference may no
        // longer be valid. A failed load is only logged; ShowInterstitial asks for a new advert
        // when it finds none loaded.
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
    // The countdown leaves the time scale at 0 when it raises its event. With no advert to show,
    // no closing notification will come, so the clock is restarted here and another load is
    // requested.
    SetTimeScale(1.0);
    LoadInterstitialAd();
}

void AdmobController::HandleInterstitialLoaded() {
    IsInterstitialLoaded = true;
}

void AdmobController::HandleInterstitialOpened() {
    // Stopping the clock here also covers an advert shown without a countdown before it.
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

engine::Routine AdmobController::LoadQuorvexAd() {
    // The steps are static and take a handle, so the suspended coroutine keeps no bare pointer to
    // this component.
    return LoadQuorvexAdSteps(engine::Handle<AdmobController>(this));
}

engine::Routine AdmobController::ShowQuorvexAd() {
    return ShowQuorvexAdSteps(engine::Handle<AdmobController>(this));
}

engine::Routine AdmobController::LoadQuorvexAdSteps(engine::Handle<AdmobController> self) {
    co_await engine::NextFrame();
    AdmobController* controller = self.Get();
    if (controller == nullptr) {
        co_return;
    }
    auto* http = controller->GetRuntime().Find<platform::HttpClient>();
    if (http == nullptr) {
        controller->quorvexAdLoaded = false;
        co_return;
    }
    const auto* values = Helpers::StaticValues::Instance();
    platform::HttpHandle download = http->Download(
        values != nullptr ? values->GetQuorvexAdUrl() : Helpers::StaticTexts().GetQuorvexAdUrl());
    // Made outside the co_await expression: a closure temporary inside it is destroyed twice by
    // this compiler's coroutine lowering.
    engine::Wait downloaded = engine::WaitUntil([download] { return download->Done(); });
    co_await downloaded;
    // The download can span many frames, so the controller is looked up again before anything is
    // stored in it.
    if ((controller = self.Get()) == nullptr) {
        co_return;
    }
    const platform::HttpResponse& response = download->Response();
    // Only a 2xx status without a network failure counts. A 404 gives no sprite, and neither does
    // a 200 whose body lacks a PNG header.
    const bool answered =
        !response.NetworkFailed() && response.status >= 200 && response.status < 300;
    std::optional<engine::Sprite> sprite =
        answered ? HouseAdvert::SpriteOfPng(response.body, "QuorvexAd") : std::nullopt;
    if (!sprite) {
        controller->GetRuntime().Log().Warning("House advert picture not downloaded.");
        controller->quorvexAdLoaded = false;
        co_return;
    }
    controller->quorvexAdLoaded = true;
    // The body is copied, so the picture does not depend on the download. No wait lies between the
    // flag and this assignment, so other main-thread code sees both change together.
    controller->quorvexAdSprite = HouseAdvert::Picture{response.body, std::move(*sprite)};
}

engine::Routine AdmobController::ShowQuorvexAdSteps(engine::Handle<AdmobController> self) {
    AdmobController* controller = self.Get();
    if (controller == nullptr) {
        co_return;
    }
    engine::Runtime& runtime = controller->GetRuntime();
    if (platform::cloud::Analytics* analytics = Helpers::AnalyticsGate::AnalyticsIfOpen(runtime)) {
        analytics->LogEvent(HouseAdvert::shownAnalyticsEvent);
    }
    engine::Handle<engine::GameObject> advert(runtime.Scenes().Find(HouseAdvert::backgroundObject));
    engine::Handle<engine::GameObject> table(
        runtime.Scenes().Find(HouseAdvert::tableBackgroundObject));
    double elapsed = 0.0;
    for (;;) {
        // If either object disappears during the glide, the routine ends here, and neither the
        // card input nor the close button is touched.
        if (!advert || !table) {
            co_return;
        }
        // The target is read again on each pass, so the advert follows a table that moves; z is
        // fixed at 0.
        engine::Vector3 target = table->Transform().Position();
        target.z = 0.0F;
        elapsed += runtime.Time().DeltaTime();
        if (elapsed > HouseAdvert::glideSeconds) {
            advert->Transform().SetPosition(target);
            break;
        }
        // Each pass covers a share of the remaining distance. With 0.02 s frames the share is 0.02
        // * 15 = 0.3; seven passes do this, and the eighth, at 0.16 s, exceeds 0.15 s and snaps to
        // the target. A 0.1 s frame would give 1.5, so the cap at 1 prevents overshooting.
        const float step = std::min(
            1.0F, static_cast<float>(runtime.Time().DeltaTime()) * HouseAdvert::glideSpeed);
        advert->Transform().SetPosition(engine::Lerp(advert->Transform().Position(), target, step));
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    if (engine::GameObject* camera = runtime.Scenes().Find(HouseAdvert::olderTableObject)) {
        if (auto* olderTable = camera->GetComponent<Abstract::ICardInputSwitch>()) {
            olderTable->SetCardInput(false);
        }
    }
    // The close button's hit box is enabled only after the glide has finished and card input has
    // been switched off.
    if (engine::GameObject* close = runtime.Scenes().Find(HouseAdvert::closeObject)) {
        if (auto* hitBox = close->GetComponent<engine::HitBox>()) {
            hitBox->SetEnabled(true);
        }
    }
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
