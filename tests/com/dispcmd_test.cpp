/*
 * Tests CDispCmd, which reads, writes and calls members of an automation object by name through
 * IDispatch. FakeObject stands at the other end: it answers from its own tables and keeps a
 * journal of lookups and calls, so tests check what was asked as well as what came back. A name
 * goes through GetIDsOfNames, then its id through Invoke; refused input has to leave the journal
 * empty. The typed getters give 0 for success, 1 for a wrong type or missing destination, and an
 * HRESULT for a failed call.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/misc/CxDebugUtil.h"
#include "common/misc/DispCmd.h"
#include "platform/win/files.h"
#include "tests/support/TempDir.h"

namespace {

std::u16string TextOf(BSTR b) { return std::u16string(b ? b : u"", SysStringLen(b)); }

// VariantCopy clears its destination first, so c has to be initialised. The result owns its BSTR
// or reference, and the holder has to clear it.
VARIANT Copy(const VARIANT& v) {
    VARIANT c;
    VariantInit(&c);
    VariantCopy(&c, &v);
    return c;
}

// A small automation object: properties and methods by name, some of them
// known only under their English name, with a journal of lookups and calls.
class FakeObject final : public IDispatch {
public:
    struct Lookup {
        std::u16string name;
        LCID lcid;
    };
    struct Call {
        DISPID id;
        LCID lcid;
        WORD flags;
        std::vector<VARIANT> args;  // as passed: rgvarg[0] first
        std::vector<DISPID> named;
        bool wantsResult;
    };

    // Starts at 1 for the test itself. Nothing is deleted at 0, so the object can live on the
    // stack.
    int refs = 1;
    std::vector<Lookup> lookups;
    std::vector<Call> calls;
    HRESULT lookupFailure = S_OK;  // answered by every lookup when set
    HRESULT invokeFailure = S_OK;  // answered by every invoke when set

    // Values may hold references to other fake objects, which are released here. Declare such an
    // object before this one, so that it is destroyed later.
    ~FakeObject() {
        for (auto& [id, v] : m_values) VariantClear(&v);
        for (Call& c : calls) {
            for (VARIANT& v : c.args) VariantClear(&v);
        }
    }

    // A member; englishOnly members answer only a lookup with LCID 1033.
    DISPID Add(const std::u16string& name, bool englishOnly = false) {
        DISPID id = static_cast<DISPID>(m_ids.size() + 1);
        m_ids[name] = {id, englishOnly};
        VariantInit(&m_values[id]);
        return id;
    }
    // Sets a property's value (the object takes the VARIANT's content).
    void Set(const std::u16string& name, VARIANT v) {
        // An existing member keeps its id and its englishOnly mark, so an English-only property
        // needs Add(name, true) before Set.
        if (!m_ids.count(name)) Add(name);
        DISPID id = m_ids[name].id;
        VariantClear(&m_values[id]);
        // Takes over v's BSTR or reference by a bare struct copy, so the caller must not clear v
        // afterwards.
        m_values[id] = v;
    }
    const VARIANT& Value(const std::u16string& name) { return m_values[m_ids[name].id]; }
    DISPID IdOf(const std::u16string& name) { return m_ids[name].id; }

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }  // the test owns the object
    HRESULT GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
        EXPECT_TRUE(riid == IID_NULL);
        EXPECT_EQ(count, 1u);
        // Recorded before the answer is chosen, so refused lookups appear in the journal too.
        lookups.push_back({names[0], lcid});
        if (FAILED(lookupFailure)) return lookupFailure;
        auto it = m_ids.find(names[0]);
        // An English-only member is unknown under another language, which makes CDispCmd ask a
        // second time with 1033.
        if (it == m_ids.end() || (it->second.englishOnly && lcid != 1033)) {
            ids[0] = DISPID_UNKNOWN;
            return DISP_E_UNKNOWNNAME;
        }
        ids[0] = it->second.id;
        return S_OK;
    }

    HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* excep, UINT* argErr) override {
        EXPECT_TRUE(riid == IID_NULL);
        // CDispCmd is expected to ask for neither exception details nor the index of a bad
        // argument.
        EXPECT_EQ(excep, nullptr);
        EXPECT_EQ(argErr, nullptr);
        Call call{id, lcid, flags, {}, {}, result != nullptr};
        // The arguments belong to the caller, who may clear them after the call, so the journal
        // keeps copies.
        for (UINT k = 0; k < params->cArgs; ++k) call.args.push_back(Copy(params->rgvarg[k]));
        for (UINT k = 0; k < params->cNamedArgs; ++k) call.named.push_back(params->rgdispidNamedArgs[k]);
        calls.push_back(call);
        if (FAILED(invokeFailure)) return invokeFailure;
        if (flags & DISPATCH_PROPERTYPUT) {
            // A put takes exactly one argument, and that argument has to carry the name
            // DISPID_PROPERTYPUT.
            if (params->cArgs != 1 || params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
                return DISP_E_PARAMNOTFOUND;
            }
            return VariantCopy(&m_values[id], &params->rgvarg[0]);
        }
        // Gets and method calls both answer with the member's stored value, which is VT_EMPTY for
        // a member without a Set.
        if (result) return VariantCopy(result, &m_values[id]);
        return S_OK;
    }

private:
    struct Member {
        DISPID id;
        bool englishOnly;
    };
    std::map<std::u16string, Member> m_ids;
    std::map<DISPID, VARIANT> m_values;
};

VARIANT I4(LONG v) { VARIANT x; VariantInit(&x); x.vt = VT_I4; x.lVal = v; return x; }
VARIANT Bool(VARIANT_BOOL v) { VARIANT x; VariantInit(&x); x.vt = VT_BOOL; x.boolVal = v; return x; }
VARIANT Date(double v) { VARIANT x; VariantInit(&x); x.vt = VT_DATE; x.date = v; return x; }
VARIANT Str(const std::u16string& s) {
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_BSTR;
    x.bstrVal = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
    return x;
}
// A VT_BSTR with a null pointer is the other form of an empty text.
VARIANT NullStr() { VARIANT x; VariantInit(&x); x.vt = VT_BSTR; return x; }
// The VARIANT needs its own reference because VariantClear releases one.
VARIANT Obj(IDispatch* p) { VARIANT x; VariantInit(&x); x.vt = VT_DISPATCH; x.pdispVal = p; p->AddRef(); return x; }

// Routes the process log into a temporary folder for one test.
class LogToTemp {
public:
    LogToTemp() : m_old(GetDebugUtil().GetDebugPath()) { GetDebugUtil().SetDebugPath(m_dir.Folder().c_str()); }
    // Runs before m_dir is destroyed, so the log is pointed elsewhere while the folder object
    // still exists.
    ~LogToTemp() { GetDebugUtil().SetDebugPath(m_old.c_str()); }
    std::string Text() const {
        std::string s;
        qb::fs::ReadWholeFile(m_dir.File("appdebug.log"), &s);
        return s;
    }

private:
    qb::test::TempDir m_dir;
    std::string m_old;
};

TEST(CDispCmd, HoldsOneReference) {
    FakeObject obj;
    {
        CDispCmd cmd(&obj);
        EXPECT_EQ(obj.refs, 2);
        EXPECT_EQ(cmd.GetDispatch(), &obj);
        // GetDispatch lends the pointer without adding a reference, so its caller must not release
        // it.
        EXPECT_EQ(obj.refs, 2);
    }
    EXPECT_EQ(obj.refs, 1);
    // A null object is accepted on construction; using it gives E_INVALIDARG.
    CDispCmd none(nullptr);
    EXPECT_EQ(none.GetDispatch(), nullptr);
    EXPECT_EQ(none.GetProperty(u"Subject", nullptr), E_INVALIDARG);
}

TEST(CDispCmd, RefusesMissingNamesWithoutAsking) {
    FakeObject obj;
    obj.Add(u"Subject");
    CDispCmd cmd(&obj);
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(cmd.GetProperty(nullptr, &v), E_INVALIDARG);
    EXPECT_EQ(cmd.GetProperty(u"", &v), E_INVALIDARG);
    EXPECT_TRUE(obj.lookups.empty());
    EXPECT_TRUE(obj.calls.empty());
}

TEST(CDispCmd, EnglishNameIsFoundWithTheSecondLookup) {
    FakeObject obj;
    obj.Add(u"FullName", true);
    obj.Set(u"FullName", Str(u"Ann Lee"));
    CDispCmd cmd(&obj);
    char name[64] = "unchanged";
    EXPECT_EQ(cmd.GetPropString(u"FullName", name, sizeof name), 0);
    EXPECT_STREQ(name, "Ann Lee");
    // The lookup with 0x800 fails for an English-only name and the one with 1033 finds it. The
    // call itself still goes out with 0x800.
    ASSERT_EQ(obj.lookups.size(), 2u);
    EXPECT_EQ(obj.lookups[0].name, u"FullName");
    EXPECT_EQ(obj.lookups[0].lcid, 0x800u);
    EXPECT_EQ(obj.lookups[1].lcid, 1033u);
    ASSERT_EQ(obj.calls.size(), 1u);
    EXPECT_EQ(obj.calls[0].id, obj.IdOf(u"FullName"));
    EXPECT_EQ(obj.calls[0].lcid, 0x800u);
    EXPECT_EQ(obj.calls[0].flags, DISPATCH_PROPERTYGET);
    EXPECT_TRUE(obj.calls[0].args.empty());
}

TEST(CDispCmd, FailedLookupIsLoggedOnceAndNothingIsCalled) {
    LogToTemp log;
    FakeObject obj;
    obj.Add(u"Subject");
    CDispCmd cmd(&obj);
    int32_t n = 5;
    EXPECT_EQ(cmd.GetPropInt(u"Subjekt", &n), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(n, 5);
    // The unknown name is looked up twice but logged once, and n keeps its 5.
    EXPECT_EQ(obj.lookups.size(), 2u);
    EXPECT_TRUE(obj.calls.empty());
    std::string text = log.Text();
    EXPECT_NE(text.find("[!!!] - Failed to call IDispatch->GetIDsOfNames, Name=Subjekt, hr=0x80020006\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";

    // Another lookup failure is not retried in English.
    obj.lookups.clear();
    // E_FAIL does not say that the name is unknown, so asking again in English would be pointless.
    obj.lookupFailure = E_FAIL;
    EXPECT_EQ(cmd.SetPropInt(u"Subject", 1), E_FAIL);
    EXPECT_EQ(obj.lookups.size(), 1u);
    EXPECT_TRUE(obj.calls.empty());
    EXPECT_NE(log.Text().find("Name=Subject, hr=0x80004005"), std::string::npos);
}

TEST(CDispCmd, CallMethodPassesArgumentsInDispatchOrder) {
    FakeObject obj;
    obj.Add(u"Add");
    CDispCmd cmd(&obj);
    // Add("Spouse", 1, false, 1): the last argument first.
    VARIANT args[4] = {I4(1), Bool(VARIANT_FALSE), I4(1), Str(u"Spouse")};
    // IDispatch wants arguments in reverse, and CallMethod passes the array on as it stands. The
    // caller has to turn it round: args[3] is the first argument, "Spouse".
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(cmd.CallMethod(u"Add", args, 4, &result), S_OK);
    ASSERT_EQ(obj.calls.size(), 1u);
    const FakeObject::Call& c = obj.calls[0];
    EXPECT_EQ(c.flags, DISPATCH_METHOD);
    EXPECT_TRUE(c.wantsResult);
    EXPECT_TRUE(c.named.empty());
    ASSERT_EQ(c.args.size(), 4u);
    EXPECT_EQ(c.args[0].vt, VT_I4);
    EXPECT_EQ(c.args[1].vt, VT_BOOL);
    EXPECT_EQ(c.args[2].vt, VT_I4);
    EXPECT_EQ(c.args[3].vt, VT_BSTR);
    EXPECT_EQ(TextOf(c.args[3].bstrVal), u"Spouse");
    for (VARIANT& a : args) VariantClear(&a);

    // Named arguments and other flags reach the object as given.
    DISPID named[1] = {7};
    VARIANT one[1] = {I4(3)};
    EXPECT_EQ(cmd.CallMethod(u"Add", one, 1, nullptr, DISPATCH_METHOD | DISPATCH_PROPERTYGET, named, 1), S_OK);
    ASSERT_EQ(obj.calls.size(), 2u);
    EXPECT_EQ(obj.calls[1].flags, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    EXPECT_EQ(obj.calls[1].named, std::vector<DISPID>{7});
    EXPECT_FALSE(obj.calls[1].wantsResult);
}

TEST(CDispCmd, PutPropertyNamesItsOneArgument) {
    FakeObject obj;
    obj.Add(u"Start");
    CDispCmd cmd(&obj);
    // VT_DATE counts days, so .5 is noon. FakeObject refuses a put whose argument is not named, so
    // S_OK already shows that PutProperty names it.
    VARIANT v = Date(44196.5);
    EXPECT_EQ(cmd.PutProperty(u"Start", &v), S_OK);
    ASSERT_EQ(obj.calls.size(), 1u);
    EXPECT_EQ(obj.calls[0].flags, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(obj.calls[0].named, std::vector<DISPID>{DISPID_PROPERTYPUT});
    EXPECT_FALSE(obj.calls[0].wantsResult);
    EXPECT_EQ(obj.Value(u"Start").vt, VT_DATE);
    EXPECT_EQ(obj.Value(u"Start").date, 44196.5);
}

TEST(CDispCmd, GetPropStringConvertsAndCuts) {
    FakeObject obj;
    std::u16string subject;
    for (int k = 0; k < 300; ++k) subject.push_back(static_cast<char16_t>(u'a' + k % 26));
    obj.Set(u"Subject", Str(subject));
    obj.Set(u"Body", Str(u"Caf\u00e9 \u20ac5 \u4e2d"));
    obj.Set(u"Empty", NullStr());
    obj.Set(u"Count", I4(4));
    CDispCmd cmd(&obj);

    char buf[256];
    EXPECT_EQ(cmd.GetPropString(u"Subject", buf, sizeof buf), 0);
    // The 256 bytes hold 255 characters and the closing zero, so the last 45 of 300 are lost, and
    // the cut still counts as success.
    EXPECT_EQ(std::string(buf), std::string(subject.begin(), subject.begin() + 255));

    EXPECT_EQ(cmd.GetPropString(u"Body", buf, sizeof buf), 0);
    // The literal is split before the 5 because a hex escape would otherwise take that digit in as
    // well.
    EXPECT_STREQ(buf, "Caf\xe9 \x80" "5 ?");  // Windows-1252; no ANSI form gives '?'

    EXPECT_EQ(cmd.GetPropString(u"Empty", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");

    char small[4] = "xyz";
    // A number is not turned into text: the result is 1 and the buffer keeps its contents.
    EXPECT_EQ(cmd.GetPropString(u"Count", small, sizeof small), 1);
    EXPECT_STREQ(small, "xyz");

    size_t before = obj.calls.size();
    EXPECT_EQ(cmd.GetPropString(u"Subject", nullptr, 10), 1);
    // A missing buffer is refused before the object is called.
    EXPECT_EQ(obj.calls.size(), before);

    obj.invokeFailure = DISP_E_MEMBERNOTFOUND;
    EXPECT_EQ(cmd.GetPropString(u"Subject", small, sizeof small), DISP_E_MEMBERNOTFOUND);
    EXPECT_STREQ(small, "xyz");
}

TEST(CDispCmd, TypedGettersTakeTheirTypeOnly) {
    FakeObject child;  // outlives obj, which holds a reference to it
    FakeObject obj;
    obj.Set(u"Text", Str(u"12"));
    obj.Set(u"Number", I4(-7));
    obj.Set(u"Short", [] { VARIANT v; VariantInit(&v); v.vt = VT_I2; v.iVal = 3; return v; }());
    obj.Set(u"On", Bool(VARIANT_TRUE));
    obj.Set(u"StoredOne", Bool(1));
    obj.Set(u"Off", Bool(VARIANT_FALSE));
    obj.Set(u"When", Date(44196.25));
    obj.Set(u"Child", Obj(&child));
    CDispCmd cmd(&obj);

    // Getters do not convert. GetPropInt refuses the text 12 and even the VT_I2, and a refused
    // value leaves the destination as it was.
    int32_t n = 99;
    EXPECT_EQ(cmd.GetPropInt(u"Text", &n), 1);
    EXPECT_EQ(n, 99);
    EXPECT_EQ(cmd.GetPropInt(u"Short", &n), 1);
    EXPECT_EQ(n, 99);
    EXPECT_EQ(cmd.GetPropInt(u"Number", &n), 0);
    EXPECT_EQ(n, -7);

    bool b = false;
    EXPECT_EQ(cmd.GetPropBool(u"Number", &b), 1);
    EXPECT_FALSE(b);
    EXPECT_EQ(cmd.GetPropBool(u"On", &b), 0);
    EXPECT_TRUE(b);
    EXPECT_EQ(cmd.GetPropBool(u"Off", &b), 0);
    EXPECT_FALSE(b);
    // True may be stored as 1 as well as VARIANT_TRUE, which is -1, so a comparison with
    // VARIANT_TRUE would misread this one.
    EXPECT_EQ(cmd.GetPropBool(u"StoredOne", &b), 0);
    EXPECT_TRUE(b);

    double d = 1.5;
    EXPECT_EQ(cmd.GetPropDate(u"Number", &d), 1);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(cmd.GetPropDate(u"When", &d), 0);
    EXPECT_EQ(d, 44196.25);

    // A getter that does not take the fetched object releases it.
    EXPECT_EQ(child.refs, 2);
    EXPECT_EQ(cmd.GetPropInt(u"Child", &n), 1);
    EXPECT_EQ(child.refs, 2);
}

TEST(CDispCmd, GetPropObjectHandsOverTheReference) {
    FakeObject child;  // outlives obj, which holds a reference to it
    FakeObject obj;
    obj.Set(u"Items", Obj(&child));
    obj.Set(u"Count", I4(2));
    CDispCmd cmd(&obj);

    IDispatch* out = reinterpret_cast<IDispatch*>(&obj);
    EXPECT_EQ(cmd.GetPropObject(u"Items", &out), 0);
    EXPECT_EQ(out, &child);
    EXPECT_EQ(child.refs, 3);  // the object's value, and the caller's
    out->Release();

    // Set to a non-null pointer again, so the next check shows that a refused value clears it.
    out = reinterpret_cast<IDispatch*>(&obj);
    EXPECT_EQ(cmd.GetPropObject(u"Count", &out), 1);
    EXPECT_EQ(out, nullptr);

    EXPECT_EQ(cmd.GetPropObject(u"Items", nullptr), 1);

    LogToTemp log;
    out = reinterpret_cast<IDispatch*>(&obj);
    EXPECT_EQ(cmd.GetPropObject(u"Folders", &out), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(child.refs, 2);
}

TEST(CDispCmd, SettersWriteTypedValues) {
    FakeObject obj;
    for (const char16_t* name : {u"Subject", u"Body", u"Importance", u"AllDayEvent", u"Start", u"Sensitivity"}) {
        obj.Add(name);
    }
    CDispCmd cmd(&obj);

    EXPECT_EQ(cmd.SetPropString(u"Subject", "Caf\xe9 \x80"), S_OK);
    EXPECT_EQ(obj.Value(u"Subject").vt, VT_BSTR);
    EXPECT_EQ(TextOf(obj.Value(u"Subject").bstrVal), u"Caf\u00e9 \u20ac");

    std::string longText(30000, 'x');
    EXPECT_EQ(cmd.SetPropString(u"Body", longText.c_str()), S_OK);
    // Of 30000 characters 20479 are kept. The cut is not reported: the result is still S_OK.
    EXPECT_EQ(SysStringLen(obj.Value(u"Body").bstrVal), 20479u);

    EXPECT_EQ(cmd.SetPropInt(u"Importance", 2), S_OK);
    EXPECT_EQ(obj.Value(u"Importance").vt, VT_I4);
    EXPECT_EQ(obj.Value(u"Importance").lVal, 2);

    EXPECT_EQ(cmd.SetPropBool(u"AllDayEvent", true), S_OK);
    EXPECT_EQ(obj.Value(u"AllDayEvent").vt, VT_BOOL);
    // Written as 1 and not as VARIANT_TRUE; GetPropBool reads both as true.
    EXPECT_EQ(obj.Value(u"AllDayEvent").boolVal, 1);
    EXPECT_EQ(cmd.SetPropBool(u"AllDayEvent", false), S_OK);
    EXPECT_EQ(obj.Value(u"AllDayEvent").boolVal, 0);

    EXPECT_EQ(cmd.SetPropDate(u"Start", 44196.5), S_OK);
    EXPECT_EQ(obj.Value(u"Start").vt, VT_DATE);
    EXPECT_EQ(obj.Value(u"Start").date, 44196.5);
    // About 1.7 seconds expressed in days: small, but above the limit under which a date counts as
    // zero.
    EXPECT_EQ(cmd.SetPropDate(u"Start", 0.00002), S_OK);
    EXPECT_EQ(obj.Value(u"Start").date, 0.00002);

    obj.invokeFailure = DISP_E_EXCEPTION;
    EXPECT_EQ(cmd.SetPropInt(u"Sensitivity", 1), DISP_E_EXCEPTION);
}

// S_OK here means that nothing was done: no lookup and no call. An old value therefore stays, so
// these setters cannot empty a text or reset a date. The date limit works on the absolute value
// and lies between 0.000009 days, about 0.8 seconds, and the 0.00002 that SettersWriteTypedValues
// writes.
TEST(CDispCmd, EmptyTextsAndZeroDatesAreNotWritten) {
    FakeObject obj;
    obj.Add(u"Subject");
    obj.Add(u"Start");
    CDispCmd cmd(&obj);
    EXPECT_EQ(cmd.SetPropString(u"Subject", ""), S_OK);
    EXPECT_EQ(cmd.SetPropString(u"Subject", nullptr), S_OK);
    EXPECT_EQ(cmd.SetPropDate(u"Start", 0.0), S_OK);
    EXPECT_EQ(cmd.SetPropDate(u"Start", 0.000009), S_OK);
    EXPECT_EQ(cmd.SetPropDate(u"Start", -0.000009), S_OK);
    EXPECT_TRUE(obj.lookups.empty());
    EXPECT_TRUE(obj.calls.empty());
}

}  // namespace
