#pragma once
// The checks and results of the jar editions' process dialogs: the open-process dialog (how a
// new process is begun, with the numbers its way needs) and the heat-transfer dialog (air speed,
// flow distance and the coefficients of spray, water and steam).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/process_records.h"

namespace caldon {

struct AppState;

// ---- Open-process dialog ----
// Boxes 9 sterilisation time, 10 end pressure of the first leg, 11 sterilisation pressure,
// 12 and 13 the first and last scan number, 14 pasteurisation time (entries 0..8 unused).
using OpenProcessTexts = std::array<std::string, 15>;
// The texts the boxes hold when the dialog opens.
OpenProcessTexts OpenProcessLoadTexts();
// The boxes each way shows: 0 none, 1 sterilisation time and pressures, 2 pasteurisation time,
// 3 the scan numbers.
std::vector<int> OpenProcessBoxes(int type);
// The texts a way puts in its boxes when it is chosen: the current process's values (the scan
// numbers keep what their boxes hold).
void PreloadOpenProcessBoxes(const AppState &state, int type, OpenProcessTexts &texts);
// The check of box `box` when it is left. Refused: a beep, the range message (for a scan number
// out of order, the range names the other box's number), and the box gets `previous` back:
// false then.
bool CheckOpenProcessBox(AppState &state, int box, OpenProcessTexts &texts,
                         const std::string &previous);
// OK: every box of the chosen way is checked again; a refused one is said and named in
// `refusedBox`, and there is no choice. Otherwise the choice: the chosen way's values from its
// boxes, every other value as the current process holds it.
std::optional<JarProcessChoice> OpenProcessChoice(AppState &state, int type,
                                                  const OpenProcessTexts &texts, int *refusedBox);

// ---- Heat-transfer dialog ----
// Boxes 0 air speed, 1 flow distance, 2 spray, 3 water and 4 steam coefficient.
using HeatTransferTexts = std::array<std::string, 5>;
HeatTransferTexts HeatTransferLoadTexts(const AppState &state);
// The check of a box when it is left; a text equal to `previous` is not judged. Refused: a beep,
// the range message (the lower bounds are exclusive and the range says so), the box gets
// `previous` back.
bool CheckHeatTransferBox(AppState &state, int box, std::string &text, const std::string &previous);
// OK: every box is checked again (a refused one is said and named in `refusedBox`: false).
// Otherwise the five values are stored and the process is marked changed.
bool ApplyHeatTransfer(AppState &state, const HeatTransferTexts &texts, int *refusedBox);

} // namespace caldon
