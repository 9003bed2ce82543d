// Labels, push buttons and the program icon as child windows: text, size, paint, clicks,
// and Enter on the default button.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/controls.h"
#include "platform/win32/gdi_count.h"
#include "platform/win32/native_handle.h"
#include "support.h"

namespace {

using platform::Color;
using platform::Label;
using platform::LabelStyle;
using platform::Rect;
using platform::Rgb;
using platform::win32::NativeHandle;

// Three colours that cannot be mistaken for one another: red behind a label's text, blue for the
// text, yellow for the window behind the label. Counting one of them tells which layer was
// painted.
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kBlue = Rgb(0, 0, 255);
constexpr Color kYellow = Rgb(255, 255, 0);

// What a child window paints, read back from a bitmap of its client area.
class Capture {
 public:
  // Asks the window to paint into a bitmap in memory, so it need not be visible or uncovered. The
  // client rectangle starts at 0, 0, hence its right and bottom are the width and height.
  explicit Capture(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    width_ = client.right;
    height_ = client.bottom;
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // Made to match the screen, not the new memory context: that one starts with a monochrome
    // bitmap, and the colours would be lost.
    bitmap_ = CreateCompatibleBitmap(screen, width_, height_);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
  }
  // The object owns its bitmap and context; a copy would free them a second time.
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  ~Capture() {
    // The old bitmap goes back first, because a bitmap cannot be deleted while it is selected into
    // a context.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // Counts exact matches in the rows from top up to, but not including, bottom; a negative bottom
  // means the full height. Blended shades at the edges of letters match no colour, so the tests
  // ask for a minimum of ink and not an exact amount.
  int Count(Color color, int top = 0, int bottom = -1) const {
    int count = 0;
    for (int y = top; y < (bottom < 0 ? height_ : bottom); ++y)
      for (int x = 0; x < width_; ++x) count += GetPixel(dc_, x, y) == color;
    return count;
  }
  int Pixels() const { return width_ * height_; }

 private:
  int width_ = 0, height_ = 0;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

class Controls : public testing::Test {
 protected:
  // Makes the window but does not show it; tests that need it on the screen do that themselves.
  // The assertion keeps the test body from running without a native window.
  void SetUp() override {
    window = std::make_unique<platform::Window>(platform::WindowOptions{"controls", false, true});
    parent = NativeHandle(*window);
    ASSERT_NE(parent, nullptr) << "no window: is DISPLAY set?";
    window->Resize(300, 160);
    window->surface().SetBackColor(kYellow);
  }
  LabelStyle Colours() const {
    LabelStyle style;
    style.foreColor = kBlue;
    style.backColor = kRed;
    style.font = platform::FontSpec{"ＭＳ ゴシック", 12, true};
    return style;
  }
  // Outlives the controls, which are locals of the test bodies and so are gone before the fixture
  // is torn down.
  std::unique_ptr<platform::Window> window;
  HWND parent = nullptr;
};

TEST_F(Controls, LabelIsAChildWindowWithItsText) {
  Label label(*window, {10, 20, 110, 40}, LabelStyle{});
  label.SetText("Vantel メモリメーター");
  const HWND hwnd = NativeHandle(label);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(GetParent(hwnd), parent);
  wchar_t text[64] = {};
  GetWindowTextW(hwnd, text, 64);
  EXPECT_EQ(platform::win32::Narrow(text), "Vantel メモリメーター");
  EXPECT_EQ(label.Text(), "Vantel メモリメーター");
  EXPECT_EQ(label.Bounds(), (Rect{10, 20, 110, 40}));
  RECT placed{};
  GetWindowRect(hwnd, &placed);
  // GetWindowRect answers in screen coordinates; its two corners are mapped into the parent's
  // client area, where the label was placed.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 10);
  EXPECT_EQ(placed.top, 20);
  EXPECT_EQ(placed.right - placed.left, 100);
}

// A screen reader reads the children in their stacking order: the order of making. The
// controls made on an earlier one still show and take the pointer.
TEST_F(Controls, LaterControlsShowThroughEarlierOnesThatHoldThem) {
  LabelStyle white = Colours();
  white.backColor = Rgb(255, 255, 255);
  Label box(*window, {0, 0, 300, 100}, white);
  Label link(*window, {100, 40, 200, 60}, Colours());
  platform::ProgramIcon icon(*window, {8, 8, 40, 40});
  Label below(*window, {0, 110, 300, 130}, Colours());
  std::vector<HWND> stacked;
  // Walks the children from the top of the stacking order down. The box made first is therefore on
  // top of the link and the icon that lie within it, and yet must let them show and take the
  // pointer.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    stacked.push_back(child);
  EXPECT_EQ(stacked, (std::vector<HWND>{NativeHandle(box), NativeHandle(link),
                                        NativeHandle(icon), NativeHandle(below)}));
  ShowWindow(parent, SW_SHOWNA);
  // Where the system sends the pointer: to the control on the box, else to the box.
  const auto windowAt = [&](int x, int y) { return win32test::PointerTarget(parent, {x, y}); };
  // This point is inside both the box and the link, and the link must win. The point 250, 80
  // further down is inside the box alone.
  EXPECT_EQ(windowAt(150, 50), NativeHandle(link));
  EXPECT_EQ(windowAt(20, 20), NativeHandle(icon));
  EXPECT_EQ(windowAt(250, 80), NativeHandle(box));
  EXPECT_EQ(windowAt(150, 120), NativeHandle(below));
  // The box paints around what lies on it.
  const Capture painted(NativeHandle(box));
  // The box has no text, so what is not white is what it left out: 30000 pixels less 2000 for the
  // link and 1024 for the icon, 26976 in all.
  EXPECT_EQ(painted.Count(Rgb(255, 255, 255)), painted.Pixels() - 100 * 20 - 32 * 32);
  // Each is kept from painting over the others.
  EXPECT_NE(GetWindowLongPtrW(NativeHandle(box), GWL_STYLE) & WS_CLIPSIBLINGS, 0);
}

TEST_F(Controls, LabelPaintsItsColoursAndLines) {
  Label label(*window, {0, 0, 200, 60}, Colours());
  label.SetText("WWWW\rWWWW");
  const Capture shot(NativeHandle(label));
  EXPECT_GT(shot.Count(kRed), shot.Pixels() / 2);
  EXPECT_GT(shot.Count(kBlue), 20);
  // A label with its own back colour covers its whole area, so none of the window's yellow may
  // come through.
  EXPECT_EQ(shot.Count(kYellow), 0);
  // The lone carriage return broke the line: ink in the second line's band too.
  EXPECT_GT(shot.Count(kBlue, 17, 32), 10);
}

TEST_F(Controls, LabelWithoutBackColourShowsTheWindowBehindIt) {
  LabelStyle style;
  style.foreColor = kBlue;
  Label label(*window, {20, 20, 120, 50}, style);
  label.SetText("OK");
  const Capture shot(NativeHandle(label));
  // No back colour was set, so the label has to fetch the window's yellow for the area around its
  // letters.
  EXPECT_GT(shot.Count(kYellow), shot.Pixels() / 2);
  EXPECT_GT(shot.Count(kBlue), 5);
}

TEST_F(Controls, AutoSizeFollowsTheTextAndTheBorder) {
  LabelStyle style = Colours();
  style.autoSize = true;
  // Designed one pixel wide, while the framed label below is 245: the first has to grow to its
  // text and the second to shrink to it.
  Label plain(*window, {5, 5, 6, 25}, style);
  style.border = true;
  Label framed(*window, {5, 30, 250, 50}, style);
  plain.SetText("info@vantel");
  framed.SetText("info@vantel");
  EXPECT_GT(plain.Bounds().Width(), 40);
  // The border adds one pixel on each side, to the width and to the height alike.
  EXPECT_EQ(framed.Bounds().Width(), plain.Bounds().Width() + 2);
  // One line of the font high, whatever the designed height: a taller font is not cut.
  const int line = plain.Bounds().Height();
  EXPECT_GE(line, 12);
  EXPECT_EQ(framed.Bounds().Height(), line + 2);
  EXPECT_EQ(plain.Bounds().left, 5);
  EXPECT_EQ(plain.Bounds().top, 5);
  // A lone carriage return breaks the line, and a carriage return with a line feed is one break
  // and not two: three lines, not four.
  plain.SetText("info\rvantel\r\nexample");
  EXPECT_EQ(plain.Bounds().Height(), 3 * line);
  RECT client{};
  GetClientRect(NativeHandle(plain), &client);
  EXPECT_EQ(client.bottom, 3 * line);
  const int shortWidth = plain.Bounds().Width();
  plain.SetText("info@vantel.example");
  EXPECT_GT(plain.Bounds().Width(), shortWidth);
  EXPECT_NE(GetWindowLongPtrW(NativeHandle(framed), GWL_STYLE) & WS_BORDER, 0);
  EXPECT_EQ(GetWindowLongPtrW(NativeHandle(plain), GWL_STYLE) & WS_BORDER, 0);
}

// Where the button is released, in the label's own coordinates, and the clicks that must follow.
// The label is 100 by 20, so -4 lies left of it and 40 below it.
struct ClickCase {
  const char* name;
  int upX, upY;
  int clicks;
};

const ClickCase kClickCases[] = {
    {"ReleasedInside", 10, 8, 1},
    {"ReleasedOutside", -4, 8, 0},
    {"ReleasedBelow", 10, 40, 0},
};

class LabelClicks : public Controls, public testing::WithParamInterface<ClickCase> {};

TEST_P(LabelClicks, ClickIsAPressAndAReleaseOnTheLabel) {
  Label label(*window, {10, 10, 110, 30}, Colours());
  int clicks = 0;
  label.onClick = [&] { ++clicks; };
  const HWND hwnd = NativeHandle(label);
  // Each case presses at the same point inside the label, so the place of the release alone
  // decides.
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 8));
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(GetParam().upX, GetParam().upY));
  EXPECT_EQ(clicks, GetParam().clicks);
  // The earlier release must have ended the press, wherever it happened; otherwise this one would
  // count as a second click.
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(10, 8));  // no press before it
  EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Controls, LabelClicks, testing::ValuesIn(kClickCases),
                         win32test::NameOf());

