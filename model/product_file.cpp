/*
 * Reads, checks and writes the keyed product file: a [Product] section with the header fields,
 * layer rows and component rows, an optional filling section, a [Monitor] section, and an
 * [Elements] section with one line per element. HeaderFields and MonitorFields list their fields
 * once, and a reading or a writing visitor walks that list, so keys and order agree both ways.
 * CheckProductFile judges counts, mesh and monitor references before ReadProductFile clears the
 * product and fills it. The reader goes header, layers, components, elements, monitors, then
 * derived volumes, connections and start temperatures. StoreProduct writes the same sections into
 * both the project file and the product file in one batch.
 */
#include "model/product_file.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/begin_temps.h"
#include "model/component_choice.h"
#include "model/component_db.h"
#include "model/core_texts.h"
#include "model/derived_data.h"
#include "model/edition.h"
#include "model/file_common.h"
#include "model/helpers.h"
#include "model/input_check.h"
#include "model/keyed_fields.h"
#include "model/keyed_file.h"
#include "model/mesh.h"
#include "model/paths.h"
#include "model/product_reset.h"
#include "model/product_scaling.h"
#include "model/project_part.h"
#include "model/save_batch.h"
#include "model/text_util.h"

namespace caldon {

namespace {

// Section names as they stand in the file. kAfVul holds the jar filling and is read or written
// only in editions with a jar process.
constexpr const char *kProduct = "Product";
constexpr const char *kAfVul = "AfVul";
constexpr const char *kMonitor = "Monitor";
constexpr const char *kElements = "Elements";

// Builds numbered keys, so Key("Layer", 3) gives "Layer3".
std::string Key(const char *name, int i) { return std::string(name) + std::to_string(i); }
std::string Num(long v) { return std::to_string(v); }

// ---- The tables ------------------------------------------------------------------------------
// The plain fields of the product, in the order written. The layer and component rows (several
// values in one line, as many as the counts here say) and the element lines stay with the
// reader and writer below.

template <class Doc, class Visit> void HeaderFields(const AppState &state, Doc &d, Visit &&field) {
  // `field` is called with each key and member in this order: with FieldReader it reads them, with
  // FieldWriter it writes them, so a field added here is both loaded and saved.
  auto &p = d.Product;
  field(KeyedField(kProduct, "ProdName"), p.ProdName);
  field(KeyedField(kProduct, "ProdDescript"), p.ProdDescript);
  field(KeyedField(kProduct, "BaseGeometrie"), p.BaseGeometrie);
  field(KeyedField(kProduct, "LayerOrient"), p.LayerOrient);
  field(KeyedField(kProduct, "ActiveLayerNr").Signed(), p.ActiveLayerNr);
  field(KeyedField(kProduct, "Xlen").Signed(), p.Xlen);
  field(KeyedField(kProduct, "Ylen").Signed(), p.Ylen);
  field(KeyedField(kProduct, "Zlen").Signed(), p.Zlen);
  field(KeyedField(kProduct, "NrLayers").Signed(), p.NrLayers);
  field(KeyedField(kProduct, "NrElements").Signed(), p.NrElements);
  field(KeyedField(kProduct, "NComponents").Signed(), d.NComponents);
  // The scale factor is read as a number and then passed to ScaleFactorRefusal; a non-empty
  // refusal makes the reader refuse the value.
  field(KeyedField(kProduct, "ScaleFactor").Range([](std::string_view, double value) {
    return ScaleFactorRefusal(static_cast<float>(value));
  }),
        d.ScaleFactor);
  field(KeyedField(kProduct, "CircSym"), d.CircSym);
  // The filling of a jar, in the jar editions only.
  if (EditionOf(state.Program.Edition).hasJarProcess) {
    // Editions without a jar process neither read nor write these five keys, so values in such a
    // file are ignored.
    field(KeyedField(kAfVul, "VulTemp"), d.VulTemp);
    field(KeyedField(kAfVul, "PotTemp"), d.PotTemp);
    field(KeyedField(kAfVul, "Tkop"), d.Tkop);
    field(KeyedField(kAfVul, "Pkop"), d.Pkop);
    field(KeyedField(kAfVul, "Vkop"), d.Vkop);
  }
}

// Monitor point i: the element of each list (-1 when the file names none: the points are then
// taken from the element flags) and its name.
template <class Doc, class Visit> void MonitorFields(Doc &d, int i, Visit &&field) {
  const auto slot = static_cast<std::size_t>(i);
  // A missing MonT or MonX key reads as -1, which makes ReadProductFile take the points from the
  // element flags. A missing name key reads as the key itself, for example "MonTn2".
  field(KeyedField(kMonitor, Key("MonT", i)).Signed().Missing("-1"), d.MonT[slot]);
  field(KeyedField(kMonitor, Key("MonTn", i)).Missing(Key("MonTn", i)), d.MonTn[slot]);
  field(KeyedField(kMonitor, Key("MonX", i)).Signed().Missing("-1"), d.MonX[slot]);
  field(KeyedField(kMonitor, Key("MonXn", i)).Missing(Key("MonXn", i)), d.MonXn[slot]);
}

// ---- Element lines ---------------------------------------------------------------------------

enum class LineResult { Ok, OutOfOrder, Fault };

// One element line read item by item into `e`; the line must be that of slot `index`.
LineResult ParseElementLine(ItemReader &items, int index, ElementRec &e) {
  // The first item holds "Element<n>= <layer>". The seven characters of "Element" are skipped to
  // reach the index, so "Element12= 3" must belong to slot 12.
  const std::optional<std::string> first = items.Next();
  if (!first) return LineResult::Fault;
  const auto eq = first->find('=');
  if (eq == std::string::npos || eq < 7) return LineResult::Fault;
  if (LeadingNumber(first->substr(7, eq - 7)) != index) return LineResult::OutOfOrder;
  // Items go into a local record, so `e` keeps its former contents whenever the line fails.
  ElementRec r;
  bool ok = true;
  auto integer = [&](std::string_view text, std::int16_t &field) {
    if (!ReadInt16(text, field)) ok = false;
  };
  auto next = [&](std::int16_t &field) {
    const std::optional<std::string> item = items.Next(true);
    if (!item)
      ok = false;
    else
      integer(*item, field);
  };
  // A one-character field takes the first UTF-8 character of its item, so a longer item is cut to
  // its first character.
  auto nextChar = [&](FixedText<1> &field) {
    const std::optional<std::string> item = items.Next();
    if (!item)
      ok = false;
    else
      field = Utf8Left(*item, 1);
  };
  // The item order is layer, centre, corners (x, y, z each), faces (view code then neighbour),
  // component and the two monitor flags. This is the same order ElementLine writes.
  integer(std::string_view(*first).substr(eq + 1), r.Layer);
  next(r.Centre.X);
  next(r.Centre.Y);
  next(r.Centre.Z);
  for (auto &c : r.Corner) {
    next(c.X);
    next(c.Y);
    next(c.Z);
  }
  for (auto &f : r.Face) {
    nextChar(f.ViewCode);
    next(f.Neighbour);
  }
  next(r.Component);
  nextChar(r.MonTFlag);
  nextChar(r.MonXFlag);
  // A single missing or unreadable item makes the whole line a Fault.
  if (!ok) return LineResult::Fault;
  e = r;
  return LineResult::Ok;
}

// Returns lines.size() when no line is exactly "[Elements]". The match is case-sensitive and
// allows no blanks.
std::size_t FindElementsHeader(const std::vector<std::string> &lines) {
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != "[Elements]") ++i;
  return i;
}

// Writes "Element<i>= " followed by the items, comma-separated and trimmed. This prefix is what
// ParseElementLine expects at its seventh character.
std::string ElementLine(const ElementRec &e, int index) {
  std::string v =
      Num(e.Layer) + "," + Num(e.Centre.X) + "," + Num(e.Centre.Y) + "," + Num(e.Centre.Z);
  for (const auto &c : e.Corner) v += "," + Num(c.X) + "," + Num(c.Y) + "," + Num(c.Z);
  for (const auto &f : e.Face) v += "," + ListChar(f.ViewCode.str()) + "," + Num(f.Neighbour);
  v += "," + Num(e.Component) + "," + ListChar(e.MonTFlag.str()) + "," + ListChar(e.MonXFlag.str());
  return "Element" + Num(index) + "= " + std::string(TrimBlanks(v));
}

} // namespace

