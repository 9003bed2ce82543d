// Starting a program by its own path with each argument intact, and waiting for it while
// the thread's windows stay alive.
#include "platform/process.h"

#include "platform/win32/command_line.h"
#include "platform/win32/handle.h"
#include "platform/win32/message_pump.h"
#include "platform/win32/wide.h"
#include "platform/win32/win.h"

namespace platform {

struct ChildProcess::Impl {
  win32::UniqueHandle process;
};

void ChildProcess::Release::operator()(Impl* impl) const { delete impl; }

std::optional<ChildProcess> ChildProcess::Start(const std::string& program,
                                                const std::vector<std::string>& args,
                                                ShowStyle style) {
  const std::wstring path = win32::Widen(program);
  if (path.empty()) return std::nullopt;
  std::vector<std::wstring> wideArgs;
  wideArgs.reserve(args.size());
  for (const std::string& arg : args) wideArgs.push_back(win32::Widen(arg));
  // CreateProcessW may write into the command line, so it gets its own buffer.
  std::wstring commandLine = win32::BuildCommandLine(path, wideArgs);

  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow =
      static_cast<WORD>(style == ShowStyle::NormalNoActivate ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &info)) {
    return std::nullopt;
  }
  win32::UniqueHandle thread(info.hThread);  // not needed: closed at once
  auto* impl = new Impl;
  impl->process.reset(info.hProcess);
  return ChildProcess(impl);
}

bool ChildProcess::HasEnded() {
  if (!impl_ || !impl_->process) return true;
  return WaitForSingleObject(impl_->process.get(), 0) == WAIT_OBJECT_0;
}

int ChildProcess::WaitPumpingEvents() {
  if (!impl_ || !impl_->process) return -1;
  const HANDLE process = impl_->process.get();
  std::optional<int> quit;
  for (;;) {
    if (!quit) quit = win32::DrainMessages();
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) break;
    if (quit) {
      // The program is ending: nothing more to dispatch, only the child to wait for.
      WaitForSingleObject(process, INFINITE);
      break;
    }
    // Wine returns at once while a message is unread: the queue was drained just above.
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(1, &process, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_FAILED) {
      WaitForSingleObject(process, INFINITE);
      break;
    }
  }
  if (quit) PostQuitMessage(*quit);
  DWORD code = 0;
  if (!GetExitCodeProcess(process, &code)) return -1;
  return static_cast<int>(code);
}

}  // namespace platform
