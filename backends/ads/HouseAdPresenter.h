#pragma once

#include <functional>

namespace backends::ads {

// What the house advert network puts on screen; the network decides when. Main thread only.
class HouseAdPresenter {
public:
    HouseAdPresenter() = default;
    HouseAdPresenter(const HouseAdPresenter&) = delete;
    HouseAdPresenter& operator=(const HouseAdPresenter&) = delete;
    virtual ~HouseAdPresenter() = default;

    // The strip at the bottom of the screen.
    virtual void SetBannerVisible(bool visible) = 0;

    // The full-screen advert, above everything and taking every touch until it is closed;
    // onTap runs when the player taps it.
    virtual void OpenFullScreen(std::function<void()> onTap) = 0;
    virtual void CloseFullScreen() = 0;
};

}  // namespace backends::ads
