// The window's native side: styles, region, top-most band, placement and the messages that
// become its events. Needs a display (Xvfb under Wine).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/test_files.h"
#include "platform/window.h"
#include "platform/window_flag_rows.h"
#include "platform/win32/native_handle.h"
#include "support.h"

namespace {

using platform::MouseButton;
using platform::Window;
using platform::WindowOptions;
using platform::win32::NativeHandle;

// Reads the style from the live window at each call, so a test sees what the system holds at that
// moment. Style bits fit in 32 bits, so the cast from the pointer-sized value loses nothing.
DWORD StyleOf(const Window& window) {
  return static_cast<DWORD>(GetWindowLongPtrW(NativeHandle(window), GWL_STYLE));
}
// The system keeps WS_EX_TOPMOST in this word too, which lets the tests below compare it with the
// window's own TopMost().
DWORD ExStyleOf(const Window& window) {
  return static_cast<DWORD>(GetWindowLongPtrW(NativeHandle(window), GWL_EXSTYLE));
}

// A bit named in none of the four masks goes unchecked, and a mask of 0 passes whatever the window
// has, as exStyle does for FramedDialog.
struct StyleCase {
  const char* name;
  WindowOptions options;
  DWORD style;       // all of these set
  DWORD exStyle;     // all of these set
  DWORD notStyle;    // none of these set
  DWORD notExStyle;  // none of these set
};

// The options are title, place in the task bar, frame, in that order. The first column becomes the
// test's name, so it must be unique and made of letters and digits.
const StyleCase kStyleCases[] = {
    {"BorderlessToolWindow", {"メモリ", false, false}, WS_POPUP, WS_EX_TOOLWINDOW,
     WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_APPWINDOW},
    {"InTheTaskbar", {"taskbar test", true, false}, WS_POPUP, WS_EX_APPWINDOW, WS_CAPTION,
     WS_EX_TOOLWINDOW},
    {"FramedDialog", {"設定", true, true}, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
     WS_THICKFRAME | WS_MAXIMIZEBOX, WS_EX_TOOLWINDOW},
    // A normal caption and a place in Alt+Tab, no task-bar button: see HiddenOwner below.
    {"FramedDialogOutOfTheTaskbar", {"バージョン情報", false, true},
     WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, WS_THICKFRAME | WS_MAXIMIZEBOX,
     WS_EX_TOOLWINDOW | WS_EX_APPWINDOW},
};

class Styles : public testing::TestWithParam<StyleCase> {};

TEST_P(Styles, FollowTheOptions) {
  const Window window(GetParam().options);
  // Has to stop the test: a null handle reads as style 0, and the checks for absent bits would
  // then pass without a window.
  ASSERT_NE(NativeHandle(window), nullptr) << "no window: is DISPLAY set?";
  // Compared with the whole mask, not with 0, because a mask holds several bits: WS_CAPTION alone
  // is two, and one of them set must not pass.
  EXPECT_EQ(StyleOf(window) & GetParam().style, GetParam().style);
  EXPECT_EQ(ExStyleOf(window) & GetParam().exStyle, GetParam().exStyle);
  EXPECT_EQ(StyleOf(window) & GetParam().notStyle, 0u);
  EXPECT_EQ(ExStyleOf(window) & GetParam().notExStyle, 0u);
  wchar_t title[64] = {};
  GetWindowTextW(NativeHandle(window), title, 64);
  // The title goes in as UTF-8 and is read back as UTF-16, so the Japanese rows check the
  // conversion as well.
  EXPECT_EQ(platform::win32::Narrow(title), GetParam().options.title);
  EXPECT_FALSE(window.Visible());
}

INSTANTIATE_TEST_SUITE_P(Window, Styles, testing::ValuesIn(kStyleCases), win32test::NameOf());

// A dialog out of the task bar is owned by a window that is never shown (so the system gives
// it no button of its own, yet lists it in Alt+Tab); the dialogs share it, and it goes with
// the last of them. The gauge and the dialogs in the task bar have no owner.
TEST(HiddenOwner, KeepsDialogsOutOfTheTaskbarAndGoesWithTheLast) {
  const Window gauge(WindowOptions{"gauge", false, false});
  const Window listed(WindowOptions{"listed", true, true});
  ASSERT_NE(NativeHandle(gauge), nullptr) << "no window: is DISPLAY set?";
  EXPECT_EQ(GetWindow(NativeHandle(gauge), GW_OWNER), nullptr);
  EXPECT_EQ(GetWindow(NativeHandle(listed), GW_OWNER), nullptr);
  // Held by pointers so that the test decides when each dialog goes, while the owner is watched in
  // between.
  auto about = std::make_unique<Window>(WindowOptions{"バージョン情報", false, true});
  auto options = std::make_unique<Window>(WindowOptions{"設定", false, true});
  const HWND owner = GetWindow(NativeHandle(*about), GW_OWNER);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(GetWindow(NativeHandle(*options), GW_OWNER), owner);
  about->Show();
  // Lets the messages that follow showing be dispatched first, so an owner shown along with its
  // dialog would be noticed.
  win32test::PumpFor(50);
  EXPECT_TRUE(about->Visible());
  EXPECT_FALSE(IsWindowVisible(owner));
  // The system's close request reaches the dialogs, never the owner.
  SendMessageW(owner, WM_CLOSE, 0, 0);
  // Destroying an owner takes its owned windows with it, so a WM_CLOSE left to the default
  // handling here would remove both dialogs. That is why the dialog is checked as well.
  EXPECT_TRUE(IsWindow(owner));
  EXPECT_TRUE(IsWindow(NativeHandle(*about)));
  about.reset();
  // The other dialog still uses the owner, so it must outlive the first one.
  EXPECT_TRUE(IsWindow(owner));
  options.reset();
  EXPECT_FALSE(IsWindow(owner));
}

// Each test gets its own new, hidden, frameless window. The handle is a plain copy that owns
// nothing and is not cleared when the window goes, so a test can still ask the system about it
// after a reset. A failed assertion in SetUp keeps the test's body from running.
class GaugeWindow : public testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<Window>(WindowOptions{"gauge test", false, false});
    hwnd = NativeHandle(*window);
    ASSERT_NE(hwnd, nullptr) << "no window: is DISPLAY set?";
  }
  std::unique_ptr<Window> window;
  HWND hwnd = nullptr;
};

