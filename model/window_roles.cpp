/*
 * Maps each button set to the answer that changes nothing, the default of an unanswered message
 * box.
 */
#include "model/window_roles.h"

namespace caldon {

MsgAnswer UnchangingAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel: return MsgAnswer::Cancel;
  }
  return MsgAnswer::Cancel;
}

} // namespace caldon
