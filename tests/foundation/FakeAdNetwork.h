/*
 * Replaces the advert network in tests: calls are counted or flagged in records, and nothing is
 * loaded or displayed. Each advert object shares its record with the network, so a test can read
 * the record, or fire at it, even after the app has destroyed the advert. The app hands its
 * callbacks over through SetEvents and the test triggers them with the Fire methods; an
 * interstitial's Show is different and answers at once, inside the call.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdNetwork.h"

namespace zumbra::testing {

// An advert network the test drives: it records what the app asked for and fires the
// notifications when told, as the real one would from its own threads.
class FakeAdNetwork final : public platform::AdNetwork {
public:
    struct BannerRecord {
        platform::BannerAdEvents events;
        int loads = 0;
        bool shown = false;
        bool hidden = false;
        bool destroyed = false;

        // Silent once the banner is destroyed or while no loaded callback is set.
        void FireLoaded() const {
            if (!destroyed && events.loaded) {
                events.loaded();
            }
        }
    };

    // Unlike the banner's, these callbacks are called without checking that they are set, so
    // SetEvents must have supplied them before the test fires or the app calls Show.
    struct InterstitialRecord {
        platform::InterstitialAdEvents events;
        int loads = 0;
        int shows = 0;
        bool loaded = false;
        bool open = false;
        bool destroyed = false;
        // Show() then reports failedToShow although the advert loaded.
        bool failToShow = false;

        // Sets the flag before the callback, so a handler that calls Show straight away finds the
        // advert loaded.
        void FireLoaded() {
            if (!destroyed) {
                loaded = true;
                events.loaded();
            }
        }
        // Clears the flag first, so IsOpen is already false inside the closed handler.
        void FireClosed() {
            if (!destroyed) {
                open = false;
                events.closed();
            }
        }
    };

    std::function<void()> onInitialized;
    int initializations = 0;
    std::vector<std::shared_ptr<BannerRecord>> banners;
    std::vector<std::shared_ptr<InterstitialRecord>> interstitials;

    // Keeps the callback without calling it; the test decides when initialization finishes by
    // calling onInitialized. A second call replaces the stored callback and raises the count.
    void Initialize(std::function<void()> callback) override {
        ++initializations;
        onInitialized = std::move(callback);
    }
    // Ignores the given string. Records are appended, so a test finds its adverts by order of
    // creation, the newest at the back.
    std::unique_ptr<platform::BannerAd> CreateBanner(std::string_view) override {
        banners.push_back(std::make_shared<BannerRecord>());
        return std::make_unique<Banner>(banners.back());
    }
    std::unique_ptr<platform::InterstitialAd> CreateInterstitial(std::string_view) override {
        interstitials.push_back(std::make_shared<InterstitialRecord>());
        return std::make_unique<Interstitial>(interstitials.back());
    }

private:
    class Banner final : public platform::BannerAd {
    public:
        explicit Banner(std::shared_ptr<BannerRecord> record) : record_(std::move(record)) {}
        // Dropping the advert object counts as destroying it. An earlier explicit Destroy does no
        // harm, as the flag is merely set again.
        ~Banner() override { Destroy(); }
        void SetEvents(platform::BannerAdEvents events) override {
            record_->events = std::move(events);
        }
        void Load() override { ++record_->loads; }
        void Show() override { record_->shown = true; }
        void Hide() override { record_->hidden = true; }
        void Destroy() override { record_->destroyed = true; }
        [[nodiscard]] bool IsLoaded() const override { return record_->loads > 0; }
        [[nodiscard]] bool IsVisible() const override { return record_->shown; }

    private:
        std::shared_ptr<BannerRecord> record_;
    };

    class Interstitial final : public platform::InterstitialAd {
    public:
        explicit Interstitial(std::shared_ptr<InterstitialRecord> record)
            : record_(std::move(record)) {}
        ~Interstitial() override { Destroy(); }
        void SetEvents(platform::InterstitialAdEvents events) override {
            record_->events = std::move(events);
        }
        void Load() override { ++record_->loads; }
        [[nodiscard]] bool IsLoaded() const override { return record_->loaded; }
        // Counts refused attempts too. An advert that is not loaded, or is told to fail, reports
        // failedToShow and never becomes open; otherwise it is marked open before the opening
        // callback runs.
        void Show() override {
            ++record_->shows;
            if (!record_->loaded || record_->failToShow) {
                record_->events.failedToShow({1, "cannot show"});
                return;
            }
            record_->open = true;
            record_->events.opening();
        }
        [[nodiscard]] bool IsOpen() const override { return record_->open; }
        void Destroy() override { record_->destroyed = true; }

    private:
        std::shared_ptr<InterstitialRecord> record_;
    };
};

}  // namespace zumbra::testing
