#include "tests/support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

namespace caldon::testing {

ChildEnd RunInChild(const std::function<int(int out)> &work) {
  ChildEnd end;
  int pipe[2];
  if (::pipe(pipe) != 0) {
    end.status = -1;
    return end;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    ::_exit(work(pipe[1]));
  }
  ::close(pipe[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
    end.told.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe[0]);
  ::waitpid(child, &end.status, 0);
  return end;
}

void TellParent(int out, std::string_view text) {
  if (::write(out, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(3);
}

} // namespace caldon::testing
