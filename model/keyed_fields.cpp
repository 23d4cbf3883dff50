/*
 * Writes, reads and checks keyed file fields through per-type operators. FieldWriter writes a
 * value's text, and FieldReader reads it back and judges it. FieldChecker judges a value through
 * the text the writer would write, so a value the reader would refuse is caught before it is
 * saved. Judge, shared by reader and checker, turns a text that is no number into a refusal
 * without a range, and one the field's range refuses into a refusal carrying that range text. The
 * reader keeps a single reason: that of the refused key earliest in its order.
 */
#include "model/keyed_fields.h"

#include <algorithm>

#include "model/helpers.h"
#include "model/input_check.h"
#include "model/keyed_file.h"

namespace caldon {

FieldRange Within(const FieldRule &rule, bool zeroTaken) {
  // The rule is held by reference, so it must outlive the returned check; with zeroTaken a 0
  // passes even where the rule excludes it.
  return [&rule, zeroTaken](std::string_view, double value) -> std::optional<std::string> {
    if ((zeroTaken && value == 0) || InRuleRange(value, rule.rule)) return std::nullopt;
    return std::string(rule.range);
  };
}

namespace {

// The text the writer writes for a whole number.
std::string WrittenText(const KeyedField &f, std::int16_t value) {
  return f.signedText ? SignedDecimalText(value) : std::to_string(value);
}

bool ReadNumber(std::string_view text, std::int16_t &value) { return ReadInt16(text, value); }
bool ReadNumber(std::string_view text, float &value) { return ReadSingle(text, value); }

// The reader's judgement of a number's text: read into `value` (left as it was when the text is
// no usable number), then checked by the row.
template <class Number>
std::optional<FieldRefusal> Judge(const KeyedField &f, const std::string &text, Number &value) {
  // When the read fails, `value` keeps what it held.
  if (!ReadNumber(text, value)) return FieldRefusal{f.ReadKey(), text, std::nullopt};
  if (f.range)
    if (std::optional<std::string> range = f.range(text, value))
      return FieldRefusal{f.ReadKey(), text, std::move(range)};
  return std::nullopt;
}

} // namespace

std::string FieldRefusalReason(const AppState &state, const FieldRefusal &refusal) {
  return refusal.range ? OutOfRangeReason(state, refusal.key, refusal.text, *refusal.range)
                       : UnusableValueReason(state, refusal.key, refusal.text);
}

// ---- Writing -----------------------------------------------------------------------------------

void FieldWriter::operator()(const KeyedField &f, const std::string &value) const {
  writer_.Write(f.section, f.key, value);
}

void FieldWriter::operator()(const KeyedField &f, std::int16_t value) const {
  writer_.Write(f.section, f.key, WrittenText(f, value));
}

void FieldWriter::operator()(const KeyedField &f, float value) const {
  writer_.Write(f.section, f.key, SingleToText(value));
}

void FieldWriter::operator()(const KeyedField &f, bool value) const {
  writer_.Write(f.section, f.key, value ? "1" : "0");
}

// ---- Reading -----------------------------------------------------------------------------------

std::string FieldReader::Text(const KeyedField &f) const {
  return reader_.Read(f.section, f.ReadKey(), f.missing);
}

void FieldReader::operator()(const KeyedField &f, std::string &value) { value = Text(f); }

std::size_t FieldReader::Rank(std::string_view key) const {
  // A key missing from order_ gets order_.size() and so ranks after every listed key.
  return static_cast<std::size_t>(std::find(order_.begin(), order_.end(), key) - order_.begin());
}

void FieldReader::Refuse(const KeyedField &f, std::string reason) {
  const std::size_t rank = Rank(f.ReadKey());
  // Only a refusal of a key earlier in order_ replaces the kept reason: with order_ {"A","B"},
  // refusals of B then A end with A's reason, and A then B keeps A's.
  if (refused_ && rank >= reasonRank_) return;
  refused_ = true;
  reason_ = std::move(reason);
  reasonRank_ = rank;
}

void FieldReader::operator()(const KeyedField &f, std::int16_t &value) {
  if (!Reading()) return;
  if (const std::optional<FieldRefusal> r = Judge(f, Text(f), value))
    Refuse(f, FieldRefusalReason(state_, *r));
}

void FieldReader::operator()(const KeyedField &f, float &value) {
  if (!Reading()) return;
  if (const std::optional<FieldRefusal> r = Judge(f, Text(f), value))
    Refuse(f, FieldRefusalReason(state_, *r));
}

void FieldReader::operator()(const KeyedField &f, bool &value) {
  // A lenient flag is read even when Reading() is false and is never refused: it becomes true only
  // for a leading number of exactly 1.
  if (f.lenient) {
    value = LeadingNumber(Text(f)) == 1.0;
    return;
  }
  if (!Reading()) return;
  const std::string text = Text(f);
  float number = 0;
  // When the read fails, the flag keeps its value.
  if (!ReadSingle(text, number))
    Refuse(f, UnusableValueReason(state_, f.ReadKey(), text));
  else
    value = number == 1.0f;
}

// ---- Checking what is about to be stored ----------------------------------------------------

void FieldChecker::Keep(std::optional<FieldRefusal> refusal) {
  // The first refusal is kept; later ones are dropped.
  if (!refusal_) refusal_ = std::move(refusal);
}

void FieldChecker::operator()(const KeyedField &f, std::int16_t value) {
  std::int16_t read = 0;
  // The value goes through its written text, so the check judges exactly what the reader would
  // read back.
  Keep(Judge(f, WrittenText(f, value), read));
}

void FieldChecker::operator()(const KeyedField &f, float value) {
  float read = 0;
  Keep(Judge(f, SingleToText(value), read));
}

} // namespace caldon
