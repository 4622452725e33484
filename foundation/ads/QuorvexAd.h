#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

// The house advert for the maker's other product: a downloaded picture that slides over the older
// table. The hooks are complete, but nothing in the app starts them.
namespace Marrowgate::Controllers::HouseAdvert {

inline constexpr std::string_view backgroundObject = "QuorvexAdBackground";
inline constexpr std::string_view tableBackgroundObject = "Background";
inline constexpr std::string_view closeObject = "QuorvexAdClose";
inline constexpr std::string_view olderTableObject = "Main Camera";
inline constexpr std::string_view shownAnalyticsEvent = "Showed Quorvex Ad";
inline constexpr float glideSpeed = 15.0F;
inline constexpr double glideSeconds = 0.15;

// The downloaded picture, or none while it has not (or could not) be downloaded.
struct Picture {
    std::string bytes;
    engine::Sprite sprite;
};

// The width and height of a PNG picture, from its header; none for anything else.
[[nodiscard]] std::optional<engine::Sprite> SpriteOfPng(std::string_view bytes, std::string name);

}  // namespace Marrowgate::Controllers::HouseAdvert

namespace Brontix {

// On the house advert: a release of a press on it opens the product's page and closes it.
class QuorvexAdController : public engine::Component {
public:
    // Installation value.
    std::string productPage;

protected:
    void Released() override;
};

// On the house advert's close button.
class QuorvexAdCloseController : public engine::Component {
protected:
    void Released() override;
};

}  // namespace Brontix
