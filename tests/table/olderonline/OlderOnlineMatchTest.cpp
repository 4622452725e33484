/*
 * Plays a complete online match between two simulated phones that are linked only by their
 * documents. Both open the same deal from opposite sides; then each frame steps the phones, pumps
 * the Relay between them and lets a phone whose turn it is play one move. The tables are compared
 * whenever they should agree, and the two result documents at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "table/olderonline/MatchDocumentReader.h"
#include "tests/table/olderonline/DocumentRelay.h"
#include "tests/table/olderonline/OlderOnlineTableFixture.h"

namespace {

using olderonlinetest::FreshDeal;
using olderonlinetest::Mirrored;
using olderonlinetest::OpenedDocument;
using olderonlinetest::Phone;
using olderonlinetest::Relay;
using platform::Json;

// The places of one phone are the other's, seen from the other side.
void ExpectMirrored(Phone& mover, Phone& waiting) {
    zumbra::rules::Table seen = Mirrored(waiting.Table().Engine()->CurrentTable());
    // Mirrored swaps hands and scores but leaves this side marker alone, so it is flipped here.
    if (seen.lastCapturer) {
        seen.lastCapturer = zumbra::rules::Other(*seen.lastCapturer);
    }
    EXPECT_EQ(mover.Table().Engine()->CurrentTable(), seen);
    EXPECT_EQ(mover.Place(0).RulesCards(), waiting.Place(2).RulesCards());
    EXPECT_EQ(mover.Place(1).RulesCards(), waiting.Place(1).RulesCards());
    EXPECT_EQ(mover.Place(2).RulesCards(), waiting.Place(0).RulesCards());
}

TEST(OlderOnlineMatch, TwoPhonesPlayAWholeMatchThroughTheirDocuments) {
    Phone a("a", "b", 11);
    Phone b("b", "a", 12);
    a.runtime.SetFrameSeconds(0.05);
    b.runtime.SetFrameSeconds(0.05);
    const zumbra::rules::Table deal = FreshDeal(3);
    const Json forA = OpenedDocument(deal, "a", "b", "a", "a", false);
    // The cards are mirrored, but turn and dealer name "a" on both phones, since ids do not depend
    // on the viewer.
    const Json forB = OpenedDocument(Mirrored(deal), "b", "a", "a", "a", true);
    a.Open(forA);
    b.Open(forB);
    Relay relay(a, b, forA, forB);
    int moves = 0;
    int games = 1;
    int compared = 0;
    // The frame limit turns a stalled match into a failed assertion below instead of an endless
    // loop.
    for (int frame = 0; frame < 200000 && !(a.FinishShown() && b.FinishShown()); ++frame) {
        a.runtime.Step();
        relay.Pump(true);
        b.runtime.Step();
        relay.Pump(false);
        for (Phone* mover : {&a, &b}) {
            if (!mover->ToMove()) {
                continue;
            }
            Phone& waiting = mover == &a ? b : a;
            SCOPED_TRACE("move " + std::to_string(moves));
            // A dealer opens the next game before the other phone has seen the last one end.
            if (relay.Held(waiting) == 0 &&
                waiting.Table().Engine()->Game() == mover->Table().Engine()->Game()) {
                ExpectMirrored(*mover, waiting);
                ++compared;
            }
            ASSERT_TRUE(mover->player.PlayOneMove());
            relay.Pump(mover == &a);
            ++moves;
            games = mover->Table().Engine()->Game();
        }
        ASSERT_FALSE(a.PanelShown() || b.PanelShown()) << "move " << moves;
    }
    ASSERT_TRUE(a.FinishShown() && b.FinishShown()) << moves << " moves";
    EXPECT_GT(games, 1);
    // Of the 40 cards 4 start on the board and 36 pass through the hands, one for each move.
    EXPECT_EQ(moves, 36 * games);
    // Leaves room for one skipped comparison a game, around the change of deal.
    EXPECT_GE(compared, moves - games);
    EXPECT_EQ(relay.refused, 0) << relay.lastRefusal;
    EXPECT_GE(relay.handedOn, moves - games);

    const int aTotal = a.Place(0).TotalScore;
    const int bTotal = b.Place(0).TotalScore;
    EXPECT_EQ(a.Place(2).TotalScore, bTotal);
    EXPECT_EQ(b.Place(2).TotalScore, aTotal);
    EXPECT_NE(aTotal, bTotal);
    const Json& aResult = relay.A().result;
    const Json& bResult = relay.B().result;
    ASSERT_TRUE(aResult.is_object() && bResult.is_object());
    // Each result is written from its own phone's side, so the scores match crosswise.
    EXPECT_EQ(aResult["scores"]["playerScores"], bResult["scores"]["enemyScores"]);
    EXPECT_EQ(aResult["scores"]["enemyScores"], bResult["scores"]["playerScores"]);
    EXPECT_EQ(aResult["scores"]["playerScores"]["totalScore"], aTotal);
    EXPECT_NE(aResult["won"], bResult["won"]);
    EXPECT_EQ(aResult["won"], aTotal > bTotal);
}

}  // namespace
