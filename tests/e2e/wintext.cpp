// wintext: prints what the system shows of the visible top-level windows that carry a given
// title. By default the class and text of each child window, one "class<TAB>text" line each;
// with --state one line per window: top-most or not, the window and client rectangles, and
// the work area of the monitor it stands on; with --focus the child that has the keyboard
// focus (its class, kind: checkbox, push, default for the push button that shows the default
// frame, or other; visibility, place in the client area and text). Output is UTF-8.
//   wintext.exe TITLE
//   wintext.exe --state TITLE
//     topmost=1 window=465,337,560,432 client=95x95 workarea=0,0,1024,768
//   wintext.exe --focus TITLE
//     class=Button kind=checkbox visible=1 rect=184,16,257,33 text=ｸﾞﾗﾃﾞｰｼｮﾝ
// With --class the visible top-level windows of that window class instead: for each its
// rectangle on one line ("window=L,T,R,B"), then its own text as it is (a tip's lines).
//   wintext.exe --class CLASS
// With --rects one line per child: its class, its rectangle in the window's client area, the
// height of its font's line and the width of its widest text line (split at line breaks
// only) in that font (the system's message font where the control's font handle means
// nothing to this process), then its text, and last how many lines the text takes broken
// between any two characters at the width its control leaves it (inner: the client width
// less a check box's mark or a button's or frame's edges; a frame's caption takes one).
//   wintext.exe --rects TITLE
//     TavikLabel 8,17,79,29 line=12 need=66 ﾊﾟﾈﾙのｻｲｽﾞ： lines=1 inner=71
// With --ids a first line with the client area's size ("client=WxH"), then one line per
// direct child, shown or not: its control number, whether it is visible, its class, its
// rectangle in the client area and its text (an edit's or a combo box's by its message), for
// the system's own dialogs, whose controls are known by number.
//   wintext.exe --ids TITLE
//     client=222x326
//     706 1 Edit 152,151,173,165 204
// Exit code: 0 when such a window was found, 1 when none, 3 on bad arguments.
#include <windows.h>

#include <cwchar>
#include <string>

#include "write_utf8.h"

namespace {

enum class Report { Children, State, Focus, Rects, Ids };

struct Search {
  std::wstring title;
  Report report = Report::Children;
  int found = 0;
  bool byClass = false;
};

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(),
                                                 static_cast<int>(text.size()))));
  return text;
}

BOOL CALLBACK VisitChild(HWND child, LPARAM) {
  wchar_t className[256] = {};
  GetClassNameW(child, className, 256);
  WriteUtf8(std::wstring(className) + L"\t" + TextOf(child) + L"\n");
  return TRUE;
}

void WriteState(HWND window) {
  const bool topMost = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  RECT bounds{}, client{};
  GetWindowRect(window, &bounds);
  GetClientRect(window, &client);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  wchar_t line[200];
  std::swprintf(line, 200, L"topmost=%d window=%ld,%ld,%ld,%ld client=%ldx%ld workarea=%ld,%ld,%ld,%ld\n",
                topMost ? 1 : 0, bounds.left, bounds.top, bounds.right, bounds.bottom,
                client.right - client.left, client.bottom - client.top, work.left, work.top,
                work.right, work.bottom);
  WriteUtf8(line);
}

void WriteClassWindow(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  wchar_t line[100];
  std::swprintf(line, 100, L"window=%ld,%ld,%ld,%ld\n", bounds.left, bounds.top, bounds.right,
                bounds.bottom);
  WriteUtf8(line + TextOf(window) + L"\n");
}

// The focus of the window's thread, read from outside through its GUI thread information.
void WriteFocus(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const HWND focus = GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)
                         ? info.hwndFocus
                         : nullptr;
  if (!focus || !IsChild(window, focus)) {
    WriteUtf8(L"class=none\n");
    return;
  }
  wchar_t className[256] = {};
  GetClassNameW(focus, className, 256);
  const LONG_PTR style = GetWindowLongPtrW(focus, GWL_STYLE);
  const LONG_PTR type = style & BS_TYPEMASK;
  const bool button = std::wstring(className) == L"Button";
  const wchar_t* kind = !button ? L"other"
                        : type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ? L"checkbox"
                        : type == BS_PUSHBUTTON ? L"push"
                        : type == BS_DEFPUSHBUTTON ? L"default"
                                                   : L"other";
  RECT place{};
  GetWindowRect(focus, &place);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
  wchar_t line[200];
  std::swprintf(line, 200, L"class=%ls kind=%ls visible=%d rect=%ld,%ld,%ld,%ld text=", className,
                kind, IsWindowVisible(focus) ? 1 : 0, place.left, place.top, place.right,
                place.bottom);
  // An edit control's text comes only by its message from another process.
  wchar_t text[256] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(focus, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      2000, &copied);
  WriteUtf8(std::wstring(line) + text + L"\n");
}

// A child's class, its place in its top window's client area and its text.
struct Child {
  wchar_t className[256] = {};
  RECT place{};
  std::wstring text;
};

Child ReadChild(HWND child, HWND top) {
  Child read;
  GetClassNameW(child, read.className, 256);
  GetWindowRect(child, &read.place);
  MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&read.place), 2);
  wchar_t text[512] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(child, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      2000, &copied);
  read.text = text;
  return read;
}

