#pragma once

namespace Marrowgate::Abstract {

// What the house advert needs of the older single-player table (the component on the scene
// object "Main Camera"): switching its card input on and off while the advert covers it.
class ICardInputSwitch {
public:
    ICardInputSwitch() = default;
    ICardInputSwitch(const ICardInputSwitch&) = default;
    ICardInputSwitch& operator=(const ICardInputSwitch&) = default;
    virtual ~ICardInputSwitch() = default;

    virtual void SetCardInput(bool enabled) = 0;
};

}  // namespace Marrowgate::Abstract
