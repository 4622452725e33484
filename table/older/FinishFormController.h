#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Label.h"

namespace Brontix {

// The older finish form: the opponent's name, the two totals, and a win or lose banner in the
// device language with its medal. Filled by the older tables in the order SetEnemyName,
// SetPoints, SetWin or SetLose; shown from SetEnemyName on for the life of the scene.
class FinishFormController : public engine::Component {
public:
    using Banners = std::array<const engine::Sprite*, 6>;

    // Scene data.
    engine::Handle<engine::ui::Label> finishFormEnemyName, finishFormPoints;
    engine::Handle<engine::SpriteRenderer> finishFormBanner, finishFormMedall;
    const engine::Sprite* winMedall = nullptr;
    Banners winBanner{};
    const engine::Sprite* loseMedall = nullptr;
    Banners loseBanner{};

    // German 0, Portuguese 1, French 2, Italian 3, Spanish 4, any other language 5.
    [[nodiscard]] static std::size_t LanguageIndex(std::string_view language);

    void SetEnemyName(std::string enemyName);
    // "<player> : <opponent>".
    void SetPoints(int playerTotalScore, int enemyTotalScore);
    void SetWin();
    void SetLose();
    [[nodiscard]] const engine::Sprite* GetWinBannerSprite() const;
    [[nodiscard]] const engine::Sprite* GetLoseBannerSprite() const;
    [[nodiscard]] bool IsShown() const { return _isShown; }

private:
    [[nodiscard]] std::size_t Index() const;
    void Show(const engine::Sprite* banner, const engine::Sprite* medal);

    bool _isShown = false;
};

}  // namespace Brontix
