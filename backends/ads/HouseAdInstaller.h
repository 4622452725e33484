#pragma once

#include <memory>

#include "backends/ads/HouseAdNetwork.h"
#include "backends/ads/HouseAdPresenter.h"

namespace engine {
class Runtime;
}

namespace backends::ads {

// Installs the house advert network as the runtime's platform::AdNetwork, moved on in every
// platform step by the frame's real time, so adverts load and close while the game clock stands
// still. Without a presenter the adverts are timed but drawn nowhere.
void InstallHouseAdverts(engine::Runtime& runtime, std::shared_ptr<HouseAdPresenter> presenter,
                         HouseAdOptions options = {});

}  // namespace backends::ads
