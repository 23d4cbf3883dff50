#pragma once
// Texts the product dialogs share, from the language tables: the word of an edit scope, the
// names of boundary types and of face views, the neighbour of a face, a monitor flag, and a
// number written with the user's decimal mark.
#include <string>

#include "model/product_edit.h"
#include "model/product_records.h"
#include "model/text_tables.h"

namespace caldon {

// Menu(36) "element", Menu(37) "layer" or Menu(38) "product"; empty for no scope.
std::string ScopeWord(const LanguageTables &lang, EditScope scope);

// Boundary type -1..-10 is named Label(105 - t) (Label(106) .. Label(115)) without leading and
// trailing blanks; empty otherwise.
std::string BoundaryTypeName(const LanguageTables &lang, int type);
// What lies across a face: a boundary type's name, or the neighbour's element index.
std::string FaceNeighbourText(const LanguageTables &lang, int neighbour);
// View code "0" Label(131), "1" Label(97), "2" Label(98), "3" Label(99); empty for any other.
std::string ViewCodeName(const LanguageTables &lang, const FixedText<1> &code);
// A monitor flag: Label(157) for a monitor point, Label(158) for none.
std::string MonitorFlagText(const LanguageTables &lang, const FixedText<1> &flag);

// A number in its short text form with the given decimal mark in place of ".".
std::string NumberWithMark(float value, char decimalMark);

} // namespace caldon
