/*
 * Checks the texts assembled from fixed phrases and inserted values: the two review questions, the
 * invitation and the subject of the feedback mail. The English texts are compared in full to pin
 * the layout. For the other languages the tests check what all must share, such as how often a
 * name or link appears and how many lines there are. The mail subject is tested for its
 * percent-encoding.
 */
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/texts/MessageTexts.h"

namespace Marrowgate::Helpers {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Each search resumes behind the last match, so matches do not overlap: "aa" is found twice in
// "aaaa". The part must not be empty, since the search would then stay at the same place forever.
std::size_t Occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The spaces around the number belong to the phrases, so the pieces are joined without adding any.
TEST(ReviewTexts, ReviewQuestionIsOpeningCountMiddleAndStoreWithoutOtherSeparators) {
    EXPECT_EQ(ReviewDialogMessage(Language::English, 12),
              "Thank you that you played Zumbra Royal 12 times already. Please review the game on "
              "the Play Store.");
    EXPECT_EQ(ReviewDialogRecommendMessage(Language::English, 12),
              "Thank you that you played Zumbra Royal 12 times already. Please recommend the game "
              "to your friends.");
}

// The opening includes the number 7 used in the test, so opening and ending together make up the
// complete recommendation text.
struct ReviewCase {
    Language language;
    std::string_view opening;
    std::string_view recommendEnding;
};

// Both messages must begin with the same opening. The recommendation is compared in full, the
// review question only at its start and end. English is left to the test above.
TEST(ReviewTexts, EveryLanguageSharesItsOpeningAndEndsTheReviewWithTheStore) {
    const ReviewCase cases[] = {
        {Language::German, "Danke dass du Zumbra Royal bereits 7",
         " mal gespielt hast. Bitte empfehle das Spiel deinen Freunden."},
        {Language::Portuguese, "Obrigado que você jogou Zumbra Royal 7",
         " vezes já. Por favor, recomendo o jogo para seus amigos."},
        {Language::French, "Je vous remercie que vous avez joué Zumbra Royal 7",
         " fois déjà. S\u2019il vous plaît recommander le jeu à vos amis."},
        {Language::Italian, "Grazie che hai giocato Zumbra Royal 7",
         " volte già. Si prega di raccomandare il gioco ai tuoi amici."},
        {Language::Spanish, "Gracias que jugó Zumbra Royal 7",
         " veces ya. Por favor recomienda el juego a tus amigos."},
    };
    for (const ReviewCase& c : cases) {
        SCOPED_TRACE(std::string(LanguageName(c.language)));
        EXPECT_THAT(ReviewDialogMessage(c.language, 7), StartsWith(std::string(c.opening)));
        EXPECT_THAT(ReviewDialogMessage(c.language, 7), EndsWith("Play Store."));
        EXPECT_EQ(ReviewDialogRecommendMessage(c.language, 7),
                  std::string(c.opening) + std::string(c.recommendEnding));
    }
}

TEST(InviteText, EnglishHasTheGivenLayout) {
    EXPECT_EQ(InviteMessage(Language::English, "Mara", "https://a.example", "https://i.example"),
              "Play against me on Zumbra Royal. My username is Mara.\n"
              "\n"
              "1. Download the app here:\n"
              "Android: https://a.example\n"
              "iOS: https://i.example\n"
              "\n"
              "2. Go to Multiplayer and set your username.\n"
              "\n"
              "3. Tell me your username or search mine(Mara) by clicking on \"Search Player\".");
}

TEST(InviteText, EveryLanguageNamesThePlayerTwiceAndEachStoreOnce) {
    for (Language language : allLanguages) {
        SCOPED_TRACE(std::string(LanguageName(language)));
        // A player name and links that do not occur in the phrases themselves, so each match comes
        // from an inserted value.
        const std::string text =
            InviteMessage(language, "Quirin42", "https://a.example/z", "https://i.example/z");
        EXPECT_EQ(Occurrences(text, "Quirin42"), 2U);
        // The newline in the searched part makes sure that the link ends its line with nothing
        // behind it.
        EXPECT_EQ(Occurrences(text, "Android: https://a.example/z\n"), 1U);
        EXPECT_EQ(Occurrences(text, "iOS: https://i.example/z\n"), 1U);
        // Eight line breaks make nine lines, two of them blank after the opening and the links and
        // one before the last step, as in the English layout above.
        EXPECT_EQ(Occurrences(text, "\n"), 8U);
    }
    EXPECT_THAT(
        InviteMessage(Language::Spanish, "Ana", "a", "i"),
        EndsWith("buscar mi nombre de usuario (Ana), pulsando el botón \"Buscar jugador\"."));
}

// Letters, digits and the characters - . _ ~ stay as they are. An empty version leaves the encoded
// space at the end. Carriage return and line feed become %0D%0A, so a version cannot start a new
// mail header line, and a character outside ASCII is encoded byte by byte, é in UTF-8 as %C3%A9.
TEST(FeedbackMailSubject, EncodesEverythingButUnreservedCharacters) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"3.0.0", "Zumbra%20Royal%203.0.0"},
        {"", "Zumbra%20Royal%20"},
        {"3.0~rc_1-a", "Zumbra%20Royal%203.0~rc_1-a"},
        {"3 &?=#%\r\nBcc:x", "Zumbra%20Royal%203%20%26%3F%3D%23%25%0D%0ABcc%3Ax"},
        {"3.0-\xC3\xA9", "Zumbra%20Royal%203.0-%C3%A9"},
    };
    for (const auto& [version, subject] : cases) {
        SCOPED_TRACE(std::string(version));
        EXPECT_EQ(FeedbackMailSubject(version), subject);
    }
}

}  // namespace
}  // namespace Marrowgate::Helpers
