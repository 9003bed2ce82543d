// The notice strip shown while the cleaner works.
#pragma once
#include "platform/window.h"

namespace sorbela {

inline constexpr char kNoticeText[] = "メモリクリーニング中";

class FrmTitle {
 public:
  FrmTitle();
  // Shows the strip centred on the screen and lets it paint before the long work begins.
  void Show();

  platform::Window& window() { return window_; }

 private:
  platform::Window window_;
};

}  // namespace sorbela