// ---- Checks -----------------------------------------------------------------------------------

std::optional<std::string> CheckProductFile(const AppState &state, const KeyedFileReader &reader) {
  // A whole number of [Product] in min..max; the reason when the text is no such number.
  auto within = [&](const char *key, const char *nl, const char *en, int min, int max,
                    std::int16_t &n) -> std::optional<std::string> {
    // A failed parse shows the raw text quoted. An in-range failure shows the number: for a lower
    // bound of 0 the count wording is used, otherwise a between-min-and-max sentence.
    const std::string text = reader.Read(kProduct, key);
    if (ReadInt16(text, n) && n >= min && n <= max) return std::nullopt;
    const std::string shown = ReadInt16(text, n) ? Num(n) : QuotedValue(text);
    if (min == 0) return CountRangeReason(state, nl, en, shown, max);
    return Say(state,
               std::string(nl) + " (" + shown + ") ligt niet tussen " + Num(min) + " en " +
                   Num(max) + ".",
               std::string(en) + " (" + shown + ") does not lie between " + Num(min) + " and " +
                   Num(max) + ".");
  };
  // NrLayers is read before ActiveLayerNr because it is the active layer's upper bound. With 4
  // layers, an active layer of 0 to 4 passes.
  std::int16_t layers = 0, elements = 0, components = 0, active = 0, sector = 0;
  if (auto r =
          within("NrLayers", "Het aantal lagen", "The number of layers", 0, kMaxLayers, layers))
    return r;
  if (auto r = within("NrElements", "Het aantal elementen", "The number of elements", 0,
                      kMaxElements, elements))
    return r;
  if (auto r = within("NComponents", "Het aantal componenten", "The number of components", 0,
                      kMaxComponents, components))
    return r;
  if (auto r = within("ActiveLayerNr", "De actieve laag", "The active layer", 0, layers, active))
    return r;
  if (auto r = within("CircSym", "De sectorhoek", "The sector angle", 0, 360, sector)) return r;

  // The component table: a code that cannot be read is the reader's to report.
  std::array<ComponentRec, kMaxComponents + 1> table{};
  for (int i = 1; i <= components; ++i) {
    const std::string v = reader.Read(kProduct, Key("Component", i));
    ReadInt16(v.substr(0, v.find(',')), table[static_cast<std::size_t>(i)].Code);
  }
  // The elements as the binary import holds them: layers, components, volume and neighbours.
  // A line that cannot be read ends the check; the reader reports it.
  std::vector<ElementRec> mesh;
  // Parsing stops at the first line that is out of order or unreadable. The mesh may therefore
  // hold fewer elements than NrElements, and MeshFault judges that.
  const std::size_t header = FindElementsHeader(reader.Lines());
  if (header < reader.Lines().size()) {
    ItemReader items(reader.Lines(), header + 1);
    for (int i = 0; i < elements; ++i) {
      ElementRec e;
      if (ParseElementLine(items, i, e) != LineResult::Ok) break;
      mesh.push_back(e);
    }
  }
  if (std::string fault = MeshFault(state, mesh, elements, layers, table); !fault.empty())
    return fault;
  // Monitor entries: -1 (none read), 0 (none) or an element of the product.
  for (const char *list : {"MonT", "MonX"}) {
    for (int i = 1; i <= kMonitorPoints; ++i) {
      std::int16_t v = -1;
      // A missing key counts as -1. Text that is no number is skipped here, because the reader
      // refuses it later.
      if (!ReadInt16(reader.Read(kMonitor, Key(list, i), "-1"), v)) continue;
      // Zero and -1 pass. With 5 elements, MonT1=5 is refused but MonT1=4 passes.
      if (v < -1 || (v > 0 && v >= elements))
        return Say(state,
                   "Meetpunt " + Key(list, i) + " verwijst naar element " + Num(v) +
                       ", dat het product niet heeft.",
                   "Monitor point " + Key(list, i) + " refers to element " + Num(v) +
                       ", which the product does not have.");
    }
  }
  return std::nullopt;
}

