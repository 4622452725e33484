/*
 * Runs banner and full-screen adverts on a clock of its own, with a presenter doing the drawing.
 * The network and the advert objects it creates share one HouseAdCore, which holds the time, the
 * waiting notifications and what is on screen. Calls on an advert change its state at once, but
 * its events are queued in due, and Advance delivers them after moving loads and closings on.
 * Nothing loads, closes by time or is reported unless Advance is called regularly.
 */
#include "backends/ads/HouseAdNetwork.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace backends::ads {

namespace {

// Absorbs the rounding of many small frame times adding up to a whole delay.
constexpr double kTimeSlack = 1e-9;

// A load goes from Idle through Loading to Loaded. Only interstitials go on to Open and Spent.
// Failed may be loaded again, while Destroyed is final.
enum class AdState { Idle, Loading, Loaded, Open, Spent, Failed, Destroyed };

const platform::AdError kNoUnit{1, "No advert unit was given"};
const platform::AdError kSpent{2, "This advert was shown already"};
const platform::AdError kNotLoaded{3, "The advert has not loaded"};
const platform::AdError kOtherOpen{4, "Another full-screen advert is open"};

struct BannerState {
    std::string unitId;
    AdState state = AdState::Idle;
    // A time on the core's clock, set when loading begins and read only in the Loading state.
    double readyAt = 0.0;
    // False from the start, so a banner appears once it has loaded even if Show was not called.
    bool hidden = false;
    platform::BannerAdEvents events;
};

struct InterstitialState {
    std::string unitId;
    AdState state = AdState::Idle;
    double readyAt = 0.0;
    double closeAt = 0.0;
    platform::InterstitialAdEvents events;
};

template <class State>
std::vector<std::shared_ptr<State>> Live(std::vector<std::weak_ptr<State>>& list) {
    // Drops the entries whose advert is gone and locks the others in the same pass. The returned
    // pointers keep those states alive while the caller loops over them.
    std::vector<std::shared_ptr<State>> live;
    std::erase_if(list, [&live](const std::weak_ptr<State>& weak) {
        auto state = weak.lock();
        if (!state) {
            return true;
        }
        live.push_back(std::move(state));
        return false;
    });
    return live;
}

// Runs one notification of an advert unless the advert is gone by then. The handler is copied
// first, since it may replace the advert's handlers or destroy the advert itself.
template <class State, class Member, class... Args>
std::function<void()> Notify(const std::shared_ptr<State>& state, Member member, Args... args) {
    // The arguments are stored by value and the advert only weakly, so a waiting notification does
    // not keep it alive. The handler is looked up at delivery, so one set after the event was
    // queued still receives it.
    return [weak = std::weak_ptr<State>(state), member, args...] {
        auto live = weak.lock();
        if (!live || live->state == AdState::Destroyed) {
            return;
        }
        auto handler = live->events.*member;
        if (handler) {
            handler(args...);
        }
    };
}

}  // namespace

namespace detail {

// Owned jointly by the network and its adverts, so an advert that outlives the network still has a
// valid core. The advert lists are weak, so being listed does not keep an advert's state alive.
struct HouseAdCore {
    std::shared_ptr<HouseAdPresenter> presenter;
    HouseAdOptions options;
    double now = 0.0;
    std::vector<std::function<void()>> due;
    std::vector<std::weak_ptr<BannerState>> banners;
    std::vector<std::weak_ptr<InterstitialState>> interstitials;
    bool bannerShown = false;
    bool fullScreenOpen = false;

    // The presenter knows a single banner, visible while at least one loaded banner is not hidden.
    // It is told only of changes: with two banners showing, hiding one calls nothing and hiding
    // the second turns it off.
    void RefreshBanner() {
        const bool visible = std::any_of(banners.begin(), banners.end(), [](const auto& weak) {
            auto banner = weak.lock();
            return banner && banner->state == AdState::Loaded && !banner->hidden;
        });
        if (visible != bannerShown) {
            bannerShown = visible;
            presenter->SetBannerVisible(visible);
        }
    }

