/*
 * Creates objects from an in-process class table and lets each activation step be counted and made
 * to fail. A caller initialises its thread, turns a ProgID into a class id, and CoCreateInstance
 * then finds the factory under that id and runs it. Classes, injected failures and counters share
 * one process-wide table behind one mutex, while the initialisation depth is kept per thread.
 * CoInitialize, CLSIDFromProgID, CoCreateInstance and OleRun pass through EnterStep before
 * checking their arguments, so a call with bad arguments is counted too, and an injected failure
 * wins over the argument error.
 */
#include "platform/com/activation.h"

#include "platform/com/errorinfo.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct ClassEntry {
    std::u16string progId;
    CLSID clsid;
    qb::com::ClassFactory factory;
};

// Count stands last in the enum, so its value is the number of real steps (5) and sizes the arrays
// below.
constexpr int kSteps = static_cast<int>(qb::com::Step::Count);

struct Table {
    std::mutex lock;
    std::vector<ClassEntry> classes;
    HRESULT failures[kSteps] = {};
    int calls[kSteps] = {};
};

// Built on first use, so a class registered during static initialisation of another source file
// already finds a constructed table.
Table& TheTable() {
    static Table table;
    return table;
}

thread_local int t_initDepth = 0;

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameProgId(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (LowerAscii(a[k]) != LowerAscii(b[k])) return false;
    }
    return true;
}

// Counts a call of the step and answers its injected failure (S_OK: none).
HRESULT EnterStep(qb::com::Step step) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    int k = static_cast<int>(step);
    ++t.calls[k];
    return t.failures[k];
}

// Reads the failure without counting a call, which is why the counter of QueryInterface stays at
// 0.
HRESULT InjectedFailure(qb::com::Step step) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    return t.failures[static_cast<int>(step)];
}

// Stands between a caller and a new object while interface queries are made
// to fail: only IUnknown (this object) is handed out.
class RefusingUnknown final : public IUnknown {
public:
    // Takes over the caller's reference to inner without an AddRef; the last Release gives it
    // back.
    RefusingUnknown(IUnknown* inner, HRESULT hr) : m_inner(inner), m_hr(hr) {}

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
        if (!ppvObject) return E_POINTER;
        *ppvObject = nullptr;
        if (riid == IID_IUnknown) {
            AddRef();
            *ppvObject = static_cast<IUnknown*>(this);
            return S_OK;
        }
        return m_hr;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override {
        // The count is kept in a local because the members are gone after delete this.
        ULONG left = --m_refs;
        if (left == 0) {
            m_inner->Release();
            delete this;
        }
        return left;
    }

private:
    ~RefusingUnknown() = default;
    IUnknown* m_inner;
    HRESULT m_hr;
    std::atomic<ULONG> m_refs{1};
};

}  // namespace

HRESULT CoInitialize(void* pvReserved) {
    HRESULT hr = EnterStep(qb::com::Step::CoInitialize);
    if (FAILED(hr)) return hr;
    if (pvReserved) return E_INVALIDARG;
    // The old depth decides: the first call sees 0 and gives S_OK, a second sees 1, gives S_FALSE
    // and leaves the depth at 2.
    return t_initDepth++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    // The depth must not go below 0, or a later CoInitialize would leave it at 0 and
    // CoCreateInstance would still refuse.
    if (t_initDepth > 0) --t_initDepth;
}

HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid) {
    HRESULT hr = EnterStep(qb::com::Step::CLSIDFromProgID);
    if (FAILED(hr)) return hr;
    if (!lpszProgID || !lpclsid) return E_INVALIDARG;
    std::u16string_view wanted(lpszProgID);
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    for (const ClassEntry& e : t.classes) {
        if (SameProgId(e.progId, wanted)) {
            *lpclsid = e.clsid;
            return S_OK;
        }
    }
    return CO_E_CLASSSTRING;
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, void** ppv) {
    HRESULT hr = EnterStep(qb::com::Step::CoCreateInstance);
    SetErrorInfo(0, nullptr);  // only the class's own failure is described
    if (!ppv) return FAILED(hr) ? hr : E_POINTER;
    *ppv = nullptr;
    if (FAILED(hr)) return hr;
    if (t_initDepth == 0) return CO_E_NOTINITIALIZED;
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    if ((dwClsContext & CLSCTX_ALL) == 0) return E_INVALIDARG;

    // The factory is copied out so that it runs without the lock; the mutex is not recursive, so a
    // factory that itself creates or registers a class would otherwise deadlock.
    qb::com::ClassFactory factory;
    {
        Table& t = TheTable();
        std::lock_guard<std::mutex> guard(t.lock);
        for (const ClassEntry& e : t.classes) {
            if (e.clsid == rclsid) {
                factory = e.factory;
                break;
            }
        }
    }
    if (!factory) return REGDB_E_CLASSNOTREG;

    HRESULT refuse = InjectedFailure(qb::com::Step::QueryInterface);
    if (!FAILED(refuse)) {
        void* obj = nullptr;
        hr = factory(riid, &obj);
        if (FAILED(hr)) return hr;
        if (!obj) return E_NOINTERFACE;
        *ppv = obj;
        return S_OK;
    }
    void* obj = nullptr;
    hr = factory(IID_IUnknown, &obj);
    if (FAILED(hr)) return hr;
    if (!obj) return E_NOINTERFACE;
    RefusingUnknown* front = new RefusingUnknown(static_cast<IUnknown*>(obj), refuse);
    // For IID_IUnknown the count goes from 1 to 2 and the Release below leaves the caller's one.
    // For another interface the query fails, and that Release destroys the wrapper and releases
    // the new object.
    hr = front->QueryInterface(riid, ppv);
    front->Release();
    return hr;
}

HRESULT OleRun(IUnknown* pUnknown) {
    HRESULT hr = EnterStep(qb::com::Step::OleRun);
    if (FAILED(hr)) return hr;
    return pUnknown ? S_OK : E_INVALIDARG;
}

namespace qb::com {

void AddClass(std::u16string_view progId, const CLSID& clsid, ClassFactory factory) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    // Can drop two entries, one sharing the class id and another sharing the ProgID, so both stay
    // unique in the table.
    std::erase_if(t.classes,
                  [&](const ClassEntry& e) { return e.clsid == clsid || SameProgId(e.progId, progId); });
    t.classes.push_back(ClassEntry{std::u16string(progId), clsid, std::move(factory)});
}

bool RemoveClass(const CLSID& clsid) {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    return std::erase_if(t.classes, [&](const ClassEntry& e) { return e.clsid == clsid; }) > 0;
}

ScopedClass::ScopedClass(std::u16string_view progId, const CLSID& clsid, ClassFactory factory) : m_clsid(clsid) {
    AddClass(progId, clsid, std::move(factory));
}

ScopedClass::~ScopedClass() { RemoveClass(m_clsid); }

void FailStep(Step step, HRESULT hr) {
    // Count would index one past the end of the arrays.
    if (step == Step::Count) return;
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    t.failures[static_cast<int>(step)] = hr;
}

// S_OK does not pass FAILED, so storing it lets the step run normally again.
void ClearFailure(Step step) { FailStep(step, S_OK); }

int StepCalls(Step step) {
    if (step == Step::Count) return 0;
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    return t.calls[static_cast<int>(step)];
}

void ResetSteps() {
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    for (int k = 0; k < kSteps; ++k) {
        t.failures[k] = S_OK;
        t.calls[k] = 0;
    }
}

int InitializeDepth() { return t_initDepth; }

}  // namespace qb::com