// ---- Reading -----------------------------------------------------------------------------------

bool ReadProductFile(AppState &state, std::string_view path) {
  // Collects the begin temperatures that a jar's filling values replaced. They are reported only
  // when the whole read succeeded.
  ReplacedBeginTemps replaced;
  // The read goes through ReadDataFile with CheckProductFile in its list of checks.
  const bool read =
      ReadDataFile(state, path,
                   [&](AppState &s, std::string_view p, const KeyedFileReader &reader) {
                     return ReadProductFile(s, p, reader, replaced);
                   },
                   {CheckProductFile});
  if (read) SayReplacedBeginTemps(state, replaced);
  return read;
}

bool ReadElementsSection(AppState &state, std::string_view path,
                         const std::vector<std::string> &lines) {
  // ElementCount takes the header's NrElements before the element lines are parsed.
  state.Doc.ElementCount = state.Doc.Product.NrElements;
  const int count = UsableElementCount(state.Doc.ElementCount);
  // With no elements the [Elements] section is not looked for at all.
  if (count == 0) return true; // nothing to read, also from a file that is gone
  const std::size_t header = FindElementsHeader(lines);
  // A missing header and an out-of-order line both give message 9; an unreadable line gives
  // message 27.
  if (header == lines.size()) {
    ShowFileMessage(state, 9, path);
    return false;
  }
  ItemReader items(lines, header + 1);
  for (int i = 0; i < count; ++i) {
    // Lines are parsed straight into the element slots. On failure the slots before it keep their
    // new values, and the failing slot keeps its old one.
    switch (ParseElementLine(items, i, state.Doc.Element[static_cast<std::size_t>(i)])) {
      case LineResult::Ok: break;
      case LineResult::OutOfOrder: ShowFileMessage(state, 9, path); return false;
      case LineResult::Fault: ShowFileMessage(state, 27, path); return false;
    }
  }
  return true;
}

