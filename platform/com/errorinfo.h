// Error objects in the shape of the Windows ones: a server whose call fails
// leaves a description of the failure for the calling thread (SetErrorInfo),
// and the caller takes it (GetErrorInfo, which clears it), so that what it
// reports names what failed and why rather than an HRESULT alone.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/dispatch.h"

extern const IID IID_IErrorInfo;

struct IErrorInfo : IUnknown {
    // Copies of the texts (freed by the caller with SysFreeString).
    virtual HRESULT GetSource(BSTR* pBstrSource) = 0;
    virtual HRESULT GetDescription(BSTR* pBstrDescription) = 0;

protected:
    ~IErrorInfo() = default;
};

// Replaces the calling thread's error object (null clears it); the thread
// takes a reference of its own. dwReserved must be 0 (E_INVALIDARG).
HRESULT SetErrorInfo(DWORD dwReserved, IErrorInfo* perrinfo);
// Hands the calling thread's error object over (one reference) and clears
// it: S_OK, or S_FALSE with *pperrinfo null when there is none.
HRESULT GetErrorInfo(DWORD dwReserved, IErrorInfo** pperrinfo);

namespace qb::com {

// Sets the calling thread's error object to a new one with these texts.
void SetErrorText(std::u16string_view source, std::u16string_view description);
// Takes the calling thread's error object and answers its description
// (empty when there is none).
std::u16string TakeErrorDescription();

}  // namespace qb::com
