/*
 * Fills the end-of-match form through handles, skipping unset ones. SetWin and SetLose each pair a
 * medal with the banner picked by Index, which reads the device language anew on each call, so
 * both banner arrays must keep the order given by LanguageIndex.
 */
#include "table/older/FinishFormController.h"

#include "engine/Runtime.h"
#include "platform/DeviceServices.h"

namespace Brontix {

std::size_t FinishFormController::LanguageIndex(std::string_view language) {
    if (language == "German") {
        return 0;
    }
    if (language == "Portuguese") {
        return 1;
    }
    if (language == "French") {
        return 2;
    }
    if (language == "Italian") {
        return 3;
    }
    if (language == "Spanish") {
        return 4;
    }
    return 5;
}

// Without device services the language is an empty string, which matches no name and so selects
// slot 5.
std::size_t FinishFormController::Index() const {
    const auto* device = GetRuntime().Find<platform::DeviceServices>();
    return LanguageIndex(device == nullptr ? std::string() : device->SystemLanguage());
}

// The shown flag is set before the label is looked up, so IsShown turns true even when no label is
// wired.
void FinishFormController::SetEnemyName(std::string enemyName) {
    _isShown = true;
    if (auto* label = finishFormEnemyName.Get()) {
        label->SetText(std::move(enemyName));
    }
}

// Totals of 12 and 9 read "12 : 9".
void FinishFormController::SetPoints(int playerTotalScore, int enemyTotalScore) {
    if (auto* label = finishFormPoints.Get()) {
        label->SetText(std::to_string(playerTotalScore) + " : " + std::to_string(enemyTotalScore));
    }
}

const engine::Sprite* FinishFormController::GetWinBannerSprite() const {
    return winBanner[Index()];
}

const engine::Sprite* FinishFormController::GetLoseBannerSprite() const {
    return loseBanner[Index()];
}

void FinishFormController::Show(const engine::Sprite* banner, const engine::Sprite* medal) {
    if (auto* picture = finishFormBanner.Get()) {
        picture->SetSprite(banner);
    }
    if (auto* picture = finishFormMedall.Get()) {
        picture->SetSprite(medal);
    }
}

void FinishFormController::SetWin() {
    Show(GetWinBannerSprite(), winMedall);
}

void FinishFormController::SetLose() {
    Show(GetLoseBannerSprite(), loseMedall);
}

}  // namespace Brontix