// Fills the MonT and MonX lists from the elements' flags in element order, filling slots 1 onwards
// until kMonitorPoints are taken. Element 0 is never taken.
void MonitorsFromFlags(AppState &state, std::string_view path, bool nameEntries) {
  bool zeroRefused = false;
  auto take = [&](auto flagOf, std::array<std::int16_t, kMonitorPoints + 1> &list,
                  std::array<std::string, kMonitorPoints + 1> &names, const char *prefix,
                  const char *keyName) {
    int taken = 0;
    const int count = UsableElementCount(state.Doc.ElementCount);
    for (int e = 0; e < count && taken < kMonitorPoints; ++e) {
      const FixedText<1> &flag = flagOf(state.Doc.Element[static_cast<std::size_t>(e)]);
      if (!IsMonitorFlag(flag)) continue;
      if (e == 0) {
        // Element 0 is skipped whenever its flag counts as a monitor flag. The message is raised
        // only when that flag is also not blank.
        zeroRefused = zeroRefused || !IsBlank(flag.str());
        continue;
      }
      ++taken;
      list[static_cast<std::size_t>(taken)] = static_cast<std::int16_t>(e);
      // With nameEntries, a point takes its element's name, so element 7 becomes "MonT7".
      if (nameEntries) names[static_cast<std::size_t>(taken)] = prefix + Num(e);
    }
    // Only with nameEntries are the remaining slots reset to 0 with default key names. Otherwise
    // they keep what was there before.
    if (nameEntries)
      for (int i = taken + 1; i <= kMonitorPoints; ++i) {
        list[static_cast<std::size_t>(i)] = 0;
        names[static_cast<std::size_t>(i)] = Key(keyName, i);
      }
  };
  // The same routine serves both lists; one message covers element 0 in either.
  take([](const ElementRec &e) -> const FixedText<1> & { return e.MonTFlag; }, state.Doc.MonT,
       state.Doc.MonTn, "MonT", "MonTn");
  take([](const ElementRec &e) -> const FixedText<1> & { return e.MonXFlag; }, state.Doc.MonX,
       state.Doc.MonXn, "MonX", "MonXn");
  if (zeroRefused)
    state.Windows.Prompt().ShowMessage(
        Say(state, "Element 0 kan geen meetpunt zijn en is niet als meetpunt genomen: ",
            "Element 0 cannot be a monitor point and has not been taken as one: ") +
            std::string(path),
        state.Program.Lang.Caption[15], MsgIcon::Exclamation);
}

