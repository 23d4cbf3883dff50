/*
 * Runs the new, open, save and save-as commands for any DocumentPart, together with the path and
 * refusal checks they share. Each command first refuses during a run, then takes the typed text
 * and asks about unsaved work or about replacing a file. Only then does it hand the read or write
 * to the part and refresh the status bar. A save refusal from SaveRefusal is shown before any
 * question, so no one is asked to replace a file that cannot be written.
 */
#include "model/document_sequence.h"

#include <filesystem>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/paths.h"
#include "model/save_batch.h"
#include "model/save_target.h"

namespace caldon {

bool SameFolder(std::string_view a, std::string_view b) {
  namespace fs = std::filesystem;
  std::error_code ea, eb;
  // weakly_canonical follows the links of the part of the path that exists and keeps the rest as
  // written, so a folder not yet made can still be compared.
  const fs::path pa = fs::weakly_canonical(fs::path(NativePath(a)), ea);
  const fs::path pb = fs::weakly_canonical(fs::path(NativePath(b)), eb);
  // When either path cannot be resolved, the plain native strings are compared instead.
  if (ea || eb) return NativePath(a) == NativePath(b);
  return pa.lexically_normal() == pb.lexically_normal();
}

bool SameFile(std::string_view a, std::string_view b) {
  std::error_code error;
  // equivalent reports an error when either file does not exist, so two missing paths never count
  // as the same file.
  return std::filesystem::equivalent(NativePath(a), NativePath(b), error) && !error;
}

bool OwnFolderFileThere(AppState &state, std::string_view path, bool elsewhere,
                        std::string_view note, std::string_view title) {
  Prompts &prompt = state.Windows.Prompt();
  std::error_code error;
  // Only a regular file counts, so a folder of that name is treated as missing.
  if (!std::filesystem::is_regular_file(NativePath(path), error)) {
    std::string text = state.Program.Lang.Message[2] + std::string(path);
    if (elsewhere) text += "\r\n" + std::string(note);
    prompt.ShowMessage(text, std::string(title), MsgIcon::Exclamation);
    return false;
  }
  if (elsewhere) prompt.ShowMessage(std::string(note), std::string(title), MsgIcon::Information);
  return true;
}

bool RefusedDuringRun(AppState &state) {
  // The run timer being on is what marks a running calculation.
  if (!state.Results.Run.TimerEnabled) return false;
  state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[63], state.Program.Lang.Caption[2],
                                     MsgIcon::Information);
  return true;
}

std::optional<std::string> SaveRefusal(const AppState &state, std::string_view path) {
  WriteError error = WriteError::None;
  // A target that resolves leaves nothing to say; otherwise the write fault is turned into its
  // text.
  if (ResolveSaveTarget(state.Paths.Datapath, path, error)) return std::nullopt;
  return WriteFaultReason(state, error);
}

bool SaveRefusedBeforeAsking(AppState &state, std::string_view path) {
  const std::optional<std::string> why = SaveRefusal(state, path);
  if (!why) return false;
  ShowFileMessage(state, 27, path, *why);
  return true;
}

void DocumentSequence::takeTypedText() { state_.Windows.Frame().TakeTypedText(); }

bool DocumentSequence::keepUnsavedWork(DocumentPart &part, const std::string &name,
                                       const std::string &title) {
  if (!part.unsaved()) return true;
  switch (state_.Windows.Prompt().Ask(state_.Program.Lang.Message[29] + name, title,
                                      MsgIcon::Exclamation, part.unsavedButtons())) {
    // Saved first; a save that was cancelled or failed keeps the work and stops the command.
    case MsgAnswer::Yes: return saveAs(part);
    case MsgAnswer::No: return true;
    // Any answer other than Yes or No stops the command.
    default: return false;
  }
}

bool DocumentSequence::mayReplace(const std::string &path, int title) {
  // No question is asked when nothing would be replaced.
  if (!FileExists(path)) return true;
  const LanguageTables &t = state_.Program.Lang;
  return state_.Windows.Prompt().Ask(t.Message[1] + path + "\r\n" + t.Message[3], t.Button[title],
                                     MsgIcon::Exclamation, MsgButtons::YesNo) == MsgAnswer::Yes;
}

bool DocumentSequence::create(DocumentPart &part) {
  if (RefusedDuringRun(state_)) return false;
  takeTypedText();
  if (!keepUnsavedWork(part, part.unsavedNameForNew(),
                       state_.Program.Lang.Button[part.titles().create]))
    return false;
  // When clear brings no fresh part, nothing is shown and the status bar stays as it was.
  if (!part.clear()) return false;
  part.showCleared();
  state_.Windows.Frame().SetStatus();
  return true;
}

bool DocumentSequence::open(DocumentPart &part, const std::string &path, int source) {
  if (RefusedDuringRun(state_)) return false;
  takeTypedText();
  if (!keepUnsavedWork(part, part.unsavedNameForOpen(source), part.openDialog(source).title))
    return false;
  std::string chosen = path;
  if (chosen.empty()) {
    // Asked for after the save above, which may have renamed the part.
    const std::optional<std::string> picked =
        state_.Windows.Prompt().OpenFileDialog(part.openDialog(source));
    if (!picked) return false;
    chosen = *picked;
  }
  // A failed read has already been explained by the part, so this returns without another message.
  if (!part.read(chosen, source)) return false;
  part.showRead(source);
  state_.Windows.Frame().SetStatus();
  return true;
}

bool DocumentSequence::save(DocumentPart &part) {
  if (RefusedDuringRun(state_)) return false;
  takeTypedText();
  // Edits are committed before the target is asked for, so both the plain save and the save-as it
  // may fall into write the page's current state.
  part.commitEdits();
  const std::string target = part.saveTarget();
  if (target.empty()) return saveAs(part);
  // The refusal check comes before the replace question, so a target that cannot be written never
  // prompts first.
  if (SaveRefusedBeforeAsking(state_, target) || !mayReplace(target, part.titles().save))
    return false;
  const bool saved = part.write(target);
  part.showWritten(saved);
  state_.Windows.Frame().SetStatus();
  return saved;
}

bool DocumentSequence::saveAs(DocumentPart &part, bool refuseDuringRun) {
  if (refuseDuringRun && RefusedDuringRun(state_)) return false;
  takeTypedText();
  part.commitEdits();
  const DocumentPart::Titles titles = part.titles();
  const std::optional<std::string> picked =
      state_.Windows.Prompt().SaveFileDialog(part.saveDialog());
  if (!picked) return false;
  std::string chosen = *picked;
  // A name typed without extension becomes a file the open dialog lists.
  if (ExtensionOf(FileTitleOf(chosen)).empty()) chosen += "." + part.extension();
  const std::optional<DocumentPart::Place> place = part.place(chosen);
  if (!place || SaveRefusedBeforeAsking(state_, place->path)) return false;
  // The dialog asked before replacing a file where it was chosen; a file of that name where the
  // part is kept is asked about here.
  if (place->elsewhere && !mayReplace(place->path, titles.saveAs)) return false;
  const bool saved = part.writeAs(place->path);
  part.showWritten(saved);
  state_.Windows.Frame().SetStatus();
  // The note is shown only after a successful write to a place other than the one chosen.
  if (saved && place->elsewhere) {
    const std::string note = part.placedNote(place->path);
    if (!note.empty())
      state_.Windows.Prompt().ShowMessage(note, state_.Program.Lang.Button[titles.placed],
                                          MsgIcon::Information);
  }
  return saved;
}

} // namespace caldon
