// Object activation in the shape of the Windows component library: a
// per-thread initialisation count, ProgID to class id lookup, object creation
// and running. Classes live in an in-process class table that stand-in
// servers register themselves in (a Windows build would use the system's
// registry and servers instead, behind the same calls).
//
// Tests make any activation step fail with a chosen HRESULT and count the
// calls of each step.
#pragma once

#include <functional>
#include <string_view>

#include "platform/com/dispatch.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr DWORD CLSCTX_ALL = CLSCTX_SERVER | CLSCTX_INPROC_HANDLER;

constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);

// Initialises the component library on the calling thread: S_OK the first
// time, S_FALSE when it already is (each success needs one CoUninitialize).
// pvReserved must be null (E_INVALIDARG otherwise).
HRESULT CoInitialize(void* pvReserved);
// Undoes one successful CoInitialize of the calling thread; does nothing
// when the thread is not initialised.
void CoUninitialize();
// The class id registered under a ProgID (matched without regard to ASCII
// case); CO_E_CLASSSTRING for an unknown ProgID, E_INVALIDARG for null
// arguments.
HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid);
// Creates an object of a registered class and returns the interface riid
// (one reference) in *ppv, which is null after any failure.
// CO_E_NOTINITIALIZED when the calling thread has not called CoInitialize,
// CLASS_E_NOAGGREGATION for an outer object, E_INVALIDARG for a context
// without a server, REGDB_E_CLASSNOTREG for an unknown class, else what the
// class's factory answers (E_NOINTERFACE for an interface it lacks).
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, void** ppv);
// Puts an object into the running state: E_INVALIDARG for null, else S_OK
// (objects of the class table run as soon as they exist).
HRESULT OleRun(IUnknown* pUnknown);

namespace qb::com {

// Makes one new object of a class and answers its interface riid in *ppv
// (one reference), like IClassFactory::CreateInstance without an outer object.
using ClassFactory = std::function<HRESULT(REFIID riid, void** ppv)>;

// Adds a class under its ProgID and class id, replacing any class
// registered under either of them.
void AddClass(std::u16string_view progId, const CLSID& clsid, ClassFactory factory);
// Removes a class; false when none had that class id.
bool RemoveClass(const CLSID& clsid);

// A class registered for the lifetime of this object (tests).
class ScopedClass {
public:
    ScopedClass(std::u16string_view progId, const CLSID& clsid, ClassFactory factory);
    ~ScopedClass();
    ScopedClass(const ScopedClass&) = delete;
    ScopedClass& operator=(const ScopedClass&) = delete;

private:
    CLSID m_clsid;
};

// The steps of bringing up an automation server.
enum class Step { CoInitialize, CLSIDFromProgID, CoCreateInstance, OleRun, QueryInterface, Count };

// From now on every call of the step fails with hr (a failure HRESULT) until
// the failure is cleared. For Step::QueryInterface the objects that
// CoCreateInstance creates while the failure is set refuse every interface
// but IUnknown with hr (CoCreateInstance itself fails with hr when asked for
// another interface).
void FailStep(Step step, HRESULT hr);
void ClearFailure(Step step);
// Calls of CoInitialize, CLSIDFromProgID, CoCreateInstance and OleRun since
// the last ResetSteps, failed ones included (QueryInterface is not counted).
int StepCalls(Step step);
// Clears every failure and counter; registrations stay.
void ResetSteps();

// How many CoInitialize calls of the calling thread are not yet undone.
int InitializeDepth();

}  // namespace qb::com
