/*
 * Turns the product's codes into the texts the product dialogs show, each looked up in the
 * language tables. A code outside the known values gives an empty text rather than a table entry.
 */
#include "model/product_dialog_texts.h"

#include "model/helpers.h"

namespace caldon {

std::string ScopeWord(const LanguageTables &lang, EditScope scope) {
  switch (scope) {
    case EditScope::Element: return lang.Menu[36];
    case EditScope::Layer: return lang.Menu[37];
    case EditScope::Product: return lang.Menu[38];
    case EditScope::None: break;
  }
  return std::string();
}

std::string BoundaryTypeName(const LanguageTables &lang, int type) {
  // Only -1 down to -kMaxBoundaryType is named. Zero, positive values and anything lower give an
  // empty text.
  if (type > -1 || type < -kMaxBoundaryType) return std::string();
  // The name stands alone in a cell: without the blanks it has for running into other words.
  const std::string &name = lang.Label[105 - type];
  const auto first = name.find_first_not_of(' ');
  // An entry made only of blanks gives an empty text. This guard keeps the substr below from
  // working on npos.
  if (first == std::string::npos) return std::string();
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

std::string FaceNeighbourText(const LanguageTables &lang, int neighbour) {
  // Negative neighbours are boundary types. Zero and above are element indices, shown as plain
  // numbers, so element 7 shows as "7".
  if (neighbour < 0) return BoundaryTypeName(lang, neighbour);
  return std::to_string(neighbour);
}

std::string ViewCodeName(const LanguageTables &lang, const FixedText<1> &code) {
  const std::string &c = code.str();
  if (c == "0") return lang.Label[131];
  if (c == "1") return lang.Label[97];
  if (c == "2") return lang.Label[98];
  if (c == "3") return lang.Label[99];
  return std::string();
}

std::string MonitorFlagText(const LanguageTables &lang, const FixedText<1> &flag) {
  return IsMonitorFlag(flag) ? lang.Label[157] : lang.Label[158];
}

std::string NumberWithMark(float value, char decimalMark) {
  std::string text = SingleToText(value);
  // Every '.' is replaced, so a text "2.5" with mark ',' becomes "2,5".
  for (char &c : text)
    if (c == '.') c = decimalMark;
  return text;
}

} // namespace caldon
