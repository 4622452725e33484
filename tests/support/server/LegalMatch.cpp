/*
 * Plays a full match on the rules engine, with the computer choosing for both sides, and writes
 * down each deal and move as the relay a table would send. PlayLegalMatch drives the engine step
 * by step; DealRelay turns the engine's last deal into a relay, while moves are encoded in the
 * loop itself. One seeded random source is passed both to the engine and to the choice of moves.
 */
#include "tests/support/server/LegalMatch.h"

#include <stdexcept>

#include "table/rules/ComputerOpponent.h"
#include "table/rules/MatchEngine.h"
#include "table/rules/WireText.h"

namespace testsupport {

namespace {

using zumbra::rules::Side;

// Replaces the comma alone, so "a,b" becomes "a%2Cb"; other characters pass through unchanged.
std::string EncodeCommas(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out += c == ',' ? std::string("%2C") : std::string(1, c);
    }
    return out;
}

std::vector<std::string> Names(const zumbra::rules::CardList& cards) {
    std::vector<std::string> names;
    for (const auto card : cards) {
        names.push_back(card.Name());
    }
    return names;
}

// Named from the receiver's side, as the client sends a deal.
MatchRelay DealRelay(const zumbra::rules::Deal& deal) {
    using zumbra::rules::DealText;
    MatchRelay relay;
    relay.byMaster = true;
    relay.deal = true;
    // The hands swap here: what the engine calls the enemy's cards is the receiver's own hand, so
    // it goes under playerCardsList. The fields below keep the master's view instead.
    relay.query = "playerCardsList=" + EncodeCommas(DealText(deal.enemyCards)) +
                  "&playAreaCardsList=" + EncodeCommas(DealText(deal.boardCards)) +
                  "&enemyCardsList=" + EncodeCommas(DealText(deal.playerCards));
    relay.masterHand = Names(deal.playerCards);
    relay.board = Names(deal.boardCards);
    relay.otherHand = Names(deal.enemyCards);
    relay.boardText = DealText(deal.boardCards);
    relay.otherHandText = DealText(deal.enemyCards);
    relay.masterHandText = DealText(deal.playerCards);
    return relay;
}

}  // namespace

LegalMatch PlayLegalMatch(std::uint64_t seed) {
    zumbra::rules::SeededRandom rng(seed);
    zumbra::rules::MatchOptions options;
    options.nobody = Side::Player;
    zumbra::rules::MatchEngine engine(rng, options);
    engine.StartNewMatch(Side::Player);
    LegalMatch match;
    // StartNewMatch has already dealt, so this first deal is recorded before the loop, which
    // records only the later ones.
    match.relays.push_back(DealRelay(engine.LastDeal()));
    for (;;) {
        const zumbra::rules::AdvanceResult step = engine.Advance();
        switch (step.next) {
            case zumbra::rules::Next::PlayerTurn:
            case zumbra::rules::Next::OpponentTurn: {
                const Side side = engine.Mover();
                const auto& table = engine.CurrentTable();
                const auto chosen =
                    zumbra::rules::ChooseComputerMove(table.boardCards, table.Hand(side), rng);
                const zumbra::rules::Move move{
                    chosen.handCard,
                    zumbra::rules::CardList(chosen.Taken().begin(), chosen.Taken().end())};
                // The engine checks the choice itself, so an illegal move ends in an exception and
                // never becomes a relay.
                if (!engine.Play(side, move).Ok()) {
                    throw std::logic_error("the computer chose an illegal move");
                }
                MatchRelay relay;
                relay.byMaster = side == Side::Player;
                relay.query = "moveList=" + EncodeCommas(zumbra::rules::MoveText(move.Cards()));
                relay.cards = Names(move.Cards());
                match.relays.push_back(std::move(relay));
                break;
            }
            case zumbra::rules::Next::RoundDealt:
            case zumbra::rules::Next::GameDealt:
                match.relays.push_back(DealRelay(engine.LastDeal()));
                break;
            case zumbra::rules::Next::GameOver:
                // Nothing is sent for the end of a game; the break leaves only the switch, and the
                // next Advance goes on.
                break;
            case zumbra::rules::Next::MatchOver:
                match.masterWins = step.winner == Side::Player;
                return match;
            case zumbra::rules::Next::DealNeeded:
                throw std::logic_error("a dealing engine awaits a deal");
        }
    }
}

}  // namespace testsupport
