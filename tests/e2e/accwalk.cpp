// accwalk: reads the visible top-level windows of a given title as a screen reader does,
// through the system's accessibility client (oleacc): each window's object (the window's own
// one, or its client area's where the system has no window object), then its children as
// AccessibleChildren hands them out, depth first. One line per object, indented by depth:
//   role=client name="OK" value=(none) description=(none) state=focused,focusable
// A child window whose object the system does not give (Wine answers the window object of a
// child with E_NOTIMPL) is read through its own client object. Output is UTF-8.
//   accwalk.exe TITLE
// Exit code: 0 when such a window was found, 1 when none, 3 on bad arguments, 4 when oleacc
// gave no object for it.
#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "write_utf8.h"

namespace {

// MinGW's import library hands IID_IAccessible out as an import thunk, not the GUID.
constexpr GUID kIidAccessible{0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// Releases a COM interface at the end of its scope.
template <typename T>
class Com {
 public:
  Com() = default;
  explicit Com(T* p) : p_(p) {}
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  Com(Com&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
  ~Com() {
    if (p_) p_->Release();
  }
  T* get() const { return p_; }
  T** out() { return &p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

class Bstr {
 public:
  Bstr() = default;
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(s_); }
  BSTR* out() { return &s_; }
  // Quoted, with line breaks and tabs shown as blanks; "(none)" when there is none.
  std::wstring Shown(HRESULT got) const {
    if (got != S_OK || !s_) return L"(none)";
    std::wstring text(s_, SysStringLen(s_));
    for (wchar_t& c : text)
      if (c == L'\r' || c == L'\n' || c == L'\t') c = L' ';
    return L"\"" + text + L"\"";
  }

 private:
  BSTR s_ = nullptr;
};

// Roles and states by their names in the system's headers, whatever the user's language.
struct Named {
  DWORD value;
  const wchar_t* name;
};
constexpr Named kRoles[] = {
    {ROLE_SYSTEM_TITLEBAR, L"titlebar"},     {ROLE_SYSTEM_MENUBAR, L"menubar"},
    {ROLE_SYSTEM_SCROLLBAR, L"scrollbar"},   {ROLE_SYSTEM_WINDOW, L"window"},
    {ROLE_SYSTEM_CLIENT, L"client"},         {ROLE_SYSTEM_MENUPOPUP, L"menupopup"},
    {ROLE_SYSTEM_MENUITEM, L"menuitem"},     {ROLE_SYSTEM_TOOLTIP, L"tooltip"},
    {ROLE_SYSTEM_DIALOG, L"dialog"},         {ROLE_SYSTEM_GROUPING, L"grouping"},
    {ROLE_SYSTEM_SEPARATOR, L"separator"},   {ROLE_SYSTEM_LIST, L"list"},
    {ROLE_SYSTEM_LISTITEM, L"listitem"},     {ROLE_SYSTEM_LINK, L"link"},
    {ROLE_SYSTEM_STATICTEXT, L"statictext"}, {ROLE_SYSTEM_TEXT, L"text"},
    {ROLE_SYSTEM_PUSHBUTTON, L"pushbutton"}, {ROLE_SYSTEM_CHECKBUTTON, L"checkbutton"},
    {ROLE_SYSTEM_RADIOBUTTON, L"radiobutton"}, {ROLE_SYSTEM_COMBOBOX, L"combobox"},
    {ROLE_SYSTEM_DROPLIST, L"droplist"},     {ROLE_SYSTEM_PROGRESSBAR, L"progressbar"},
    {ROLE_SYSTEM_SPINBUTTON, L"spinbutton"}, {ROLE_SYSTEM_GRAPHIC, L"graphic"},
    {ROLE_SYSTEM_INDICATOR, L"indicator"},   {ROLE_SYSTEM_PANE, L"pane"},
};
constexpr Named kStates[] = {
    {STATE_SYSTEM_UNAVAILABLE, L"unavailable"}, {STATE_SYSTEM_SELECTED, L"selected"},
    {STATE_SYSTEM_FOCUSED, L"focused"},         {STATE_SYSTEM_PRESSED, L"pressed"},
    {STATE_SYSTEM_CHECKED, L"checked"},         {STATE_SYSTEM_MIXED, L"mixed"},
    {STATE_SYSTEM_READONLY, L"readonly"},       {STATE_SYSTEM_HOTTRACKED, L"hottracked"},
    {STATE_SYSTEM_DEFAULT, L"default"},         {STATE_SYSTEM_EXPANDED, L"expanded"},
    {STATE_SYSTEM_COLLAPSED, L"collapsed"},     {STATE_SYSTEM_BUSY, L"busy"},
    {STATE_SYSTEM_INVISIBLE, L"invisible"},     {STATE_SYSTEM_OFFSCREEN, L"offscreen"},
    {STATE_SYSTEM_SIZEABLE, L"sizeable"},       {STATE_SYSTEM_MOVEABLE, L"moveable"},
    {STATE_SYSTEM_FOCUSABLE, L"focusable"},     {STATE_SYSTEM_SELECTABLE, L"selectable"},
    {STATE_SYSTEM_LINKED, L"linked"},           {STATE_SYSTEM_TRAVERSED, L"traversed"},
    {STATE_SYSTEM_PROTECTED, L"protected"},     {STATE_SYSTEM_HASPOPUP, L"haspopup"},
};

std::wstring RoleText(IAccessible* object, const VARIANT& child) {
  VARIANT role;
  VariantInit(&role);
  if (object->get_accRole(child, &role) != S_OK) return L"(none)";
  std::wstring text = L"(none)";
  if (role.vt == VT_I4) {
    text = std::to_wstring(role.lVal);
    for (const Named& named : kRoles)
      if (named.value == static_cast<DWORD>(role.lVal)) text = named.name;
  } else if (role.vt == VT_BSTR) {
    text = role.bstrVal;
  }
  VariantClear(&role);
  return text;
}

std::wstring StateText(IAccessible* object, const VARIANT& child) {
  VARIANT state;
  VariantInit(&state);
  if (object->get_accState(child, &state) != S_OK || state.vt != VT_I4) return L"(none)";
  std::wstring text;
  DWORD rest = static_cast<DWORD>(state.lVal);
  for (const Named& named : kStates) {
    if (!(rest & named.value)) continue;
    rest &= ~named.value;
    text += (text.empty() ? L"" : L",") + std::wstring(named.name);
  }
  if (rest) text += (text.empty() ? L"" : L",") + std::to_wstring(rest);
  return text.empty() ? L"normal" : text;
}

void WriteObject(IAccessible* object, const VARIANT& child, int depth) {
  Bstr name, value, description;
  const HRESULT gotName = object->get_accName(child, name.out());
  const HRESULT gotValue = object->get_accValue(child, value.out());
  const HRESULT gotDescription = object->get_accDescription(child, description.out());
  WriteUtf8(std::wstring(static_cast<size_t>(depth) * 2, L' ') + L"role=" +
            RoleText(object, child) + L" name=" + name.Shown(gotName) + L" value=" +
            value.Shown(gotValue) + L" description=" + description.Shown(gotDescription) +
            L" state=" + StateText(object, child) + L"\n");
}

void Walk(IAccessible* object, int depth);

bool Answers(IAccessible* object) {
  VARIANT self, role;
  VariantInit(&self);
  VariantInit(&role);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const bool answers = object->get_accRole(self, &role) == S_OK;
  VariantClear(&role);
  return answers;
}

// The window's object as a client asks for it first, else its client area's where the
// window object says nothing.
Com<IAccessible> ObjectOf(HWND window) {
  for (const LONG id : {static_cast<LONG>(OBJID_WINDOW), static_cast<LONG>(OBJID_CLIENT)}) {
    Com<IAccessible> object;
    if (AccessibleObjectFromWindow(window, static_cast<DWORD>(id), kIidAccessible,
                                   reinterpret_cast<void**>(object.out())) == S_OK &&
        object && Answers(object.get()))
      return object;
  }
  return Com<IAccessible>();
}

// A child the system handed over: an object of its own, or an element of the parent.
void WalkChild(IAccessible* parent, VARIANT& child, int depth) {
  if (child.vt == VT_DISPATCH && child.pdispVal) {
    Com<IAccessible> own;
    if (child.pdispVal->QueryInterface(kIidAccessible, reinterpret_cast<void**>(own.out())) !=
        S_OK)
      return;
    HWND window = nullptr;
    if (!Answers(own.get()) && WindowFromAccessibleObject(own.get(), &window) == S_OK && window) {
      if (Com<IAccessible> client = ObjectOf(window)) Walk(client.get(), depth);
      return;
    }
    Walk(own.get(), depth);
    return;
  }
  if (child.vt == VT_I4) WriteObject(parent, child, depth);
}

// The object's own line, then its children as AccessibleChildren gives them.
void Walk(IAccessible* object, int depth) {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  WriteObject(object, self, depth);
  if (depth > 32) return;
  long count = 0;
  if (object->get_accChildCount(&count) != S_OK || count <= 0) return;
  std::vector<VARIANT> children(static_cast<size_t>(count));
  long obtained = 0;
  if (FAILED(AccessibleChildren(object, 0, count, children.data(), &obtained))) return;
  for (long i = 0; i < obtained; ++i) {
    WalkChild(object, children[static_cast<size_t>(i)], depth + 1);
    VariantClear(&children[static_cast<size_t>(i)]);
  }
}

struct Search {
  std::wstring title;
  std::vector<HWND> found;
};

BOOL CALLBACK VisitTop(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  if (!IsWindowVisible(window)) return TRUE;
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(),
                                                 static_cast<int>(text.size()))));
  if (text == search.title) search.found.push_back(window);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    WriteUtf8(L"usage: accwalk.exe TITLE\n");
    return 3;
  }
  Search search{argv[1], {}};
  EnumWindows(VisitTop, reinterpret_cast<LPARAM>(&search));
  if (search.found.empty()) return 1;
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 4;
  int code = 0;
  for (HWND window : search.found) {
    Com<IAccessible> object = ObjectOf(window);
    if (!object) {
      code = 4;
      continue;
    }
    Walk(object.get(), 0);
  }
  CoUninitialize();
  return code;
}
