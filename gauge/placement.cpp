// Dragging the gauge and keeping it inside the work area.
#include "gauge/frm_main.h"
#include "platform/screen.h"

namespace tavik {

platform::Rect GetWorkArea(const platform::Rect& bounds) {
  if (auto area = platform::WorkAreaAt(bounds)) return *area;
  const platform::ScreenInfo screen = platform::GetScreenInfo();
  return {0, 0, screen.widthPixels, screen.heightPixels};
}

void FrmMain::MouseDown(platform::MouseButton button) {
  if (button == platform::MouseButton::Left && !app_.settings.FormFix) DragForm();
}

void FrmMain::MouseUp(platform::MouseButton button) {
  if (button == platform::MouseButton::Right && onPopupMenu) onPopupMenu();
}

void FrmMain::DragForm() {
  window_.BeginSystemMove();
  const platform::Rect dropped = window_.Bounds();
  FitToWorkArea(dropped.left, dropped.top);
}

void FrmMain::FitToWorkArea(int left, int top) {
  const platform::Rect bounds = window_.Bounds();
  const int w = bounds.Width(), h = bounds.Height();
  const platform::Rect area =
      GetWorkArea({left, top, left + w, top + h});
  // Each axis is corrected once, the left or top edge first.
  if (left < area.left)
    left = area.left;
  else if (left >= area.right - w)
    left = area.right - w;
  if (top < area.top)
    top = area.top;
  else if (top >= area.bottom - h)
    top = area.bottom - h;
  window_.Move(left, top);
}

}  // namespace tavik
