// The client object with the window's own name: every question but the name goes to the
// system's standard object for the window. oleacc and oleaut32 are loaded only once a client
// asks, so that a start without a screen reader loads neither.
#include "platform/win32/accessible.h"

#include <oleacc.h>

#include <utility>

#include "platform/win32/system_dll.h"

namespace platform::win32 {

namespace {

// MinGW's import library hands IID_IAccessible out as an import, not as the GUID itself.
constexpr GUID kIidAccessible{
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

class NamedClient final : public IAccessible {
 public:
  NamedClient(IAccessible* standard, std::wstring name)
      : standard_(standard), name_(std::move(name)) {}
  NamedClient(const NamedClient&) = delete;
  NamedClient& operator=(const NamedClient&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == kIidAccessible || iid == IID_IUnknown || iid == IID_IDispatch) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return standard_->get_accName(child, name);
    static const auto copy = SystemFunction<decltype(&SysAllocStringLen)>(
        SystemDll::Automation, "SysAllocStringLen");
    *name = copy ? copy(name_.data(), static_cast<UINT>(name_.size())) : nullptr;
    return *name ? S_OK : E_OUTOFMEMORY;
  }

  // The rest as the standard object answers.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument) override {
    return standard_->Invoke(id, iid, locale, flags, params, result, exception, argument);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override { return standard_->get_accValue(child, value); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return standard_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override { return standard_->get_accRole(child, role); }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override { return standard_->get_accState(child, state); }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return standard_->get_accHelp(child, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return standard_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override { return standard_->get_accSelection(children); }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return standard_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override { return standard_->accHitTest(x, y, child); }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard_->accDoDefaultAction(child); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return standard_->put_accName(child, name); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override { return standard_->put_accValue(child, value); }

 private:
  ~NamedClient() { standard_->Release(); }

  LONG refs_ = 1;
  IAccessible* standard_;
  const std::wstring name_;
};

}  // namespace

LRESULT AnswerClientObject(HWND window, WPARAM wParam, const std::wstring& name) {
  static const auto standard = SystemFunction<decltype(&CreateStdAccessibleObject)>(
      SystemDll::Accessibility, "CreateStdAccessibleObject");
  static const auto answer =
      SystemFunction<decltype(&LresultFromObject)>(SystemDll::Accessibility, "LresultFromObject");
  static const auto initCom =
      SystemFunction<decltype(&CoInitializeEx)>(SystemDll::Com, "CoInitializeEx");
  if (!standard || !answer || !initCom) return 0;
  // The answer is marshalled to the client through COM, which this thread must have joined;
  // once for the life of the thread (a later pair of calls elsewhere stays balanced).
  thread_local const bool joined = SUCCEEDED(initCom(nullptr, COINIT_APARTMENTTHREADED));
  if (!joined) return 0;
  IAccessible* object = nullptr;
  if (standard(window, OBJID_CLIENT, kIidAccessible, reinterpret_cast<void**>(&object)) != S_OK ||
      !object)
    return 0;
  auto* named = new NamedClient(object, name);
  // The answer holds its own reference for the client; a failure is below zero.
  const LRESULT result = answer(kIidAccessible, wParam, named);
  named->Release();
  return result < 0 ? 0 : result;
}

}  // namespace platform::win32
