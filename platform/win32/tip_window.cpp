// The tip: a popup of the backend's own, in the dialog font on the system's tool-tip colours.
// It never activates and lets the mouse through to what lies under it.
#include "platform/tip_window.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/hover.h"
#include "platform/win32/control_window.h"
#include "platform/win32/gdi.h"
#include "platform/win32/surface_impl.h"
#include "platform/win32/wide.h"
#include "platform/win32/window_impl.h"

namespace platform {

namespace {

// Lays out and paints a popup of text lines, each with an optional right-aligned part after a tab,
// and an optional plot set between them. SetText and SetPlot store the content and run Layout,
// which measures it, resizes the window and invalidates it; WM_PAINT later draws from the same
// stored lines, line height and dpi. Layout and Paint work out the plot's place separately, so a
// change to the spacing in one has to be made in the other. Position and visibility are set apart
// from the content, by Move, Show and Hide.
constexpr wchar_t kTipClass[] = L"TavikTip";
constexpr DWORD kStyle = WS_POPUP | WS_BORDER;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
// A margin around the text and the least blank between a line's two parts.
constexpr int kMargin = 3;
constexpr int kColumnGap = 12;

struct Line {
  std::wstring left;
  std::wstring right;  // after the tab, right-aligned
  bool column = false;
};

// The loop runs while start is at most the size, so an empty text still gives one empty line and
// "a\n" gives two. Only the first tab splits a line; later ones stay in the right part.
std::vector<Line> SplitLines(const std::wstring& text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(L'\n', start), text.size());
    const std::wstring line = text.substr(start, end - start);
    const std::size_t tab = line.find(L'\t');
    if (tab == std::wstring::npos) lines.push_back({line, {}, false});
    else lines.push_back({line.substr(0, tab), line.substr(tab + 1), true});
    start = end + 1;
  }
  return lines;
}

// Measures with whatever font is selected into the DC, so the caller selects the tip's font first.
// Empty text and a failed measurement both count as 0.
int WidthOf(HDC dc, const std::wstring& text) {
  SIZE size{};
  if (text.empty() || !GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()),
                                             &size))
    return 0;
  return size.cx;
}

LRESULT CALLBACK TipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void RegisterTipClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXW tipClass{};
    tipClass.cbSize = sizeof tipClass;
    tipClass.lpfnWndProc = TipProc;
    tipClass.hInstance = GetModuleHandleW(nullptr);
    tipClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    tipClass.lpszClassName = kTipClass;
    RegisterClassExW(&tipClass);
  });
}

}  // namespace

struct TipWindow::Impl {
  void Paint(HDC dc) const;
  void PaintPlot(HDC dc, int left, int top) const;
  // Sizes the window to its content and has it drawn again; a plot that did not change and
  // stays in its place is left as it is on the screen.
  void Layout(bool plotChanged);
  // The height the plot adds to the tip, with a gap above and below it: a plot 40 high with a gap
  // of 4 takes 48.
  int PlotBand() const { return plot ? plot->height + 2 * TipPlotGap(dpi) : 0; }

  UniqueWindow window;
  win32::Font font;
  std::string text;
  std::vector<Line> lines;
  std::optional<TipPlot> plot;
  int lineHeight = 0;
  int dpi = 96;
};

