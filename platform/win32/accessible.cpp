// The system's accessible object of a control, wrapped so that its name, description, value
// and role say what the dialog shows beside it. oleacc and oleaut32 are loaded only once a
// client asks, so that a start without a screen reader loads neither. Every call the wrapper does not answer goes to
// the system's object, which keeps the states, the location and the navigation right.
#include "platform/win32/accessible.h"

#include <oleacc.h>

#include <utility>

#include "platform/win32/system_dll.h"
#include "platform/win32/wide.h"

namespace platform::win32 {

namespace {

// The import library's IID_IAccessible is the address of an import thunk once linked
// statically, not the interface's identifier: the constant is spelled out.
constexpr IID kAccessibleId = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr IID kDispatchId = {
    0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID kUnknownId = {
    0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Whether the call means the control itself rather than one of its parts. An empty VARIANT counts
// as the control, and lVal is read only once the type says that it holds a number.
bool IsSelf(const VARIANT& child) {
  return (child.vt == VT_I4 && child.lVal == CHILDID_SELF) || child.vt == VT_EMPTY;
}

// A BSTR of the text: oleaut32's allocator, which the client frees.
HRESULT GiveText(const std::string& text, BSTR* out) {
  // Looked up at the first call and kept for the life of the process, a failed lookup as well.
  static const auto allocate = SystemFunction<decltype(&SysAllocStringLen)>(
      SystemDll::Automation, "SysAllocStringLen");
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!allocate) return E_FAIL;
  // The length goes along with the characters, so the allocator does not look for a terminating
  // zero.
  const std::wstring wide = Widen(text);
  *out = allocate(wide.data(), static_cast<UINT>(wide.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// The wrapper handed to the client. It answers name, value, description and role from its facts,
// but only for the control itself and only where a fact is given; the rest goes to the system's
// object. The facts are a copy made when the client asked, so an object already handed out does
// not follow later changes of the control's facts.
class Described final : public IAccessible {
 public:
  // Takes over the caller's reference to the system's object without adding one; the destructor
  // gives it back.
  Described(IAccessible* system, AccessibleFacts facts)
      : system_(system), facts_(std::move(facts)) {}
  Described(const Described&) = delete;
  Described& operator=(const Described&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (!out) return E_POINTER;
    // All three identifiers lead to the wrapper, so a client that asks for the base interfaces
    // first and for IAccessible later still gets the facts.
    if (IsEqualIID(id, kUnknownId) || IsEqualIID(id, kDispatchId) ||
        IsEqualIID(id, kAccessibleId)) {
      *out = static_cast<IAccessible*>(this);
      // The pointer given out carries its own reference, which the client releases.
      AddRef();
      return S_OK;
    }
    // The window and enumeration interfaces are the system object's own.
    return system_->QueryInterface(id, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the object, and refs_ with it, may be gone by the
    // return.
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return system_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return system_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return system_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* badArgument) override {
    return system_->Invoke(member, id, locale, flags, params, result, exception, badArgument);
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return system_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return system_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    return system_->get_accChild(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    // An empty fact means that there is nothing to add, not that the name is empty: the system's
    // own answer then stands. Value and description follow the same rule.
    if (IsSelf(child) && !facts_.name.empty()) return GiveText(facts_.name, out);
    return system_->get_accName(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    if (IsSelf(child) && !facts_.value.empty()) return GiveText(facts_.value, out);
    return system_->get_accValue(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    if (IsSelf(child) && !facts_.description.empty()) return GiveText(facts_.description, out);
    return system_->get_accDescription(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    // Role 0 stands for no role of its own. Without a place for the answer the call goes on to the
    // system's object, so out is not written through here.
    if (IsSelf(child) && facts_.role != 0 && out) {
      out->vt = VT_I4;
      out->lVal = facts_.role;
      return S_OK;
    }
    return system_->get_accRole(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    return system_->get_accState(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
    return system_->get_accHelp(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return system_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    return system_->get_accKeyboardShortcut(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    return system_->get_accFocus(out);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    return system_->get_accSelection(out);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    return system_->get_accDefaultAction(child, out);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return system_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return system_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return system_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
    return system_->accHitTest(x, y, out);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return system_->accDoDefaultAction(child);
  }
  // The facts are constant, so a name set here goes to the system's object only; get_accName goes
  // on answering with the fact where there is one.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return system_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return system_->put_accValue(child, value);
  }

 private:
  // Private, so that the object can only live on the heap and end through Release.
  ~Described() { system_->Release(); }

  // Starts at 1 for the creator, AnswerGetObject, which gives that reference up once the answer is
  // made.
  LONG refs_ = 1;
  IAccessible* system_;
  const AccessibleFacts facts_;
};

// Names the client area itself, the same object AnswerGetObject answers for. Change the facts
// before announcing: a client may ask for them as soon as it hears the event. A null window is
// passed over.
void Announce(HWND window, DWORD event) {
  if (window) NotifyWinEvent(event, window, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

// Wraps the system's object for the window and returns the number that answers the client's
// request. No value means that no wrapper was handed over and the caller has to answer the message
// in another way.
std::optional<LRESULT> AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam,
                                       const AccessibleFacts& facts) {
  // Tested before the lookups below, so that other requests load no library. The object identifier
  // is a negative 32-bit number; the cast makes 0xFFFFFFFC equal to OBJID_CLIENT whether the upper
  // half of a 64-bit lParam is filled with zeros or with ones.
  if (facts.Empty() || static_cast<LONG>(lParam) != OBJID_CLIENT) return std::nullopt;
  static const auto standard = SystemFunction<decltype(&CreateStdAccessibleObject)>(
      SystemDll::Accessibility, "CreateStdAccessibleObject");
  static const auto result = SystemFunction<decltype(&LresultFromObject)>(
      SystemDll::Accessibility, "LresultFromObject");
  static const auto initCom =
      SystemFunction<decltype(&CoInitializeEx)>(SystemDll::Com, "CoInitializeEx");
  // All three are needed, so they are checked together before any object is made.
  if (!standard || !result || !initCom) return std::nullopt;
  // The answer is marshalled to the client through COM, which this thread must have joined;
  // once for the life of the thread (a later pair of calls elsewhere stays balanced).
  thread_local const bool joined = SUCCEEDED(initCom(nullptr, COINIT_APARTMENTTHREADED));
  // A thread that had already joined in the same mode counts as joined, since S_FALSE is a
  // success. One joined in another mode fails, and that result is kept for the thread.
  if (!joined) return std::nullopt;
  IAccessible* system = nullptr;
  if (FAILED(standard(window, OBJID_CLIENT, kAccessibleId, reinterpret_cast<void**>(&system))) ||
      !system)
    return std::nullopt;
  // The reference that came with system passes to the wrapper here, so this function does not
  // release it.
  auto* described = new Described(system, facts);
  const LRESULT answer = result(kAccessibleId, wParam, described);
  // If making the answer failed and no other reference was taken, this destroys the wrapper and
  // releases the system's object with it, which is why it comes before the test below.
  described->Release();  // the client holds its own reference
  // Failure and answer share one number: a negative HRESULT in its low 32 bits is an error.
  if (FAILED(static_cast<HRESULT>(answer))) return std::nullopt;
  return answer;
}

// Joins the texts a control keeps with the role its kind has; 0 leaves the role to the system.
AccessibleFacts FactsOf(const AccessibleState& state, long role) {
  return AccessibleFacts{state.name, state.description, state.value, role};
}

void AnnounceFacts(HWND window, const AccessibleState& facts) {
  AnnounceNameChange(window);
  // An empty value is not announced, as the wrapper would not answer with it either. The
  // description has its own announcement, which is not made here.
  if (!facts.value.empty()) AnnounceValueChange(window);
}

// For a window that has only a name to give: the other facts stay empty, so the system answers for
// them. The caller must have checked that the message asks for the client object, since lParam is
// not passed in. An empty name or a failure gives 0, which is no object.
LRESULT AnswerClientObject(HWND window, WPARAM wParam, const std::wstring& name) {
  AccessibleFacts facts;
  facts.name = Narrow(name);
  return AnswerGetObject(window, wParam, static_cast<LPARAM>(OBJID_CLIENT), facts).value_or(0);
}

void AnnounceNameChange(HWND window) { Announce(window, EVENT_OBJECT_NAMECHANGE); }
void AnnounceValueChange(HWND window) { Announce(window, EVENT_OBJECT_VALUECHANGE); }
void AnnounceDescriptionChange(HWND window) { Announce(window, EVENT_OBJECT_DESCRIPTIONCHANGE); }

}  // namespace platform::win32