bool ReadProductFile(AppState &state, std::string_view path, const KeyedFileReader &reader,
                     ReplacedBeginTemps &replaced) {
  ProductRec &p = state.Doc.Product;
  auto text = [&](const char *section, const std::string &key) {
    return reader.Read(section, key);
  };
  // A value that cannot be read, or that the editor would refuse, stops the reading with a
  // message naming the key and the value: every field read so far is dropped again by the
  // caller, which puts the loaded records back.
  FieldReader read(state, reader);
  bool ok = true;
  std::string reason;
  // Only the first reason is kept; later refusals just keep `ok` false.
  auto refuse = [&](std::string why) {
    if (ok) reason = std::move(why);
    ok = false;
  };
  // Message 48 names the file and the kept reason; the read then reports failure.
  auto fault = [&] {
    ShowFileMessage(state, 48, path, reason);
    return false;
  };

  // The product is cleared first, so no field of a former product survives a key the file lacks.
  ClearProduct(state);
  HeaderFields(state, state.Doc, read);
  state.Doc.ElementCount = p.NrElements;
  if (!read.Ok()) refuse(read.Reason());
  // The counts are checked again because they bound the loops over the fixed layer and component
  // slots below.
  if (!ok || p.NrLayers < 0 || p.NrLayers > kMaxLayers || state.Doc.NComponents < 0 ||
      state.Doc.NComponents > kMaxComponents)
    return fault();

  // A layer row is "<value>,<mark>", so "Layer3=12,A" gives Value 12 and Mark "A". A row without a
  // comma is refused.
  for (int i = 1; i <= p.NrLayers; ++i) {
    const std::string v = text(kProduct, Key("Layer", i));
    const auto comma = v.find(',');
    LayerRec &layer = p.Layer[static_cast<std::size_t>(i)];
    if (comma == std::string::npos || !ReadInt16(v.substr(0, comma), layer.Value)) {
      refuse(UnusableValueReason(state, Key("Layer", i), v));
      return fault();
    }
    layer.Mark = v.substr(comma + 1);
  }

  std::vector<int> missing;
  ComponentLookup found = ComponentLookup::Found;
  for (int i = 1; i <= state.Doc.NComponents; ++i) {
    const std::string key = Key("Component", i);
    const std::string v = text(kProduct, key);
    // The five comma positions split six fields: code, short name, description, colour, pattern
    // and begin temperature. For example "17,Wtr,Water,3,0,20". Any further commas stay in the
    // begin temperature text.
    std::size_t cut[5];
    std::size_t from = 0;
    for (auto &c : cut) {
      c = v.find(',', from);
      if (c == std::string::npos) {
        refuse(UnusableValueReason(state, key, v));
        return fault();
      }
      from = c + 1;
    }
    ComponentRec row;
    float beginTemp = 0;
    if (!ReadInt16(v.substr(0, cut[0]), row.Code) ||
        !ReadInt16(v.substr(cut[2] + 1, cut[3] - cut[2] - 1), row.Color) ||
        !ReadInt16(v.substr(cut[3] + 1, cut[4] - cut[3] - 1), row.Patroon) ||
        !ReadSingle(v.substr(cut[4] + 1), beginTemp)) {
      refuse(UnusableValueReason(state, key, v));
      return fault();
    }
    // A readable begin temperature outside BeginTemperatureRange is refused, naming the key with "
    // BeginTemp".
    if (!BeginTemperatureFits(beginTemp)) {
      refuse(OutOfRangeReason(state, key + " BeginTemp", v.substr(cut[4] + 1),
                              BeginTemperatureRange()));
      return fault();
    }
    // The names are taken as they stand between the commas, without trimming.
    row.ShortName = v.substr(cut[0] + 1, cut[1] - cut[0] - 1);
    row.Descript = v.substr(cut[1] + 1, cut[2] - cut[1] - 1);
    p.Component[static_cast<std::size_t>(i)] = row;
    // A database that cannot be read is told of once; only a code it lacks is named missing.
    if (found != ComponentLookup::Unreadable) found = LookUpComponent(state, row.Code, i);
    if (found == ComponentLookup::Missing) missing.push_back(row.Code);
    // A missing or unreadable database entry leaves the file's row as read and clears the slot's
    // cached properties.
    if (found != ComponentLookup::Found) ForgetComponent(state, i, row);
    // The file's begin temperature, or in a jar the one its filling values (read above) give.
    SetBeginTemp(state, i, beginTemp, &replaced);
  }
  // Missing codes are reported together, once, after every row is read.
  ShowMissingComponents(state, missing);

  // ReadElementsSection has already shown its own message on failure.
  if (!ReadElementsSection(state, path, reader.Lines())) return false;

  for (int i = 1; i <= kMonitorPoints; ++i) MonitorFields(state.Doc, i, read);
  if (!read.Ok()) {
    refuse(read.Reason());
    return fault();
  }
  // Only MonT[1] is tested. When it is -1, both lists are rebuilt from the flags without names, so
  // the names read above stay.
  if (state.Doc.MonT[1] == -1) MonitorsFromFlags(state, path, false);

  // The derived data needs the elements and the component table in place, so it comes last.
  CalcElementVolumes(state);
  CalcConnections(state);
  CalcElementStartTemps(state);
  return true;
}

