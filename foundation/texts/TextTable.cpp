/*
 * Holds the built-in captions in six languages as one compile-time table and answers two kinds of
 * lookup: by text key and by localized-text member. The key lookup uses the key's number directly
 * as the row index, while the member lookup goes through a second array of pointers into the same
 * table. Both depend on how the table is written, so compile-time checks over the rows guard its
 * order, its completeness and the uniqueness of its members, and a bad edit stops the build.
 * Nothing is filled or changed at run time, so no set-up call has to come before a lookup, and
 * results can be kept for the whole run of the program.
 */
#include "foundation/texts/TextTable.h"

namespace Marrowgate::Helpers {

namespace {

using Enums::LocalizedTextType;

// Texts in language-index order: German, Portuguese, French, Italian, Spanish, English. French
// puts a no-break space before ":", "?", "!" and ";" in running text, so the mark never wraps
// onto a line of its own; the toggle captions follow "Son: activé", the style they stand beside.
// GetSearchPlayerString and GetOverviewString use the words that the invitation text quotes.
constexpr std::array<TextRow, textKeyCount> rows{{
    {TextKey::GetAdCounterPanelMainText,
     "GetAdCounterPanelMainText",
     LocalizedTextType::AdLoadingCounter,
     {"Werbung in", "Anúncio em", "Publicité dans", "Pubblicità tra", "Anuncio en",
      "Showing Ad in"}},
    {TextKey::GetDarkModeONString,
     "GetDarkModeONString",
     LocalizedTextType::DarkModeOn,
     {"Dunkelmodus: an", "Modo escuro: ligado", "Mode sombre: activé", "Modalità scura: attiva",
      "Modo oscuro: activado", "Dark Mode: On"}},
    {TextKey::GetDarkModeOffString,
     "GetDarkModeOffString",
     LocalizedTextType::DarkModeOff,
     {"Dunkelmodus: aus", "Modo escuro: desligado", "Mode sombre: désactivé",
      "Modalità scura: disattiva", "Modo oscuro: desactivado", "Dark Mode: Off"}},
    {TextKey::GetSelectFlagString,
     "GetSelectFlagString",
     std::nullopt,
     {"Land auswählen", "Selecione o país", "Choisissez un pays", "Seleziona il paese",
      "Selecciona el país", "Select Country"}},
    {TextKey::GetUsernameInUseString,
     "GetUsernameInUseString",
     std::nullopt,
     {"Benutzername ist vergeben", "Nome de usuário em uso", "Nom d'utilisateur déjà pris",
      "Nome utente già in uso", "Nombre de usuario en uso", "Username is in use"}},
    {TextKey::GetCreateUserString,
     "GetCreateUserString",
     std::nullopt,
     {"Benutzer erstellen", "Criar usuário", "Créer l'utilisateur", "Crea utente", "Crear usuario",
      "Create User"}},
    {TextKey::GetSignOutTitleString,
     "GetSignOutTitleString",
     std::nullopt,
     {"Möchtest du dich abmelden?", "Deseja sair da sua conta?",
      "Voulez-vous vous déconnecter\u00A0?", "Vuoi uscire dal tuo account?",
      "¿Quieres cerrar sesión?", "Do you want to sign out?"}},
    {TextKey::GetEmailFormatString,
     "GetEmailFormatString",
     std::nullopt,
     {"Die E-Mail-Adresse hat kein gültiges Format.", "O endereço de e-mail está mal formatado.",
      "L'adresse e-mail est mal formatée.", "L'indirizzo email non è formattato correttamente.",
      "La dirección de correo electrónico no tiene un formato válido.",
      "The email address is badly formatted."}},
    {TextKey::GetShortPasswordString,
     "GetShortPasswordString",
     std::nullopt,
     {"Es sind mindestens 6 Zeichen erforderlich.", "São necessários no mínimo 6 caracteres.",
      "Au moins 6 caractères sont requis.", "Sono richiesti almeno 6 caratteri.",
      "Se requiere un mínimo de 6 caracteres.", "Minimum of 6 characters is required."}},
    {TextKey::GetSignOutString,
     "GetSignOutString",
     std::nullopt,
     {"Abmelden", "Sair", "Se déconnecter", "Esci", "Cerrar sesión", "Sign out"}},
    {TextKey::GetEndTimeString2,
     "GetEndTimeString2",
     std::nullopt,
     {" Sekunden", " segundos", " secondes", " secondi", " segundos", " seconds"}},
    {TextKey::GetEndTimeString1,
     "GetEndTimeString1",
     std::nullopt,
     {"Endet in ", "Termina em ", "Se termine dans ", "Termina tra ", "Termina en ",
      "Ends after "}},
    {TextKey::GetSubmitString,
     "GetSubmitString",
     std::nullopt,
     {"Senden", "Enviar", "Envoyer", "Invia", "Enviar", "Submit"}},
    {TextKey::GetForgotString,
     "GetForgotString",
     std::nullopt,
     {"Passwort vergessen", "Esqueci a senha", "Mot de passe oublié", "Password dimenticata",
      "Olvidé mi contraseña", "Forgot"}},
    {TextKey::GetSignUpString,
     "GetSignUpString",
     std::nullopt,
     {"Registrieren", "Cadastrar", "S'inscrire", "Registrati", "Registrarse", "Sign Up"}},
    {TextKey::GetLoginString,
     "GetLoginString",
     std::nullopt,
     {"Anmelden", "Entrar", "Connexion", "Accedi", "Iniciar sesión", "Login"}},
    {TextKey::GetFirstTimeDialogMessageString,
     "GetFirstTimeDialogMessageString",
     LocalizedTextType::FirstTimeDialogMessage,
     {"Willkommen bei Zumbra Royal! Möchtest du dir ein kurzes Video ansehen, das erklärt, wie man "
      "Zumbra spielt?",
      "Bem-vindo ao Zumbra Royal! Quer assistir a um vídeo curto sobre como jogar Zumbra?",
      "Bienvenue dans Zumbra Royal\u00A0! Voulez-vous voir une courte vidéo qui explique comment "
      "jouer à Zumbra\u00A0?",
      "Benvenuto in Zumbra Royal! Vuoi guardare un breve video su come si gioca a Zumbra?",
      "¡Bienvenido a Zumbra Royal! ¿Quieres ver un video corto sobre cómo se juega a Zumbra?",
      "Welcome to Zumbra Royal! Would you like to see a short video on how to play Zumbra?"}},
    {TextKey::GetVideoTutorialString,
     "GetVideoTutorialString",
     LocalizedTextType::VideoTutorial,
     {"Video-Einführung", "Vídeo de introdução", "Vidéo d'introduction", "Video introduttivo",
      "Video de introducción", "Video introduction"}},
    {TextKey::GetGameLabelString,
     "GetGameLabelString",
     LocalizedTextType::GameLabel,
     {"Spiel ", "Partida ", "Partie ", "Partita ", "Partida ", "Game "}},
    {TextKey::GetRoundString,
     "GetRoundString",
     LocalizedTextType::Round,
     {"Runde ", "Rodada ", "Tour ", "Mano ", "Ronda ", "Round "}},
    {TextKey::GetSinglePlayerEnemyNameString,
     "GetSinglePlayerEnemyNameString",
     LocalizedTextType::SinglePlayerEnemyName,
     {"Computer", "Computador", "Ordinateur", "Computer", "Computadora", "Computer"}},
    {TextKey::GetSinglePlayerPlayerNameString,
     "GetSinglePlayerPlayerNameString",
     LocalizedTextType::SinglePlayerPlayerName,
     {"Spieler", "Jogador", "Joueur", "Giocatore", "Jugador", "Player"}},
    {TextKey::GetPointsString,
     "GetPointsString",
     LocalizedTextType::Points,
     {"Punkte", "Pontos", "Points", "Punti", "Puntos", "Points"}},
    {TextKey::GetLeaderboardString,
     "GetLeaderboardString",
     std::nullopt,
     {"Bestenliste", "Classificação", "Classement", "Classifica", "Clasificación", "Leaderboard"}},
    {TextKey::GetCreateMatchString,
     "GetCreateMatchString",
     std::nullopt,
     {"Spiel erstellen", "Criar partida", "Créer une partie", "Crea partita", "Crear partida",
      "Create Match"}},
    {TextKey::GetCreateString,
     "GetCreateString",
     LocalizedTextType::Create,
     {"Erstellen", "Criar", "Créer", "Crea", "Crear", "Create"}},
    {TextKey::GetCancelString,
     "GetCancelString",
     LocalizedTextType::Cancel,
     {"Abbrechen", "Cancelar", "Annuler", "Annulla", "Cancelar", "Cancel"}},
    {TextKey::GetExplainingTextString,
     "GetExplainingTextString",
     LocalizedTextType::ExplainingText,
     {"Lege deinen Benutzernamen fest, damit andere gegen dich spielen können.",
      "Defina seu nome de usuário para que outras pessoas possam jogar contra você.",
      "Choisissez votre nom d'utilisateur pour que d'autres joueurs puissent jouer contre vous.",
      "Scegli il tuo nome utente, così gli altri potranno giocare contro di te.",
      "Elige tu nombre de usuario para que otros puedan jugar contra ti.",
      "Set your username, so people can play against you."}},
    {TextKey::GetNewAccountFormTitleString,
     "GetNewAccountFormTitleString",
     LocalizedTextType::NewAccountFormTitle,
     {"Wie heißt du?", "Qual é o seu nome?", "Comment vous appelez-vous\u00A0?", "Come ti chiami?",
      "¿Cómo te llamas?", "What's your name?"}},
    {TextKey::GetUsernameTooLongString,
     "GetUsernameTooLongString",
     LocalizedTextType::UsernameTooLong,
     {"Der Benutzername muss 3 bis 13 Zeichen lang sein.",
      "O nome de usuário deve ter de 3 a 13 letras.",
      "Le nom d'utilisateur doit comporter de 3 à 13 lettres.",
      "Il nome utente deve avere da 3 a 13 lettere.",
      "El nombre de usuario debe tener entre 3 y 13 letras.",
      "The username must have 3 to 13 letters."}},
    {TextKey::GetUsernameAlreadyExistsString,
     "getUsernameAlreadyExistsString",
     LocalizedTextType::UsernameAlreadyExists,
     {"Dieser Benutzername ist bereits vergeben.", "Este nome de usuário já está em uso.",
      "Ce nom d'utilisateur est déjà utilisé.", "Questo nome utente è già in uso.",
      "Este nombre de usuario ya está en uso.", "This username is already in use."}},
    {TextKey::GetSearchPlayerString,
     "GetSearchPlayerString",
     LocalizedTextType::SearchPlayer,
     {"Suche Spieler", "Pesquisar jogador", "Recherche joueur", "Cercare giocatore",
      "Buscar jugador", "Search Player"}},
    {TextKey::GetRandomOpponentString,
     "GetRandomOpponentString",
     LocalizedTextType::RandomOpponent,
     {"Zufälliger Gegner", "Oponente aleatório", "Adversaire aléatoire", "Avversario casuale",
      "Oponente aleatorio", "Random Opponent"}},
    {TextKey::GetInviteFriendsString,
     "GetInviteFriendsString",
     LocalizedTextType::InviteFriends,
     {"Freunde einladen", "Convidar amigos", "Inviter des amis", "Invita amici", "Invitar amigos",
      "Invite Friends"}},
    {TextKey::GetMatchesString,
     "GetMatchesString",
     LocalizedTextType::Matches,
     {"Spiele:", "Partidas:", "Parties\u00A0:", "Partite:", "Partidas:", "Matches:"}},
    {TextKey::GetVersusString,
     "GetVersusString",
     LocalizedTextType::Versus,
     {"VS", "VS", "VS", "VS", "VS", "VS"}},
    {TextKey::GetSearchString,
     "GetSearchString",
     LocalizedTextType::Search,
     {"Spielername...", "Nome do jogador...", "Nom du joueur...", "Nome giocatore...",
      "Nombre del jugador...", "Playername..."}},
    {TextKey::GetFoundPlayerString,
     "getFoundPlayerString",
     LocalizedTextType::FoundPlayer,
     {"Spieler gefunden!", "Jogador encontrado!", "Joueur trouvé\u00A0!", "Giocatore trovato!",
      "¡Jugador encontrado!", "Found Player!"}},
    {TextKey::GetConnectionErrorText,
     "GetConnectionErrorText",
     LocalizedTextType::ConnectionError,
     {"Die Verbindung zum Server wurde unterbrochen. Bitte überprüfe deine Internetverbindung oder "
      "versuche es später noch einmal.",
      "A conexão com o servidor foi perdida. Verifique sua conexão com a internet ou tente "
      "novamente mais tarde.",
      "La connexion au serveur a été perdue. Veuillez vérifier votre connexion Internet ou "
      "réessayer plus tard.",
      "Connessione al server persa. Controlla la tua connessione a internet o riprova più tardi.",
      "Se perdió la conexión con el servidor. Comprueba tu conexión a internet o vuelve a "
      "intentarlo más tarde.",
      "Lost connection to the server. Please check your internet connection or try again later"}},
    {TextKey::GetConnectionErrorOpponentText,
     "GetConnectionErrorOpponentText",
     std::nullopt,
     {"Dein Gegner hat die Verbindung zum Server verloren. Das Spiel ist beendet.",
      "Seu oponente perdeu a conexão com o servidor. A partida terminou.",
      "Votre adversaire a perdu la connexion au serveur. La partie est terminée.",
      "Il tuo avversario ha perso la connessione al server. La partita è terminata.",
      "Tu oponente perdió la conexión con el servidor. La partida ha terminado.",
      "Your opponent lost connection to server. Game is over"}},
    {TextKey::GetRematchString,
     "GetRematchString",
     LocalizedTextType::Rematch,
     {"Revanche", "Revanche", "Rematch", "Rivincita", "Revanche", "Rematch"}},
    {TextKey::GetBackToOverviewString,
     "GetBackToOverviewString",
     LocalizedTextType::BackToOverview,
     {"Zurück zur Übersicht", "Voltar ao menu", "Retour au menu", "Torna al menu", "Volver al menú",
      "Back to overview"}},
    {TextKey::GetOverviewString,
     "GetOverviewString",
     LocalizedTextType::Overview,
     {"Multiplayer | ", "Multiplayer | ", "Multijoueur | ", "Multiplayer | ", "Multijugador | ",
      "Multiplayer | "}},
    {TextKey::GetRulesString,
     "GetRulesString",
     LocalizedTextType::Rules,
     {"Regeln", "Regras", "Règles", "Regole", "Reglas", "Rules"}},
    {TextKey::GetStatisticsString,
     "GetStatisticsString",
     LocalizedTextType::Statistics,
     {"Statistiken", "Estatísticas", "Statistiques", "Statistiche", "Estadísticas", "Statistics"}},
    {TextKey::GetSendFeedbackString,
     "GetSendFeedbackString",
     LocalizedTextType::SendFeedback,
     {"Feedback", "Enviar feedback", "Donner son avis", "Invia feedback", "Enviar comentarios",
      "Feedback"}},
    {TextKey::GetObjectiveTitleString,
     "GetObjectiveTitleString",
     LocalizedTextType::ObjectiveTitle,
     {"Ziel", "Objetivo", "Objectif", "Obiettivo", "Objetivo", "Objective"}},
    {TextKey::GetObjectiveTextString,
     "GetObjectiveTextString",
     LocalizedTextType::ObjectiveText,
     {"Ziel des Spiels ist es, als Erster 11 Punkte zu erreichen. Erreichen beide Spieler diese "
      "Marke gleichzeitig, gewinnt, wer mehr Punkte hat. Bei Gleichstand wird so lange "
      "weitergespielt, bis ein Spieler vorne liegt.",
      "O objetivo do jogo é ser o primeiro jogador a chegar a 11 pontos. Se os dois jogadores "
      "chegarem lá ao mesmo tempo, vence quem tiver mais pontos. Em caso de empate, o jogo "
      "continua até que um dos jogadores fique na frente.",
      "Le but du jeu est d'être le premier joueur à atteindre 11 points. Si les deux joueurs y "
      "parviennent en même temps, celui qui a le plus de points l'emporte. En cas d'égalité, la "
      "partie continue jusqu'à ce qu'un joueur prenne l'avantage.",
      "Lo scopo del gioco è essere il primo giocatore a raggiungere 11 punti. Se entrambi i "
      "giocatori li raggiungono contemporaneamente, vince chi ha più punti. In caso di parità, si "
      "continua a giocare finché uno dei due non passa in vantaggio.",
      "El objetivo del juego es ser el primer jugador en llegar a 11 puntos. Si ambos jugadores "
      "los alcanzan a la vez, gana quien tenga más puntos. En caso de empate, se sigue jugando "
      "hasta que uno de los dos quede por delante.",
      "The objective of the game is to be the first player to reach 11 points. Should two players "
      "reach that simultaneously, whoever has the most points wins. In case of a tie, the game "
      "continues until one player scores."}},
    {TextKey::GetTheCardsTitleString,
     "GetTheCardsTitleString",
     LocalizedTextType::TheCardsTitle,
     {"Die Karten", "As cartas", "Les cartes", "Le carte", "Las cartas", "The cards"}},
    {TextKey::GetTheCardsTextString,
     "GetTheCardsTextString",
     LocalizedTextType::TheCardsText,
     {"Zumbra wird mit einem traditionellen spanischen Blatt aus 40 Karten gespielt. Die Farben "
      "sind Münzen, Kelche, Stäbe und Schwerter. Jede Farbe enthält die Karten 1 bis 7 sowie einen "
      "Buben und einen Reiter mit den Werten 8 und 9 und den König, der als höchste Karte 10 "
      "zählt.",
      "O Zumbra usa um baralho espanhol tradicional de 40 cartas. Os naipes são: ouros, copas, "
      "paus e espadas. Cada naipe tem as cartas de 1 a 7, além do valete e do cavaleiro, que valem "
      "8 e 9, e do rei, a carta mais alta, que vale 10.",
      "Zumbra se joue avec un jeu espagnol traditionnel de 40 cartes. Les couleurs sont\u00A0: "
      "deniers, coupes, bâtons et épées. Chaque couleur comprend les cartes de 1 à 7, ainsi qu'un "
      "valet et un cavalier, qui valent 8 et 9, et le roi, la carte la plus forte, qui vaut 10.",
      "Zumbra si gioca con un mazzo spagnolo tradizionale di 40 carte. I semi sono: denari, coppe, "
      "bastoni e spade. Ogni seme comprende le carte dall'1 al 7, il fante e il cavallo, che "
      "valgono 8 e 9, e il re, la carta più alta, che vale 10.",
      "Zumbra se juega con la baraja española tradicional de 40 cartas. Los palos son: oros, "
      "copas, bastos y espadas. Cada palo tiene las cartas del 1 al 7, además de la sota y el "
      "caballo, que valen 8 y 9, y el rey, la carta más alta, que vale 10.",
      "Zumbra uses a traditional Spanish deck consisting of 40 cards. The suits are: coins, cups, "
      "baton and swords. Each suit contains the cards 1 through 7 as well as a Jack and a Knight, "
      "valued 8 and 9, and the King which as the highest card, is valued at 10."}},
    {TextKey::GetGameplayTitleString,
     "GetGameplayTitleString",
     LocalizedTextType::GameplayTitle,
     {"Spielablauf", "Como se joga", "Déroulement", "Svolgimento", "Desarrollo del juego",
      "Gameplay"}},
    {TextKey::GetGameplayTextString,
     "GetGameplayTextString",
     LocalizedTextType::GameplayText,
     {"Der Geber gibt jedem Spieler drei Karten und legt vier Karten offen auf den Tisch. Der "
      "Spieler zu seiner Linken beginnt. Eine Runde dauert, bis alle Karten ausgespielt sind. "
      "Danach gibt der Geber jedem Spieler erneut drei Karten, legt aber keine weiteren in die "
      "Mitte. Ist der Stapel aufgebraucht, werden die Punkte gezählt, und der Spieler links vom "
      "Geber beginnt das nächste Spiel.",
      "O carteador dá três cartas a cada jogador e coloca quatro cartas viradas para cima na mesa. "
      "Começa o jogador à sua esquerda. Uma rodada dura até que todas as cartas tenham sido "
      "jogadas. Em seguida, o carteador dá mais três cartas a cada jogador, mas não coloca nenhuma "
      "no centro. Quando o baralho acaba, os pontos são contados e o jogador à esquerda do "
      "carteador começa a próxima partida.",
      "Le donneur distribue trois cartes à chaque joueur et en pose quatre face visible sur la "
      "table. Le joueur à sa gauche commence. Un tour dure jusqu'à ce que toutes les cartes aient "
      "été jouées. Le donneur distribue ensuite à nouveau trois cartes à chaque joueur, mais n'en "
      "pose plus au centre. Une fois le paquet épuisé, on compte les points et le joueur à gauche "
      "du donneur commence la partie suivante.",
      "Il mazziere dà tre carte a ciascun giocatore e ne scopre quattro sul tavolo. Inizia il "
      "giocatore alla sua sinistra. Una mano dura finché non sono state giocate tutte le carte. "
      "Poi il mazziere dà di nuovo tre carte a ciascun giocatore, ma non ne mette altre al centro. "
      "Finito il mazzo, si contano i punti e il giocatore alla sinistra del mazziere inizia la "
      "partita successiva.",
      "El repartidor da tres cartas a cada jugador y pone cuatro boca arriba en la mesa. Empieza "
      "el jugador de su izquierda. Una ronda dura hasta que se han jugado todas las cartas. "
      "Después, el repartidor vuelve a dar tres cartas a cada jugador, pero ya no pone ninguna en "
      "el centro. Cuando se acaba el mazo, se cuentan los puntos y el jugador a la izquierda del "
      "repartidor empieza la siguiente partida.",
      "The dealer gives each player three cards and lays four face up on the table. The player to "
      "the left begins. One round lasts until all cards have been played. Following this the "
      "dealer again gives each player three cards but does not lay out any in the middle. Once the "
      "deck has been played through, the points are counted and the player to the dealer’s left "
      "begins the next game."}},
    {TextKey::GetPlayTitleString,
     "GetPlayTitleString",
     LocalizedTextType::PlayTitle,
     {"Spielzug", "Jogada", "Jouer", "Giocata", "Jugada", "Play"}},
    {TextKey::GetPlayTextString,
     "GetPlayTextString",
     LocalizedTextType::PlayText,
     {"Bei einem Spielzug spielst du eine Karte aus deiner Hand aus, entweder um damit Karten aus "
      "der Tischmitte zu nehmen oder um sie dort abzulegen. Karten werden genommen, wenn die "
      "ausgespielte Karte zusammen mit beliebig vielen Karten aus der Tischmitte genau 15 Punkte "
      "ergibt.",
      "Uma jogada consiste em jogar uma carta da sua mão, seja para capturar outras cartas do "
      "centro da mesa, seja para deixá-la ali. As cartas são capturadas quando a carta jogada, "
      "junto com qualquer número de cartas do centro da mesa, soma exatamente 15 pontos.",
      "Un coup consiste à jouer une carte de sa main, soit pour ramasser d'autres cartes au centre "
      "de la table, soit pour l'y laisser. On ramasse des cartes lorsque la carte jouée et un "
      "nombre quelconque de cartes du centre de la table totalisent exactement 15 points.",
      "Una giocata consiste nel giocare una carta dalla propria mano, per prendere altre carte dal "
      "centro del tavolo oppure per lasciarla lì. Si prendono le carte quando la carta giocata, "
      "insieme a un numero qualsiasi di carte al centro del tavolo, fa esattamente 15 punti.",
      "Una jugada consiste en jugar una carta de tu mano, ya sea para llevarte otras cartas del "
      "centro de la mesa o para dejarla allí. Te llevas las cartas cuando la carta jugada, junto "
      "con cualquier número de cartas del centro de la mesa, suma exactamente 15 puntos.",
      "A play consists in playing a card from your hand, either to capture other cards from the "
      "center of the table or to leave the card there.Cards are captured when the played card "
      "along with any number of cards in the center of the table add up to exactly 15 Points."}},
    {TextKey::GetScoresTitleString,
     "GetScoresTitleString",
     LocalizedTextType::ScoresTitle,
     {"Wertung", "Pontuação", "Décompte des points", "Punteggio", "Puntuación", "Scores"}},
    {TextKey::GetScoresTextString,
     "GetScoresTextString",
     LocalizedTextType::ScoresText,
     {"In jeder Runde sind vier Punkte möglich. Karten: Wer die meisten Karten hat, bekommt diesen "
      "Punkt, sofern kein Gleichstand herrscht. Münzen: Wer die meisten Münzen hat, bekommt diesen "
      "Punkt, sofern kein Gleichstand herrscht. Goldene 7: Wer die Münzen-7 hat, bekommt diesen "
      "Punkt. Die Siebenen: Wer die meisten Karten mit dem Wert 7 hat, bekommt diesen Punkt; bei "
      "Gleichstand entfällt er.",
      "Em cada rodada há quatro pontos possíveis. Cartas: o jogador com mais cartas ganha este "
      "ponto, se não houver empate. Ouros: o jogador com mais ouros ganha este ponto, se não "
      "houver empate. Sete de ouros: o jogador que tiver o 7 de ouros ganha este ponto. Os setes: "
      "o jogador com mais cartas de valor 7 ganha este ponto; em caso de empate, o ponto não é "
      "dado a ninguém.",
      "Chaque tour permet de marquer quatre points. Cartes\u00A0: le joueur qui a le plus de "
      "cartes marque ce point, sauf en cas d'égalité. Deniers\u00A0: le joueur qui a le plus de "
      "deniers marque ce point, sauf en cas d'égalité. 7 d'or\u00A0: le joueur qui a le 7 de "
      "deniers marque ce point. Les 7\u00A0: le joueur qui a le plus de cartes de valeur 7 marque "
      "ce point\u00A0; en cas d'égalité, ce point n'est attribué à personne.",
      "In ogni mano si possono ottenere quattro punti. Carte: il giocatore con più carte vince "
      "questo punto, se non c'è parità. Denari: il giocatore con più denari vince questo punto, se "
      "non c'è parità. Settebello: il giocatore che ha il 7 di denari vince questo punto. I sette: "
      "il giocatore con più carte di valore 7 vince questo punto; in caso di parità, il punto non "
      "viene assegnato.",
      "En cada ronda hay cuatro puntos posibles. Cartas: el jugador con más cartas gana este "
      "punto, si no hay empate. Oros: el jugador con más oros gana este punto, si no hay empate. "
      "Siete de oros: el jugador que tiene el 7 de oros gana este punto. Los sietes: el jugador "
      "con más cartas de valor 7 gana este punto; en caso de empate, este punto no se le da a "
      "nadie.",
      "There are four points possible in each round. Cards: The player with the most cards wins "
      "this point, when there is no tie. Coins: The player with the most coins wins this point, "
      "when there is no tie. Golden 7: The player with the 7 of coins wins this point. The 7’s: "
      "The player with the most cards with the value 7 wins this point, whereas this point "
      "disappears in the case of a tie."}},
    {TextKey::GetZumbraTextString,
     "GetZumbraTextString",
     LocalizedTextType::ZumbraText,
     {"Ein Spieler macht eine Zumbra, wenn er mit einer einzigen Karte alle Karten vom Tisch "
      "nehmen kann. Jede Zumbra zählt einen Punkt.",
      "O jogador faz uma Zumbra quando, com uma única carta, consegue capturar todas as cartas da "
      "mesa. Cada Zumbra vale um ponto.",
      "Un joueur fait une Zumbra lorsqu'il ramasse toutes les cartes de la table avec une seule "
      "carte. Chaque Zumbra rapporte un point.",
      "Un giocatore fa Zumbra quando con una sola carta prende tutte le carte sul tavolo. Ogni "
      "Zumbra vale un punto.",
      "Un jugador hace Zumbra cuando con una sola carta se lleva todas las cartas de la mesa. Cada "
      "Zumbra vale un punto.",
      "The player has an Zumbra, when with one card he can capture all the cards on the table. "
      "Every Zumbra counts as one point."}},
    {TextKey::GetDirectCardTitleString,
     "GetDirectCardTitleString",
     LocalizedTextType::DirectCardTitle,
     {"Handkarte ablegen", "Baixar uma carta", "Poser une carte", "Calare una carta",
      "Dejar una carta", "Play handcard"}},
    {TextKey::GetDirectCardTextString,
     "GetDirectCardTextString",
     LocalizedTextType::DirectCardText,
     {"Wähle eine Karte aus und tippe auf die verdeckte Karte.",
      "Selecione uma carta e toque na carta virada para baixo.",
      "Sélectionnez une carte, puis touchez la carte face cachée.",
      "Seleziona una carta e tocca la carta coperta.",
      "Selecciona una carta y toca la carta boca abajo.",
      "Select a card and click on the covered card."}},
    {TextKey::GetPlayCardCombinationTitleString,
     "GetPlayCardCombinationTitleString",
     LocalizedTextType::PlayCardCombinationTitle,
     {"Kartenkombination spielen", "Jogar uma combinação", "Jouer une combinaison",
      "Giocare una combinazione", "Jugar una combinación", "Play card combination"}},
    {TextKey::GetPlayCardCombinationTextString,
     "GetPlayCardCombinationTextString",
     LocalizedTextType::PlayCardCombinationText,
     {"Sobald eine Kartenkombination mit 15 Punkten ausgewählt ist, leuchtet der Stapel auf. Tippe "
      "darauf, um die Karten zu nehmen.",
      "Depois de selecionar uma combinação de cartas que some 15 pontos, o monte se acende. Toque "
      "nele para capturar as cartas.",
      "Une fois qu'une combinaison de cartes totalisant 15 points est sélectionnée, le paquet "
      "s'illumine. Touchez-le pour ramasser les cartes.",
      "Dopo aver selezionato una combinazione di carte che fa 15 punti, il mazzo si illumina. "
      "Toccalo per prendere le carte.",
      "Cuando seleccionas una combinación de cartas que suma 15 puntos, el mazo se ilumina. Tócalo "
      "para llevarte las cartas.",
      "After a card combination scoring 15 points is selected, the deck will light up. Click on it "
      "to capture the cards."}},
    {TextKey::GetRateThisAppString,
     "GetRateThisAppString",
     LocalizedTextType::RateThisApp,
     {"Bewerten", "Avaliar", "Évaluer", "Valuta", "Calificar", "Review"}},
    {TextKey::GetResumeString,
     "getResumeString",
     LocalizedTextType::Resume,
     {"Fortsetzen", "Continuar", "Reprendre", "Riprendi", "Continuar", "Resume"}},
    {TextKey::GetNewGameString,
     "getNewGameString",
     LocalizedTextType::NewGame,
     {"Neues Spiel", "Nova partida", "Nouvelle partie", "Nuova partita", "Nueva partida",
      "New Game"}},
    {TextKey::GetGamesString,
     "GetGamesString",
     LocalizedTextType::Games,
     {"Spiele:", "Partidas:", "Parties\u00A0:", "Partite:", "Partidas:", "Games:"}},
    {TextKey::GetDefeatsString,
     "GetDefeatsString",
     LocalizedTextType::Defeats,
     {"Niederlagen:", "Derrotas:", "Défaites\u00A0:", "Sconfitte:", "Derrotas:", "Defeats:"}},
    {TextKey::GetPercentageOfVictoriesString,
     "GetPercentageOfVictoriesString",
     LocalizedTextType::PercentageOfVictories,
     {"Siegquote:", "% de vitórias:", "% de victoires\u00A0:", "% di vittorie:", "% de victorias:",
      "% of wins:"}},
    {TextKey::GetTimePlayedString,
     "GetTimePlayedString",
     LocalizedTextType::TimePlayed,
     {"Spielzeit:", "Tempo de jogo:", "Temps de jeu\u00A0:", "Tempo di gioco:", "Tiempo de juego:",
      "Time played:"}},
    {TextKey::GetMinTimePlayedString,
     "GetMinTimePlayedString",
     LocalizedTextType::MinTimePlayed,
     {"Minimum:", "Mínimo:", "Minimum\u00A0:", "Minimo:", "Mínimo:", "Minimum:"}},
    {TextKey::GetMaxTimePlayedString,
     "GetMaxTimePlayedString",
     LocalizedTextType::MaxTimePlayed,
     {"Maximum:", "Máximo:", "Maximum\u00A0:", "Massimo:", "Máximo:", "Maximum:"}},
    {TextKey::GetAverageTimePlayedString,
     "GetAverageTimePlayedString",
     LocalizedTextType::AverageTimePlayed,
     {"Durchschnitt:", "Média:", "Moyenne\u00A0:", "Media:", "Promedio:", "Average:"}},
    {TextKey::GetVictoriesString,
     "GetVictoriesString",
     LocalizedTextType::Victories,
     {"Siege:", "Vitórias:", "Victoires\u00A0:", "Vittorie:", "Victorias:", "Victories:"}},
    {TextKey::GetRandomMenuNoPlayerSearchingTextString,
     "getRandomMenuNoPlayerSearchingTextString",
     LocalizedTextType::RandomMenuNoPlayerSearchingText,
     {"Derzeit sucht kein anderer Spieler nach einem neuen Spiel.",
      "No momento, nenhum outro jogador está procurando uma nova partida.",
      "Aucun autre joueur ne cherche de nouvelle partie pour le moment.",
      "Al momento nessun altro giocatore sta cercando una nuova partita.",
      "En este momento no hay ningún otro jugador buscando una nueva partida.",
      "There is currently no other player searching for a new game."}},
    {TextKey::GetTimeString,
     "GetTimeString",
     LocalizedTextType::Time,
     {"Zeit ", "Tempo ", "Temps ", "Tempo ", "Tiempo ", "Time "}},
    {TextKey::GetSoundOnString,
     "GetSoundOnString",
     LocalizedTextType::SoundOn,
     {"Ton: an", "Som: ligado", "Son: activé", "Suono: acceso", "Sonido: encendido", "Sound: on"}},
    {TextKey::GetSoundOffString,
     "GetSoundOffString",
     LocalizedTextType::SoundOff,
     {"Ton: aus", "Som: desligado", "Son: désactivé", "Suono: spento", "Sonido: apagado",
      "Sound: off"}},
    {TextKey::GetMovePushNoteMessageString,
     "getMovePushNoteMessageString",
     LocalizedTextType::MovePushNoteMessage,
     {" hat seinen Zug gemacht. Du bist dran.", " fez sua jogada. É a sua vez.",
      " a joué son coup. C'est à vous de jouer.", " ha fatto la sua mossa. Tocca a te.",
      " hizo su jugada. Es tu turno.", " made his move. It's your turn."}},
    {TextKey::GetNewGamePushNoteMessageString,
     "getNewGamePushNoteMessageString",
     LocalizedTextType::NewGamePushNoteMessage,
     {" hat ein Spiel gestartet. Du bist dran.", " começou uma partida. É a sua vez.",
      " a lancé une partie. C'est à vous de jouer.", " ha iniziato una partita. Tocca a te.",
      " ha empezado una partida. Es tu turno.", " has started a game. It's your turn."}},
    {TextKey::GetRecommendString,
     "GetRecommendString",
     LocalizedTextType::Recommend,
     {"Weiterempfehlen", "Recomendar", "Recommander", "Consiglia", "Recomendar", "Recommend"}},
    {TextKey::GetRecommendMessageString,
     "GetRecommendMessageString",
     LocalizedTextType::RecommendMessage,
     {"Ich habe Zumbra Royal gespielt und möchte es dir empfehlen. Spiel das sehr beliebte "
      "traditionelle Kartenspiel Zumbra mit schöner hochauflösender Grafik und Animationen. Zumbra "
      "Royal kannst du offline gegen den Computer oder online gegen Spieler aus der ganzen Welt "
      "spielen. ",
      "Joguei Zumbra Royal e quero recomendá-lo. Jogue o tradicional e popularíssimo jogo de "
      "cartas Zumbra, com belos gráficos em alta resolução e animações. Zumbra Royal pode ser "
      "jogado offline contra o computador ou online contra jogadores do mundo todo. ",
      "J'ai joué à Zumbra Royal et je vous le recommande. Jouez au très populaire jeu de cartes "
      "traditionnel Zumbra, avec de superbes graphismes haute résolution et des animations. Zumbra "
      "Royal se joue hors ligne contre l'ordinateur ou en ligne contre des joueurs du monde "
      "entier. ",
      "Ho giocato a Zumbra Royal e te lo consiglio. Gioca al popolarissimo gioco di carte "
      "tradizionale Zumbra, con splendida grafica ad alta risoluzione e animazioni. Zumbra Royal "
      "si può giocare offline contro il computer oppure online contro giocatori di tutto il "
      "mondo. ",
      "He jugado a Zumbra Royal y te lo recomiendo. Juega al popularísimo juego de cartas "
      "tradicional Zumbra, con preciosos gráficos en alta resolución y animaciones. Zumbra Royal "
      "se puede jugar sin conexión contra la computadora o en línea contra jugadores de todo el "
      "mundo. ",
      "I've played Zumbra Royal and would like to recommend it. Play the very popular traditional "
      "card game Zumbra with beautiful high-resolution graphics and animations. Zumbra Royal can "
      "be played offline against the computer or online against players from around the world. "}},
}};

// Compares each row's stored key with its position in the array. The key is stored in the row only
// so that this comparison is possible, because Row() finds a row by position alone and does not
// look at the key. The function is used in a static_assert, so it costs nothing at run time.
constexpr bool RowsInKeyOrder() {
    // The bound is the declared array size, textKeyCount, and not the number of rows typed in the
    // list. Too many rows would already be refused by the array's initializer, but too few would
    // compile and leave value-initialized rows at the end, so those places have to be visited as
    // well.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Worked example: GetDarkModeOffString stands third, so its key must convert to 2. If the
        // row before it were deleted, it would move to index 1 and 2 != 1 would end the check.
        // Swapping two rows fails in the same way at the first of the two places. A new key
        // therefore needs its row at the same place in this table as in the enum.
        if (static_cast<std::size_t>(rows[i].key) != i) {
            // The first mismatch is enough, as one displaced row already means that a lookup by
            // position would hand out another getter's text. The result does not say which row is
            // wrong, so after a failed build compare the enum and the table from the top.
            return false;
        }
    }
    // Reaching this point proves more than the order: with as many rows as keys and every row at
    // its own number, no key can be repeated or left out, since a repeated key would be in the
    // wrong place at one of its two positions.
    return true;
}

// Looks for an empty text in any language of any row. It tests presence only: two languages in
// swapped order or a text in the wrong language pass, so the order German, Portuguese, French,
// Italian, Spanish, English has to be kept by hand when a row is edited.
constexpr bool EveryTextPresent() {
    // Rows without a member are checked like the others, since their built-in text is the only one
    // they have and no language table can stand in for it.
    for (const TextRow& row : rows) {
        // Goes through the whole text array of the row, including places for which the row's list
        // gave no text. An initializer list that is too short is legal C++, so the compiler alone
        // would not report a missing translation.
        for (std::string_view text : row.texts) {
            // This also catches a comma lost between two languages. Adjacent string literals are
            // joined, so "Senden" "Enviar" without the comma would become the single German text
            // "SendenEnviar", each later language would move up one place, and the last place,
            // English, would stay empty. The joining itself is wanted inside the long texts, which
            // are split over several source lines.
            if (text.empty()) {
                // One gap fails the whole table. An empty caption would otherwise show up only on
                // a device set to that one language, where it is easily missed.
                return false;
            }
        }
    }
    // Texts made only of blanks would also arrive here, because only the length is tested. Leading
    // and trailing blanks in captions such as "Ends after " and " seconds" are part of the text:
    // they separate it from the value that is put beside it, so they must not be trimmed.
    return true;
}

// Makes sure that the step from member to row has a single answer. It keeps one flag per member
// and fails as soon as a row claims a member whose flag is already set. Members that no row claims
// are accepted, so a new member without a getter does not break the build; RowOfMember() then
// gives nullptr for it.
constexpr bool MembersDistinctAndNoLinkMember() {
    // The empty braces set every flag to false. There is one flag per member, so the enum's
    // numbers must run from 0 to below localizedTextTypeCount; the count has to grow together with
    // the enum.
    std::array<bool, Enums::localizedTextTypeCount> taken{};
    // The two link members are marked as taken before any row is looked at. They belong to
    // GetQuorvexAdUrl and GetYoutubeVideoLink, whose texts without tables are links and not rows
    // of this table, so a row naming one of them must be refused.
    taken[static_cast<std::size_t>(LocalizedTextType::QuorvexAdUrl)] = true;
    // Marking has to come before the loop. Set afterwards, the flag would merely overwrite what
    // the rows had recorded, and a row that claims the video link would go unnoticed.
    taken[static_cast<std::size_t>(LocalizedTextType::YoutubeVideo)] = true;
    // The order of the rows does not matter to the result here: of two rows that share a member,
    // whichever comes second finds the flag set.
    for (const TextRow& row : rows) {
        // A row without a member, such as that of GetLeaderboardString, gives its built-in text
        // even after the language tables are loaded. Many rows may be without one, so they must
        // not count as duplicates of each other. The test also has to come before the dereference
        // below, because reading an empty optional is undefined behaviour.
        if (!row.member) {
            continue;
        }
        // The member's numeric value serves as the index of its flag. It has no relation to the
        // row's position: keys and members are numbered separately, and rows without a member take
        // up a key number but no member number.
        const auto number = static_cast<std::size_t>(*row.member);
        // Example: the first row sets the flag of AdLoadingCounter. If the dark-mode row after it
        // were copied from it and still named AdLoadingCounter, the flag would be true here and
        // the check would fail. A number beyond the array does not slip through either, since an
        // out-of-range access is not allowed in a constant expression and stops the build.
        if (taken[number]) {
            // Covers both cases at once, a member used by an earlier row and a member reserved for
            // a link, so a failed build can mean either of them.
            return false;
        }
        // Set only after the test above; the other way round, each row would find its own flag and
        // the check would fail at the first row with a member.
        taken[number] = true;
    }
    // From here on a member stands for at most one row, which lets RowsByMember() store a single
    // pointer per member without looking for conflicts.
    return true;
}

// Row() depends on this check. Without it, a row inserted in the wrong place would still compile,
// and the getters after it would return their neighbours' captions.
static_assert(RowsInKeyOrder(), "one row per text key, in key order");
// Lets users of a row take the text at a language index as it is, without a test for an empty one
// or a further fall-back to English.
static_assert(EveryTextPresent(), "every getter has a text in every language");
// Stands before the index below is built because that step relies on it: with a shared member the
// later row would silently replace the earlier one in the index.
static_assert(MembersDistinctAndNoLinkMember(), "no two getters read the same member");

// Turns the table round, from rows that name their member to members that point to their row, so
// that RowOfMember() needs one array access instead of a search through the rows. It takes the
// members from the rows themselves, so an edit to a row needs no second edit here.
constexpr std::array<const TextRow*, Enums::localizedTextTypeCount> RowsByMember() {
    // Value-initialization sets every pointer to null, and null is the mark for a member without a
    // row. The places of the two link members keep it, since the check above lets no row claim
    // them.
    std::array<const TextRow*, Enums::localizedTextTypeCount> byMember{};
    // The loop variable must stay a reference. Its address is stored below, and with a copy that
    // would be the address of a local that is gone after the loop step, instead of an element of
    // the table.
    for (const TextRow& row : rows) {
        // Rows without a member are left out of the index. They can be reached by their key
        // through Row(), but no member leads to them.
        if (row.member) {
            // Example: the row of GetDarkModeONString has key number 1 and names DarkModeOn, so
            // the place with DarkModeOn's number gets the address of rows[1]. The pointer stays
            // valid because the table has static storage and is constant; moving the table into a
            // function as an ordinary local would break that.
            byMember[static_cast<std::size_t>(*row.member)] = &row;
        }
    }
    // The array of pointers is returned by value, but the rows are not copied: the result points
    // into the same table that Row() and Rows() read, so all three give the very same objects.
    return byMember;
}

// Being constexpr, the index is complete before any code of the program runs. A static object
// elsewhere may therefore look up a member in its own constructor without depending on the order
// in which source files are initialized.
constexpr std::array<const TextRow*, Enums::localizedTextTypeCount> rowsByMember = RowsByMember();

}  // namespace

