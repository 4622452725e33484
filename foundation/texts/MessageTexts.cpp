/*
 * Builds the invitation, the two review dialog texts and the feedback subject by joining fixed
 * fragments with the caller's values. The fragments sit in one table for each kind of message,
 * with a row for each language, and the builders fetch their row through Of. The punctuation and
 * spaces around an inserted value are split between the fragments and the code, so a changed
 * fragment must still fit its neighbours. PercentEncode works on bytes and knows nothing of
 * languages.
 */
#include "foundation/texts/MessageTexts.h"

#include <array>

namespace Marrowgate::Helpers {

namespace {

// The name follows opening and comes again between tellLine and ending; the store links follow
// downloadLine. The rows are filled by position, so the field order matters.
struct InviteTexts {
    std::string_view opening;
    std::string_view downloadLine;
    std::string_view usernameLine;
    std::string_view tellLine;
    // Starts with the bracket that closes the one at the end of tellLine, so the two must be
    // edited together.
    std::string_view ending;
};

// Indexed by language index.
constexpr std::array<InviteTexts, languageCount> inviteTexts{{
    {"Spiele gegen mich auf Zumbra Royal. Mein Benutzername ist ", "1. Laden Sie die App herunter:",
     "2. Gehen Sie zum Multiplayer-Modus und geben Sie Ihren Benutzernamen ein.",
     "3. Sagen Sie mir Ihren Benutzernamen, oder suchen Sie meinen Benutzernamen (",
     "), durch Betätigen der Taste \"Suche Spieler\"."},
    {"Jogar contra mim no Zumbra Royal. Meu nome de usuário é ",
     "1. Faça o download do app:", "2. Vá para Multiplayer e digite seu nome de usuário.",
     "3. Diga-me seu nome de usuário ou procurar meu nome de usuário (",
     "), pressionando o botão \"Pesquisar jogador\"."},
    {"Jouer contre moi sur Zumbra Royal. Mon nom d'utilisateur est ",
     "1. Téléchargez l'application:", "2. Allez à Multijoueur et entrez votre nom d'utilisateur.",
     "3. Dites-moi votre nom d'utilisateur ou rechercher mon nom d'utilisateur (",
     "), en appuyant sur la touche \"Recherche joueur\"."},
    {"Giocare contro di me Zumbra Royal. Il mio nome utente è ",
     "1. Scarica l'applicazione:", "2. Andare al Multiplayer e Inserisci il tuo nome utente.",
     "3. Dimmi il tuo nome utente o cercare il mio nome utente (",
     "), premendo il tasto \"Cercare giocatore\"."},
    {"Juega contra mí en Zumbra Royal. Mi nombre de usuario es ",
     "1. Descarga la aplicación:", "2. Ir a multijugador e introduzca su nombre de usuario.",
     "3. Dime tu nombre de usuario o buscar mi nombre de usuario (",
     "), pulsando el botón \"Buscar jugador\"."},
    {"Play against me on Zumbra Royal. My username is ",
     "1. Download the app here:", "2. Go to Multiplayer and set your username.",
     "3. Tell me your username or search mine(", ") by clicking on \"Search Player\"."},
}};

// opening stands before the number of games. After the number comes either reviewMiddle, which
// still needs storeName, or recommendEnding, which completes the message itself.
struct ReviewTexts {
    std::string_view opening;
    std::string_view reviewMiddle;
    std::string_view recommendEnding;
};

// Carries the sentence's full stop, because reviewMiddle breaks off just before the name. The
// French one ends in "l'" and joins it without a space.
constexpr std::string_view storeName = "Play Store.";

// Indexed by language index. An opening ends with a space and both continuations begin with one,
// so 20 games in English read "Zumbra Royal 20 times already"; without them the number would stick
// to the words.
constexpr std::array<ReviewTexts, languageCount> reviewTexts{{
    {"Danke dass du Zumbra Royal bereits ", " mal gespielt hast. Bitte bewerte das Spiel im ",
     " mal gespielt hast. Bitte empfehle das Spiel deinen Freunden."},
    {"Obrigado que você jogou Zumbra Royal ", " vezes já. Por favor, classifique o jogo na ",
     " vezes já. Por favor, recomendo o jogo para seus amigos."},
    {"Je vous remercie que vous avez joué Zumbra Royal ",
     " fois déjà. S'il vous plaît noter le jeu sur l'",
     " fois déjà. S’il vous plaît recommander le jeu à vos amis."},
    {"Grazie che hai giocato Zumbra Royal ", " volte già. Si prega di valutare il gioco su ",
     " volte già. Si prega di raccomandare il gioco ai tuoi amici."},
    {"Gracias que jugó Zumbra Royal ", " veces ya. Por favor calificar el juego en la ",
     " veces ya. Por favor recomienda el juego a tus amigos."},
    {"Thank you that you played Zumbra Royal ", " times already. Please review the game on the ",
     " times already. Please recommend the game to your friends."},
}};

// Picks a language's row from either table. The language must be one of the six members, as the
// index is not checked. The reference points into the array passed in; both tables are constants
// that live for the whole run.
template <class T>
const T& Of(const std::array<T, languageCount>& texts, Language language) {
    return texts[static_cast<std::size_t>(LanguageIndex(language))];
}

}  // namespace

std::string InviteMessage(Language language, std::string_view name,
                          std::string_view androidStoreLink, std::string_view iosStoreLink) {
    const InviteTexts& texts = Of(inviteTexts, language);
    std::string message;
    // The opening's sentence ends with the name, so its full stop is added here and not in the
    // table.
    message.append(texts.opening).append(name).append(".\n\n");
    message.append(texts.downloadLine).append("\n");
    message.append("Android: ").append(androidStoreLink).append("\n");
    message.append("iOS: ").append(iosStoreLink).append("\n\n");
    message.append(texts.usernameLine).append("\n\n");
    // The name lands inside the brackets: for Player7 the English line reads "3. Tell me your
    // username or search mine(Player7) by clicking on "Search Player"."
    message.append(texts.tellLine).append(name).append(texts.ending);
    return message;
}

std::string ReviewDialogMessage(Language language, int amountOfGames) {
    const ReviewTexts& texts = Of(reviewTexts, language);
    std::string message(texts.opening);
    message.append(std::to_string(amountOfGames)).append(texts.reviewMiddle).append(storeName);
    return message;
}

std::string ReviewDialogRecommendMessage(Language language, int amountOfGames) {
    const ReviewTexts& texts = Of(reviewTexts, language);
    std::string message(texts.opening);
    message.append(std::to_string(amountOfGames)).append(texts.recommendEnding);
    return message;
}

std::string FeedbackMailSubject(std::string_view buildVersion) {
    // The prefix is already encoded, so only the version goes through PercentEncode; encoding the
    // prefix again would turn its %20 into %2520.
    return "Zumbra%20Royal%20" + PercentEncode(buildVersion);
}

std::string PercentEncode(std::string_view text) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        // Where char is signed, a byte such as 0xC3 is negative, and shifting it would give no
        // usable index into hex.
        const auto byte = static_cast<unsigned char>(c);
        // Plain ASCII ranges keep the result independent of the locale, which isalnum would not.
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            // The upper four bits give the first digit and the lower four the second: '&' is 0x26
            // and becomes %26. A UTF-8 letter is encoded byte by byte, so é becomes %C3%A9.
            encoded.push_back(hex[byte >> 4U]);
            encoded.push_back(hex[byte & 0x0FU]);
        }
    }
    return encoded;
}

}  // namespace Marrowgate::Helpers