// The child's place and what its text needs in its own font.
BOOL CALLBACK VisitChildRect(HWND child, LPARAM data) {
  const HWND top = reinterpret_cast<HWND>(data);
  if (!IsWindowVisible(child) || GetParent(child) != top) return TRUE;
  Child read = ReadChild(child, top);
  const auto& className = read.className;
  const RECT& place = read.place;
  std::wstring& all = read.text;
  // Access-key marks take no room, except a doubled one.
  std::wstring shown;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == L'&' && i + 1 < all.size()) ++i;
    shown += all[i];
  }
  // The control's font where its handle means something in this process; else the system's
  // message font, the one the meter's controls take.
  auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
  LOGFONTW described{};
  HFONT own = nullptr;
  if (!font || !GetObjectW(font, sizeof described, &described)) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font = own = CreateFontIndirectW(&metrics.lfMessageFont);
  }
  HDC dc = GetDC(child);
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // What the control's own parts take beside the caption, at its resolution.
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
  const LONG_PTR type = style & BS_TYPEMASK;
  const bool button = std::wstring(className) == L"Button";
  const bool mark = button && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) && !(style & BS_PUSHLIKE);
  const bool frame = button && type == BS_GROUPBOX;
  RECT client{};
  GetClientRect(child, &client);
  const long inner = client.right - MulDiv(mark ? 16 : frame ? 12 : button ? 6 : 0, dpi, 96);
  long lines = 0;
  long need = 0;
  std::size_t start = 0;
  while (start <= shown.size()) {
    std::size_t end = shown.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) end = shown.size();
    SIZE size{0, 0};
    if (end > start)
      GetTextExtentPoint32W(dc, shown.data() + start, static_cast<int>(end - start), &size);
    if (size.cx > need) need = size.cx;
    // Broken greedily between characters: the fewest lines any breaking takes.
    ++lines;
    for (std::size_t from = start, at = start; !frame && at < end;) {
      const std::size_t next = at + (IS_HIGH_SURROGATE(shown[at]) && at + 1 < end ? 2 : 1);
      SIZE piece{0, 0};
      GetTextExtentPoint32W(dc, shown.data() + from, static_cast<int>(next - from), &piece);
      if (piece.cx > inner && at > from) {
        ++lines;
        from = at;
        continue;
      }
      at = next;
    }
    start = end + 1;
  }
  if (old) SelectObject(dc, old);
  ReleaseDC(child, dc);
  if (own) DeleteObject(own);
  wchar_t line[200];
  std::swprintf(line, 200, L"%ls\t%ld,%ld,%ld,%ld\tline=%ld\tneed=%ld\t", className, place.left,
                place.top, place.right, place.bottom, metrics.tmHeight, need);
  for (wchar_t& c : all)
    if (c == L'\r' || c == L'\n' || c == L'\t') c = L' ';
  wchar_t tail[64];
  std::swprintf(tail, 64, L"\tlines=%ld\tinner=%ld", lines, inner);
  WriteUtf8(line + all + tail + L"\n");
  return TRUE;
}

BOOL CALLBACK VisitChildId(HWND child, LPARAM data) {
  const HWND top = reinterpret_cast<HWND>(data);
  if (GetParent(child) != top) return TRUE;
  const Child read = ReadChild(child, top);
  const auto& className = read.className;
  const RECT& place = read.place;
  std::wstring shown = read.text;
  for (wchar_t& c : shown)
    if (c == L'\r' || c == L'\n' || c == L'\t') c = L' ';
  wchar_t line[200];
  std::swprintf(line, 200, L"%d\t%d\t%ls\t%ld,%ld,%ld,%ld\t", GetDlgCtrlID(child),
                IsWindowVisible(child) ? 1 : 0, className, place.left, place.top, place.right,
                place.bottom);
  WriteUtf8(line + shown + L"\n");
  return TRUE;
}

void WriteIds(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  wchar_t line[60];
  std::swprintf(line, 60, L"client=%ldx%ld\n", client.right - client.left,
                client.bottom - client.top);
  WriteUtf8(line);
  EnumChildWindows(window, VisitChildId, reinterpret_cast<LPARAM>(window));
}

BOOL CALLBACK VisitWindow(HWND window, LPARAM data) {
  Search& search = *reinterpret_cast<Search*>(data);
  if (search.byClass) {
    wchar_t className[256] = {};
    GetClassNameW(window, className, 256);
    if (!IsWindowVisible(window) || search.title != className) return TRUE;
    ++search.found;
    WriteClassWindow(window);
    return TRUE;
  }
  if (!IsWindowVisible(window) || TextOf(window) != search.title) return TRUE;
  ++search.found;
  switch (search.report) {
    case Report::State: WriteState(window); break;
    case Report::Focus: WriteFocus(window); break;
    case Report::Rects:
      EnumChildWindows(window, VisitChildRect, reinterpret_cast<LPARAM>(window));
      break;
    case Report::Ids: WriteIds(window); break;
    case Report::Children: EnumChildWindows(window, VisitChild, 0); break;
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  Search search;
  if (argc == 3 && std::wstring(argv[1]) == L"--state") search = {argv[2], Report::State};
  else if (argc == 3 && std::wstring(argv[1]) == L"--focus") search = {argv[2], Report::Focus};
  else if (argc == 3 && std::wstring(argv[1]) == L"--rects") search = {argv[2], Report::Rects};
  else if (argc == 3 && std::wstring(argv[1]) == L"--ids") search = {argv[2], Report::Ids};
  else if (argc == 3 && std::wstring(argv[1]) == L"--class")
    search = {argv[2], Report::Children, 0, true};
  else if (argc == 2) search = {argv[1], Report::Children};
  else return 3;
  EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&search));
  return search.found > 0 ? 0 : 1;
}