    // Acts only on an open advert, so if both the timer and the presenter ask for the close,
    // closed is reported once. The state changes before the presenter is called, so a close
    // callback made from inside CloseFullScreen returns at the check.
    void Close(const std::shared_ptr<InterstitialState>& ad, bool notify) {
        if (ad->state != AdState::Open) {
            return;
        }
        ad->state = notify ? AdState::Spent : AdState::Destroyed;
        fullScreenOpen = false;
        presenter->CloseFullScreen();
        if (notify) {
            due.push_back(Notify(ad, &platform::InterstitialAdEvents::closed));
        }
    }
};

}  // namespace detail

namespace {

// An idle or failed advert starts loading; one without a unit fails at once.
template <class State, class FailedMember>
void BeginLoad(detail::HouseAdCore& core, const std::shared_ptr<State>& state,
               FailedMember failedToLoad) {
    if (state->unitId.empty()) {
        state->state = AdState::Failed;
        core.due.push_back(Notify(state, failedToLoad, kNoUnit));
        return;
    }
    state->state = AdState::Loading;
    // With loadSeconds at 2, a load begun at time 10 is ready at 12.
    state->readyAt = core.now + core.options.loadSeconds;
}

// The handle the caller owns. Its state lives as long as the handle, apart from short locks taken
// elsewhere, and destroying the handle also takes the banner off the screen.
class HouseBanner final : public platform::BannerAd {
public:
    HouseBanner(std::shared_ptr<detail::HouseAdCore> core, std::shared_ptr<BannerState> state)
        : core_(std::move(core)), state_(std::move(state)) {}
    ~HouseBanner() override { Destroy(); }

    void SetEvents(platform::BannerAdEvents events) override { state_->events = std::move(events); }

    void Load() override {
        // A load that is running or finished is left alone, so calling again does not restart the
        // wait.
        if (state_->state == AdState::Idle || state_->state == AdState::Failed) {
            BeginLoad(*core_, state_, &platform::BannerAdEvents::failedToLoad);
        }
    }

    void Show() override { SetHidden(false); }
    void Hide() override { SetHidden(true); }

    void Destroy() override {
        if (state_->state == AdState::Destroyed) {
            return;
        }
        // The state has to change before RefreshBanner, which would otherwise still count this
        // banner as visible.
        state_->state = AdState::Destroyed;
        state_->events = {};
        core_->RefreshBanner();
    }

    bool IsLoaded() const override { return state_->state == AdState::Loaded; }
    bool IsVisible() const override { return IsLoaded() && !state_->hidden; }

private:
    void SetHidden(bool hidden) {
        if (state_->state == AdState::Destroyed) {
            return;
        }
        state_->hidden = hidden;
        core_->RefreshBanner();
    }

    std::shared_ptr<detail::HouseAdCore> core_;
    std::shared_ptr<BannerState> state_;
};

// The handle of a full-screen advert, good for one showing. After that a new one has to be
// created.
class HouseInterstitial final : public platform::InterstitialAd {
public:
    HouseInterstitial(std::shared_ptr<detail::HouseAdCore> core,
                      std::shared_ptr<InterstitialState> state)
        : core_(std::move(core)), state_(std::move(state)) {}
    ~HouseInterstitial() override { Destroy(); }

    void SetEvents(platform::InterstitialAdEvents events) override {
        state_->events = std::move(events);
    }

    void Load() override {
        switch (state_->state) {
            case AdState::Idle:
            case AdState::Failed:
                BeginLoad(*core_, state_, &platform::InterstitialAdEvents::failedToLoad);
                return;
            case AdState::Spent:
                // Loading a used advert reports an error and leaves it Spent.
                core_->due.push_back(
                    Notify(state_, &platform::InterstitialAdEvents::failedToLoad, kSpent));
                return;
            case AdState::Loading:
            case AdState::Loaded:
            case AdState::Open:
            case AdState::Destroyed:
                return;
        }
    }

    bool IsLoaded() const override { return state_->state == AdState::Loaded; }

