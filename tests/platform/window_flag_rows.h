// Steps of Show, Hide and SetTopMost and the flags they leave: checked on either backend by
// the platform tests, and against the system's own state by the Win32 tests.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "platform/window.h"

namespace platform_test {

enum class FlagStep { Show, Hide, TopMost, NotTopMost };

// The steps are taken in order on a new window, and visible and topMost are the flags expected
// after the last one.
struct WindowFlagRow {
  std::string name;
  friend void PrintTo(const WindowFlagRow& row, std::ostream* out) { *out << row.name; }
  bool framed;
  std::vector<FlagStep> steps;
  bool visible;
  bool topMost;
};

// An empty list leaves the window as it was made, which the new_window row relies on.
inline void TakeSteps(platform::Window& window, const std::vector<FlagStep>& steps) {
  for (FlagStep step : steps) {
    switch (step) {
      case FlagStep::Show: window.Show(); break;
      case FlagStep::Hide: window.Hide(); break;
      case FlagStep::TopMost: window.SetTopMost(true); break;
      case FlagStep::NotTopMost: window.SetTopMost(false); break;
    }
  }
}

// Showing does not count up: one Hide undoes two Shows. The two flags are independent, so TopMost
// can be set before the window is shown and survives hiding, and only NotTopMost clears it. Framed
// windows follow the same rules for showing and hiding.
inline std::vector<WindowFlagRow> WindowFlagRows() {
  using enum FlagStep;
  return {
      {"new_window", false, {}, false, false},
      {"shown", false, {Show}, true, false},
      {"hidden_before_it_was_shown", false, {Hide}, false, false},
      {"shown_twice_hidden_once", false, {Show, Show, Hide}, false, false},
      {"shown_again_after_hiding", false, {Show, Hide, Show}, true, false},
      {"top_most_before_showing_holds", false, {TopMost, Show}, true, true},
      {"hiding_keeps_top_most", false, {Show, TopMost, Hide}, false, true},
      {"top_most_twice", false, {TopMost, TopMost}, false, true},
      {"top_most_off_again", false, {Show, TopMost, NotTopMost}, true, false},
      {"framed_shown_twice", true, {Show, Show}, true, false},
      {"framed_hidden", true, {Show, Hide}, false, false},
  };
}

}  // namespace platform_test