TEST_F(Controls, LinkLabelShowsAPointingHand) {
  LabelStyle link = Colours();
  link.handCursor = true;
  Label hand(*window, {0, 0, 100, 20}, link);
  // The message carries the hit-test result in its low word and the mouse message that caused it
  // in the high word.
  const LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
  const HWND hwnd = NativeHandle(hand);
  EXPECT_TRUE(SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), overClient));
  // The system's cursors are shared, so loading one again gives the same handle and the two can be
  // compared.
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  Label plain(*window, {0, 30, 100, 50}, Colours());
  const HWND plainHwnd = NativeHandle(plain);
  SendMessageW(plainHwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(plainHwnd), overClient);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(Controls, ButtonClicksReachTheHandler) {
  platform::Button ok(*window, {10, 100, 290, 130}, "OK", true);
  platform::Button other(*window, {10, 60, 100, 90}, "その他", false);
  int okClicks = 0, otherClicks = 0;
  ok.onClick = [&] { ++okClicks; };
  other.onClick = [&] { ++otherClicks; };
  const HWND okHwnd = NativeHandle(ok);
  ASSERT_NE(okHwnd, nullptr);
  wchar_t caption[16] = {};
  GetWindowTextW(NativeHandle(other), caption, 16);
  EXPECT_EQ(platform::win32::Narrow(caption), "その他");
  // The button types are numbers within the mask and not single bits, so the whole masked value is
  // compared.
  EXPECT_EQ(GetWindowLongPtrW(okHwnd, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongPtrW(NativeHandle(other), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  window->Show();
  SendMessageW(NativeHandle(other), BM_CLICK, 0, 0);
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(okClicks, 0);
}

TEST_F(Controls, EnterPressesTheDefaultButtonWhileNoOtherHasTheFocus) {
  // Made first so that it gets the focus when the window is shown; the test waits for that before
  // it sends the key.
  platform::CheckBox first(*window, {10, 20, 100, 40}, "先頭", false);
  platform::Button other(*window, {10, 60, 100, 90}, "その他", false);
  platform::Button ok(*window, {10, 100, 290, 130}, "OK", true);
  int okClicks = 0, otherClicks = 0;
  ok.onClick = [&] { ++okClicks; };
  other.onClick = [&] { ++otherClicks; };
  window->Show();
  ASSERT_TRUE(win32test::PumpUntil([&] { return GetFocus() == NativeHandle(first); }, 3000));
  // Posted, not sent: a sent message goes straight to the check box's window procedure and would
  // bypass the message loop, where dialog keys are picked out.
  PostMessageW(NativeHandle(first), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(win32test::PumpUntil([&] { return okClicks > 0; }, 3000));
  EXPECT_EQ(otherClicks, 0);
  // Enter must not tick the box that has the focus.
  EXPECT_EQ(first.Value(), 0);
}

TEST_F(Controls, ProgramIconIsDrawnOverTheWindow) {
  platform::ProgramIcon icon(*window, {8, 8, 40, 40});
  const HWND hwnd = NativeHandle(icon);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(GetParent(hwnd), parent);
  const Capture shot(hwnd);
  EXPECT_EQ(shot.Pixels(), 32 * 32);
  // The test program has no icon of its own: the system's stands in, covering part of it.
  EXPECT_LT(shot.Count(kYellow), shot.Pixels());
  // Yellow left over shows that the icon's transparent parts let the window's colour through.
  EXPECT_GT(shot.Count(kYellow), 0);
}

TEST_F(Controls, ControlsGoWithoutLeavingWindowsOrGdiObjects) {
  // Taken before any control exists, so that fonts, brushes or icons still held after the block
  // show up as a difference.
  const long before = platform::win32::LiveGdiObjects();
  HWND label = nullptr, button = nullptr, icon = nullptr;
  {
    Label l(*window, {0, 0, 50, 20}, Colours());
    platform::Button b(*window, {0, 30, 50, 50}, "OK", true);
    platform::ProgramIcon i(*window, {60, 0, 92, 32});
    // The handles are copied while the controls live, because they are needed after the block,
    // when the objects can no longer be asked.
    label = NativeHandle(l);
    button = NativeHandle(b);
    icon = NativeHandle(i);
    EXPECT_TRUE(IsWindow(label) && IsWindow(button) && IsWindow(icon));
  }
  EXPECT_FALSE(IsWindow(label));
  EXPECT_FALSE(IsWindow(button));
  EXPECT_FALSE(IsWindow(icon));
  EXPECT_EQ(platform::win32::LiveGdiObjects(), before);
  EXPECT_EQ(SendMessageW(parent, DM_GETDEFID, 0, 0), 0);  // no default button left
}

}  // namespace