// A point lies inside where ((x-60)/60)² + ((y-40)/40)² is below 1. For NearCornerInside, (20,
// 14), that is 0.44 + 0.42 = 0.87; for the corner (0, 0) it is 1 + 1 = 2.
struct RegionPoint {
  const char* name;
  int x, y;
  bool inside;
};

// The ellipse inscribed in (0, 0)-(120, 80).
const RegionPoint kRegionPoints[] = {
    {"TopLeftCorner", 0, 0, false},      {"TopRightCorner", 119, 0, false},
    {"BottomLeftCorner", 0, 79, false},  {"BottomRightCorner", 119, 79, false},
    {"Centre", 60, 40, true},            {"TopMiddle", 60, 2, true},
    {"LeftMiddle", 2, 40, true},         {"NearCornerInside", 20, 14, true},
    {"BeyondTheRight", 121, 40, false},
};

// GaugeWindow already brings testing::Test, so only the parameter interface is added;
// TestWithParam would bring a second Test base.
class Region : public GaugeWindow, public testing::WithParamInterface<RegionPoint> {};

TEST_P(Region, IsTheInscribedEllipse) {
  window->Resize(120, 80);
  window->SetEllipticRegion(120, 80);
  // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
  // ERROR for a window without a region, so the next line also proves that one was set.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(hwnd, region), ERROR);
  EXPECT_EQ(PtInRegion(region, GetParam().x, GetParam().y) != FALSE, GetParam().inside);
  DeleteObject(region);
}

INSTANTIATE_TEST_SUITE_P(Window, Region, testing::ValuesIn(kRegionPoints), win32test::NameOf());

TEST_F(GaugeWindow, TopMostTurnsOnAndOff) {
  EXPECT_FALSE(window->TopMost());
  window->SetTopMost(true);
  EXPECT_TRUE(window->TopMost());
  EXPECT_NE(ExStyleOf(*window) & WS_EX_TOPMOST, 0u);
  window->SetTopMost(false);
  EXPECT_FALSE(window->TopMost());
  EXPECT_EQ(ExStyleOf(*window) & WS_EX_TOPMOST, 0u);
}

