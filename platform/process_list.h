// The running programs and the physical memory each of them holds.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ProcessMemory {
  ProcessMemory() = default;
  ProcessMemory(std::string name, std::uint64_t residentBytes, std::uint32_t id = 0)
      : name(std::move(name)), residentBytes(residentBytes), id(id) {}

  std::string name;  // the program's file name, UTF-8
  std::uint64_t residentBytes = 0;  // the working set on Windows, the resident set on Linux
  std::uint32_t id = 0;  // the process id
};

// Every process the user may query, in the system's order. One that cannot be opened (the
// system's own, another user's, one that ended meanwhile) is left out, never an error.
std::vector<ProcessMemory> ListProcesses();

}  // namespace platform
