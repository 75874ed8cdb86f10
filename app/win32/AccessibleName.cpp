/*
 * Gives a control a screen-reader name in two ways. First, it sets PROPID_ACC_NAME through the
 * accessibility property service. Second, it subclasses the control so that WM_GETOBJECT for its
 * client area returns a wrapper around the system's standard accessible object. The wrapper
 * answers get_accName for the control itself with the stored name and passes every other call
 * straight through. The subclass's reference data is a heap copy of the name; the subclass owns it
 * and frees it on WM_NCDESTROY, when the subclass is also removed.
 */
#include "app/win32/AccessibleName.h"

#include <atomic>
#include <initguid.h>
#include <oleacc.h>
#include <windows.h>
// windows.h first: commctrl.h needs its types.
#include <commctrl.h>

namespace tombreli::win32 {

namespace {

// The same id is used to install the subclass and to remove it, which keeps it apart from any
// other subclass on the control.
constexpr UINT_PTR SubclassId = 0x41434E; // "ACN"

// A child VARIANT means the control itself only when it is a 4-byte integer equal to CHILDID_SELF.
// Any other type or id names a child element, which is left to the system object.
bool isSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's accessible object of a control, with another name for the
// control itself; everything else, its children's names included, is the
// system's. COM interfaces have no virtual destructor: the object deletes
// itself, as its own final type, when its last reference goes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class NamedAccessible final : public IAccessible
{
public:
    // Takes over the caller's reference to `system` without an AddRef, and the destructor releases
    // it. The name is copied, so the object does not depend on the subclass's string, which is
    // freed on WM_NCDESTROY.
    NamedAccessible(IAccessible* system, const std::wstring& name)
        : m_system(system)
        , m_name(name)
    {
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        // COM requires a null check before writing through the out pointer.
        if (object == nullptr) {
            return E_POINTER;
        }
        // IAccessible derives from IDispatch and IUnknown, so one pointer serves all three. Each
        // success adds a reference that the caller must release.
        if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counter is atomic so that AddRef and Release called from different threads do not lose
    // counts.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is taken from the decrement itself, because after `delete this` the member can
        // no longer be read.
        const ULONG left = --m_references;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        // The IDispatch calls go to the system object unchanged.
        return m_system->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return m_system->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override
    {
        return m_system->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override
    {
        return m_system->Invoke(member, id, locale, flags, parameters, result, exception, argumentError);
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        // Only the control's own name is replaced; the names of its children come from the system.
        if (!isSelf(child)) {
            return m_system->get_accName(child, name);
        }
        if (name == nullptr) {
            return E_POINTER;
        }
        *name = SysAllocStringLen(m_name.data(), static_cast<UINT>(m_name.size()));
        return *name != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        return m_system->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        return m_system->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return m_system->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return m_system->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return m_system->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        return m_system->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return m_system->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return m_system->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return m_system->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return m_system->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return m_system->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return m_system->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return m_system->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        return m_system->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override
    {
        return m_system->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return m_system->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override
    {
        return m_system->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return m_system->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return m_system->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return m_system->put_accValue(child, value);
    }

private:
    // The destructor is private, so only Release can destroy the object; it drops the system
    // reference taken over in the constructor.
    ~NamedAccessible() { m_system->Release(); }

    IAccessible* m_system;
    std::wstring m_name;
    // Starts at 1 for the creator's reference, which namedProcedure releases once
    // LresultFromObject has taken its own.
    std::atomic<ULONG> m_references{1};
};
#pragma GCC diagnostic pop

LRESULT CALLBACK namedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR data)
{
    // This is the heap string giveAccessibleName stored as the subclass's reference data.
    const auto* name = reinterpret_cast<const std::wstring*>(data);
    // lParam is cast to LONG because OBJID_CLIENT is negative and the object id sits in the low 32
    // bits of a 64-bit lParam. Other object ids, such as the window or its frame, take the default
    // path.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        IAccessible* system = nullptr;
        // The standard object comes with one reference, which NamedAccessible takes over. If
        // creation fails, the message falls through to the default handling.
        if (SUCCEEDED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                                reinterpret_cast<void**>(&system)))) {
            auto* named = new NamedAccessible(system, *name);
            // LresultFromObject takes its own reference, and Release drops the creator's. The
            // object therefore lives as long as the client holds it, and it is deleted at once if
            // marshalling fails.
            const LRESULT result = LresultFromObject(IID_IAccessible, wParam, named);
            named->Release();
            return result;
        }
    } else if (message == WM_NCDESTROY) {
        // WM_NCDESTROY is the window's last message: the subclass goes and its string is freed,
        // and the message still reaches DefSubclassProc below.
        RemoveWindowSubclass(window, namedProcedure, SubclassId);
        delete name;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

// COM must be initialised on the calling thread. If the property service cannot be created, only
// the subclass gives the name.
void giveAccessibleName(HWND control, const std::wstring& name)
{
    IAccPropServices* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                   reinterpret_cast<void**>(&services)))) {
        services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, name.c_str());
        services->Release();
    }
    // The copy lives as the subclass's reference data until WM_NCDESTROY; it is freed at once if
    // subclassing fails.
    auto* kept = new std::wstring(name);
    if (!SetWindowSubclass(control, namedProcedure, SubclassId, reinterpret_cast<DWORD_PTR>(kept))) {
        delete kept;
    }
}

} // namespace tombreli::win32