// Made in place, a smooth gauge stands where it is to show, in its band, before anything
// moves it; the flag and the system agree, and it turns off as one set afterwards would.
struct MadeInPlaceRow {
  const char* name;
  bool topMost;
};

class MadeInPlace : public testing::TestWithParam<MadeInPlaceRow> {};

// No message is pumped and nothing moves the window before the checks, so what they see comes from
// construction alone. The last step flips the band, so the two rows cover leaving it and entering
// it.
TEST_P(MadeInPlace, StandsThereInItsBand) {
  const bool topMost = GetParam().topMost;
  Window window(WindowOptions{.title = "in place",
                              .smooth = true,
                              .place = platform::Rect{120, 80, 215, 175},
                              .topMost = topMost});
  ASSERT_NE(NativeHandle(window), nullptr) << "no window: is DISPLAY set?";
  EXPECT_FALSE(window.Visible());
  EXPECT_EQ(window.Bounds(), (platform::Rect{120, 80, 215, 175}));
  EXPECT_EQ(window.TopMost(), topMost);
  EXPECT_EQ((ExStyleOf(window) & WS_EX_TOPMOST) != 0, topMost);
  window.SetTopMost(!topMost);
  EXPECT_EQ((ExStyleOf(window) & WS_EX_TOPMOST) != 0, !topMost);
}