    void Show() override {
        if (state_->state == AdState::Destroyed) {
            return;
        }
        // The error depends on the state: kOtherOpen for a loaded advert blocked by another,
        // kSpent if it is open or was shown, kNotLoaded otherwise. The state is kept, so a blocked
        // advert can be shown later.
        if (state_->state != AdState::Loaded || core_->fullScreenOpen) {
            const platform::AdError& error =
                state_->state == AdState::Loaded                                    ? kOtherOpen
                : state_->state == AdState::Spent || state_->state == AdState::Open ? kSpent
                                                                                    : kNotLoaded;
            core_->due.push_back(
                Notify(state_, &platform::InterstitialAdEvents::failedToShow, error));
            return;
        }
        // State and closing time are set before the presenter is called, because Close ignores an
        // advert that is not Open and the presenter may call back at any time.
        state_->state = AdState::Open;
        state_->closeAt = core_->now + core_->options.closeAfterSeconds;
        core_->fullScreenOpen = true;
        // The callback holds weak pointers. The core owns the presenter, so a strong pointer kept
        // by the presenter would form a cycle and neither would be freed.
        core_->presenter->OpenFullScreen([weakCore = std::weak_ptr<detail::HouseAdCore>(core_),
                                          weakAd = std::weak_ptr<InterstitialState>(state_)] {
            auto core = weakCore.lock();
            auto ad = weakAd.lock();
            if (core && ad) {
                core->Close(ad, true);
            }
        });
        core_->due.push_back(Notify(state_, &platform::InterstitialAdEvents::opening));
    }

    bool IsOpen() const override { return state_->state == AdState::Open; }

    void Destroy() override {
        if (state_->state == AdState::Destroyed) {
            return;
        }
        // Takes an open advert off the screen without reporting closed. For other states it does
        // nothing, so the next line still has to mark the advert destroyed.
        core_->Close(state_, false);
        state_->state = AdState::Destroyed;
        state_->events = {};
    }

private:
    std::shared_ptr<detail::HouseAdCore> core_;
    std::shared_ptr<InterstitialState> state_;
};

}  // namespace

HouseAdNetwork::HouseAdNetwork(std::shared_ptr<HouseAdPresenter> presenter, HouseAdOptions options)
    : core_(std::make_shared<detail::HouseAdCore>()) {
    core_->presenter = std::move(presenter);
    core_->options = options;
}

HouseAdNetwork::~HouseAdNetwork() = default;

// The callback is not run here but queued for Advance; an empty one is dropped.
void HouseAdNetwork::Initialize(std::function<void()> onInitialized) {
    if (onInitialized) {
        core_->due.push_back(std::move(onInitialized));
    }
}

std::unique_ptr<platform::BannerAd> HouseAdNetwork::CreateBanner(std::string_view unitId) {
    auto state = std::make_shared<BannerState>();
    state->unitId = std::string(unitId);
    core_->banners.push_back(state);
    return std::make_unique<HouseBanner>(core_, std::move(state));
}

std::unique_ptr<platform::InterstitialAd> HouseAdNetwork::CreateInterstitial(
    std::string_view unitId) {
    auto state = std::make_shared<InterstitialState>();
    state->unitId = std::string(unitId);
    core_->interstitials.push_back(state);
    return std::make_unique<HouseInterstitial>(core_, std::move(state));
}

void HouseAdNetwork::Advance(double realSeconds) {
    // A negative step counts as zero, so the clock never runs backwards.
    core_->now += std::max(0.0, realSeconds);
    // Ten steps of 0.1 add up to slightly less than 1.0, and without the slack a delay of one
    // second would end a frame late.
    const double now = core_->now + kTimeSlack;
    for (const auto& banner : Live(core_->banners)) {
        if (banner->state == AdState::Loading && now >= banner->readyAt) {
            banner->state = AdState::Loaded;
            core_->due.push_back(Notify(banner, &platform::BannerAdEvents::loaded));
        }
    }
    // Runs before the queue is delivered, so the presenter already shows a newly loaded banner
    // when its loaded handler is called.
    core_->RefreshBanner();
    for (const auto& ad : Live(core_->interstitials)) {
        if (ad->state == AdState::Loading && now >= ad->readyAt) {
            ad->state = AdState::Loaded;
            core_->due.push_back(Notify(ad, &platform::InterstitialAdEvents::loaded));
        } else if (ad->state == AdState::Open && now >= ad->closeAt) {
            core_->Close(ad, true);
        }
    }
    // What these notifications cause is delivered on the next Advance.
    auto due = std::exchange(core_->due, {});
    // The loop walks a local list, so handlers can queue new events without disturbing it.
    for (auto& notification : due) {
        notification();
    }
}

bool HouseAdNetwork::FullScreenOpen() const {
    return core_->fullScreenOpen;
}

}  // namespace backends::ads
