/*
 * Drives one phone's online table while the test takes the opponent's part. A test opens a
 * document, plays through the scripted player and, where a reply is needed, gives it through
 * Phone::Answer. The main thread is the life of a turn: own move, hand-over, question, wait,
 * reply, replay. Around it stand finished matches, a new round, refused documents and the ways
 * back to the menu. Results are read from the client's recorded calls, the engine and what the
 * scene shows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/HitBox.h"
#include "engine/ui/Button.h"
#include "table/olderonline/MatchDocumentReader.h"
#include "table/olderonline/MatchViews.h"
#include "tests/table/olderonline/OlderOnlineTableFixture.h"

namespace {

using olderonlinetest::FreshDeal;
using olderonlinetest::OpenedDocument;
using olderonlinetest::Phone;
using RecordingCall = olderonlinetest::RecordingClient::Call;
using platform::Json;
using zumbra::rules::Card;
using zumbra::rules::CardList;

// Fixed, so that helpers which deal separately describe the same table.
constexpr std::uint64_t kDeal = 5;

// The player "a" to move on a fresh deal that "a" dealt.
Json MyTurn() {
    return OpenedDocument(FreshDeal(kDeal), "a", "b", "a", "a");
}

// The opponent's lay-down of its first hand card, waiting in the document; then "a" moves.
Json WithOpponentsMove() {
    // "b" dealt and has already moved, so the turn is "a". The laid card stays in enemyCards,
    // because the document shows the table before the move and the phone replays it.
    const zumbra::rules::Table table = FreshDeal(kDeal);
    Json document = OpenedDocument(table, "a", "b", "a", "b");
    matchdocument::Replace(document, "move",
                           matchdocument::CardList(CardList{table.enemyCards.front()}));
    return document;
}

bool HandTakesTouches(Phone& phone) {
    // The first card answers for the whole hand; an empty hand counts as not taking touches.
    const auto cards = phone.Place(0).Cards();
    return !cards.empty() && cards.front()->GetComponent<engine::HitBox>()->Enabled();
}

TEST(OlderOnlineTable, AFinishedMatchOpensIntoTheFinishFormWithoutAResultDocument) {
    Phone phone("a", "b");
    phone.Open(matchdocument::ResultDocument("b", 12, 9));
    ASSERT_TRUE(phone.runtime.StepUntil([&] { return phone.FinishShown(); }, 600));
    EXPECT_EQ(phone.Table().finishForm_Controller->finishFormPoints->Text(), "12 : 9");
    EXPECT_EQ(phone.Table().finishForm_Controller->finishFormEnemyName->Text(), "b name");
    // The finish form is filled from the document alone: no question is asked and no result is
    // sent again.
    EXPECT_TRUE(phone.client->calls.empty());
    EXPECT_FALSE(phone.PanelShown());
}

// One question per hand-over; an answer not naming the player asks again 1.5 s later; one that
// names it is played and asks nothing more.
TEST(OlderOnlineTable, TheTurnOfThePlayerThenOneMoveThenTheOpponentsAnswer) {
    Phone phone("a", "b");
    phone.Open(MyTurn());
    ASSERT_TRUE(phone.player.WaitForTurn());
    EXPECT_EQ(phone.client->Count("getGameInfos"), 0U);
    // The opponent's view already exists at turn start, before there is a move; the hand-over
    // below ends with the move appended to it.
    const Json& atTurnStart = phone.Sync().EnemyGameInfo();
    EXPECT_EQ(atTurnStart["opponent"], "a");
    EXPECT_EQ(atTurnStart["turn"], "b");

    ASSERT_TRUE(phone.player.PlayOneMove());
    ASSERT_EQ(phone.client->Count("makeMove"), 1U);
    // Copied, because later calls make the recorded vector grow and could invalidate a pointer
    // into it.
    const RecordingCall handed = *phone.client->Last("makeMove");
    EXPECT_EQ(handed.opponent, "b");
    EXPECT_EQ(handed.player, "a");
    EXPECT_EQ(handed.first["turn"], "b");
    EXPECT_EQ(std::prev(handed.second.end()).key(), "move");
    // The view handed on is one the other device can open: its move fits its table.
    const auto check = ReadMatchDocument(handed.second);
    EXPECT_TRUE(check.document) << check.error;

    // The handle is empty until the table asks, so stepping stops at the question itself; 600
    // frames of 1/60 s allow ten seconds.
    ASSERT_TRUE(phone.runtime.StepUntil([&] { return phone.client->asking.Get(); }, 600));
    EXPECT_EQ(phone.client->Count("getGameInfos"), 1U);
    EXPECT_EQ(phone.client->Last("getGameInfos")->opponent, "b");
    phone.runtime.Step(1);
    phone.Answer(handed.first);  // still the opponent's turn
    // 1.4 s stays below the 1.5 s delay and a further 0.2 s passes it, so the second question is
    // caught between the two checks.
    phone.runtime.StepSeconds(1.4);
    EXPECT_EQ(phone.client->Count("getGameInfos"), 1U);
    phone.runtime.StepSeconds(0.2);
    ASSERT_EQ(phone.client->Count("getGameInfos"), 2U)
        << phone.Table().Failed() << phone.Table().Polling();

    // The opponent answers with its view after its own lay-down.
    MultiPlayerGame_Controller& table = phone.Table();
    const zumbra::rules::Table now = table.Engine()->CurrentTable();
    // Built from the live table after this player's move. The opponent's card is still in its hand
    // there, as the replay requires.
    Json answer = OpenedDocument(now, "a", "b", "a", "a");
    matchdocument::Replace(answer, "move", matchdocument::CardList(CardList{now.enemyCards[0]}));
    phone.runtime.Step(1);
    phone.Answer(answer);
    ASSERT_TRUE(phone.player.WaitForTurn());
    // One move by this player and one replayed for the opponent.
    EXPECT_EQ(table.Engine()->MovesPlayed(), 2);
    EXPECT_EQ(phone.client->Count("getGameInfos"), 2U);
    EXPECT_FALSE(phone.PanelShown());
}

TEST(OlderOnlineTable, TheWaitingMoveIsReplayedOneSecondAfterTheRelayoutThenThePlayerMoves) {
    Phone phone("a", "b");
    phone.Open(WithOpponentsMove());
    MultiPlayerGame_Controller& table = phone.Table();
    // enemyInitMove turns false once the cards are laid out again, and the one second is measured
    // from that frame.
    ASSERT_TRUE(phone.runtime.StepUntil([&] { return !table.enemyInitMove; }, 600));
    const double relaidOut = phone.runtime->Time().GameTime();
    ASSERT_TRUE(phone.runtime.StepUntil([&] { return table.Engine()->MovesPlayed() == 1; }, 600));
    // A tolerance of one and a half frames, 0.025 s, since both moments are seen only at frame
    // boundaries.
    EXPECT_NEAR(phone.runtime->Time().GameTime() - relaidOut, 1.0, 1.5 / 60.0);
    EXPECT_FALSE(HandTakesTouches(phone));
    ASSERT_TRUE(phone.player.WaitForTurn());
    // The lay-down takes one of the opponent's three cards and turns the board's four into five.
    EXPECT_EQ(phone.Place(2).Cards().size(), 2U);
    EXPECT_EQ(phone.Place(1).Cards().size(), 5U);
    EXPECT_EQ(phone.client->Count("getGameInfos"), 0U);
}

// The dealer's own view of a new game it dealt: its first move carries the last game's last move
// and the new game's deal for the opponent.
TEST(OlderOnlineTable, ADocumentWithTheOpponentsViewMakesTheFirstMoveCarryTheNextRound) {
    const zumbra::rules::Table table = FreshDeal(kDeal);
    MatchDocumentSource source;
    source.playerCards = table.playerCards;
    source.boardCards = table.boardCards;
    source.enemyCards = table.enemyCards;
    source.deckCards = table.deckCards;
    source.playerPlayFabId = "a";
    source.opponentPlayFabId = "b";
    source.dealerPlayFabId = "a";
    MatchViews views;
    // Has to come before SetNewRound, which embeds this view in the player's document.
    views.SetEnemyGameInfo(source);
    // Plays the part of the previous game's last move; it must come back unchanged as the outer
    // "move" below.
    const CardList lastMove{Card::At(39)};
    views.SetNewRound(source, lastMove);

    Phone phone("a", "b");
    phone.Open(views.PlayerGameInfo());
    ASSERT_TRUE(phone.player.WaitForTurn());
    EXPECT_TRUE(phone.Table().firstMoveOfRound);
    ASSERT_TRUE(phone.player.PlayOneMove());
    ASSERT_EQ(phone.client->Count("makeMove"), 1U);
    const Json& opponents = phone.client->Last("makeMove")->second;
    EXPECT_EQ(opponents["move"], matchdocument::CardList(lastMove));
    ASSERT_TRUE(opponents.contains("nextRound"));
    EXPECT_EQ(opponents["nextRound"]["turn"], "b");
    EXPECT_EQ(std::prev(opponents.end()).key(), "turn");
    EXPECT_EQ(opponents["turn"], "b");
    EXPECT_FALSE(phone.Table().firstMoveOfRound);
}

// Both members are functions, so a case builds its JSON when it runs and a reply can depend on the
// live table.
struct RefusedCase {
    const char* name;
    std::function<Json()> opened;
    // An answer to the first question, built from the table as it then stands; none: the opened
    // document itself is refused.
    std::function<Json(const zumbra::rules::Table&)> answer;
};

Json Changed(Json document, const std::function<void(Json&)>& change) {
    change(document);
    return document;
}

// Each document or answer that cannot be played shows the panel, hands nothing on and leaves
// the cards off.
TEST(OlderOnlineTable, EveryDocumentOrAnswerThatCannotBePlayedShowsThePanel) {
    // With "b" to move the table asks the client, which the reply cases below need.
    const auto opponentsTurn = [] { return OpenedDocument(FreshDeal(kDeal), "a", "b", "b", "b"); };
    const RefusedCase cases[] = {
        {"not an object", [] { return Json::array(); }, nullptr},
        {"no carrier match", [] { return Json(nullptr); }, nullptr},
        {"no turn", [] { return Changed(MyTurn(), [](Json& d) { d.erase("turn"); }); }, nullptr},
        {"a card twice",
         [] {
             // A deck card is overwritten, so the count stays at forty and the repetition is the
             // fault.
             return Changed(MyTurn(), [](Json& d) {
                 d["cards"]["deckCards"][0] = d["cards"]["boardCards"][0];
             });
         },
         nullptr},
        {"a move that is not the opponent's",
         [] {
             return Changed(WithOpponentsMove(), [](Json& d) {
                 d["move"] = Json::array({d["cards"]["playerCards"][0]});
             });
         },
         nullptr},
        {"a next round before the game ended",
         [] { return Changed(MyTurn(), [](Json& d) { d["nextRound"] = MyTurn(); }); }, nullptr},
        {"turn names the smaller hand",
         [] {
             // One card goes from hand to board, leaving 2 against the opponent's 3 although "a"
             // is to move. The total of forty is intact.
             return Changed(MyTurn(), [](Json& d) {
                 d["cards"]["boardCards"].push_back(d["cards"]["playerCards"][0]);
                 d["cards"]["playerCards"].erase(0);
             });
         },
         nullptr},
        {"played cards outside the table",
         [] {
             return Changed(MyTurn(), [](Json& d) {
                 // Six cards leave a deck of 24, still a whole number of deals, and none is lost,
                 // so their place in playedCards is what gets refused.
                 for (int k = 0; k < 6; ++k) {
                     d["cards"]["playedCards"].push_back(d["cards"]["deckCards"][0]);
                     d["cards"]["deckCards"].erase(0);
                 }
             });
         },
         nullptr},
        {"an answer the reader refuses", opponentsTurn,
         [](const zumbra::rules::Table&) {
             return Json::object({{"turn", "a"}});
         }},
        {"an answer naming the player without a move", opponentsTurn,
         [](const zumbra::rules::Table& now) { return OpenedDocument(now, "a", "b", "a", "b"); }},
        {"an answer whose move is not on this table", opponentsTurn,
         [](const zumbra::rules::Table& now) {
             // Legal on the answer's own table, where the opponent holds a card of this deck.
             Json answer = OpenedDocument(now, "a", "b", "a", "b");
             // The swap makes the answer consistent in itself, so the move has to be caught by
             // comparing it with the live table, where the card is still in the deck.
             std::swap(answer["cards"]["enemyCards"][0], answer["cards"]["deckCards"][0]);
             answer["move"] = matchdocument::CardList(CardList{now.deckCards[0]});
             return answer;
         }},
        {"an answer with a next round before the game ended", opponentsTurn,
         [](const zumbra::rules::Table& now) {
             Json answer = OpenedDocument(now, "a", "b", "a", "b");
             answer["move"] = matchdocument::CardList(CardList{now.enemyCards[0]});
             // The move itself can be played, but cards are left to play, so a next round cannot
             // be due.
             answer["nextRound"] = MyTurn();
             return answer;
         }},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Phone phone("a", "b");
        phone.Open(c.opened());
        if (c.answer) {
            ASSERT_TRUE(phone.runtime.StepUntil([&] { return phone.client->asking.Get(); }, 600));
            phone.runtime.Step(1);
            phone.Answer(c.answer(phone.Table().Engine()->CurrentTable()));
        }
        // Twice the 1.5 s delay between questions, so a table that went on asking would show up in
        // the getGameInfos count.
        phone.runtime.StepSeconds(3.0);
        EXPECT_TRUE(phone.PanelShown());
        EXPECT_TRUE(phone.Table().Failed());
        EXPECT_EQ(phone.client->Count("makeMove"), 0U);
        EXPECT_EQ(phone.client->Count("finishGame"), 0U);
        // A reply case has asked once before the refusal; a refused opening document asks nothing.
        EXPECT_EQ(phone.client->Count("getGameInfos"), c.answer ? 1U : 0U);
        EXPECT_FALSE(HandTakesTouches(phone));
        EXPECT_FALSE(phone.runtime.Find("BackArrow")->GetComponent<engine::HitBox>()->Enabled());
    }
}

// A lay-down tab that ends its slide while the move is in flight cannot switch the hand on.
TEST(OlderOnlineTable, TheCardInputStaysOffWhileTheMoveIsInFlight) {
    Phone phone("a", "b");
    phone.Open(MyTurn());
    ASSERT_TRUE(phone.player.WaitForTurn());
    ASSERT_TRUE(phone.player.PlayOneMove());
    // Stands for the late end of a slide: the call asks for the hand to be switched on, and the
    // table must ignore it while no reply has arrived.
    phone.Table().EnableCards(true);
    EXPECT_FALSE(HandTakesTouches(phone));
}

TEST(OlderOnlineTable, TheBackArrowLeavesForTheOnlineMenuUnlessAnAdvertShows) {
    Phone phone("a", "b");
    phone.Open(MyTurn());
    ASSERT_TRUE(phone.player.WaitForTurn());
    auto* adverts = MainMenu_PersistantObject::Adverts(phone.runtime.Runtime(), true);
    ASSERT_NE(adverts, nullptr);
    // The arrow still takes the tap, but the scene must not change while this flag is set.
    adverts->IsShowing = true;
    ASSERT_TRUE(phone.runtime.Tap("BackArrow"));
    phone.runtime.Step(2);
    EXPECT_EQ(phone.runtime->Scenes().ActiveSceneName(), "Game");
    adverts->IsShowing = false;
    ASSERT_TRUE(phone.runtime.Tap("BackArrow"));
    phone.runtime.Step(2);
    EXPECT_EQ(phone.runtime->Scenes().ActiveSceneName(), "MainMenu");
    // False means the player did not come from a single-player game, so the menu goes to its
    // online part.
    EXPECT_FALSE(phone.carrier->returnFromSinglePlayer);
    // The older menu reopens its online overlay, which asks the client for the account.
    EXPECT_TRUE(phone.runtime.StepUntil(
        [&] { return phone.client->Count("CheckIfAccountExists") == 1; }, 120));
}

TEST(OlderOnlineTable, BothFinishButtonsLeaveForTheOnlineMenuAndRematchOffersFirst) {
    for (const char* button : {"FinishFormBackButton", "FinishFormRematchButton"}) {
        SCOPED_TRACE(button);
        Phone phone("a", "b");
        phone.Open(matchdocument::ResultDocument("b", 9, 12));
        ASSERT_TRUE(phone.runtime.StepUntil([&] { return phone.FinishShown(); }, 600));
        phone.runtime.StepSeconds(2.0);
        phone.runtime.Find(button)->GetComponent<engine::ui::Button>()->Click();
        phone.runtime.Step(2);
        EXPECT_EQ(phone.runtime->Scenes().ActiveSceneName(), "MainMenu");
        EXPECT_FALSE(phone.carrier->returnFromSinglePlayer);
        const bool rematch = std::string(button) == "FinishFormRematchButton";
        // Counts the offer alone, because the menu may add its own account request after the scene
        // change.
        ASSERT_EQ(phone.client->Count("OfferRematch"), rematch ? 1U : 0U);
        if (rematch) {
            // First in the list, so the offer went out before the menu asked for anything.
            EXPECT_EQ(phone.client->calls.front().name, "OfferRematch");
            EXPECT_EQ(phone.client->calls.front().opponent, "b");
        }
    }
}

}  // namespace