INSTANTIATE_TEST_SUITE_P(Window, MadeInPlace,
                         testing::Values(MadeInPlaceRow{"TopMost", true},
                                         MadeInPlaceRow{"NotTopMost", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window keeps its flags itself; the system's state follows them.
class SystemFlags : public testing::TestWithParam<platform_test::WindowFlagRow> {};

// Only the system's side is compared here: after the row's steps, the real visibility and the real
// top-most bit must match what the row expects.
TEST_P(SystemFlags, FollowTheWindowsOwn) {
  const platform_test::WindowFlagRow& row = GetParam();
  Window window({"flags test", false, row.framed});
  ASSERT_NE(NativeHandle(window), nullptr) << "no window: is DISPLAY set?";
  window.Resize(50, 50);
  platform_test::TakeSteps(window, row.steps);
  EXPECT_EQ(IsWindowVisible(NativeHandle(window)) != FALSE, row.visible);
  EXPECT_EQ((ExStyleOf(window) & WS_EX_TOPMOST) != 0, row.topMost);
}

INSTANTIATE_TEST_SUITE_P(Window, SystemFlags, testing::ValuesIn(platform_test::WindowFlagRows()),
                         [](const auto& info) { return platform_test::TestName(info.param.name); });

// Bounds are left, top, right, bottom: -30 + 150 = 120 and 40 + 90 = 130. The second move keeps
// the size, giving 200 + 150 = 350 and 10 + 90 = 100, and the image stays at 150 by 90.
TEST_F(GaugeWindow, MoveAndResizeSetTheBoundsAndTheImage) {
  window->Move(-30, 40);
  window->Resize(150, 90);
  EXPECT_EQ(window->Bounds(), (platform::Rect{-30, 40, 120, 130}));
  window->Move(200, 10);
  EXPECT_EQ(window->Bounds(), (platform::Rect{200, 10, 350, 100}));
  EXPECT_EQ(window->surface().ScaleWidthPixels(), 150);
  EXPECT_EQ(window->surface().ScaleHeightPixels(), 90);
}

TEST(FramedWindow, ResizeSetsTheClientAreaInsideTheFrame) {
  Window window({"設定", false, true});
  ASSERT_NE(NativeHandle(window), nullptr) << "no window: is DISPLAY set?";
  window.Resize(288, 152);
  // A client rectangle starts at (0, 0), so its right and bottom are the width and the height.
  RECT client{};
  GetClientRect(NativeHandle(window), &client);
  EXPECT_EQ(client.right, 288);
  EXPECT_EQ(client.bottom, 152);
  EXPECT_EQ(window.surface().ScaleWidthPixels(), 288);
  EXPECT_EQ(window.surface().ScaleHeightPixels(), 152);
  // The caption and the frame are outside it.
  EXPECT_GT(window.Bounds().Height(), 152 + 10);
  EXPECT_GT(window.Bounds().Width(), 288);
}

// Integer division drops the half pixel: on a 1920 by 1080 screen the left is 1825 / 2 = 912 and
// the top 985 / 2 = 492.
TEST_F(GaugeWindow, CentreOnScreenCentresTheWholeWindow) {
  window->Resize(95, 95);
  window->CentreOnScreen();
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_EQ(window->Bounds().left, (screenWidth - 95) / 2);
  EXPECT_EQ(window->Bounds().top, (screenHeight - 95) / 2);
}

// The system's move loop runs until input ends it, and none comes here, so that the call returns
// at all is part of the check.
TEST_F(GaugeWindow, SystemMoveNeedsAPressedButton) {
  window->Resize(60, 60);
  window->Move(30, 40);
  window->Show();
  window->BeginSystemMove();  // no button down: returns at once
  EXPECT_EQ(window->Bounds(), (platform::Rect{30, 40, 90, 100}));
}

TEST_F(GaugeWindow, ShowsWithoutTakingTheFocus) {
  window->Resize(50, 50);
  window->Show();
  EXPECT_TRUE(window->Visible());
  EXPECT_TRUE(IsWindowVisible(hwnd));
  // The active window is this thread's, the foreground window the whole desktop's; showing the
  // gauge must make it neither.
  EXPECT_NE(GetActiveWindow(), hwnd);
  EXPECT_NE(GetForegroundWindow(), hwnd);
  window->Hide();
  EXPECT_FALSE(window->Visible());
}

struct MouseCase {
  const char* name;
  UINT message;
  MouseButton button;
  bool down;
};

const MouseCase kMouseCases[] = {
    {"LeftDown", WM_LBUTTONDOWN, MouseButton::Left, true},
    {"LeftUp", WM_LBUTTONUP, MouseButton::Left, false},
    {"RightDown", WM_RBUTTONDOWN, MouseButton::Right, true},
    {"RightUp", WM_RBUTTONUP, MouseButton::Right, false},
    {"MiddleDown", WM_MBUTTONDOWN, MouseButton::Middle, true},
    {"MiddleUp", WM_MBUTTONUP, MouseButton::Middle, false},
};

class Mouse : public GaugeWindow, public testing::WithParamInterface<MouseCase> {};

// The message packs each coordinate into 16 bits: -5 travels as 0xFFFB and would arrive as 65531
// if read unsigned. Sending to a window of the same thread runs its procedure directly, so the
// events are there without pumping.
TEST_P(Mouse, ButtonsArriveWithSignedClientCoordinates) {
  struct Event {
    bool down;
    MouseButton button;
    int x, y;
  };
  // Both handlers fill one list, so a press reported as a release shows up in the down field
  // instead of going missing.
  std::vector<Event> events;
  window->onMouseDown = [&](MouseButton b, int x, int y) { events.push_back({true, b, x, y}); };
  window->onMouseUp = [&](MouseButton b, int x, int y) { events.push_back({false, b, x, y}); };
  // A point left of and above the client area, as on a monitor left of the primary.
  SendMessageW(hwnd, GetParam().message, 0, MAKELPARAM(-5, -7));
  SendMessageW(hwnd, GetParam().message, 0, MAKELPARAM(30, 12));
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].down, GetParam().down);
  EXPECT_EQ(events[0].button, GetParam().button);
  EXPECT_EQ(events[0].x, -5);
  EXPECT_EQ(events[0].y, -7);
  EXPECT_EQ(events[1].x, 30);
  EXPECT_EQ(events[1].y, 12);
}

INSTANTIATE_TEST_SUITE_P(Window, Mouse, testing::ValuesIn(kMouseCases), win32test::NameOf());

// The keys are the message's wParam, which carries Shift as well as the buttons. ShiftAlone is not
// zero and still must not count as held, so testing wParam against 0 would be wrong.
struct MoveCase {
  const char* name;
  WPARAM keys;
  bool held;
};

const MoveCase kMoveCases[] = {
    {"NoButton", 0, false},          {"LeftHeld", MK_LBUTTON, true},
    {"RightHeld", MK_RBUTTON, true}, {"MiddleHeld", MK_MBUTTON, true},
    {"ShiftAlone", MK_SHIFT, false},
};

class PointerMove : public GaugeWindow, public testing::WithParamInterface<MoveCase> {};

TEST_P(PointerMove, ArrivesWithThePointAndWhetherAButtonIsHeldThenTheLeaving) {
  std::vector<std::tuple<int, int, bool>> moves;
  int leaves = 0;
  window->onMouseMove = [&](int x, int y, bool held) { moves.emplace_back(x, y, held); };
  window->onMouseLeave = [&] { ++leaves; };
  SendMessageW(hwnd, WM_MOUSEMOVE, GetParam().keys, MAKELPARAM(-3, 21));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], std::make_tuple(-3, 21, GetParam().held));
  // Sent by hand, so the result does not depend on where the real pointer is.
  SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(leaves, 1);
}

