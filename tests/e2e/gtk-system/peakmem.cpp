// peakmem PROGRAM [ARGS...]: runs the program and prints, once it ends, the peak of its
// resident set ("VmHWM" of /proc/<pid>/status, in KiB), its out-of-memory score adjustment
// as it stood then, and its exit code:
//   vmhwm_kib=123456 oom_score_adj=1000 exit=0
// The figure is read at the program's last moment: traced, it stops on its way out while
// its memory is still there to be read.
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

std::string OomScoreAdj(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/oom_score_adj");
  std::string value;
  return file >> value ? value : "?";
}

long PeakKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: peakmem PROGRAM [ARGS...]\n");
    return 2;
  }
  const pid_t child = ::fork();
  if (child < 0) return 2;
  if (child == 0) {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    ::execv(argv[1], argv + 1);
    std::perror("peakmem: exec");
    ::_exit(127);
  }
  int status = 0;
  // The stop at exec: from there on the child's end is reported before it lets go.
  if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
    std::fprintf(stderr, "peakmem: the program did not start\n");
    return 2;
  }
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
  ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
  long peak = -1;
  std::string oomScoreAdj = "?";
  for (;;) {
    if (::waitpid(child, &status, 0) != child) return 2;
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status)) continue;
    int deliver = 0;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      peak = PeakKiB(child);
      oomScoreAdj = OomScoreAdj(child);
    }
    else if (WSTOPSIG(status) != SIGTRAP) deliver = WSTOPSIG(status);  // the child's own
    ::ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("vmhwm_kib=%ld oom_score_adj=%s exit=%d\n", peak, oomScoreAdj.c_str(), code);
  return peak < 0 ? 2 : 0;
}
