// The dialog as the system's own dialog: its keys (Enter, Escape, Tab, the default frame),
// hidden controls, the frame, width, title and font, the swatch's and labels' looks, deferred
// functions, and nothing left behind by many dialogs. Needs a display (Xvfb under Wine).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/process.h"
#include "platform/program.h"
#include "platform/win32/gdi_count.h"
#include "platform/win32/native_handle.h"
#include "dialog_support.h"
#include "support.h"

namespace {

using platform::Button;
using platform::ButtonRole;
using platform::CheckBox;
using platform::ComboList;
using platform::Frame;
using platform::Label;
using platform::Rect;
using platform::TextBox;
using platform::TextBoxStyle;
using platform::UpDown;
using platform::Window;
using platform::win32::NativeHandle;

using win32test::Dialog;
using win32test::HoldShift;
using win32test::PostKey;
using win32test::StyleOf;
using win32test::TextOf;

struct KeyCase {
  const char* name;
  WORD key;
  bool withCancelButton;
  int okClicks;
  int cancelClicks;
};

const KeyCase kKeyCases[] = {
    {"EnterPressesTheDefault", VK_RETURN, true, 1, 0},
    {"EscapePressesCancel", VK_ESCAPE, true, 0, 1},
    {"EscapeWithoutCancelDoesNothing", VK_ESCAPE, false, 0, 0},
    {"EnterWithoutCancelStillPressesTheDefault", VK_RETURN, false, 1, 0},
};

class DialogKeys : public Dialog, public testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, ReachTheButtonsThroughThePump) {
  TextBox box(*window, {10, 10, 110, 32}, TextBoxStyle{});
  Button ok(*window, {10, 200, 90, 230}, "OK", ButtonRole::Default);
  // Made only in the cases that ask for it, since a dialog without a cancel button must treat
  // Escape differently.
  std::optional<Button> cancel;
  if (GetParam().withCancelButton)
    cancel.emplace(*window, Rect{100, 200, 180, 230}, "キャンセル", ButtonRole::Cancel);
  Button apply(*window, {190, 200, 270, 230}, "適用", ButtonRole::Normal);
  int okClicks = 0, cancelClicks = 0, applyClicks = 0;
  ok.onClick = [&] { ++okClicks; };
  if (cancel) cancel->onClick = [&] { ++cancelClicks; };
  apply.onClick = [&] { ++applyClicks; };
  int closes = 0;
  // Counts requests to close the window: Escape must not turn into one, with or without a cancel
  // button.
  window->onClose = [&] { ++closes; };
  window->Show();
  box.SetFocus();
  PostKey(NativeHandle(box), GetParam().key);
  // The result is left unchecked on purpose: where no click is expected the wait runs its full
  // second, which gives a wrong click time to arrive, and the counts below decide.
  win32test::PumpUntil([&] { return okClicks + cancelClicks > 0; }, 1000);
  EXPECT_EQ(okClicks, GetParam().okClicks);
  EXPECT_EQ(cancelClicks, GetParam().cancelClicks);
  EXPECT_EQ(applyClicks, 0);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(box.Text().empty());  // the key went to the buttons, not into the box
}

INSTANTIATE_TEST_SUITE_P(Dialog, DialogKeys, testing::ValuesIn(kKeyCases), win32test::NameOf());

struct FocusedEnterCase {
  const char* name;
  int tabs;  // presses of Tab from the text box
  int okClicks, cancelClicks, applyClicks;
};

// The stops are the text box, OK, cancel and apply, so the fourth Tab is back in the text box and
// Enter belongs to the default button again.
const FocusedEnterCase kFocusedEnterCases[] = {
    {"InTheTextBoxPressesOk", 0, 1, 0, 0},
    {"OnOkPressesOk", 1, 1, 0, 0},
    {"OnCancelPressesCancel", 2, 0, 1, 0},
    {"OnApplyPressesApply", 3, 0, 0, 1},
    {"BackInTheTextBoxPressesOkAgain", 4, 1, 0, 0},
};