// ---- Writing -----------------------------------------------------------------------------------

void WriteElementsSection(const AppState &state, KeyedFileWriter &writer) {
  // The element count comes from Product.NrElements here, while the reader sets ElementCount from
  // it.
  const int count = UsableElementCount(state.Doc.Product.NrElements);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    lines.push_back(ElementLine(state.Doc.Element[static_cast<std::size_t>(i)], i));
  // The section is removed and appended again, so it always ends up whole at the end of the file.
  writer.RemoveSection(kElements);
  writer.AppendSection(kElements, lines);
}

void WriteProductSections(const AppState &state, KeyedFileWriter &w) {
  const ProductRec &p = state.Doc.Product;
  // With no elements the whole [Product] section is dropped before the fields are written afresh.
  if (p.NrElements == 0) w.RemoveSection(kProduct);
  const FieldWriter write(w);
  HeaderFields(state, state.Doc, write);
  // The counts are clamped to the table sizes, so a bad count never indexes outside the layer or
  // component arrays.
  const int layers = std::clamp<int>(p.NrLayers, 0, kMaxLayers);
  for (int i = 1; i <= layers; ++i) {
    const LayerRec &l = p.Layer[static_cast<std::size_t>(i)];
    w.Write(kProduct, Key("Layer", i), SignedDecimalText(l.Value) + "," + ListChar(l.Mark.str()));
  }
  const int components = std::clamp<int>(state.Doc.NComponents, 0, kMaxComponents);
  for (int i = 1; i <= components; ++i) {
    const ComponentRec &c = p.Component[static_cast<std::size_t>(i)];
    // The six fields follow the order ReadProductFile splits. The names are trimmed and passed
    // through ListField.
    w.Write(kProduct, Key("Component", i),
            SignedDecimalText(c.Code) + "," + ListField(c.ShortName.Trimmed()) + "," +
                ListField(c.Descript.Trimmed()) + "," + SignedDecimalText(c.Color) + "," +
                SignedDecimalText(c.Patroon) + "," + SingleToText(c.BeginTemp));
  }
  for (int i = 1; i <= kMonitorPoints; ++i) MonitorFields(state.Doc, i, write);
  WriteElementsSection(state, w);
}