INSTANTIATE_TEST_SUITE_P(Window, PointerMove, testing::ValuesIn(kMoveCases), win32test::NameOf());

// The default handling of WM_CLOSE destroys the window, so with a handler set the message must end
// there.
TEST_F(GaugeWindow, CloseMessageGoesToTheHandlerAndTheWindowStays) {
  int closes = 0;
  window->onClose = [&] { ++closes; };
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(IsWindow(hwnd));
}

// Windows sends it to every top-level window (Wine 8 only for changes it made itself).
TEST_F(GaugeWindow, ADisplayChangeGoesToItsHandler) {
  int changes = 0;
  SendMessageW(hwnd, WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));  // no handler: nothing
  window->onDisplayChanged = [&] { ++changes; };
  SendMessageW(hwnd, WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
  // A count of 1 after two messages: the first came before the handler was set and is not
  // delivered later.
  EXPECT_EQ(changes, 1);
}

TEST_F(GaugeWindow, CloseMessageWithoutAHandlerDestroysTheWindow) {
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  // The window has to forget its handle once the system has destroyed it, or its destructor would
  // act on a dead one.
  EXPECT_EQ(NativeHandle(*window), nullptr);
  window.reset();  // nothing left to destroy, and no crash
}

// The Window object outlives its native window here: Visible() must turn false by itself, and
// Show() must neither fail nor set it again.
TEST_F(GaugeWindow, ClosedWithoutAHandlerItShowsNothingMore) {
  window->Resize(50, 50);
  window->Show();
  ASSERT_TRUE(window->Visible());
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(window->Visible());
  window->Show();  // nothing left to show
  EXPECT_FALSE(window->Visible());
  window->Hide();
  EXPECT_FALSE(window->Visible());
}

TEST_F(GaugeWindow, DestructorDestroysTheWindow) {
  window.reset();
  EXPECT_FALSE(IsWindow(hwnd));
}

// For WM_QUERYENDSESSION the result is the answer, and TRUE lets the session end. For
// WM_ENDSESSION wParam tells whether it really ends. The query closes nothing, since the end can
// still be cancelled.
struct SessionCase {
  const char* name;
  UINT message;
  WPARAM wParam;
  LRESULT result;
  int closes;
};

const SessionCase kSessionCases[] = {
    {"QueryAgrees", WM_QUERYENDSESSION, 0, TRUE, 0},
    {"EndingSessionCloses", WM_ENDSESSION, TRUE, 0, 1},
    {"CancelledEndDoesNotClose", WM_ENDSESSION, FALSE, 0, 0},
};

class Session : public GaugeWindow, public testing::WithParamInterface<SessionCase> {};

// The process may be ended soon after WM_ENDSESSION returns, so the handler must run within the
// message. The count is therefore read right after sending, with no pumping between.
TEST_P(Session, EndOfSessionSavesThroughTheCloseHandler) {
  int closes = 0;
  window->onClose = [&] { ++closes; };
  EXPECT_EQ(SendMessageW(hwnd, GetParam().message, GetParam().wParam, 0), GetParam().result);
  EXPECT_EQ(closes, GetParam().closes);
  EXPECT_TRUE(IsWindow(hwnd));
}

INSTANTIATE_TEST_SUITE_P(Window, Session, testing::ValuesIn(kSessionCases), win32test::NameOf());

}  // namespace
