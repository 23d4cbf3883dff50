#include "calc/engine_messages.h"

#include <array>
#include <string_view>

#include "model/app_state.h"
#include "model/text_util.h"

namespace caldon {

namespace {

struct EngineMessage {
  std::string_view text; // without its trailing blanks
  int width;             // characters of the text with its trailing blanks (0: none)
};

constexpr EngineMessage kFiller{"Not used", 9};
constexpr EngineMessage kEmpty{"", 0};

constexpr std::array<EngineMessage, 101> BuildTable() {
  std::array<EngineMessage, 101> t{};
  for (auto &m : t) m = kFiller;
  t[0] = kEmpty;
  t[100] = kEmpty;
  t[1] = {"Invalid command", 15};
  t[2] = {"Error reading input device", 27};
  t[3] = {"Error while reading file:", 26};
  t[4] = {"Error opening file:", 20};
  t[5] = {"Error during file find/inquire:", 32};
  t[6] = {"Abort due to missing file:", 27};
  t[7] = {"End of file reading input device", 33};
  t[9] = {"Not used", 8};
  t[10] = {"End of file while reading file:", 32};
  t[11] = {"Invalid connection specification.", 34};
  t[12] = {"Connection with non-specified mass element.", 51};
  t[13] = {"Distance centre to surface > 1.00 m.", 37};
  t[14] = {"Number of mass + surface elements too large.", 51};
  t[15] = {"Number of connections to one element > 6", 41};
  t[16] = {"Saturation vapor press. calculation for T > 200øC", 51};
  t[17] = {"Saturation vapor press. calculation for T < -41øC", 51};
  t[18] = {"Surface temperature not approx. in 100 iterations.", 51};
  t[20] = {"Specified ending time before or equal current time.", 51};
  t[21] = {"Step size negative.", 51};
  t[22] = {"Distance surface to meas. velocity must be > 0.", 51};
  t[23] = {"Supplied alfa-value must be larger than zero", 44};
  t[24] = {"Secondary file cannot be called from secondary file", 51};
  t[26] = {"O-R connections not properly arranged.", 47};
  t[27] = {"Error from approximation routine of surface temp.", 51};
  t[29] = {"Assigning Int. void parameters; no void defined.", 51};
  t[31] = {"Supply connector data before running ADV.", 51};
  t[32] = {"Step size change larger than factor 5 (limitation).", 51};
  t[33] = {"Description of location for T output not recognized", 51};
  t[34] = {"Number of connector values exceeds maximum.", 51};
  t[35] = {"Negative à value supplied, physically incorrect.", 51};
  t[36] = {"Zero surface area supplied, physically incorrect.", 51};
  t[37] = {"Connection not between two elements.", 51};
  t[38] = {"WARNING: unrealistic high roughness height supplied", 51};
  t[39] = {"Supply element data (ELE) before giving connections", 51};
  t[40] = {"Error during file-read instruction.", 51};
  t[41] = {"Not Used", 8};
  t[42] = {"Not Used", 8};
  t[43] = {"Element number out of valid range (array size).", 51};
  t[44] = {"Element volume cannot be negative!", 51};
  t[45] = {"Element volume larger than 1 cubic metre.", 51};
  t[46] = {"Component type out of range (range )= 1..50)", 51};
  t[47] = {"Number of sub-steps in one interval exceeds 32767.", 0};
  t[48] = {"Heat capacity of an element is zero or negative.", 0};
  t[49] = {"Calculation unstable: temperature or water not a number.", 0};
  t[50] = {"Water content of an element below zero.", 0};
  t[52] = {"Wateractivity surface l.t. zero, physical incorrect", 51};
  t[53] = {"Wateractivity is less than zero, physical incorrect", 51};
  t[54] = {"Wateractivity is less than zero or larger than one.", 51};
  t[55] = {"No liquid transport and no vapour transport", 51};
  t[56] = {"Vapour transport: (æ.d)/D for connection is zero.", 51};
  t[57] = {"Air temperature must be higher than -60øC", 51};
  t[60] = {"Component data file setup incorrect (//MODELN//.CMP)", 52};
  t[61] = {"Specified component not found in comp. data file.", 51};
  t[62] = {"Specified weight too high (> model weight * 15).", 51};
  t[63] = {"Specified weight too low  (< model weight / 15).", 51};
  t[64] = {"Calculated air fraction (labda calc.) < 0", 51};
  t[65] = {"Scaling can only be done before doing calculations.", 51};
  t[66] = {"Water content in Aw calculation out of range (low)", 51};
  t[67] = {"Water content in Aw calculation out of range (high)", 51};
  t[68] = {"Number of components exceeds 20 (maximum).", 51};
  t[69] = {"Specified volume too high (> 10 times model volume)", 51};
  t[70] = {"Specified volume too low  (< 10 times model volume)", 51};
  t[71] = {"Calculated head volume (Mopkel - expand) < 0 cm3", 51};
  t[76] = {"Command can only be used in KIMRAKEL version.", 51};
  t[77] = {"KIMRAKEL error in model: singular pipe element", 51};
  t[78] = {"KIMRAKEL error in model: pipe elements adjacent.", 51};
  t[79] = {"KIMRAKEL error in model: pipe not surr. by 4 elem.", 51};
  t[80] = {"KIMRAKEL error in model: pipe vertical conn. <> 2", 51};
  t[81] = {"KIMRAKEL error in model: pipe vertical conn. <  2", 51};
  t[82] = {"KIMRAKEL error in model: pipe vertical conn.  > 2", 51};
  t[83] = {"KIMRAKEL error; element too small for GSHX.", 51};
  t[84] = {"Jar wall not found: the model has no boundary connection.", 0};
  t[85] = {"No product element outside the jar material.", 0};
  t[86] = {"No product element faces the headspace (types -7 to -9).", 0};
  t[87] = {"Product expansion needs temperatures above 0 °C.", 0};
  t[88] = {"z-value of the F0 calculation must be larger than zero.", 0};
  t[89] = {"Pipe code of a component is not a ground-loop slot in use.", 0};
  t[93] = {"No ground-loop temperature set.", 0};
  t[94] = {"Heat capacity of the room must be larger than zero.", 0};
  t[90] = {"No error; time specification.", 51};
  t[91] = {"Intro text not found (File: //)", 31};
  t[92] = {"Commands ELE & CON not valid with keyboard input.", 49};
  t[99] = {"Error code of the engine's run-time library.", 51};
  return t;
}

constexpr std::array<EngineMessage, 101> kTable = BuildTable();

} // namespace

namespace {

// The Message entry that gives the cause of a failure on an element's state.
std::optional<int> ComponentFailureCause(int status) {
  switch (status) {
    case 50: return 88; // water below zero
    case 49: return 89; // no number
    case 16:
    case 17:
    case 57: return 90; // outside the range of the saturation pressure
    case 48: return 91; // heat capacity
    case 56: return 92; // no vapour resistance
    case 18:
    case 52: return 93; // the surface
    default: return std::nullopt;
  }
}

} // namespace

std::optional<std::string> ComponentFailureText(const AppState &state, int status, int element) {
  const std::optional<int> cause = ComponentFailureCause(status);
  const Documents &doc = state.Doc;
  if (!cause || element < 0 || element >= doc.ElementCount ||
      static_cast<std::size_t>(element) >= doc.Element.size())
    return std::nullopt;
  const std::int16_t code = doc.Element[static_cast<std::size_t>(element)].Component;
  const ComponentRec *component = nullptr;
  for (int i = 1; i <= doc.NComponents && i < static_cast<int>(doc.Product.Component.size()); ++i)
    if (doc.Product.Component[static_cast<std::size_t>(i)].Code == code) {
      component = &doc.Product.Component[static_cast<std::size_t>(i)];
      break;
    }
  if (component == nullptr) return std::nullopt;
  const TextTable &message = state.Program.Lang.Message;
  const std::string name(TrimBlanks(component->ShortName.str()));
  const std::string codeText = message[86] + " " + std::to_string(code);
  return message[87] + (name.empty() ? codeText : name + " (" + codeText + ")") + ".\n" +
         message[*cause] + "\n" + message[94];
}

std::string EngineMessageText(int status, int /*language*/) {
  if (status < 0 || status > 100) {
    return "Unknown status number of the engine: " + std::to_string(status);
  }
  const EngineMessage &m = kTable[static_cast<std::size_t>(status)];
  // The texts keep their trailing blanks up to their fixed width.
  const std::size_t chars = Utf8Length(m.text);
  std::string text(m.text);
  if (chars < static_cast<std::size_t>(m.width))
    text.append(static_cast<std::size_t>(m.width) - chars, ' ');
  return text;
}

} // namespace caldon
