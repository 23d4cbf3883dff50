#pragma once
// A piece of a test run in a child process of its own: a process that a kill or a limit may end
// part-way, or that takes another user's ids, without touching the test's own process.
#include <functional>
#include <string>
#include <string_view>

namespace caldon::testing {

// How a child process ended: its wait status and all it wrote to the parent.
struct ChildEnd {
  int status = 0;
  std::string told;
};
// Runs `work` in a child process, which ends with the exit code that `work` gives (unless it
// ends otherwise first), and waits for its end. `work` writes to the parent through `out`.
ChildEnd RunInChild(const std::function<int(int out)> &work);
// Writes the text to the parent; the child ends at once (exit code 3) when it cannot.
void TellParent(int out, std::string_view text);

} // namespace caldon::testing
