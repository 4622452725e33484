/*
 * Holds the built-in table of picture languages, created on the first call and shared by reference
 * from then on.
 */
#include "assets/artgen/Language.h"

namespace zumbra::artgen {

const std::vector<LanguageWords>& PictureLanguages() {
    // Rows are filled by position, so the strings must follow the field order of LanguageWords.
    // Swapped words would still compile, because every field is a std::string.
    static const std::vector<LanguageWords> kLanguages = {
        {"de", "DE", "GEWONNEN!", "VERLOREN", "Einzelspieler", "Mehrspieler",
         "Kein Spieler gefunden", "Laden …"},
        {"pt", "PT", "VITÓRIA!", "DERROTA", "Um jogador", "Multijogador",
         "Nenhum jogador encontrado", "Carregando …"},
        {"fr", "FR", "VICTOIRE !", "DÉFAITE", "Solo", "Multijoueur", "Aucun joueur trouvé",
         "Chargement …"},
        {"it", "IT", "VITTORIA!", "SCONFITTA", "Giocatore singolo", "Multigiocatore",
         "Nessun giocatore trovato", "Caricamento …"},
        {"es", "ES", "¡VICTORIA!", "DERROTA", "Un jugador", "Multijugador",
         "Ningún jugador encontrado", "Cargando …"},
        {"en", "GB", "YOU WIN!", "YOU LOSE", "Single Player", "Multiplayer", "No player found",
         "Loading …"},
    };
    return kLanguages;
}

}  // namespace zumbra::artgen
