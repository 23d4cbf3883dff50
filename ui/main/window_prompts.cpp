#include "ui/main/window_prompts.h"

#include "ui/kit/window_prompter.h"

namespace caldon {

MsgAnswer WindowPrompts::MessageBox(const std::string &text, const std::string &title, MsgIcon icon,
                                    MsgButtons buttons) {
  return MsgAnswerOf(
      caldon::Ask(prompter_, &window_, text, title, PromptIconOf(icon), PromptButtonsOf(buttons)));
}

void WindowPrompts::Beep() { prompter_.beep(); }

std::optional<std::string> WindowPrompts::OpenFileDialog(const FileDialogRequest &request) {
  return caldon::OpenFileDialog(prompter_, &window_, request);
}

std::optional<std::string> WindowPrompts::SaveFileDialog(const FileDialogRequest &request) {
  return caldon::SaveFileDialog(prompter_, &window_, request);
}

} // namespace caldon
