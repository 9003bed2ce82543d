// test_child [sleep-ms [exit-code [file-to-write]]]: sleeps, optionally writes its arguments
// (one per line) to a file, and exits with the code.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
  int sleepMs = argc > 1 ? std::atoi(argv[1]) : 0;
  int code = argc > 2 ? std::atoi(argv[2]) : 0;
  if (argc > 3) {
    std::ofstream out(argv[3], std::ios::binary);
    for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
  return code;
}