class FocusedEnter : public Dialog, public testing::WithParamInterface<FocusedEnterCase> {};

// The type is a number within BS_TYPEMASK, where a plain push button is 0 and a default one 1, so
// it is masked out and compared whole.
bool ShowsDefaultFrame(const Button& button) {
  return (StyleOf(NativeHandle(button)) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// As in the system's dialogs: the default frame follows the focus to a push button, which
// Enter then presses, and goes back to the default button when the focus leaves them.
TEST_P(FocusedEnter, PressesTheButtonThatShowsTheDefaultFrame) {
  TextBox box(*window, {10, 10, 110, 32}, TextBoxStyle{});
  Button ok(*window, {10, 200, 90, 230}, "OK", ButtonRole::Default);
  Button cancel(*window, {100, 200, 180, 230}, "キャンセル", ButtonRole::Cancel);
  Button apply(*window, {190, 200, 270, 230}, "適用", ButtonRole::Normal);
  int okClicks = 0, cancelClicks = 0, applyClicks = 0;
  ok.onClick = [&] { ++okClicks; };
  cancel.onClick = [&] { ++cancelClicks; };
  apply.onClick = [&] { ++applyClicks; };
  window->Show();
  // The Tabs are posted to whatever window has the focus, so the first may not go out before the
  // text box has it.
  ASSERT_TRUE(win32test::PumpUntil([&] { return box.HasFocus(); }, 2000));
  for (int i = 0; i < GetParam().tabs; ++i) {
    PostKey(GetFocus(), VK_TAB);
    // Each Tab is handled before the next is posted, because GetFocus must already answer the new
    // control.
    platform::PumpEvents();
  }
  // Indexed by the number of Tabs; null stands for the text box, at 0 and again at 4. There the
  // frame is expected on OK while the focus stays in the box.
  const Button* focused[] = {nullptr, &ok, &cancel, &apply, nullptr};
  const Button* framed = focused[GetParam().tabs] ? focused[GetParam().tabs] : &ok;
  ASSERT_EQ(GetFocus(), focused[GetParam().tabs] ? NativeHandle(*focused[GetParam().tabs])
                                                 : NativeHandle(box));
  // Going through all three buttons also shows that the frame left the button that had it before;
  // two default frames at once would fail.
  for (const Button* button : {&ok, &cancel, &apply})
    EXPECT_EQ(ShowsDefaultFrame(*button), button == framed) << TextOf(NativeHandle(*button));
  PostKey(GetFocus(), VK_RETURN);
  win32test::PumpUntil([&] { return okClicks + cancelClicks + applyClicks > 0; }, 1000);
  EXPECT_EQ(okClicks, GetParam().okClicks);
  EXPECT_EQ(cancelClicks, GetParam().cancelClicks);
  EXPECT_EQ(applyClicks, GetParam().applyClicks);
}

INSTANTIATE_TEST_SUITE_P(Dialog, FocusedEnter, testing::ValuesIn(kFocusedEnterCases),
                         win32test::NameOf());

TEST_F(Dialog, InvisibleControlsTakeNeitherTheFocusNorKeys) {
  TextBox box(*window, {10, 10, 110, 32}, TextBoxStyle{});
  CheckBox hidden(*window, {10, 40, 110, 60}, "太字", false);
  ComboList list(*window, {10, 70, 110, 92});
  UpDown spin(*window, {120, 70, 137, 92}, 0, 9, 1);
  Button ok(*window, {10, 200, 90, 230}, "OK", ButtonRole::Default);
  list.AddItem("一", 1);
  list.AddItem("二", 2);
  // Selected before the controls are hidden, so an arrow key that reached the hidden list would
  // move it to item 1 and be noticed.
  list.Select(0);
  int changes = 0;
  list.onChange = [&] { ++changes; };
  spin.onChange = [&] { ++changes; };
  hidden.SetVisible(false);
  list.SetVisible(false);
  spin.SetVisible(false);
  EXPECT_FALSE(hidden.Visible() || list.Visible() || spin.Visible());
  EXPECT_TRUE(box.Visible() && ok.Visible());
  window->Show();
  ASSERT_TRUE(win32test::PumpUntil([&] { return box.HasFocus(); }, 2000));
  // Tab goes round the visible ones only; Space and the arrows change nothing unseen.
  for (int round = 0; round < 4; ++round) {
    // Two stops are visible, the box and OK, so four rounds go round them twice and pass the
    // places of the hidden controls each time.
    PostKey(GetFocus(), VK_TAB);
    platform::PumpEvents();
    const HWND focus = GetFocus();
    EXPECT_TRUE(focus == NativeHandle(box) || focus == NativeHandle(ok)) << round;
    // Down and up are the keys that would change the list or the spin control if either still took
    // keys. The change count catches a move that the second key undoes.
    PostKey(focus, VK_DOWN);
    PostKey(focus, VK_UP);
    platform::PumpEvents();
  }
  EXPECT_EQ(hidden.Value(), 0);
  EXPECT_EQ(list.Selected(), 0);
  EXPECT_EQ(spin.Value(), 0);
  EXPECT_EQ(changes, 0);
  // Shown again it is a stop again; hidden while it has the focus, it hands the focus on.
  list.SetVisible(true);
  SetFocus(NativeHandle(list));
  ASSERT_EQ(GetFocus(), NativeHandle(list));
  // The list has the focus at this point. If hiding it left the focus there, the keys would go on
  // to a control nobody sees.
  list.SetVisible(false);
  platform::PumpEvents();
  EXPECT_TRUE(GetFocus() == NativeHandle(box) || GetFocus() == NativeHandle(ok));
  box.SetVisible(false);
  box.SetFocus();  // a hidden box refuses the focus
  EXPECT_FALSE(box.HasFocus());
}

// Every kind of control on one window, in the order a dialog makes them.
struct AllControls {
  explicit AllControls(Window& window)
      : frame(window, {5, 5, 395, 150}, "表示"),
        line(window, {10, 160, 390, 161}, platform::LabelStyle{}),
        box(window, {15, 25, 75, 47}, TextBoxStyle{platform::TextAlign::Right, 4, false}),
        spin(window, {76, 25, 93, 47}, 0, 100, 10),
        check(window, {15, 55, 200, 75}, "常に手前に表示", false),
        disabled(window, {15, 80, 200, 100}, "無効", false),
        list(window, {15, 105, 200, 126}),
        toggle(window, {210, 55, 300, 80}, "切替", true),
        ok(window, {10, 200, 90, 230}, "OK", ButtonRole::Default),
        cancel(window, {100, 200, 180, 230}, "キャンセル", ButtonRole::Cancel) {
    line.SetBackColor(platform::Rgb(128, 128, 128));
    list.AddItem("一", 1);
    list.AddItem("二", 2);
    list.Select(0);
    // A disabled control is no stop for Tab, so this one is missing from TabOrder() although it
    // stands between two that are in it.
    disabled.SetEnabled(false);
  }
  // The controls that take the focus, in creation order. The frame and the line are left out with
  // the disabled check box.
  std::vector<HWND> TabOrder() const {
    return {NativeHandle(box),    NativeHandle(spin), NativeHandle(check), NativeHandle(list),
            NativeHandle(toggle), NativeHandle(ok),   NativeHandle(cancel)};
  }
  // C++ constructs members in the order they are declared here, whatever the initializer list
  // says. The tab order follows creation, so moving a member means changing TabOrder() as well.
  Frame frame;
  Label line;
  TextBox box;
  UpDown spin;
  CheckBox check;
  CheckBox disabled;
  ComboList list;
  CheckBox toggle;
  Button ok;
  Button cancel;
};

TEST_F(Dialog, TabMovesThroughTheControlsInCreationOrder) {
  AllControls controls(*window);
  window->Show();
  const std::vector<HWND> order = controls.TabOrder();
  // Shown, the window gives the focus to its first control.
  EXPECT_TRUE(win32test::PumpUntil([&] { return GetFocus() == order[0]; }, 2000));
  for (std::size_t i = 1; i <= order.size(); ++i) {
    PostKey(GetFocus(), VK_TAB);
    platform::PumpEvents();
    // Seven stops: the sixth Tab reaches order[6], and the seventh wraps to order[0] because 7 % 7
    // is 0.
    EXPECT_EQ(GetFocus(), order[i % order.size()]) << "after Tab " << i;
  }
  HoldShift(true);
  for (std::size_t i = 1; i <= 2; ++i) {
    PostKey(GetFocus(), VK_TAB);
    platform::PumpEvents();
    // Starting from the first stop, Shift+Tab wraps backwards to order[6], the cancel button, and
    // then to order[5], OK.
    EXPECT_EQ(GetFocus(), order[order.size() - i]) << "after Shift+Tab " << i;
  }
  // Released before the next part, where a Tab with Shift still held would move away from the text
  // box and not into it.
  HoldShift(false);
  // Reached by the keyboard, a text box has all its text selected.
  controls.box.SetText("1234");
  // From the last stop a single Tab arrives in the text box, so the box gets the focus by the
  // keyboard and not by a call.
  SetFocus(order.back());
  PostKey(GetFocus(), VK_TAB);
  platform::PumpEvents();
  // Start values that match neither expected end show that the message filled them in. All of
  // "1234" selected is 0 to 4.
  DWORD start = 9, end = 9;
  SendMessageW(order[0], EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 4u);
}

TEST_F(Dialog, FrameIsAGroupBoxTheControlsMadeAfterItShowThrough) {
  Frame frame(*window, {5, 5, 200, 100}, "自動クリーニング");
  CheckBox inside(*window, {15, 30, 150, 50}, "有効", false);
  const HWND hwnd = NativeHandle(frame);
  EXPECT_EQ(StyleOf(hwnd) & BS_TYPEMASK, DWORD(BS_GROUPBOX));
  // A group box is no stop for Tab; only the controls within it are.
  EXPECT_EQ(StyleOf(hwnd) & WS_TABSTOP, 0u);
  EXPECT_EQ(TextOf(hwnd), "自動クリーニング");
  // The box comes first in the stacking order, which a screen reader reads, and the control
  // in it still takes the pointer.
  EXPECT_EQ(GetWindow(parent, GW_CHILD), hwnd);
  // The hit test needs a visible window; SW_SHOWNA shows it without activating it.
  ShowWindow(parent, SW_SHOWNA);
  // The point (20, 40) lies within both the frame's rectangle and the check box's, so the answer
  // tells which of the two takes the pointer.
  EXPECT_EQ(win32test::PointerTarget(parent, {20, 40}), NativeHandle(inside));
}

TEST_F(Dialog, OuterWidthIsTheWholeWindowsWidth) {
  window->Resize(300, 200);
  const Rect before = window->Bounds();
  window->SetOuterWidth(420);
  const Rect after = window->Bounds();
  EXPECT_EQ(after.Width(), 420);
  // Only the width may change: the height and the top left corner stay as they were.
  EXPECT_EQ(after.Height(), before.Height());
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  RECT client{};
  GetClientRect(parent, &client);
  EXPECT_LT(client.right, 420);  // the frame is inside the width
  // A client rectangle starts at 0, so its right edge is the width, and the surface must have
  // followed the new size.
  EXPECT_EQ(window->surface().ScaleWidthPixels(), client.right);
}

TEST_F(Dialog, TitleRoundTripsJapanese) {
  window->SetTitle("Vantel メモリメーターの設定");
  EXPECT_EQ(window->Title(), "Vantel メモリメーターの設定");
  EXPECT_EQ(TextOf(parent), "Vantel メモリメーターの設定");
  // Set past the window object, so Title() has to ask the system and cannot answer from a copy.
  // The first character is a surrogate pair and must come back as one.
  SetWindowTextW(parent, L"\U0001F600 設定");
  EXPECT_EQ(window->Title(), "\U0001F600 設定");
}

TEST_F(Dialog, FramedWindowIsAFixedDialogFrame) {
  const DWORD style = StyleOf(parent);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), DWORD(WS_CAPTION | WS_SYSMENU));
  // Without a sizing border or the minimize and maximize boxes the user cannot change the window's
  // size.
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
  EXPECT_NE(GetWindowLongPtrW(parent, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
}

TEST_F(Dialog, FontIsTheDialogFontAtTheWindowsResolution) {
  NONCLIENTMETRICSW metrics{};
  // The system uses the size to tell which layout the caller knows, so it has to be set before the
  // call.
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
  HDC dc = GetDC(parent);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(parent, dc);
  EXPECT_EQ(window->PixelsPerInchY(), dpi);
  const platform::FontSpec font = window->Font();
  EXPECT_EQ(font.name, platform::win32::Narrow(metrics.lfMessageFont.lfFaceName));
  EXPECT_EQ(font.bold, metrics.lfMessageFont.lfWeight >= FW_BOLD);
  EXPECT_GT(font.sizePoints, 5);
  EXPECT_LT(font.sizePoints, 20);
  // A negative lfHeight is the character height in pixels, which is points * dpi / 72: 9 points at
  // 96 dpi give 12 and so -12. A positive one measures the whole cell, and this sum does not
  // apply.
  if (metrics.lfMessageFont.lfHeight < 0) {
    EXPECT_DOUBLE_EQ(font.sizePoints * dpi / 72.0, -metrics.lfMessageFont.lfHeight);
  }
  // A label without a font of its own answers the window's, and its controls use it.
  Label label(*window, {10, 10, 100, 30}, platform::LabelStyle{});
  EXPECT_EQ(label.Font(), font);
  TextBox box(*window, {10, 40, 100, 60}, TextBoxStyle{});
  // GetObjectW copies the font's description; the font itself still belongs to whoever made it and
  // is not deleted here.
  LOGFONTW used{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(NativeHandle(box), WM_GETFONT, 0, 0)),
             sizeof(used), &used);
  EXPECT_STREQ(used.lfFaceName, metrics.lfMessageFont.lfFaceName);
  EXPECT_EQ(used.lfHeight, metrics.lfMessageFont.lfHeight);
}

// What a label paints, read back from its WM_PRINTCLIENT.
std::vector<COLORREF> PaintedPixels(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's context: a fresh memory context holds a monochrome bitmap, and one
  // compatible with it would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
  // first. The tests count live GDI objects, so nothing may stay behind here.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

TEST_F(Dialog, SwatchShowsItsBackColourExactly) {
  window->surface().SetBackColor(platform::Rgb(200, 210, 220));
  Label swatch(*window, {10, 10, 50, 30}, platform::LabelStyle{});
  // No colour of its own has been set yet, so the label answers the one behind it.
  EXPECT_EQ(swatch.BackColor(), platform::Rgb(200, 210, 220));  // the window's
  for (const platform::Color colour :
       {platform::Rgb(1, 2, 3), platform::Rgb(255, 128, 0), platform::Rgb(37, 201, 99)}) {
    swatch.SetBackColor(colour);
    EXPECT_EQ(swatch.BackColor(), colour);
    const std::vector<COLORREF> pixels = PaintedPixels(NativeHandle(swatch));
    // The rectangle is 50 - 10 = 40 wide and 30 - 10 = 20 high, so 800 pixels are expected.
    ASSERT_EQ(pixels.size(), 40u * 20u);
    // All 800 must match, which leaves no room for a border, dithering or a rounded colour.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), colour), 40 * 20);
  }
}

TEST_F(Dialog, LabelFontShowsItsStyles) {
  platform::LabelStyle style;
  style.foreColor = platform::Rgb(0, 0, 0);
  style.backColor = platform::Rgb(255, 255, 255);
  Label label(*window, {10, 10, 200, 40}, style);
  label.SetText("WWWWWW");
  // Counts the pixels that are not pure white, so the soft edges of smoothed letters count as ink
  // too.
  const auto ink = [&] {
    const std::vector<COLORREF> pixels = PaintedPixels(NativeHandle(label));
    return pixels.size() - std::count(pixels.begin(), pixels.end(), RGB(255, 255, 255));
  };
  platform::FontSpec font = window->Font();
  label.SetFont(font);
  EXPECT_EQ(label.Font(), font);
  const auto plain = ink();
  font.bold = true;
  label.SetFont(font);
  EXPECT_TRUE(label.Font().bold);
  const auto bold = ink();
  // The same text in the same box, so more ink can only come from thicker strokes.
  EXPECT_GT(bold, plain);
  font.strikethrough = true;
  font.underline = true;
  label.SetFont(font);
  EXPECT_EQ(label.Font(), font);
  EXPECT_GT(ink(), bold);  // two lines more
  // Taken while the label has a font of its own: the next SetFont makes one and must free one,
  // which leaves the count equal.
  const long live = platform::win32::LiveGdiObjects();
  font.italic = true;
  label.SetFont(font);
  EXPECT_EQ(platform::win32::LiveGdiObjects(), live);  // the old font went
  // An empty name with size 0 describes no font, and the label goes on answering the italic one
  // set just before.
  label.SetFont({"", 0});  // refused: the last one stays
  EXPECT_EQ(label.Font(), font);
}

TEST_F(Dialog, DeferredFunctionRunsAfterTheHandler) {
  Button ok(*window, {10, 200, 90, 230}, "OK", ButtonRole::Default);
  std::vector<std::string> order;
  ok.onClick = [&] {
    // Deferred before the handler notes itself, so a function run at once would put "deferred"
    // first and fail the order check.
    platform::Defer([&] { order.push_back("deferred"); });
    order.push_back("handler");
  };
  window->Show();
  PostKey(parent, VK_RETURN);
  EXPECT_TRUE(win32test::PumpUntil([&] { return order.size() == 2; }, 3000));
  EXPECT_EQ(order, (std::vector<std::string>{"handler", "deferred"}));
}

TEST_F(Dialog, DeferredFunctionRunsInsideANestedWait) {
  int ran = 0;
  bool ranDuringWait = false;
  std::optional<platform::ChildProcess> child = platform::ChildProcess::Start(
      platform::JoinPath(platform::ProgramFolder(), "test_child.exe"), {"400"},
      platform::ShowStyle::NormalNoActivate);
  ASSERT_TRUE(child);
  platform::Defer([&] {
    ++ran;
    // Notes whether the child was still running, which tells a run during the wait from one after
    // it.
    ranDuringWait = !child->HasEnded();
    // Queued from a deferred function: runs on a later round, still inside the wait.
    platform::Defer([&] { ++ran; });
  });
  // Nothing in this test pumps events before or after this call, so both deferred functions can
  // only have run inside it.
  EXPECT_EQ(child->WaitPumpingEvents(), 0);
  EXPECT_EQ(ran, 2);
  EXPECT_TRUE(ranDuringWait);
}

// A dialog as the options form keeps one: the window and its controls in one object.
struct OwnedDialog {
  // The comma expression resizes the window before the first control is made and then passes the
  // window on. It works because the window is the member declared first.
  OwnedDialog() : window({"設定", true, true}), controls((window.Resize(400, 300), window)) {}
  // Declared before the controls, so it is built before them and destroyed after them; swapped,
  // the controls would be made on a window that does not exist yet.
  Window window;
  AllControls controls;
};

// The seven tab stops, the window, the frame and the line: ten handles.
std::vector<HWND> HandlesOf(const OwnedDialog& dialog) {
  std::vector<HWND> handles = dialog.controls.TabOrder();
  handles.push_back(NativeHandle(dialog.window));
  handles.push_back(NativeHandle(dialog.controls.frame));
  handles.push_back(NativeHandle(dialog.controls.line));
  return handles;
}

TEST(DeferredClose, DestroyingTheDialogFromItsButtonsClickIsClean) {
  const long gdiBefore = platform::win32::LiveGdiObjects();
  auto dialog = std::make_unique<OwnedDialog>();
  ASSERT_NE(NativeHandle(dialog->window), nullptr) << "no window: is DISPLAY set?";
  // Copied while the dialog lives, since its controls can no longer be asked once it is gone.
  const std::vector<HWND> handles = HandlesOf(*dialog);
  int clicks = 0;
  dialog->controls.cancel.onClick = [&] {
    ++clicks;
    // Resetting the dialog right here would destroy the button and the very function being run.
    // Deferred, it happens after the click has returned.
    platform::Defer([&] { dialog.reset(); });
  };
  dialog->window.Show();
  // Escape, as the user closes it; the pump dispatches the rest of the key's messages after.
  PostKey(NativeHandle(dialog->controls.box), VK_ESCAPE);
  EXPECT_TRUE(win32test::PumpUntil([&] { return !dialog; }, 3000));
  // Messages still queued for the destroyed windows are dispatched now, before the checks.
  win32test::PumpFor(50);
  EXPECT_EQ(clicks, 1);
  for (const HWND hwnd : handles) EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(platform::win32::LiveGdiObjects(), gdiBefore);
}


TEST(ManyDialogs, LeaveNoObjectsHandlesOrWindows) {
  {
    // Without this first dialog, what is made once would be counted as left behind by the rounds
    // below. The empty deferred function makes sure that the part used for deferring exists too.
    OwnedDialog first;  // what is made once per process (classes, the deferred window)
    first.window.Show();
    platform::Defer([] {});
    win32test::PumpFor(20);
  }
  win32test::PumpFor(20);
  // The starting counts are taken after the first dialog is gone and its last messages are pumped.
  const long gdiBefore = platform::win32::LiveGdiObjects();
  const long windowsBefore = win32test::ThreadWindows();
  DWORD handlesBefore = 0;
  const bool countsHandles = GetProcessHandleCount(GetCurrentProcess(), &handlesBefore);
  // With 200 rounds, even one object lost per dialog makes a difference of 200, and the checks
  // below ask for equality.
  for (int round = 0; round < 200; ++round) {
    auto dialog = std::make_unique<OwnedDialog>();
    dialog->controls.box.SetText(std::to_string(round));
    // The spin control goes from 0 to 100, so from round 101 on the value is over the top and the
    // clamping is used as well.
    dialog->controls.spin.SetValue(round);
    // The sizes go 9, 10, 11 and the weight alternates, so each round's font differs from the one
    // before and has to be made anew.
    dialog->controls.line.SetFont({"ＭＳ ゴシック", 9.0 + round % 3, round % 2 == 0});
    // Only rounds 0 and 100 show their window.
    if (round % 100 == 0) {
      dialog->window.Show();
      platform::PumpEvents();
    }
    // Every other one goes the way the dialog closes itself.
    if (round % 2 == 0) {
      // The function holds a reference to this round's variable, so the wait below has to see it
      // run before the round ends.
      platform::Defer([&dialog] { dialog.reset(); });
      win32test::PumpUntil([&] { return !dialog; }, 2000);
    }
    // On odd rounds the dialog is still there and goes with its pointer at the end of the round;
    // on even ones it must be gone already.
    ASSERT_TRUE(round % 2 == 1 || !dialog);
  }
  win32test::PumpFor(20);
  EXPECT_EQ(platform::win32::LiveGdiObjects(), gdiBefore);
  EXPECT_EQ(win32test::ThreadWindows(), windowsBefore);
  DWORD handlesAfter = 0;
  // The handles are compared only if both calls succeeded; otherwise the test says so and rests on
  // the other two counts.
  if (countsHandles && GetProcessHandleCount(GetCurrentProcess(), &handlesAfter)) {
    EXPECT_EQ(handlesAfter, handlesBefore);
  } else {
    std::cout << "[ INFO     ] GetProcessHandleCount counts nothing here\n";
  }
}

}  // namespace
