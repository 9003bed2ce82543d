// How much each running program's resident memory changed over the last ten minutes, from
// listings a minute apart: per process only its figures of those listings.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/process_list.h"

namespace tavik {

class ProcessGrowth {
 public:
  static constexpr long long kEveryMs = 60 * 1000;
  static constexpr long long kSpanMs = 10 * 60 * 1000;
  // The listings of the span, its start included: at most 88 bytes of figures a process.
  static constexpr std::size_t kKept = kSpanMs / kEveryMs + 1;

  // Whether a listing is to be kept now: none yet, or a minute since the last kept one.
  bool Due(long long nowMs) const;
  // A listing of now. When one is due it is kept: each process's figure is added, and the
  // processes it no longer holds are forgotten. Otherwise nothing changes.
  void Take(const std::vector<platform::ProcessMemory>& listing, long long nowMs);
  // The change of the process's resident bytes (its figure of now) since the oldest kept
  // listing of the span that holds it; none for a process no kept listing holds.
  std::optional<std::int64_t> ChangeOf(const platform::ProcessMemory& process) const;

  std::size_t ProcessesKept() const { return processes_.size(); }

 private:
  struct Key {
    std::uint32_t id;
    std::size_t name;  // a hash: telling a reused id from its first process is all it is for
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const { return key.name ^ (key.id * 0x9E3779B9u); }
  };
  struct Figures {
    std::uint64_t firstListing = 0;  // the serial of the oldest figure kept
    std::uint8_t count = 0;
    std::array<std::uint64_t, kKept> resident{};  // by listing serial modulo kKept
  };
  static Key KeyOf(const platform::ProcessMemory& process);

  std::uint64_t serial_ = 0;  // listings kept so far
  std::array<long long, kKept> listedAt_{};  // by serial modulo kKept
  std::unordered_map<Key, Figures, KeyHash> processes_;
};

}  // namespace tavik
