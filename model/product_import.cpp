#include "model/product_import.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <set>

#include "model/app_state.h"
#include "model/begin_temps.h"
#include "model/component_choice.h"
#include "model/component_db.h"
#include "model/core_texts.h"
#include "model/derived_data.h"
#include "model/engine_limits.h"
#include "model/file_common.h"
#include "model/helpers.h"
#include "model/input_check.h"
#include "model/keyed_file.h"
#include "model/mesh.h"
#include "model/paths.h"
#include "model/product_file.h"
#include "model/product_reset.h"
#include "model/text_util.h"

namespace caldon {

// ---- Binary layout
// -------------------------------------------------------------------------------

namespace {

std::int16_t GetInt16(std::string_view r, std::size_t at) {
  const auto lo = static_cast<unsigned char>(r[at]);
  const auto hi = static_cast<unsigned char>(r[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

void PutInt16(std::string &r, std::size_t at, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  r[at] = static_cast<char>(u & 0xFF);
  r[at + 1] = static_cast<char>(u >> 8);
}

float GetFloat(std::string_view r, std::size_t at) {
  std::uint32_t u = 0;
  for (int k = 3; k >= 0; --k)
    u = (u << 8) | static_cast<unsigned char>(r[at + static_cast<std::size_t>(k)]);
  float f = 0;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

void PutFloat(std::string &r, std::size_t at, float f) {
  std::uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  for (int k = 0; k < 4; ++k)
    r[at + static_cast<std::size_t>(k)] = static_cast<char>((u >> (8 * k)) & 0xFF);
}

// A fixed-width text field of the system's code page.
std::string GetText(std::string_view r, std::size_t at, std::size_t width) {
  return Cp1252ToUtf8(r.substr(at, width));
}

// A one-character field; a NUL byte (an unused field) reads as a blank.
std::string GetChar(std::string_view r, std::size_t at) {
  return r[at] == '\0' ? std::string(" ") : Cp1252ToUtf8(r.substr(at, 1));
}

// UTF-8 text as Windows-1252 bytes (characters outside U+00A0..U+00FF become "?").
std::string ToCp1252(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += text[i++];
      continue;
    }
    std::size_t len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
    if (len == 2 && i + 1 < text.size()) {
      const unsigned cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      out += cp >= 0xA0 && cp <= 0xFF ? static_cast<char>(cp) : '?';
    } else {
      out += '?';
    }
    i += len;
  }
  return out;
}

void PutText(std::string &r, std::size_t at, std::size_t width, std::string_view text) {
  std::string bytes = ToCp1252(text);
  bytes.resize(width, ' ');
  r.replace(at, width, bytes);
}

} // namespace

ElementRec DecodeBinaryElement(std::string_view r) {
  ElementRec e;
  e.Layer = GetInt16(r, 0);
  e.Centre = {GetInt16(r, 2), GetInt16(r, 4), GetInt16(r, 6)};
  for (std::size_t k = 0; k < 8; ++k)
    e.Corner[k] = {GetInt16(r, 8 + 6 * k), GetInt16(r, 10 + 6 * k), GetInt16(r, 12 + 6 * k)};
  for (std::size_t f = 0; f < 6; ++f) {
    e.Face[f].Neighbour = GetInt16(r, 56 + 3 * f);
    e.Face[f].ViewCode = GetChar(r, 58 + 3 * f);
  }
  e.Component = GetInt16(r, 74);
  e.MonTFlag = GetChar(r, 76);
  e.MonXFlag = GetChar(r, 77);
  return e;
}

std::string EncodeBinaryElement(const ElementRec &e) {
  std::string r(kBinaryElementRecord, '\0');
  PutInt16(r, 0, e.Layer);
  PutInt16(r, 2, e.Centre.X);
  PutInt16(r, 4, e.Centre.Y);
  PutInt16(r, 6, e.Centre.Z);
  for (std::size_t k = 0; k < 8; ++k) {
    PutInt16(r, 8 + 6 * k, e.Corner[k].X);
    PutInt16(r, 10 + 6 * k, e.Corner[k].Y);
    PutInt16(r, 12 + 6 * k, e.Corner[k].Z);
  }
  for (std::size_t f = 0; f < 6; ++f) {
    PutInt16(r, 56 + 3 * f, e.Face[f].Neighbour);
    PutText(r, 58 + 3 * f, 1, e.Face[f].ViewCode.str());
  }
  PutInt16(r, 74, e.Component);
  PutText(r, 76, 1, e.MonTFlag.str());
  PutText(r, 77, 1, e.MonXFlag.str());
  return r;
}

ProductRec DecodeBinaryHeader(std::string_view r) {
  ProductRec p;
  p.ProdName = GetText(r, 0, 21);
  p.ProdDescript = GetText(r, 21, 81);
  p.BaseGeometrie = GetText(r, 102, 13);
  p.LayerOrient = GetChar(r, 115);
  p.ActiveLayerNr = GetInt16(r, 116);
  p.Xlen = GetInt16(r, 118);
  p.Ylen = GetInt16(r, 120);
  p.Zlen = GetInt16(r, 122);
  p.NrLayers = GetInt16(r, 124);
  p.NrElements = GetInt16(r, 126);
  for (std::size_t i = 1; i <= kMaxLayers; ++i) {
    p.Layer[i].Value = GetInt16(r, 128 + 3 * (i - 1));
    p.Layer[i].Mark = GetChar(r, 130 + 3 * (i - 1));
  }
  p.Reserved = GetInt16(r, 278);
  for (std::size_t j = 1; j <= kMaxComponents; ++j) {
    const std::size_t at = 280 + 112 * (j - 1);
    ComponentRec &c = p.Component[j];
    c.Code = GetInt16(r, at);
    c.ShortName = GetText(r, at + 2, 21);
    c.Descript = GetText(r, at + 23, 81);
    c.Color = GetInt16(r, at + 104);
    c.Patroon = GetInt16(r, at + 106);
    c.BeginTemp = GetFloat(r, at + 108);
  }
  return p;
}

std::string EncodeBinaryHeader(const ProductRec &p) {
  std::string r(kBinaryHeaderRecord, '\0');
  PutText(r, 0, 21, p.ProdName.str());
  PutText(r, 21, 81, p.ProdDescript.str());
  PutText(r, 102, 13, p.BaseGeometrie.str());
  PutText(r, 115, 1, p.LayerOrient.str());
  PutInt16(r, 116, p.ActiveLayerNr);
  PutInt16(r, 118, p.Xlen);
  PutInt16(r, 120, p.Ylen);
  PutInt16(r, 122, p.Zlen);
  PutInt16(r, 124, p.NrLayers);
  PutInt16(r, 126, p.NrElements);
  for (std::size_t i = 1; i <= kMaxLayers; ++i) {
    PutInt16(r, 128 + 3 * (i - 1), p.Layer[i].Value);
    PutText(r, 130 + 3 * (i - 1), 1, p.Layer[i].Mark.str());
  }
  PutInt16(r, 278, p.Reserved);
  for (std::size_t j = 1; j <= kMaxComponents; ++j) {
    const std::size_t at = 280 + 112 * (j - 1);
    const ComponentRec &c = p.Component[j];
    PutInt16(r, at, c.Code);
    PutText(r, at + 2, 21, c.ShortName.str());
    PutText(r, at + 23, 81, c.Descript.str());
    PutInt16(r, at + 104, c.Color);
    PutInt16(r, at + 106, c.Patroon);
    PutFloat(r, at + 108, c.BeginTemp);
  }
  return r;
}

// ---- Binary import -----------------------------------------------------------------------------

namespace {
// The header texts without NUL characters and trimmed (stored padded again).
void StripHeaderTexts(ProductRec &p) {
  std::string s = p.BaseGeometrie.str();
  p.BaseGeometrie = StripNulls(s);
  s = p.ProdDescript.str();
  p.ProdDescript = StripNulls(s);
  s = p.ProdName.str();
  p.ProdName = StripNulls(s);
}
} // namespace

bool ReadBinaryElements(AppState &state, std::string_view path, BinaryElements &out) {
  std::string bytes;
  if (ReadFileBytes(path, bytes) != FileStatus::Ok) {
    ShowFileMessage(state, 9, path);
    return false;
  }
  // A file cut in the middle of a record has lost part of an element.
  if (bytes.size() % kBinaryElementRecord != 0) {
    ShowFileMessage(state, 9, path,
                    Say(state, "Het bestand houdt op midden in een element.",
                        "The file ends in the middle of an element."));
    return false;
  }
  out.slots.assign(kMaxElements, ElementRec{});
  out.count = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(kMaxElements); ++i) {
    const std::size_t at = i * kBinaryElementRecord;
    if (at >= bytes.size()) break; // records beyond the end of the file are empty slots
    out.slots[i] = DecodeBinaryElement(std::string_view(bytes).substr(at, kBinaryElementRecord));
    if (out.slots[i].Layer != 0) ++out.count;
  }
  return true;
}

bool ReadBinaryProductHeader(AppState &state, std::string_view path, ProductRec &out) {
  std::string bytes;
  const FileStatus status = ReadFileBytes(path, bytes);
  if (status == FileStatus::Fault) {
    ShowFileMessage(state, 11, path);
    return false;
  }
  bytes.resize(kBinaryHeaderRecord, '\0'); // a missing or short file reads as zeros
  out = DecodeBinaryHeader(bytes);
  return true;
}

std::string BinaryHeaderPath(std::string_view elementPath) {
  std::string p(elementPath);
  if (p.size() >= 3) p.replace(p.size() - 3, 3, "pro");
  return FindNoCase(FolderOf(p), FileTitleOf(p));
}

namespace {

// Why the records of an element file and their header cannot make a product; empty when they
// can. `inHeader` tells which file the reason is about.
std::string BinaryProductFault(const AppState &state, const BinaryElements &elements,
                               const ProductRec &header, bool &inHeader) {
  const auto n = [](long v) { return std::to_string(v); };
  inHeader = true;
  if (header.NrElements < 0 || header.NrElements > kMaxElements)
    return CountRangeReason(state, "Het aantal elementen in de kop",
                            "The number of elements in the header", n(header.NrElements),
                            kMaxElements);
  if (header.NrLayers < 0 || header.NrLayers > kMaxLayers)
    return CountRangeReason(state, "Het aantal lagen in de kop",
                            "The number of layers in the header", n(header.NrLayers), kMaxLayers);
  if (header.NrElements != elements.count)
    return Say(state,
               "De kop noemt " + n(header.NrElements) + " elementen, het elementbestand heeft er " +
                   n(elements.count) + ".",
               "The header names " + n(header.NrElements) + " elements, the element file holds " +
                   n(elements.count) + ".");
  if (header.ActiveLayerNr < 0 || header.ActiveLayerNr > header.NrLayers)
    return Say(state,
               "De actieve laag (" + n(header.ActiveLayerNr) + ") ligt niet tussen 0 en " +
                   n(header.NrLayers) + ".",
               "The active layer (" + n(header.ActiveLayerNr) + ") does not lie between 0 and " +
                   n(header.NrLayers) + ".");
  for (int j = 1; j <= kMaxComponents; ++j) {
    const ComponentRec &row = header.Component[static_cast<std::size_t>(j)];
    if (row.Code <= 0 || BeginTemperatureFits(row.BeginTemp)) continue;
    const std::string where = "Component " + n(j) + ": ";
    // A value that is no number is named as the file holds it, not as the number it shows as.
    const float t = row.BeginTemp;
    if (!std::isfinite(t))
      return where + UnusableValueReason(state, "BeginTemp",
                                         std::isnan(t) ? "NaN" : (t > 0 ? "inf" : "-inf"));
    return where + OutOfRangeReason(state, "BeginTemp", SingleToText(t), BeginTemperatureRange());
  }
  inHeader = false;
  for (int i = 0; i < kMaxElements; ++i) {
    const ElementRec &e = elements.slots[static_cast<std::size_t>(i)];
    // The product is slots 0..count-1: a used record after an empty one would fall outside it.
    if ((e.Layer != 0) != (i < elements.count))
      return Say(state, "Record " + n(i + 1) + " is leeg, maar er volgen nog elementen.",
                 "Record " + n(i + 1) + " is empty, but elements follow it.");
  }
  // A negative code is a fault of the header, the rest of the elements.
  for (int j = 1; j <= kMaxComponents; ++j)
    if (header.Component[static_cast<std::size_t>(j)].Code < 0) inHeader = true;
  if (std::string fault =
          MeshFault(state, elements.slots, elements.count, header.NrLayers, header.Component);
      !fault.empty())
    return fault;
  // The product must be one the engine takes.
  return ImportedRunFault(state, elements.slots, elements.count);
}

} // namespace

bool ImportBinaryProduct(AppState &state, std::string_view path) {
  BinaryElements elements;
  if (!ReadBinaryElements(state, path, elements)) return false;
  const std::string headerPath = BinaryHeaderPath(path);
  ProductRec header;
  if (!ReadBinaryProductHeader(state, headerPath, header)) return false;
  // A header that names no elements (a missing header file reads so) makes no product.
  if (header.NrElements == 0) {
    ShowFileMessage(state, 12, headerPath);
    return false;
  }
  // Counts, layers, codes and face neighbours are checked before the loaded product is replaced.
  bool inHeader = false;
  const std::string reason = BinaryProductFault(state, elements, header, inHeader);
  if (!reason.empty()) {
    if (inHeader)
      ShowFileMessage(state, 11, headerPath, reason);
    else
      ShowFileMessage(state, 9, path, reason);
    return false;
  }

  ClearProduct(state);
  std::copy(elements.slots.begin(), elements.slots.end(), state.Doc.Element.begin());
  state.Doc.ElementCount = static_cast<std::int16_t>(elements.count);
  state.Doc.NComponents = 0;
  state.Doc.Product = header;
  ProductRec &p = state.Doc.Product;
  StripHeaderTexts(p);
  // The used component rows, in order, from row 1 on.
  // Codes the database does not have are named together in one message.
  std::array<ComponentRec, kMaxComponents + 1> rows{};
  std::vector<int> missing;
  ComponentLookup found = ComponentLookup::Found;
  for (int j = 1; j <= kMaxComponents; ++j) {
    const ComponentRec &row = header.Component[static_cast<std::size_t>(j)];
    if (row.Code == 0) continue;
    ++state.Doc.NComponents;
    rows[static_cast<std::size_t>(state.Doc.NComponents)] = CleanComponentRow(row);
    // A database that cannot be read is told of once; only a code it lacks is named missing.
    if (found != ComponentLookup::Unreadable)
      found = LookUpComponent(state, row.Code, state.Doc.NComponents);
    if (found == ComponentLookup::Missing) missing.push_back(row.Code);
    if (found != ComponentLookup::Found)
      ForgetComponent(state, state.Doc.NComponents,
                      rows[static_cast<std::size_t>(state.Doc.NComponents)]);
  }
  ShowMissingComponents(state, missing);
  ReplacedBeginTemps replaced;
  for (std::size_t j = 1; j <= static_cast<std::size_t>(kMaxComponents); ++j) {
    p.Component[j] = CleanComponentRow(rows[j]);
    // The header's begin temperature, or in a jar the one the filling values give.
    if (j <= static_cast<std::size_t>(state.Doc.NComponents))
      SetBeginTemp(state, static_cast<int>(j), rows[j].BeginTemp, &replaced);
  }
  MonitorsFromFlags(state, path, true);
  SayReplacedBeginTemps(state, replaced);
  return true;
}

// ---- ASCII base product ------------------------------------------------------------------------

namespace {

// The name of field `field` (0..40) of an element line of an ASCII base product, in the order
// of AsciiElementRec: the element number, the centre, the eight corners (h0..h7), the six face
// neighbours and view codes (faces V0..V5), the component code.
std::string AsciiFieldName(const LanguageTables &t, int field) {
  static const char *const axes[] = {"X", "Y", "Z"};
  if (field == 0) return t.Message[81];
  if (field <= 3) return t.Message[82] + " " + axes[field - 1];
  if (field <= 27)
    return t.Message[83] + " h" + std::to_string((field - 4) / 3) + " " + axes[(field - 4) % 3];
  if (field <= 33) return t.Message[84] + " V" + std::to_string(field - 28);
  if (field <= 39) return t.Message[85] + " V" + std::to_string(field - 34);
  return t.Message[86];
}

// Why a field of an element line is refused as no number: the element as the file numbers it
// (unknown while its number itself is the field), the field, the value as written.
std::string AsciiFieldNoNumber(const LanguageTables &t, std::optional<int> element, int field,
                               std::string_view value) {
  std::string where = AsciiFieldName(t, field);
  if (element)
    where = t.Label[117] + " " + std::to_string(*element) + ", " + where;
  else if (!where.empty())
    where[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(where[0])));
  return where + ": \"" + QuotedValue(value) + "\" " + t.Message[80];
}

} // namespace

bool ReadAsciiProduct(AppState &state, std::string_view path, AsciiProduct &out,
                      std::string &reason) {
  reason.clear();
  std::vector<std::string> lines;
  if (ReadTextLines(path, lines) != FileStatus::Ok) return false;
  auto say = [&](const std::string &nl, const std::string &en) {
    reason = Say(state, nl, en);
    return false;
  };
  ItemReader items(lines, 0);
  const std::optional<std::string> name = items.Next();
  const std::optional<std::string> description = items.Next();
  if (!name || !description)
    return say("Naam en omschrijving ontbreken.", "The name and description are missing.");
  out.name = *name;
  out.description = *description;
  out.elements.assign(kImportSlots + 1, AsciiElementRec{});
  out.count = 0;
  std::set<int> codes;
  while (!items.AtEnd()) {
    if (out.count == kImportSlots)
      return say("Het bestand bevat meer dan 800 elementen.",
                 "The file holds more than 800 elements.");
    ++out.count;
    std::int16_t v[41];
    for (int field = 0; field < 41; ++field) {
      std::int16_t &x = v[field];
      const std::optional<std::string> item = items.Next(true);
      if (!item)
        return say("Element " + std::to_string(out.count) + " is onvolledig.",
                   "Element " + std::to_string(out.count) + " is incomplete.");
      // A field that is not wholly a number is no number: "1x0" would read as 1, and so would
      // a "1" in double quotes followed by x0 (text after a closing quote is passed over, up to
      // the next comma, with any numbers in it). It is named as the file writes it, up to the
      // blank that ends a number.
      const std::string &after = items.PassedOver();
      if (!after.empty() || !IsWholeNumber(*item)) {
        const std::string written =
            after.empty() ? *item
                          : "\"" + *item + "\"" + after.substr(0, after.find_first_of(" \t"));
        reason = AsciiFieldNoNumber(state.Program.Lang,
                                    field == 0 ? std::nullopt : std::optional<int>(v[0]), field,
                                    written);
        return false;
      }
      if (!ReadInt16(*item, x))
        return say("Het getal " + QuotedValue(*item) + " past niet in een geheel getal.",
                   "The number " + QuotedValue(*item) + " does not fit an integer.");
    }
    const int number = v[0];
    const int n = number % 1000;
    const int layer = number / 1000;
    if (number < 10 || n < 1 || n > kImportSlots)
      return say(
          "Elementnummer " + std::to_string(number) + " is geen laag maal 1000 plus 1 tot 800.",
          "Element number " + std::to_string(number) + " is not a layer times 1000 plus 1 to 800.");
    AsciiElementRec &e = out.elements[static_cast<std::size_t>(n)];
    if (e.Number != 0)
      return say("Element " + std::to_string(n) + " staat twee keer in het bestand.",
                 "Element " + std::to_string(n) + " appears twice in the file.");
    if (layer > kMaxLayers)
      return say("Laag " + std::to_string(layer) + " is meer dan 50.",
                 "Layer " + std::to_string(layer) + " is more than 50.");
    e.Number = static_cast<std::int16_t>(layer == 0 ? -1 : layer); // marks the slot as read
    e.Centre = {v[1], v[2], v[3]};
    for (std::size_t k = 0; k < 8; ++k) e.Corner[k] = {v[4 + 3 * k], v[5 + 3 * k], v[6 + 3 * k]};
    for (std::size_t f = 0; f < 6; ++f) {
      e.Neighbour[f] = v[28 + f];
      e.ViewCode[f] = v[34 + f];
      if (e.ViewCode[f] < 0 || e.ViewCode[f] > 3)
        return say("Element " + std::to_string(n) + ": zichtcode " + std::to_string(e.ViewCode[f]) +
                       " is niet 0, 1, 2 of 3.",
                   "Element " + std::to_string(n) + ": view code " + std::to_string(e.ViewCode[f]) +
                       " is not 0, 1, 2 or 3.");
    }
    e.Component = v[40];
    codes.insert(e.Component);
  }
  if (out.count == 0)
    return say("Het bestand bevat geen elementen.", "The file holds no elements.");
  // The element numbers must run 1..count without a gap.
  for (int n = 1; n <= out.count; ++n)
    if (out.elements[static_cast<std::size_t>(n)].Number == 0)
      return say("Element " + std::to_string(n) + " ontbreekt; de elementnummers moeten 1 tot " +
                     std::to_string(out.count) + " zijn.",
                 "Element " + std::to_string(n) +
                     " is missing; the element numbers must run 1 to " + std::to_string(out.count) +
                     ".");
  for (int n = 1; n <= out.count; ++n) {
    AsciiElementRec &e = out.elements[static_cast<std::size_t>(n)];
    if (e.Number == -1) e.Number = 0;
    for (std::size_t f = 0; f < 6; ++f) {
      const int nb = e.Neighbour[f];
      if (nb > out.count || nb < 1 - kMaxBoundaryType)
        return say("Element " + std::to_string(n) + ": buur " + std::to_string(nb) +
                       " is geen element van het product en geen rand 0 tot -9.",
                   "Element " + std::to_string(n) + ": neighbour " + std::to_string(nb) +
                       " is neither an element of the product nor a boundary 0 to -9.");
    }
  }
  if (codes.size() > static_cast<std::size_t>(kMaxComponents))
    return say("Het product heeft meer dan 20 verschillende componenten.",
               "The product has more than 20 different components.");
  return true;
}

namespace {

// The elements of an ASCII base product as the product's slots 0..count-1 (element number b in
// slot b - 1): the layer, centre, corners and component code as read, each view code's first
// digit, and each face neighbour one lower (element numbers become slots, boundaries 0..-9
// become -1..-10). Also the number of layers (the highest layer read) and the layer
// orientation (the last face with view code 2 or 3 decides; empty when there is none).
struct AsciiMesh {
  std::vector<ElementRec> elements;
  std::int16_t layers = 0;
  std::string layerOrient;
};

AsciiMesh MeshOfAscii(const AsciiProduct &ascii) {
  AsciiMesh mesh;
  mesh.elements.resize(static_cast<std::size_t>(ascii.count));
  for (int b = 1; b <= ascii.count; ++b) {
    const AsciiElementRec &a = ascii.elements[static_cast<std::size_t>(b)];
    ElementRec &e = mesh.elements[static_cast<std::size_t>(b - 1)];
    e.Layer = a.Number;
    e.Centre = a.Centre;
    e.Corner = a.Corner;
    e.Component = a.Component;
    mesh.layers = std::max(mesh.layers, a.Number);
    for (std::size_t f = 0; f < 6; ++f) {
      e.Face[f].ViewCode = std::to_string(a.ViewCode[f]).substr(0, 1);
      if (a.ViewCode[f] == 2 || a.ViewCode[f] == 3)
        mesh.layerOrient = std::to_string(a.ViewCode[f]);
      e.Face[f].Neighbour = static_cast<std::int16_t>(a.Neighbour[f] - 1);
    }
  }
  return mesh;
}

// The component codes of the elements, each once, in element order: the rows of the product's
// component table. Code 0 (no component) and negative codes get no row; the mesh check refuses
// the elements that carry them.
std::vector<std::int16_t> ComponentCodesOf(const std::vector<ElementRec> &elements) {
  std::vector<std::int16_t> codes;
  for (const ElementRec &e : elements)
    if (e.Component > 0 && std::find(codes.begin(), codes.end(), e.Component) == codes.end())
      codes.push_back(e.Component);
  return codes;
}

} // namespace

bool ImportAsciiProduct(AppState &state, std::string_view path) {
  AsciiProduct ascii;
  std::string reason;
  if (!ReadAsciiProduct(state, path, ascii, reason)) {
    ShowFileMessage(state, 13, path, reason);
    return false;
  }
  // The product it makes must pass the mesh check that the product file's reader applies, so
  // that the product saved from it opens again. The messages number the elements as the file
  // does.
  const AsciiMesh mesh = MeshOfAscii(ascii);
  const std::vector<std::int16_t> codes = ComponentCodesOf(mesh.elements);
  std::array<ComponentRec, kMaxComponents + 1> table{};
  for (std::size_t j = 0; j < codes.size() && j < static_cast<std::size_t>(kMaxComponents); ++j)
    table[j + 1].Code = codes[j];
  reason = MeshFault(state, mesh.elements, ascii.count, mesh.layers, table, 1);
  // And one the engine takes.
  if (reason.empty()) reason = ImportedRunFault(state, mesh.elements, ascii.count, 1);
  if (!reason.empty()) {
    ShowFileMessage(state, 13, path, reason);
    return false;
  }

  ProjectRec &project = state.Doc.Project;
  project.ProductName = StripExtension(FileTitleOf(path)) + ".pdx";
  state.Paths.ProductFile =
      JoinPath(FindNoCase(state.Paths.Datapath, kProductFolder), project.ProductName);

  ClearProduct(state);
  ProductRec &p = state.Doc.Product;
  p.ProdName = ascii.name;
  p.ProdDescript = ascii.description;
  state.Doc.ElementCount = static_cast<std::int16_t>(ascii.count);
  p.NrElements = state.Doc.ElementCount;
  for (int n = 1; n <= ascii.count; ++n)
    state.Doc.AscElement[static_cast<std::size_t>(n)] = ascii.elements[static_cast<std::size_t>(n)];
  if (ascii.count > 0) state.Doc.AscLine = ascii.elements[static_cast<std::size_t>(ascii.count)];
  std::copy(mesh.elements.begin(), mesh.elements.end(), state.Doc.Element.begin());
  p.NrLayers = mesh.layers;
  p.LayerOrient = mesh.layerOrient;
  CalcProductExtents(state);
  p.BaseGeometrie = FileTitleOf(path);
  StripHeaderTexts(p);
  // The middle layer, rounded down; a product of one layer shows that layer.
  p.ActiveLayerNr =
      static_cast<std::int16_t>(std::max(p.NrLayers / 2, std::min<int>(p.NrLayers, 1)));

  // The component table from the element codes, named from the database.
  std::vector<int> missing; // codes the database lacks, named in one message
  ReplacedBeginTemps replaced;
  ComponentLookup found = ComponentLookup::Found;
  for (const std::int16_t code : codes) {
    ++state.Doc.NComponents;
    const auto slot = static_cast<std::size_t>(state.Doc.NComponents);
    ComponentRec &row = p.Component[slot];
    row.Code = code;
    // A database that cannot be read is told of once.
    if (found != ComponentLookup::Unreadable)
      found = LookUpComponent(state, code, state.Doc.NComponents);
    if (found == ComponentLookup::Missing) missing.push_back(code);
    if (found != ComponentLookup::Found) ForgetComponent(state, state.Doc.NComponents, row);
    const ComponentPropsRec &cache = state.Doc.ComponentProps[slot];
    row.Color = static_cast<std::int16_t>(cache.COLOR);
    row.Patroon = cache.PATROON;
    row.ShortName = cache.SHORTNAME;
    row.Descript = cache.Descript;
    // The database's begin temperature, or in a jar the one the filling values give; a code
    // the database lacks has none to replace.
    SetBeginTemp(state, state.Doc.NComponents, cache.BEGINTEMP,
                 found == ComponentLookup::Found ? &replaced : nullptr);
  }

  ShowMissingComponents(state, missing);

  // Monitor points on elements 1 to 10, as far as the product has them; the other entries
  // end the lists.
  for (int i = 1; i <= kMonitorPoints; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    const bool exists = i < state.Doc.ElementCount;
    state.Doc.MonT[slot] = exists ? static_cast<std::int16_t>(i) : std::int16_t(0);
    state.Doc.MonX[slot] = state.Doc.MonT[slot];
    state.Doc.MonTn[slot] = "MonT" + std::to_string(i);
    state.Doc.MonXn[slot] = "MonX" + std::to_string(i);
    if (exists) {
      state.Doc.Element[slot].MonTFlag = "Y";
      state.Doc.Element[slot].MonXFlag = "Y";
    }
  }
  SayReplacedBeginTemps(state, replaced);
  return true;
}

// ---- Opening a product of any kind --------------------------------------------------------------

bool OpenProductFile(AppState &state, std::string_view path) {
  if (!FileExists(path)) {
    ShowFileMessage(state, 2, path);
    return false;
  }
  const std::string kind = ToUpperAscii(ExtensionOf(path));
  if (kind == "PDX" || kind == "PCK") return ReadProductFile(state, path);
  // An import refused part-way leaves the loaded product as it was.
  LoadedRecords before(state);
  bool imported = false;
  if (kind == "ELE")
    imported = ImportBinaryProduct(state, path);
  else if (kind == "ASC")
    imported = ImportAsciiProduct(state, path);
  else
    ShowFileMessage(state, 48, path,
                    Say(state, "Dit is geen productbestand (pdx, pck, ele of asc).",
                        "This is no product file (pdx, pck, ele or asc)."));
  if (!imported) {
    before.Restore();
    return false;
  }
  CalcElementVolumes(state);
  CalcConnections(state);
  CalcElementStartTemps(state);
  return true;
}

} // namespace caldon