bool WriteProductFile(AppState &state, std::string_view path) {
  // The writes collect in the batch; Commit performs them and gives the result.
  FileBatch batch(state);
  WriteProductSections(state, batch.For(path));
  return batch.Commit();
}

namespace {

// The lines of each section, trimmed, empty lines left out, by section name in capitals (the
// lines before the first section under ""): what a keyed file holds, whatever the order of its
// sections.
std::map<std::string, std::vector<std::string>>
SectionLines(const std::vector<std::string> &lines) {
  std::map<std::string, std::vector<std::string>> sections;
  std::string section;
  for (const std::string &line : lines) {
    const std::string_view t = TrimBlanks(line);
    if (t.empty()) continue;
    // A line counts as a header only when it is bracketed and holds no '='. The name is put in
    // capitals, so "[product]" and "[PRODUCT]" match.
    if (t.front() == '[' && t.back() == ']' && t.find('=') == std::string_view::npos) {
      section = ToUpperAscii(t.substr(1, t.size() - 2));
      // The header creates its entry even when no lines follow, so an empty section still takes
      // part in the comparison.
      sections[section];
      continue;
    }
    sections[section].emplace_back(t);
  }
  return sections;
}

} // namespace

// True when writing the product in memory into the project file would change any section's lines.
// Section order, blanks and empty lines are not counted. A blank path or an unreadable file gives
// false.
bool ProjectFileHoldsOtherProduct(AppState &state, std::string_view projectPath) {
  std::vector<std::string> held;
  if (IsBlank(projectPath) || ReadTextLines(projectPath, held) != FileStatus::Ok) return false;
  KeyedFileWriter writer(state, std::string(projectPath));
  WriteProductSections(state, writer);
  return SectionLines(held) != SectionLines(writer.Lines());
}

// ---- Saving -------------------------------------------------------------------------------------

bool StoreProduct(AppState &state) {
  // Without a project file nothing is saved and the result is false.
  if (!HaveProjectFile(state)) return false;
  // A product imported from a binary or ASCII file is kept as a keyed product file.
  if (!IsKeyedProductFile(state.Paths.ProductFile)) {
    // Only the extension changes, so "pan.bin" becomes "pan.pdx", and the project then names the
    // product by that file's title.
    state.Paths.ProductFile = StripExtension(state.Paths.ProductFile) + ".pdx";
    state.Doc.Project.ProductName = FileTitleOf(state.Paths.ProductFile);
  }
  const bool ok =
      SaveProjectPart(state, "ProductName", state.Doc.Project.ProductName, [&](FileBatch &batch) {
        WriteProductSections(state, batch.For(state.Paths.ProjectFile));
        WriteProductSections(state, batch.For(state.Paths.ProductFile));
      });
  // Volumes and connections are recalculated whether or not the save succeeded.
  CalcElementVolumes(state);
  CalcConnections(state);
  return ok;
}

} // namespace caldon