// Gives a read-only view of the whole table for callers that need to walk through it. The rows
// come in key order, so the position in the span equals the key's number, and rows without a
// member are included; a caller interested in members has to test for them.
std::span<const TextRow> TextTable::Rows() {
    // The array converts to a span, that is a pointer and a length, without copying a row. The
    // view does not dangle after the return because the table lives as long as the program.
    return rows;
}

// Finds the row of a getter in constant time, with no search and no comparison of the stored key.
// The result is a reference into the constant table, so it can be kept, and there is no "not
// found" value to test for: each key in the enum's range has its row.
const TextRow& TextTable::Row(TextKey key) {
    // at() checks the bound, unlike operator[]. A key made by casting a number equal to
    // textKeyCount or higher throws std::out_of_range here instead of reading past the table.
    // GetSelectFlagString, for example, converts to 3 and gives the fourth row.
    return rows.at(static_cast<std::size_t>(key));
}

// Finds the row whose getter owns the member, or nullptr when there is none. Null is an ordinary
// result and not an error: the two link members give it, as does any other member without a getter
// in the table. Callers must test the pointer before they read the row, whereas Row() reports a
// bad key by an exception.
const TextRow* TextTable::RowOfMember(Enums::LocalizedTextType member) {
    // The conversion to an unsigned type lets one comparison below cover both ends of the range: a
    // negative number, where the enum can hold one, would become a very large one and fail the
    // same test as a number that is too high.
    const auto number = static_cast<std::size_t>(member);
    // The bound is tested before the array is read, so a number from outside the enum gives
    // nullptr instead of an invalid access. The null stored for a member without a row comes out
    // of the other branch, so a caller cannot tell the two cases apart and handles both as "no
    // built-in row".
    return number < rowsByMember.size() ? rowsByMember[number] : nullptr;
}

}  // namespace Marrowgate::Helpers
