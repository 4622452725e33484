#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct AdError {
    int code = 0;
    std::string message;
};

struct BannerAdEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
};

// A strip advert at the bottom of the screen. It shows itself once loaded unless hidden; Hide()
// and Destroy() may be called in any state and any number of times, and nothing is reported after
// Destroy() (which the destructor also does).
class BannerAd {
public:
    BannerAd() = default;
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;
    virtual ~BannerAd() = default;

    virtual void SetEvents(BannerAdEvents events) = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    [[nodiscard]] virtual bool IsLoaded() const = 0;
    [[nodiscard]] virtual bool IsVisible() const = 0;
};

struct InterstitialAdEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
};

// A full-screen advert, shown once: after it closed, a new one is created for the next showing.
// While it is open it takes every touch. Show() before it has loaded, or a second Show(), reports
// failedToShow. Nothing is reported after Destroy() (which the destructor also does).
class InterstitialAd {
public:
    InterstitialAd() = default;
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;
    virtual ~InterstitialAd() = default;

    virtual void SetEvents(InterstitialAdEvents events) = 0;
    virtual void Load() = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    [[nodiscard]] virtual bool IsOpen() const = 0;
    virtual void Destroy() = 0;
};

// The advertising service. Its notifications (initialised and every advert event) may arrive on
// any thread; callers hand them to the main thread (MainThreadQueue) before acting on them.
// The other calls are main thread only.
class AdNetwork {
public:
    AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;
    virtual ~AdNetwork() = default;

    // Starts the service; onInitialized runs once when it is ready, never inside this call.
    virtual void Initialize(std::function<void()> onInitialized) = 0;

    // A standard-size banner at the bottom of the screen for the given advert unit.
    [[nodiscard]] virtual std::unique_ptr<BannerAd> CreateBanner(std::string_view unitId) = 0;
    [[nodiscard]] virtual std::unique_ptr<InterstitialAd> CreateInterstitial(
        std::string_view unitId) = 0;
};

}  // namespace platform
