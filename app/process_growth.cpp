#include "app/process_growth.h"

#include <algorithm>
#include <functional>
#include <string>

namespace tavik {

ProcessGrowth::Key ProcessGrowth::KeyOf(const platform::ProcessMemory& process) {
  return Key{process.id, std::hash<std::string>{}(process.name)};
}

bool ProcessGrowth::Due(long long nowMs) const {
  return serial_ == 0 || nowMs - listedAt_[(serial_ - 1) % kKept] >= kEveryMs;
}

void ProcessGrowth::Take(const std::vector<platform::ProcessMemory>& listing, long long nowMs) {
  if (!Due(nowMs)) return;
  const std::uint64_t serial = serial_++;
  listedAt_[serial % kKept] = nowMs;
  // The oldest listing still within the span (its start included), and never one that the
  // ring has written over.
  std::uint64_t oldest = serial + 1 >= kKept ? serial + 1 - kKept : 0;
  while (oldest < serial && nowMs - listedAt_[oldest % kKept] > kSpanMs) ++oldest;

  std::unordered_map<Key, Figures, KeyHash> kept;
  kept.reserve(listing.size());
  for (const platform::ProcessMemory& process : listing) {
    const Key key = KeyOf(process);
    Figures figures;
    if (const auto found = processes_.find(key); found != processes_.end())
      figures = found->second;
    // A process seen anew starts here; figures of listings before the span's start go. A
    // process's figures are of consecutive listings: one a listing misses is forgotten.
    figures.firstListing = figures.count == 0 ? serial : std::max(figures.firstListing, oldest);
    figures.resident[serial % kKept] = process.residentBytes;
    figures.count = static_cast<std::uint8_t>(serial + 1 - figures.firstListing);
    kept.emplace(key, figures);
  }
  processes_ = std::move(kept);
}

std::optional<std::int64_t> ProcessGrowth::ChangeOf(const platform::ProcessMemory& process) const {
  const auto found = processes_.find(KeyOf(process));
  if (found == processes_.end() || found->second.count == 0) return std::nullopt;
  const std::uint64_t base = found->second.resident[found->second.firstListing % kKept];
  return static_cast<std::int64_t>(process.residentBytes) - static_cast<std::int64_t>(base);
}

}  // namespace tavik
