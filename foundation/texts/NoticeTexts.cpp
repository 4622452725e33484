/*
 * Holds the notice texts of the six languages as compile-time constants and hands out the row of
 * one language. A row is filled by position, in the order in which NoticeTexts declares its
 * fields. All of them are string views, so two swapped texts would compile and appear in each
 * other's place; a new field needs its text at the same position in all six rows.
 */
#include "foundation/texts/NoticeTexts.h"

#include <array>
#include <cstddef>

namespace Marrowgate::Helpers {

namespace {

// Indexed by language index.
constexpr std::array<NoticeTexts, languageCount> notices{{
    {"Alle Statistiken, das gespeicherte Spiel und alle Einstellungen löschen?", "Ja, löschen",
     "Nein", "Einladung in die Zwischenablage kopiert", "Spiele online gegen die ganze Welt",
     "Räume den Tisch ab, bilde fünfzehn, spiele online mit Freunden", "Zum Schließen tippen"},
    {"Apagar todas as estatísticas, a partida salva e todas as configurações?", "Sim, apagar",
     "Não", "Convite copiado para a área de transferência", "Jogue online contra o mundo",
     "Limpe a mesa, faça quinze, jogue online com amigos", "Toque para fechar"},
    {"Effacer toutes les statistiques, la partie enregistrée et tous les réglages ?",
     "Oui, effacer", "Non", "Invitation copiée dans le presse-papiers",
     "Jouez en ligne contre le monde entier",
     "Videz la table, faites quinze, jouez en ligne avec vos amis", "Touchez pour fermer"},
    {"Cancellare tutte le statistiche, la partita salvata e tutte le impostazioni?", "Sì, cancella",
     "No", "Invito copiato negli appunti", "Gioca online contro il mondo",
     "Pulisci il tavolo, fai quindici, gioca online con gli amici", "Tocca per chiudere"},
    {"¿Borrar todas las estadísticas, la partida guardada y todos los ajustes?", "Sí, borrar", "No",
     "Invitación copiada al portapapeles", "Juega en línea contra el mundo",
     "Limpia la mesa, suma quince, juega en línea con amigos", "Toca para cerrar"},
    {"Delete all statistics, the saved match and every setting?", "Yes, delete", "No",
     "Invitation copied to the clipboard", "Play online against the world",
     "Sweep the board, make fifteen, play friends online", "Tap to close"},
}};

}  // namespace

// Language::French has index 2 and gets the third row, whose resetYes is "Oui, effacer". The
// language must be one of the six members, because the index is not checked. The result refers to
// the constant table itself, so a caller may keep it, or its views, for the whole run.
const NoticeTexts& Notices(Language language) {
    return notices[static_cast<std::size_t>(LanguageIndex(language))];
}

}  // namespace Marrowgate::Helpers
