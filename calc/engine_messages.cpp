#include "calc/engine_messages.h"

#include <array>
#include <string_view>

#include "model/text_util.h"

namespace caldon {

namespace {

struct EngineMessage {
  std::string_view english; // without its trailing blanks
  int width;                // characters of the English text with its trailing blanks (0: none)
  std::string_view dutch;
};

constexpr EngineMessage kFiller{"Not used", 9, "Niet gebruikt"};
constexpr EngineMessage kEmpty{"", 0, ""};

constexpr std::array<EngineMessage, 101> BuildTable() {
  std::array<EngineMessage, 101> t{};
  for (auto &m : t) m = kFiller;
  t[0] = kEmpty;
  t[100] = kEmpty;
  t[1] = {"Invalid command", 15, "Ongeldige opdracht"};
  t[2] = {"Error reading input device", 27, "Fout bij het lezen van het invoerapparaat"};
  t[3] = {"Error while reading file:", 26, "Fout bij het lezen van bestand:"};
  t[4] = {"Error opening file:", 20, "Fout bij het openen van bestand:"};
  t[5] = {"Error during file find/inquire:", 32, "Fout bij het zoeken naar bestand:"};
  t[6] = {"Abort due to missing file:", 27, "Afgebroken, bestand ontbreekt:"};
  t[7] = {"End of file reading input device", 33, "Einde van de invoer bereikt"};
  t[9] = {"Not used", 8, "Niet gebruikt"};
  t[10] = {"End of file while reading file:", 32,
           "Einde van het bestand bereikt bij het lezen van:"};
  t[11] = {"Invalid connection data.", 34, "Ongeldige verbinding opgegeven."};
  t[12] = {"Connection with non-specified mass element.", 51,
           "Verbinding met een niet opgegeven massa-element."};
  t[13] = {"Distance centre to surface > 1.00 m.", 37,
           "Afstand van centrum tot oppervlak groter dan 1.00 m."};
  t[14] = {"Number of mass + surface elements too large.", 51,
           "Aantal massa- en oppervlakte-elementen te groot."};
  t[15] = {"Number of connections to one element > 6", 41,
           "Meer dan 6 verbindingen met één element."};
  t[16] = {"Saturation vapor press. calculation for T > 200øC", 51,
           "Verzadigingsdampdruk gevraagd voor T > 200 °C."};
  t[17] = {"Saturation vapor press. calculation for T < -41øC", 51,
           "Verzadigingsdampdruk gevraagd voor T < -41 °C."};
  t[18] = {"Surface temperature not approx. in 100 iterations.", 51,
           "Oppervlaktetemperatuur niet benaderd in 100 iteraties."};
  t[20] = {"Specified ending time before or equal current time.", 51,
           "Opgegeven eindtijd ligt voor of op de huidige tijd."};
  t[21] = {"Step size negative.", 51, "Stapgrootte negatief."};
  t[22] = {"Distance surface to meas. velocity must be > 0.", 51,
           "Afstand van oppervlak tot snelheidsmeting moet groter dan 0 zijn."};
  t[23] = {"Supplied alfa-value must be larger than zero", 44,
           "Opgegeven alfa-waarde moet groter dan nul zijn."};
  t[24] = {"Secondary file cannot be called from secondary file", 51,
           "Een secundair bestand kan geen secundair bestand aanroepen."};
  t[26] = {"O-R connections not properly arranged.", 47,
           "O-R-verbindingen niet goed gerangschikt."};
  t[27] = {"Error from approximation routine of surface temp.", 51,
           "Fout in de benadering van de oppervlaktetemperatuur."};
  t[29] = {"Assigning Int. void parameters; no void defined.", 51,
           "Parameters voor een inwendige holte opgegeven; er is geen holte."};
  t[31] = {"Supply connector data before running ADV.", 51,
           "Geef eerst de verbindingen op voordat er gerekend wordt."};
  t[32] = {"Step size change larger than factor 5 (limitation).", 51,
           "Verandering van de stapgrootte groter dan factor 5 (begrenzing)."};
  t[33] = {"Description of location for T output not recognized", 51,
           "Plaatsaanduiding voor de temperatuuruitvoer niet herkend."};
  t[34] = {"Number of connector values exceeds maximum.", 51,
           "Aantal verbindingen groter dan het maximum."};
  t[35] = {"Negative à value supplied, physically incorrect.", 51,
           "Negatieve alfa-waarde opgegeven, fysisch onjuist."};
  t[36] = {"Zero surface area supplied, physically incorrect.", 51,
           "Oppervlak nul opgegeven, fysisch onjuist."};
  t[37] = {"Connection not between two elements.", 51,
           "Verbinding ligt niet tussen twee elementen."};
  t[38] = {"WARNING: unrealistic high roughness height supplied", 51,
           "WAARSCHUWING: onrealistisch grote ruwheidshoogte opgegeven."};
  t[39] = {"Supply element data (ELE) before giving connections", 51,
           "Geef eerst de elementen (ELE) op en daarna de verbindingen."};
  t[40] = {"Error during file-read instruction.", 51, "Fout tijdens een leesopdracht."};
  t[41] = {"Not Used", 8, "Niet gebruikt"};
  t[42] = {"Not Used", 8, "Niet gebruikt"};
  t[43] = {"Element number out of valid range (array size).", 51,
           "Elementnummer buiten het geldige bereik (tabelgrootte)."};
  t[44] = {"Element volume cannot be negative!", 51, "Elementvolume kan niet negatief zijn!"};
  t[45] = {"Element volume larger than 1 cubic metre.", 51,
           "Elementvolume groter dan 1 kubieke meter."};
  t[46] = {"Component type out of range (range )= 1..50)", 51,
           "Componenttype buiten het bereik 1..50."};
  t[47] = {"Number of sub-steps in one interval exceeds 32767.", 0,
           "Aantal deelstappen in één interval groter dan 32767."};
  t[48] = {"Heat capacity of an element is zero or negative.", 0,
           "Warmtecapaciteit van een element is nul of negatief."};
  t[49] = {"Calculation unstable: temperature or water not a number.", 0,
           "Berekening instabiel: temperatuur of water is geen getal."};
  t[50] = {"Water content of an element below zero.", 0,
           "Watergehalte van een element kleiner dan nul."};
  t[52] = {"Wateractivity surface l.t. zero, physical incorrect", 51,
           "Wateractiviteit aan het oppervlak kleiner dan nul, fysisch onjuist."};
  t[53] = {"Wateractivity is less than zero, physical incorrect", 51,
           "Wateractiviteit kleiner dan nul, fysisch onjuist."};
  t[54] = {"Wateractivity is less than zero or larger than one.", 51,
           "Wateractiviteit kleiner dan nul of groter dan één."};
  t[55] = {"No liquid transport and no vapour transport", 51,
           "Geen vloeistoftransport en geen damptransport."};
  t[56] = {"Vapour transport: (æ.d)/D for connection is zero.", 51,
           "Damptransport: (μ.d)/D van een verbinding is nul."};
  t[57] = {"Air temperature must be higher than -60øC", 51,
           "Luchttemperatuur moet hoger zijn dan -60 °C."};
  t[60] = {"Component data file setup incorrect (//MODELN//.CMP)", 52,
           "Componentenbestand onjuist opgebouwd (//MODELN//.CMP)."};
  t[61] = {"Specified component not found in comp. data file.", 51,
           "Opgegeven component niet gevonden in het componentenbestand."};
  t[62] = {"Specified weight too high (> model weight * 15).", 51,
           "Opgegeven gewicht te hoog (> modelgewicht * 15)."};
  t[63] = {"Specified weight too low  (< model weight / 15).", 51,
           "Opgegeven gewicht te laag (< modelgewicht / 15)."};
  t[64] = {"Calculated air fraction (labda calc.) < 0", 51,
           "Berekende luchtfractie (lambdaberekening) kleiner dan 0."};
  t[65] = {"Scaling can only be done before doing calculations.", 51,
           "Schalen kan alleen voordat er gerekend is."};
  t[66] = {"Water content in Aw calculation out of range (low)", 51,
           "Watergehalte in de Aw-berekening buiten het bereik (laag)."};
  t[67] = {"Water content in Aw calculation out of range (high)", 51,
           "Watergehalte in de Aw-berekening buiten het bereik (hoog)."};
  t[68] = {"Number of components exceeds 20 (maximum).", 51,
           "Aantal componenten groter dan 20 (maximum)."};
  t[69] = {"Specified volume too high (> 10 times model volume)", 51,
           "Opgegeven volume te hoog (> 10 maal het modelvolume)."};
  t[70] = {"Specified volume too low  (< 10 times model volume)", 51,
           "Opgegeven volume te laag (< modelvolume / 10)."};
  t[71] = {"Calculated head volume (Mopkel - expand) < 0 cm3", 51,
           "Berekend kopruimtevolume (Mopkel, uitzetting) kleiner dan 0 cm3."};
  t[76] = {"Command can only be used in KIMRAKEL version.", 51,
           "Opdracht alleen bruikbaar in de KIMRAKEL-versie."};
  t[77] = {"KIMRAKEL error in model: singular pipe element", 51,
           "KIMRAKEL-fout in het model: losstaand buiselement."};
  t[78] = {"KIMRAKEL error in model: pipe elements adjacent.", 51,
           "KIMRAKEL-fout in het model: buiselementen grenzen aan elkaar."};
  t[79] = {"KIMRAKEL error in model: pipe not surr. by 4 elem.", 51,
           "KIMRAKEL-fout in het model: buis niet omgeven door 4 elementen."};
  t[80] = {"KIMRAKEL error in model: pipe vertical conn. <> 2", 51,
           "KIMRAKEL-fout in het model: verticale buisverbindingen <> 2."};
  t[81] = {"KIMRAKEL error in model: pipe vertical conn. <  2", 51,
           "KIMRAKEL-fout in het model: verticale buisverbindingen < 2."};
  t[82] = {"KIMRAKEL error in model: pipe vertical conn.  > 2", 51,
           "KIMRAKEL-fout in het model: verticale buisverbindingen > 2."};
  t[83] = {"KIMRAKEL error; element too small for GSHX.", 51,
           "KIMRAKEL-fout: element te klein voor de bodemwarmtewisselaar."};
  t[84] = {"Jar wall not found: the model has no boundary connection.", 0,
           "Potwand niet gevonden: het model heeft geen randverbinding."};
  t[85] = {"No product element outside the jar material.", 0,
           "Geen productelement buiten het materiaal van de pot."};
  t[86] = {"No product element faces the headspace (types -7 to -9).", 0,
           "Geen productelement grenst aan de kopruimte (typen -7 tot -9)."};
  t[87] = {"Product expansion needs temperatures above 0 °C.", 0,
           "Uitzetting van het product vraagt temperaturen boven 0 °C."};
  t[88] = {"z-value of the F0 calculation must be larger than zero.", 0,
           "z-waarde van de F0-berekening moet groter dan nul zijn."};
  t[89] = {"Pipe code of a component is not a ground-loop slot in use.", 0,
           "Buiscode van een component is geen gebruikte aansluiting van de bodemlus."};
  t[93] = {"No ground-loop temperature set.", 0, "Geen temperatuur van de bodemlus opgegeven."};
  t[94] = {"Heat capacity of the room must be larger than zero.", 0,
           "Warmtecapaciteit van de ruimte moet groter dan nul zijn."};
  t[90] = {"No error; time given.", 51, "Geen fout; tijdsopgave."};
  t[91] = {"Intro text not found (File: //)", 31, "Introductietekst niet gevonden (bestand: //)"};
  t[92] = {"Commands ELE & CON not valid with keyboard input.", 49,
           "Opdrachten ELE en CON niet geldig bij invoer via het toetsenbord."};
  t[99] = {"Error code of the engine's run-time library.", 51,
           "Foutcode van de runtimebibliotheek van de rekenkern."};
  return t;
}

constexpr std::array<EngineMessage, 101> kTable = BuildTable();

} // namespace

std::string EngineMessageText(int status, int language) {
  const bool dutch = language == 0 || language == 1;
  if (status < 0 || status > 100) {
    return (dutch ? std::string("Onbekend statusnummer van de rekenkern: ")
                  : std::string("Unknown status number of the engine: ")) +
           std::to_string(status);
  }
  const EngineMessage &m = kTable[static_cast<std::size_t>(status)];
  if (dutch) return std::string(m.dutch);
  // The English texts keep their trailing blanks up to their fixed width.
  const std::size_t chars = Utf8Length(m.english);
  std::string text(m.english);
  if (chars < static_cast<std::size_t>(m.width))
    text.append(static_cast<std::size_t>(m.width) - chars, ' ');
  return text;
}

} // namespace caldon
