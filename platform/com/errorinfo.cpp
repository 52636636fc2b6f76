/*
 * Keeps one error object per thread in a thread-local slot and moves it from the failing call to
 * whoever reports it. SetErrorText wraps two texts in a reference-counted object and stores it
 * through SetErrorInfo, where the slot adds its own reference. TakeErrorDescription pulls it out
 * through GetErrorInfo, copies the description and drops the reference it was given. A successful
 * take empties the slot, so a second one with no new error in between finds nothing.
 */
#include "platform/com/errorinfo.h"

#include <atomic>

const IID IID_IErrorInfo = {0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

namespace {

class ErrorInfo final : public IErrorInfo {
public:
    ErrorInfo(std::u16string_view source, std::u16string_view description)
        : m_source(source), m_description(description) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != IID_IErrorInfo) return E_NOINTERFACE;
        *ppv = static_cast<IErrorInfo*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override {
        const ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
    HRESULT GetSource(BSTR* out) override { return Copy(m_source, out); }
    HRESULT GetDescription(BSTR* out) override { return Copy(m_description, out); }

private:
    // Private, so that the object can't live on the stack or be deleted directly; it ends in
    // Release, at count zero.
    ~ErrorInfo() = default;
    static HRESULT Copy(const std::u16string& text, BSTR* out) {
        if (!out) return E_POINTER;
        *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    // Starts at 1 for the creator. In SetErrorText the count goes 1, 2 (slot), 1 (creator lets
    // go).
    std::atomic<ULONG> m_refs{1};
    std::u16string m_source;
    std::u16string m_description;
};

// The calling thread's error object, with one reference of its own; the
// holder gives it back when the thread ends.
struct Held {
    IErrorInfo* info = nullptr;
    ~Held() { Set(nullptr); }
    void Set(IErrorInfo* next) {
        // The new reference comes before the old one is dropped: if both are the same object and
        // the slot holds its last reference, releasing first would destroy it.
        if (next) next->AddRef();
        if (info) info->Release();
        info = next;
    }
};
thread_local Held t_error;

}  // namespace

HRESULT SetErrorInfo(DWORD dwReserved, IErrorInfo* perrinfo) {
    if (dwReserved != 0) return E_INVALIDARG;
    t_error.Set(perrinfo);
    return S_OK;
}

HRESULT GetErrorInfo(DWORD dwReserved, IErrorInfo** pperrinfo) {
    if (!pperrinfo) return E_POINTER;
    *pperrinfo = nullptr;
    if (dwReserved != 0) return E_INVALIDARG;
    if (!t_error.info) return S_FALSE;
    *pperrinfo = t_error.info;  // the thread's reference goes to the caller
    // No Release here, as the count was handed over and not duplicated.
    t_error.info = nullptr;
    return S_OK;
}

namespace qb::com {

void SetErrorText(std::u16string_view source, std::u16string_view description) {
    ErrorInfo* info = new ErrorInfo(source, description);
    SetErrorInfo(0, info);
    info->Release();
}

std::u16string TakeErrorDescription() {
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || !info) return {};
    BSTR text = nullptr;
    std::u16string description;
    if (SUCCEEDED(info->GetDescription(&text)) && text) description = text;
    SysFreeString(text);
    info->Release();
    return description;
}

}  // namespace qb::com
