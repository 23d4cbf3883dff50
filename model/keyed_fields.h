#pragma once
// The fields of a keyed file's record, named once.
//
// Each keyed file lists the fields of its records in one table: a function that visits each
// field in the order the file holds them, with its row (section, key and the reader's check)
// and the record's member. The file's writer walks the table with a FieldWriter and its reader
// with a FieldReader, so a field added to the table is written and read alike:
//
//   template <class Rec, class Visit> void Fields(Rec &r, Visit &&field) {
//     field(KeyedField("Proces", "Fasen"), r.nFasen);
//     field(KeyedField("Proces", "Start").Range(Within(ProcesStartRule())), r.ProcesStart);
//   }
//
// The kind of a field is the type of its member, and so is the form its value is written in:
// - std::string and FixedText: the text as held (a blank value leaves the key out);
// - std::int16_t: a whole number, "12" and "-3", or with Signed() " 12" and "-3";
// - float: seven significant digits (SingleToText);
// - bool: "1" for yes and "0" for no; read back as yes for the number 1.
// A number the reader cannot read is refused with UnusableValueReason; one outside the row's
// range with OutOfRangeReason. A text is never refused.
//
// What an editor is about to store is judged by the same rows with a FieldChecker: it gives the
// refusal the reader would give to the value once written, so that an editor stores only what
// the file's reader takes again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_util.h"

namespace caldon {

struct AppState;
struct FieldRule;
class KeyedFileReader;
class KeyedFileWriter;

// The range check of a number read: the range its refusal names, or nothing when the value is
// taken. `text` is the value as the file holds it ("leeg" for a key the file lacks).
using FieldRange = std::function<std::optional<std::string>(std::string_view text, double value)>;

// The editor's rule of a field; with `zeroTaken` 0 passes as well (a phase never filled in holds
// 0, which the rule may not allow but the program itself writes).
FieldRange Within(const FieldRule &rule, bool zeroTaken = false);

struct KeyedField {
  KeyedField(const char *sectionName, std::string keyName)
      : section(sectionName), key(std::move(keyName)) {}

  // A whole number written with a blank for the plus sign.
  KeyedField &Signed() {
    signedText = true;
    return *this;
  }
  // The value read for a key the file lacks (otherwise "leeg", the reader's default).
  KeyedField &Missing(std::string value) {
    missing = std::move(value);
    return *this;
  }
  // The check of a number read.
  KeyedField &Range(FieldRange check) {
    range = std::move(check);
    return *this;
  }
  // A flag read by the leading-number rule and never refused.
  KeyedField &Lenient() {
    lenient = true;
    return *this;
  }
  // The reader looks the key up and names it in its messages spelled so (the writer's spelling
  // is `key`; keys are found in any letter case).
  KeyedField &ReadAs(const char *spelling) {
    readKey = spelling;
    return *this;
  }
  const std::string &ReadKey() const { return readKey.empty() ? key : readKey; }

  const char *section;
  std::string key;
  bool signedText = false;
  std::string missing = "leeg";
  FieldRange range;
  bool lenient = false;
  std::string readKey;
};

// Why the reader refuses a number: the key as the reader names it, the value as the file holds
// it, and the range the row's check names (nothing for a text that is no usable number).
struct FieldRefusal {
  std::string key;
  std::string text;
  std::optional<std::string> range;
};
// The refusal in the reader's words (UnusableValueReason or OutOfRangeReason).
std::string FieldRefusalReason(const AppState &state, const FieldRefusal &refusal);

// Writes each field visited in its form.
class FieldWriter {
public:
  explicit FieldWriter(KeyedFileWriter &writer) : writer_(writer) {}
  void operator()(const KeyedField &f, const std::string &value) const;
  template <std::size_t N> void operator()(const KeyedField &f, const FixedText<N> &value) const {
    (*this)(f, value.str());
  }
  void operator()(const KeyedField &f, std::int16_t value) const;
  void operator()(const KeyedField &f, float value) const;
  void operator()(const KeyedField &f, bool value) const;

private:
  KeyedFileWriter &writer_;
};

// Reads each field visited into the record. Texts are always read; the numbers stop at the
// first refusal, whose reason is kept. With a check order (keys as the reader names them) every
// number is read and the refusal kept is that of the key earliest in the order: the order the
// file's reader has always reported its faults in, where it differs from the file's order.
class FieldReader {
public:
  FieldReader(const AppState &state, const KeyedFileReader &reader,
              std::vector<std::string_view> checkOrder = {})
      : state_(state), reader_(reader), order_(std::move(checkOrder)) {}
  void operator()(const KeyedField &f, std::string &value);
  template <std::size_t N> void operator()(const KeyedField &f, FixedText<N> &value) {
    value = Text(f);
  }
  void operator()(const KeyedField &f, std::int16_t &value);
  void operator()(const KeyedField &f, float &value);
  void operator()(const KeyedField &f, bool &value);

  bool Ok() const { return !refused_; }
  const std::string &Reason() const { return reason_; }

private:
  std::string Text(const KeyedField &f) const;
  // False when no number is to be read any more.
  bool Reading() const { return !order_.empty() || Ok(); }
  void Refuse(const KeyedField &f, std::string reason);
  std::size_t Rank(std::string_view key) const;

  const AppState &state_;
  const KeyedFileReader &reader_;
  std::vector<std::string_view> order_;
  std::string reason_;
  std::size_t reasonRank_ = 0;
  bool refused_ = false;
};

// Judges each field visited as the reader judges the value the writer writes for it: the text
// written, read back and checked by the row. Texts and flags are never refused. The first
// refusal in the table's order is kept.
class FieldChecker {
public:
  void operator()(const KeyedField &, const std::string &) {}
  template <std::size_t N> void operator()(const KeyedField &, const FixedText<N> &) {}
  void operator()(const KeyedField &f, std::int16_t value);
  void operator()(const KeyedField &f, float value);
  void operator()(const KeyedField &, bool) {}

  const std::optional<FieldRefusal> &Refusal() const { return refusal_; }

private:
  void Keep(std::optional<FieldRefusal> refusal);

  std::optional<FieldRefusal> refusal_;
};

} // namespace caldon
