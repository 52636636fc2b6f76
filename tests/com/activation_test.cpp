/*
 * Tests COM activation: initialisation per thread, finding a class by ProgID, creating its object,
 * error descriptions, and failures requested for one step. A small reference-counted server is
 * registered for the fixture's lifetime. StartServer goes the way of a client: ProgID to CLSID,
 * creation, OleRun, then a query for IDispatch. The step records and the live-object counter are
 * shared, so the fixture resets the records around each test and expects no live object at the
 * end; a test has to release what it gets.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/com/activation.h"
#include "platform/com/errorinfo.h"

namespace {

const CLSID kServerClsid = {0x1234abcd, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};
// Differs from kServerClsid in the last byte alone, so a lookup that compares less than the whole
// value would confuse the two.
const CLSID kOtherClsid = {0x1234abcd, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 9}};

// Raised by Server's constructor and lowered by its destructor, so a missed Release shows as a
// count above 0.
std::atomic<int> g_live{0};

// A heap object that lives as long as it has references.
class Server final : public IDispatch {
public:
    Server() { ++g_live; }
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override {
        // Kept in a local because m_refs is gone after the delete.
        ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
    HRESULT GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    ~Server() { --g_live; }
    ULONG m_refs = 1;
};

// The object starts with one reference. A successful query makes it 2 and Release brings it back
// to 1, the caller's; after a refused query Release takes it to 0 and deletes the object.
HRESULT MakeServer(REFIID riid, void** ppv) {
    Server* s = new Server;
    HRESULT hr = s->QueryInterface(riid, ppv);
    s->Release();
    return hr;
}

class Activation : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before CoInitialize, so that the fixture's own call is counted;
        // CallsAreCounted expects exactly that one.
        qb::com::ResetSteps();
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
    }
    void TearDown() override {
        CoUninitialize();
        qb::com::ResetSteps();
        EXPECT_EQ(qb::com::InitializeDepth(), 0);
        EXPECT_EQ(g_live.load(), 0) << "objects leaked";
    }
    // As a member it is made before SetUp runs and lasts until after TearDown.
    qb::com::ScopedClass m_class{u"Test.Server", kServerClsid, MakeServer};
};

// The way an automation client brings up a server by ProgID: the step that
// failed (Step::Count when none did) and its HRESULT.
struct Outcome {
    qb::com::Step failed = qb::com::Step::Count;
    HRESULT hr = S_OK;
};

// Stops at the first failing step and names it. unk is released on success too, because *out then
// holds its own reference, the one the caller has to release.
Outcome StartServer(IDispatch** out) {
    *out = nullptr;
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(u"Test.Server", &clsid);
    if (FAILED(hr)) return {qb::com::Step::CLSIDFromProgID, hr};
    IUnknown* unk = nullptr;
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unk));
    if (FAILED(hr)) return {qb::com::Step::CoCreateInstance, hr};
    hr = OleRun(unk);
    if (FAILED(hr)) {
        unk->Release();
        return {qb::com::Step::OleRun, hr};
    }
    hr = unk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
    unk->Release();
    if (FAILED(hr)) return {qb::com::Step::QueryInterface, hr};
    return {};
}

TEST_F(Activation, InitialisationCountsPerThread) {
    EXPECT_EQ(qb::com::InitializeDepth(), 1);
    // A repeated call on the same thread gives S_FALSE, yet it counts and needs its own
    // CoUninitialize. The call refused for its non-null argument does not count.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(qb::com::InitializeDepth(), 2);
    CoUninitialize();
    EXPECT_EQ(CoInitialize(reinterpret_cast<void*>(1)), E_INVALIDARG);
    EXPECT_EQ(qb::com::InitializeDepth(), 1);

    HRESULT other = S_OK;
    // A new thread starts uninitialised whatever the first one did. The pointer begins as a
    // non-null dummy; if the failed creation does not clear it, the result turns into
    // E_UNEXPECTED.
    std::thread t([&] {
        IUnknown* unk = reinterpret_cast<IUnknown*>(1);
        other = CoCreateInstance(kServerClsid, nullptr, CLSCTX_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unk));
        if (unk) other = E_UNEXPECTED;
        CoUninitialize();  // an unbalanced call does nothing
    });
    t.join();
    EXPECT_EQ(other, CO_E_NOTINITIALIZED);
    EXPECT_EQ(qb::com::InitializeDepth(), 1);
}

TEST_F(Activation, ProgIdsMatchWithoutCase) {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"test.SERVER", &clsid), S_OK);
    EXPECT_TRUE(clsid == kServerClsid);
    EXPECT_EQ(CLSIDFromProgID(u"Test.Server2", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID(nullptr, &clsid), E_INVALIDARG);
    EXPECT_EQ(CLSIDFromProgID(u"Test.Server", nullptr), E_INVALIDARG);

    // A class added again under the same ProgID replaces the first one.
    qb::com::AddClass(u"TEST.server", kOtherClsid, MakeServer);
    // The replacement goes by ProgID without regard to case and takes the old CLSID away too:
    // creating by kServerClsid finds no class now.
    EXPECT_EQ(CLSIDFromProgID(u"Test.Server", &clsid), S_OK);
    EXPECT_TRUE(clsid == kOtherClsid);
    IUnknown* unk = nullptr;
    EXPECT_EQ(CoCreateInstance(kServerClsid, nullptr, CLSCTX_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unk)),
              REGDB_E_CLASSNOTREG);
    EXPECT_TRUE(qb::com::RemoveClass(kOtherClsid));
    EXPECT_FALSE(qb::com::RemoveClass(kOtherClsid));
    EXPECT_EQ(CLSIDFromProgID(u"Test.Server", &clsid), CO_E_CLASSSTRING);
    qb::com::AddClass(u"Test.Server", kServerClsid, MakeServer);  // for the fixture's removal
}

TEST_F(Activation, CreationChecksItsArguments) {
    IUnknown* unk = nullptr;
    void** out = reinterpret_cast<void**>(&unk);
    struct Row {
        const char* what;
        CLSID clsid;
        IUnknown* outer;
        DWORD context;
        const IID* iid;
        HRESULT hr;
    } rows[] = {
        {"unknown class", kOtherClsid, nullptr, CLSCTX_SERVER, &IID_IUnknown, REGDB_E_CLASSNOTREG},
        {"outer object", kServerClsid, reinterpret_cast<IUnknown*>(&unk), CLSCTX_SERVER, &IID_IUnknown,
         CLASS_E_NOAGGREGATION},
        {"no server context", kServerClsid, nullptr, 0, &IID_IUnknown, E_INVALIDARG},
        {"interface the object lacks", kServerClsid, nullptr, CLSCTX_SERVER, &IID_NULL, E_NOINTERFACE},
        {"local server", kServerClsid, nullptr, CLSCTX_LOCAL_SERVER, &IID_IDispatch, S_OK},
    };
    for (const Row& r : rows) {
        // A non-null dummy, so the check below shows that a failed creation really clears the
        // pointer.
        unk = reinterpret_cast<IUnknown*>(1);
        EXPECT_EQ(CoCreateInstance(r.clsid, r.outer, r.context, *r.iid, out), r.hr) << r.what;
        if (SUCCEEDED(r.hr)) {
            ASSERT_NE(unk, nullptr);
            EXPECT_EQ(g_live.load(), 1);
            unk->Release();
        } else {
            EXPECT_EQ(unk, nullptr) << r.what;
        }
    }
    EXPECT_EQ(CoCreateInstance(kServerClsid, nullptr, CLSCTX_SERVER, IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(OleRun(nullptr), E_INVALIDARG);
}

TEST_F(Activation, EachStepFailsOnRequest) {
    // This is 0x80041388, a code Server itself does not return, so finding it in the outcome shows
    // that the request caused the failure.
    const HRESULT hr = static_cast<HRESULT>(0x80040154u + 0x1234);
    for (qb::com::Step step : {qb::com::Step::CLSIDFromProgID, qb::com::Step::CoCreateInstance,
                               qb::com::Step::OleRun, qb::com::Step::QueryInterface}) {
        qb::com::FailStep(step, hr);
        IDispatch* disp = nullptr;
        Outcome o = StartServer(&disp);
        EXPECT_EQ(o.failed, step) << static_cast<int>(step);
        EXPECT_EQ(o.hr, hr) << static_cast<int>(step);
        EXPECT_EQ(disp, nullptr);
        EXPECT_EQ(g_live.load(), 0) << "the half-made object is released";
        // Without this the second start would meet the same request; it has to succeed and give an
        // object.
        qb::com::ClearFailure(step);

        o = StartServer(&disp);
        EXPECT_EQ(o.failed, qb::com::Step::Count);
        ASSERT_NE(disp, nullptr);
        disp->Release();
    }

    qb::com::FailStep(qb::com::Step::CoInitialize, CO_E_NOTINITIALIZED);
    EXPECT_EQ(CoInitialize(nullptr), CO_E_NOTINITIALIZED);
    // The failed call did not count, so the one CoUninitialize in TearDown still brings the depth
    // to 0.
    EXPECT_EQ(qb::com::InitializeDepth(), 1);
}

// StartServer creates with IID_IUnknown and meets this failure in its later query. Asking for
// IDispatch at once moves the failure into CoCreateInstance, which then has to release the new
// object and clear the pointer.
TEST_F(Activation, RefusedQueryAsksCreationForAnotherInterface) {
    qb::com::FailStep(qb::com::Step::QueryInterface, E_NOINTERFACE);
    IDispatch* disp = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(CoCreateInstance(kServerClsid, nullptr, CLSCTX_SERVER, IID_IDispatch, reinterpret_cast<void**>(&disp)),
              E_NOINTERFACE);
    EXPECT_EQ(disp, nullptr);
    EXPECT_EQ(g_live.load(), 0);
}

TEST_F(Activation, CallsAreCounted) {
    IDispatch* disp = nullptr;
    StartServer(&disp);
    disp->Release();
    // The second start stops in OleRun. A failed call counts as well, so three steps come to 2
    // each.
    qb::com::FailStep(qb::com::Step::OleRun, E_FAIL);
    StartServer(&disp);
    EXPECT_EQ(qb::com::StepCalls(qb::com::Step::CoInitialize), 1);  // the fixture's call
    EXPECT_EQ(qb::com::StepCalls(qb::com::Step::CLSIDFromProgID), 2);
    EXPECT_EQ(qb::com::StepCalls(qb::com::Step::CoCreateInstance), 2);
    EXPECT_EQ(qb::com::StepCalls(qb::com::Step::OleRun), 2);
    // Drops the counts and also the requested OleRun failure, so the next start goes through.
    qb::com::ResetSteps();
    EXPECT_EQ(qb::com::StepCalls(qb::com::Step::OleRun), 0);
    EXPECT_EQ(StartServer(&disp).failed, qb::com::Step::Count);
    disp->Release();
}

// A server's failure leaves its description for the calling thread, which
// takes it once; the next creation starts without the old one.
TEST_F(Activation, AFailedCreationLeavesItsDescriptionForTheCallerOnce) {
    // This factory makes no object: it sets a description and fails, as a server might that cannot
    // open its data.
    qb::com::ScopedClass failing(u"Test.Failing", kOtherClsid, [](REFIID, void** ppv) -> HRESULT {
        *ppv = nullptr;
        qb::com::SetErrorText(u"Test", u"The data file \"/x/y.db\" cannot be opened: file is not a database.");
        return E_FAIL;
    });
    IUnknown* obj = nullptr;
    EXPECT_EQ(CoCreateInstance(kOtherClsid, nullptr, CLSCTX_SERVER, IID_IUnknown, reinterpret_cast<void**>(&obj)),
              E_FAIL);
    IErrorInfo* info = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    ASSERT_NE(info, nullptr);
    BSTR source = nullptr, description = nullptr;
    EXPECT_EQ(info->GetSource(&source), S_OK);
    EXPECT_EQ(info->GetDescription(&description), S_OK);
    EXPECT_EQ(std::u16string(source), u"Test");
    EXPECT_EQ(std::u16string(description), u"The data file \"/x/y.db\" cannot be opened: file is not a database.");
    SysFreeString(source);
    SysFreeString(description);
    info->Release();
    EXPECT_EQ(GetErrorInfo(0, &info), S_FALSE);  // taken
    EXPECT_EQ(info, nullptr);

    // A description left over from earlier is not taken for a later failure.
    qb::com::SetErrorText(u"Test", u"old");
    // A context of 0 is refused without a description of its own, so finding "old" afterwards
    // would mean that creation had not cleared it.
    EXPECT_EQ(CoCreateInstance(kServerClsid, nullptr, 0, IID_IUnknown, reinterpret_cast<void**>(&obj)), E_INVALIDARG);
    EXPECT_EQ(qb::com::TakeErrorDescription(), u"");
    EXPECT_EQ(SetErrorInfo(1, nullptr), E_INVALIDARG);
}

}  // namespace