namespace {

LRESULT CALLBACK TipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* tip = win32::ControlOf<TipWindow::Impl>(hwnd, message, lParam);
  switch (message) {
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      // Paint fills the whole client area itself, so erasing first would only add flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint clips to the update region, so a plot that Layout validated keeps its pixels
      // although Paint fills and draws over everything.
      if (const HDC dc = BeginPaint(hwnd, &paint)) {
        if (tip) tip->Paint(dc);
        EndPaint(hwnd, &paint);
      }
      return 0;
    }
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void TipWindow::Impl::Paint(HDC dc) const {
  RECT client{};
  GetClientRect(window.get(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_INFOBK));
  const win32::SelectGuard selected(dc, font.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  int y = kMargin;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (plot && i == static_cast<std::size_t>(plot->afterLine)) {
      PaintPlot(dc, kMargin, y + TipPlotGap(dpi));
      y += PlotBand();
    }
    RECT place{kMargin, y, client.right - kMargin, y + lineHeight};
    constexpr UINT kFormat = DT_SINGLELINE | DT_NOPREFIX | DT_TOP;
    DrawTextW(dc, line.left.c_str(), static_cast<int>(line.left.size()), &place,
              kFormat | DT_LEFT);
    // Both parts are drawn into the same rectangle; the width chosen in Layout keeps them apart.
    if (line.column)
      DrawTextW(dc, line.right.c_str(), static_cast<int>(line.right.size()), &place,
                kFormat | DT_RIGHT);
    y += lineHeight;
  }
  // A plot placed at or past the last line goes below the text, where Layout has already counted
  // its band.
  if (plot && static_cast<std::size_t>(plot->afterLine) >= lines.size())
    PaintPlot(dc, kMargin, y + TipPlotGap(dpi));
}

void TipWindow::Impl::PaintPlot(HDC dc, int left, int top) const {
  // Drawn into an image of its own with the program's edge coverage (GDI's lines have none),
  // then copied in.
  const win32::MemoryDc image;
  std::uint32_t* bits = nullptr;
  const win32::Bitmap bitmap = CreateImage(dc, plot->width, plot->height, &bits);
  if (!image.get() || !bits) return;  // no plot rather than half of one
  DrawTipPlot({bits, plot->width, plot->height}, *plot, 1.0, GetSysColor(COLOR_INFOTEXT),
              GetSysColor(COLOR_INFOBK));
  // Declared after the bitmap and so destroyed before it: the bitmap leaves the DC before it is
  // deleted.
  const win32::SelectGuard selected(image.get(), bitmap.get());
  BitBlt(dc, left, top, plot->width, plot->height, image.get(), 0, 0, SRCCOPY);
}

// The window starts hidden and with no size; Layout gives it one. It gets the Impl's address as
// its creation parameter, so the Impl must stay where it is while the window lives.
TipWindow::TipWindow() : impl_(std::make_unique<Impl>()) {
  RegisterTipClass();
  impl_->font = win32::DialogFont();
  impl_->window.adopt(CreateWindowExW(kExStyle, kTipClass, L"", kStyle, 0, 0, 0, 0, nullptr,
                                      nullptr, GetModuleHandleW(nullptr), impl_.get()));
}

// The window goes first, while the Impl is still whole. Left to member order it would go last,
// after the font and the lines.
TipWindow::~TipWindow() { impl_->window.reset(); }

void TipWindow::SetText(const std::string& text) {
  const HWND hwnd = impl_->window.get();
  impl_->text = text;
  const std::wstring wide = win32::Widen(text);
  impl_->lines = SplitLines(wide);
  // The whole text is the window's text, for whoever reads windows (accessibility, tests).
  if (hwnd) SetWindowTextW(hwnd, wide.c_str());
  impl_->Layout(false);
}

void TipWindow::SetPlot(std::optional<TipPlot> plot) {
  if (plot == impl_->plot) return;
  impl_->plot = std::move(plot);
  impl_->Layout(true);
}

const std::optional<TipPlot>& TipWindow::Plot() const { return impl_->plot; }

int TipWindow::PixelsPerInch() const {
  // The screen's, asked each time: a plot is sized by it before the first text is laid out.
  const win32::ScreenDc screen;
  return screen.get() ? std::max(GetDeviceCaps(screen.get(), LOGPIXELSY), 1) : impl_->dpi;
}

void TipWindow::Impl::Layout(bool plotChanged) {
  const HWND hwnd = window.get();
  const win32::ScreenDc screen;
  if (!screen.get()) return;
  dpi = std::max(GetDeviceCaps(screen.get(), LOGPIXELSY), 1);
  const win32::SelectGuard selected(screen.get(), font.get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen.get(), &metrics);
  lineHeight = metrics.tmHeight;
  // whole is the widest of the plot and the lines without a tab; left and right are the widest
  // parts of the lines with one.
  int whole = plot ? plot->width : 0, left = 0, right = 0;
  for (const Line& line : lines) {
    if (line.column) {
      left = std::max(left, WidthOf(screen.get(), line.left));
      right = std::max(right, WidthOf(screen.get(), line.right));
    } else {
      whole = std::max(whole, WidthOf(screen.get(), line.left));
    }
  }
  // Parts 50 and 30 wide need 50 + 12 + 30 = 92; if whole is 80, the client area becomes 92 + 6 =
  // 98 wide. Without any right-hand text the gap is dropped.
  const int columns = right > 0 ? left + kColumnGap + right : left;
  RECT outer{0, 0, std::max(whole, columns) + 2 * kMargin,
             static_cast<int>(lines.size()) * lineHeight + PlotBand() + 2 * kMargin};
  // Grows the client size by the border. The rectangle's left and top may turn negative, hence the
  // differences taken below.
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
  if (!hwnd) return;
  RECT before{};
  GetClientRect(hwnd, &before);
  SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  RECT after{};
  GetClientRect(hwnd, &after);
  InvalidateRect(hwnd, nullptr, FALSE);
  if (plot && !plotChanged && EqualRect(&before, &after)) {
    // The same place Paint reaches line by line. Validating it takes the plot out of the area just
    // invalidated, so new text alone does not redraw it.
    const int top = kMargin + std::min(plot->afterLine, static_cast<int>(lines.size())) *
                                  lineHeight + TipPlotGap(dpi);
    const RECT place{kMargin, top, kMargin + plot->width, top + plot->height};
    ValidateRect(hwnd, &place);
  }
}

std::string TipWindow::Text() const { return impl_->text; }

void TipWindow::Move(int left, int top) {
  SetWindowPos(impl_->window.get(), nullptr, left, top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

Rect TipWindow::Bounds() const {
  RECT bounds{};
  if (!impl_->window.get() || !GetWindowRect(impl_->window.get(), &bounds)) return {};
  return Rect{bounds.left, bounds.top, bounds.right, bounds.bottom};
}

void TipWindow::Show() {
  const HWND hwnd = impl_->window.get();
  if (!hwnd) return;
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Paints at once instead of waiting for the queue to run empty.
  UpdateWindow(hwnd);
}

void TipWindow::Hide() {
  if (Visible()) ShowWindow(impl_->window.get(), SW_HIDE);
}

bool TipWindow::Visible() const {
  return impl_->window.get() && IsWindowVisible(impl_->window.get());
}

int HoverTimeMilliseconds() {
  UINT milliseconds = 0;
  // The system's default where it cannot tell.
  if (!SystemParametersInfoW(SPI_GETMOUSEHOVERTIME, 0, &milliseconds, 0) || milliseconds == 0)
    return 400;
  return static_cast<int>(milliseconds);
}

int HoverSlackPixels() {
  UINT width = 0;
  if (!SystemParametersInfoW(SPI_GETMOUSEHOVERWIDTH, 0, &width, 0) || width == 0) width = 4;
  // The width of the rectangle the pointer may stray in, centred on where it came to rest.
  return std::max(static_cast<int>(width) / 2, 1);
}

}  // namespace platform
