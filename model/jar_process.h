#pragma once
// A new process of the Mopkel edition: an authorised process, a sterilisation or belt-
// pasteuriser simulation scaled from its template, or a measured profile from a logger file.
#include <optional>

#include "model/process_records.h"

namespace caldon {

struct AppState;

inline constexpr const char *kSterilisationTemplate = "SterilisatieSjabloon.psx";
inline constexpr const char *kPasteuriserTemplate = "BandpasteurSjabloon.psx";
inline constexpr const char *kSterilisationProcess = "sterilisatie.prx";
inline constexpr const char *kPasteuriserProcess = "Bandpasteur.prx";
inline constexpr const char *kMeasuredProcess = "Tarvo.prx";

// The sterilisation template scaled to JarInfo.TijdSteri, Pres1 and Pres2: the times of phases
// 1 to 18 (pressure minutes moved between phases 3/4, 13/12, 6/7 and 10/9, then every time
// times TijdSteri / 65.652), and the pressure placeholders 2.x and 3.x of phases 1..nFasen
// replaced by Pres1 and Pres2.
void ScaleSterilisationTemplate(ProcessState &process);
// The belt-pasteuriser template scaled to JarInfo.TijdPast: every phase time times
// TijdPast / 11.46.
void ScalePasteuriserTemplate(ProcessState &process);
// The first phase 1..nFasen whose time is below zero, if any.
std::optional<int> FirstNegativePhase(const ProcessState &process);

// Puts the choices of the open-process dialog into the process records.
void ApplyJarProcessChoice(const JarProcessChoice &choice, ProcessState &process);

// The open-process dialog's check of its OK: a choice that begins from a template (a
// sterilisation or belt-pasteuriser simulation) is begun on trial, and everything is put back
// afterwards. False, with the reason said, when it could not be begun: the template is missing
// or cannot be read (said by its reader), a scaled phase time is below zero, or the scaled
// process holds a value its reader would refuse once saved (a phase time outside 1 to 3600
// minutes), the last two in the words of Message(47). True for a choice that can be begun or
// begins from no template.
bool CheckJarChoice(AppState &state, const JarProcessChoice &choice);

// Asks how the process is to be begun and builds it; true when a process was begun. Whenever it
// ends with false (Cancel in any of its windows, a missing or unreadable template, a scaled
// phase time below zero or a scaled process its reader would refuse, a logger file not
// imported) the process, its name and path and the flags are as they were before.
bool OpenJarProcess(AppState &state);

} // namespace caldon
