#include "app/cleaner_launch.h"

#include "platform/process.h"

namespace tavik {

bool RunCleaner(const std::string& memClnPath, std::int32_t memClnSZ) {
  auto cleaner = platform::ChildProcess::Start(memClnPath, {"-g", std::to_string(memClnSZ)},
                                               platform::ShowStyle::NormalNoActivate);
  if (!cleaner) return false;
  cleaner->WaitPumpingEvents();
  return true;
}

}  // namespace tavik
