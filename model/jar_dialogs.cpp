/*
 * Checks the boxes of two process dialogs and turns them into values. Each box number maps,
 * through OpenBox or HeatBox, to a Box holding its rule and the range text its refusal shows. The
 * per-box checks run when a box is left and rewrite an accepted text into its point form. The OK
 * functions run the same checks again on a copy of the texts, stop at the first refused box, and
 * only then read values from that copy. The open-process OK returns a choice and leaves the
 * process alone, while the heat-transfer OK stores five values in JarInfo.
 */
#include "model/jar_dialogs.h"

#include "model/app_state.h"
#include "model/helpers.h"
#include "model/input_check.h"

namespace caldon {

namespace {

// Box 14's upper bound, so large that its range text names only the exclusive lower bound.
constexpr double kNoLimit = 1e9;

struct Box {
  NumberRule rule;
  const char *range;
};

// The open-process dialog's boxes, 9 to 14.
Box OpenBox(int box) {
  switch (box) {
    case 9: return {{false, 2, 10, 500, false}, " 10 / 500 min "};
    case 10:
    // Pressures take up to six decimals from 1 to 5 inclusive; the scan numbers below take whole
    // numbers only.
    case 11: return {{false, 6, 1, 5, false}, " 1 / 5 bara "};
    case 12:
    case 13: return {{false, 0, 1, 5000, false}, "scannrs: 1  5000  "};
    // The pasteurisation time scales the template: it must exceed 0.
    default: return {{false, 2, 0, kNoLimit, true}, " > 0 min "};
  }
}

// The heat-transfer dialog's boxes, 0 to 4: every lower bound is exclusive.
Box HeatBox(int box) {
  switch (box) {
    case 0: return {{false, 2, 0, 25, true}, " > 0 - 25 m/s "};
    case 1: return {{false, 2, 0, 5, true}, " > 0 - 5 mtr.  "};
    case 2:
    case 3: return {{false, 0, 0, 25000, true}, " > 0 - 25000 W/m2K"};
    default: return {{false, 0, 0, 50000, true}, " > 0 - 50000 W/m2K"};
  }
}

// Values are read from texts already in point form, so the leading number is the value as typed.
float Value(const std::string &text) { return static_cast<float>(LeadingNumber(text)); }

} // namespace

OpenProcessTexts OpenProcessLoadTexts() {
  OpenProcessTexts t;
  t[9] = "100";
  t[10] = "2.10";
  t[11] = "3.20";
  t[12] = "1";
  t[13] = "1000";
  t[14] = "10";
  return t;
}

std::vector<int> OpenProcessBoxes(int type) {
  switch (type) {
    case 1: return {9, 10, 11};
    case 2: return {14};
    case 3: return {12, 13};
    default: return {};
  }
}

void PreloadOpenProcessBoxes(const AppState &state, int type, OpenProcessTexts &texts) {
  const JarInfoRec &j = state.Doc.Process.JarInfo;
  if (type == 1) {
    texts[9] = SingleToText(j.TijdSteri);
    texts[10] = SingleToText(j.Pres1);
    texts[11] = SingleToText(j.Pres2);
  } else if (type == 2) {
    texts[14] = SingleToText(j.TijdPast);
  }
}

bool CheckOpenProcessBox(AppState &state, int box, OpenProcessTexts &texts,
                         const std::string &previous) {
  // Boxes outside 9 to 14 have nothing to check and are accepted as they stand.
  if (box < 9 || box > 14) return true;
  const Box b = OpenBox(box);
  std::string &text = texts[static_cast<std::size_t>(box)];
  const TypedNumber read = ReadTypedNumber(text, b.rule, state.Program.Language);
  bool ok = read.verdict == TypedNumber::Verdict::Fits;
  std::string range = b.range;
  // A first scan above the last one: the range ends at the last scan, or begins at the first.
  if (ok && (box == 12 || box == 13)) {
    const double v = read.value;
    // The other scan box is read with the same rule and language, and its leading number bounds
    // this one.
    const double other = LeadingNumber(
        ReadTypedNumber(texts[box == 12 ? 13 : 12], b.rule, state.Program.Language).text);
    const std::string o = SingleToText(static_cast<float>(other));
    // Box 12 typed as 600 while box 13 holds 500 is refused with range "scannrs: 1  500  "; box 13
    // typed as 100 while box 12 holds 200 is refused with "scannrs: 200  5000  ".
    if (box == 12 && v > other) {
      ok = false;
      range = "scannrs: 1  " + o + "  ";
    } else if (box == 13 && v < other) {
      ok = false;
      range = "scannrs: " + o + "  5000  ";
    }
  }
  if (ok) {
    text = read.text;
    return true;
  }
  // A number the rule takes is refused for the scans' order, as outside the range.
  RefuseTypedNumber(state, read.verdict, b.rule, range, true);
  // The refused box gets back the text it held before, so the dialog never keeps a refused entry.
  text = previous;
  return false;
}

std::optional<JarProcessChoice> OpenProcessChoice(AppState &state, int type,
                                                  const OpenProcessTexts &texts, int *refusedBox) {
  // The boxes as read: each in its point form once it is accepted.
  OpenProcessTexts read = texts;
  for (int box : OpenProcessBoxes(type)) {
    // The box's own text serves as `previous`, so a refused box keeps its text in the copy; the
    // caller's texts are never changed here.
    if (!CheckOpenProcessBox(state, box, read, read[static_cast<std::size_t>(box)])) {
      if (refusedBox) *refusedBox = box;
      return std::nullopt;
    }
  }
  // Values of the ways not chosen come from the current process, so the choice always carries the
  // full set.
  const ProcessState &pr = state.Doc.Process;
  JarProcessChoice c;
  c.ProcesType = static_cast<std::int16_t>(type);
  c.TijdSteri = pr.JarInfo.TijdSteri;
  c.TijdPast = pr.JarInfo.TijdPast;
  c.Pres1 = pr.JarInfo.Pres1;
  c.Pres2 = pr.JarInfo.Pres2;
  c.ScanFrom = pr.ScanFrom;
  c.ScanTo = pr.ScanTo;
  switch (type) {
    case 1:
      c.TijdSteri = Value(read[9]);
      c.Pres1 = Value(read[10]);
      c.Pres2 = Value(read[11]);
      break;
    case 2: c.TijdPast = Value(read[14]); break;
    case 3:
      // The scan numbers are whole and at most 5000, so rounding to a 16-bit integer changes only
      // their type.
      c.ScanFrom = RoundToInt16(LeadingNumber(read[12]));
      c.ScanTo = RoundToInt16(LeadingNumber(read[13]));
      break;
    // Way 0, or any other, checks no boxes and returns the current values with its type.
    default: break;
  }
  return c;
}

HeatTransferTexts HeatTransferLoadTexts(const AppState &state) {
  const JarInfoRec &j = state.Doc.Process.JarInfo;
  return {SingleToText(j.Vlucht), SingleToText(j.Afstand), SingleToText(j.WOsproei),
          SingleToText(j.WOwater), SingleToText(j.WOstoom)};
}

bool CheckHeatTransferBox(AppState &state, int box, std::string &text,
                          const std::string &previous) {
  // An unchanged text or a box outside 0 to 4 passes unchecked, so leaving an untouched box
  // neither beeps nor rewrites it.
  if (box < 0 || box > 4 || text == previous) return true;
  const Box b = HeatBox(box);
  // On acceptance AcceptTypedNumber has already rewritten the text into its point form.
  if (AcceptTypedNumber(state, text, b.rule, b.range, true)) return true;
  text = previous;
  return false;
}

bool ApplyHeatTransfer(AppState &state, const HeatTransferTexts &texts, int *refusedBox) {
  HeatTransferTexts read = texts;
  // Boxes are checked from 0 to 4, and the first refusal ends the loop, so at most one message is
  // shown.
  for (int box = 0; box <= 4; ++box) {
    const Box b = HeatBox(box);
    if (!AcceptTypedNumber(state, read[static_cast<std::size_t>(box)], b.rule, b.range, true)) {
      if (refusedBox) *refusedBox = box;
      return false;
    }
  }
  // Nothing is stored until all five boxes pass, so a refused OK leaves JarInfo as it was.
  JarInfoRec &j = state.Doc.Process.JarInfo;
  j.Vlucht = Value(read[0]);
  j.Afstand = Value(read[1]);
  j.WOsproei = Value(read[2]);
  j.WOwater = Value(read[3]);
  j.WOstoom = Value(read[4]);
  MarkProcessChanged(state);
  return true;
}

} // namespace caldon
