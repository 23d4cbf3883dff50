#include "model/keyed_fields.h"

#include <algorithm>

#include "model/helpers.h"
#include "model/input_check.h"
#include "model/keyed_file.h"

namespace caldon {

FieldRange Within(const FieldRule &rule, bool zeroTaken) {
  return [&rule, zeroTaken](std::string_view, double value) -> std::optional<std::string> {
    if ((zeroTaken && value == 0) || InRuleRange(value, rule.rule)) return std::nullopt;
    return std::string(rule.range);
  };
}

// ---- Writing -----------------------------------------------------------------------------------

void FieldWriter::operator()(const KeyedField &f, const std::string &value) const {
  writer_.Write(f.section, f.key, value);
}

void FieldWriter::operator()(const KeyedField &f, std::int16_t value) const {
  writer_.Write(f.section, f.key, f.signedText ? SignedDecimalText(value) : std::to_string(value));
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
  return static_cast<std::size_t>(std::find(order_.begin(), order_.end(), key) - order_.begin());
}

void FieldReader::Refuse(const KeyedField &f, std::string reason) {
  const std::size_t rank = Rank(f.ReadKey());
  if (refused_ && rank >= reasonRank_) return;
  refused_ = true;
  reason_ = std::move(reason);
  reasonRank_ = rank;
}

void FieldReader::Check(const KeyedField &f, const std::string &text, double value) {
  if (!f.range) return;
  if (const std::optional<std::string> range = f.range(text, value))
    Refuse(f, OutOfRangeReason(state_, f.ReadKey(), text, *range));
}

void FieldReader::operator()(const KeyedField &f, std::int16_t &value) {
  if (!Reading()) return;
  const std::string text = Text(f);
  if (!ReadInt16(text, value))
    Refuse(f, UnusableValueReason(state_, f.ReadKey(), text));
  else
    Check(f, text, value);
}

void FieldReader::operator()(const KeyedField &f, float &value) {
  if (!Reading()) return;
  const std::string text = Text(f);
  if (!ReadSingle(text, value))
    Refuse(f, UnusableValueReason(state_, f.ReadKey(), text));
  else
    Check(f, text, value);
}

void FieldReader::operator()(const KeyedField &f, bool &value) {
  if (f.lenient) {
    value = LeadingNumber(Text(f)) == 1.0;
    return;
  }
  if (!Reading()) return;
  const std::string text = Text(f);
  float number = 0;
  if (!ReadSingle(text, number))
    Refuse(f, UnusableValueReason(state_, f.ReadKey(), text));
  else
    value = number == 1.0f;
}

} // namespace caldon
