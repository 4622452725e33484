/*
 * Derives the round from the number of undealt cards and keeps the header labels, name colours and
 * turn arrows in step with the table. UpdateGameOverview pulls its state from the table, while
 * NextRound advances the game count itself. Both go through Announce, and the stored Round keeps
 * one round from being announced twice.
 */
#include "table/older/GameOverviewController.h"

#include <string>

#include "foundation/helpers/StaticValues.h"
#include "table/animation/Animation_Controller.h"

namespace Brontix {

namespace {

// Falls back to built-in texts when there is no StaticValues instance; the fallback is static, so
// the returned reference stays valid.
const Marrowgate::Helpers::StaticTexts& Texts() {
    static const Marrowgate::Helpers::StaticTexts builtIn;
    const auto* values = Marrowgate::Helpers::StaticValues::Instance();
    return values != nullptr ? static_cast<const Marrowgate::Helpers::StaticTexts&>(*values)
                             : builtIn;
}

void SetText(const engine::Handle<engine::ui::Label>& label, std::string text) {
    if (auto* target = label.Get()) {
        target->SetText(std::move(text));
    }
}

std::string RoundText(int round) {
    return Texts().GetRoundString() + std::to_string(round) + " / 6";
}

std::string GameText(int game) {
    return Texts().GetGameLabelString() + std::to_string(game);
}

}  // namespace

// Integer division steps the round every six cards: 29 to 24 give 2, 23 to 18 give 3, and 5 to 0
// give 6. The guard holds larger decks at 1, where 36 would otherwise give 0.
int GameOverviewController::RoundOf(std::size_t undealt) {
    return undealt >= 30 ? 1 : 6 - static_cast<int>(undealt) / 6;
}

void GameOverviewController::Announce(int round) {
    SetText(announcementBannerGameLabel, GameText(Game));
    SetText(announcementBannerRoundLabel, RoundText(round));
    Animation_Controller* animations = animation_Controller.Get();
    engine::GameObject* banner = announcementBanner.Get();
    // The texts are already written by now; only the slide depends on the handles and on this
    // object being active in the hierarchy.
    if (animations != nullptr && banner != nullptr && Owner().ActiveInHierarchy()) {
        StartRoutine(animations->ShowAnnouncementBanner(*banner));
    }
}

void GameOverviewController::UpdateGameOverview() {
    Marrowgate::Abstract::IPlayerGameController* table = playerGameController.Get();
    if (table == nullptr) {
        return;
    }
    const int round = RoundOf(table->GetDeckCards().size());
    // Round starts at 1, so the opening round is not announced here. A jump from 1 to 4 announces
    // only 4.
    if (Round < round) {
        Announce(round);
        Round = round;
    }
    SetTurnArrow(table->GetMyTurn());
    SetText(gameLabel, GameText(Game));
    SetText(roundLabel, RoundText(round));
}

// Game rises first because Announce prints it. Round must drop back to 1, or a leftover 6 would
// silence the new game's later rounds.
void GameOverviewController::NextRound() {
    ++Game;
    Announce(1);
    Round = 1;
}

void GameOverviewController::HideAnnouncementBanner() {
    if (engine::GameObject* banner = announcementBanner.Get()) {
        if (auto* picture = banner->GetComponent<engine::SpriteRenderer>()) {
            picture->SetEnabled(false);
        }
    }
    for (const auto* label : {&announcementBannerGameLabel, &announcementBannerRoundLabel}) {
        if (auto* target = label->Get()) {
            target->SetEnabled(false);
        }
    }
}

void GameOverviewController::SetTurnArrow(bool isMyTurn) {
    if (auto* name = PlayerName.Get()) {
        name->SetColor(isMyTurn ? TurnColour : OtherColour);
    }
    if (auto* name = EnemyName.Get()) {
        name->SetColor(isMyTurn ? OtherColour : TurnColour);
    }
    if (auto* arrow = PlayerNameTurnArrow.Get()) {
        arrow->SetEnabled(isMyTurn);
    }
    if (auto* arrow = EnemyNameTurnArrow.Get()) {
        arrow->SetEnabled(!isMyTurn);
    }
}

}  // namespace Brontix
