/*
 * Implements the fixture shared by the attribute tests: a small document whose attribute host
 * talks to a naming service that counts calls and fails or pads keys on request. Calls pass
 * through to the sample service unless a switch is set. The service has to be put in place again
 * whenever the document is reopened, since the host belongs to the database.
 */
#include "tests/kq/attributes/AttributeFixture.h"

#include "platform/com/TaskMemory.h"

namespace
{

// Marks where a real key ends. Resolving cuts at the first such byte, so a key that contained it
// itself would be shortened.
constexpr uint8_t kPadding = 0xEE;

} // namespace

HRESULT WatchedNamingService::SaveContext(uint32_t context, IStream& stream)
{
    if (!failsToSave)
        return SampleNamingService::SaveContext(context, stream);
    // Leaves eight bytes in the stream before failing, so a caller that kept what was written
    // despite the error would store a broken context.
    stream.Write("nonsense", 8, nullptr);
    return STG_E_WRITEFAULT;
}

HRESULT WatchedNamingService::LoadContext(uint32_t& context, IStream& stream)
{
    // Counted before the outcome is known, so failed loads are included.
    ++loads;
    return failsToLoad ? STG_E_READFAULT : SampleNamingService::LoadContext(context, stream);
}

HRESULT WatchedNamingService::KeyOfObject(const KQxPathedObject& object, uint32_t context, uint8_t*& key,
                                          uint32_t& length)
{
    ++keys;
    const HRESULT result = SampleNamingService::KeyOfObject(object, context, key, length);
    if (Succeeded(result) && keySize != 0)
    {
        Bytes padded(key, key + length);
        // Shortens the key when keySize is less than its length, so tests must choose a size that
        // the real key fits into.
        padded.resize(keySize, kPadding);
        // The old buffer is freed and one of the same allocator put in its place, so the caller
        // can release the key as usual.
        CoTaskMemFree(std::exchange(key, static_cast<uint8_t*>(CoTaskMemCopy(padded.data(), keySize))));
        length = static_cast<uint32_t>(keySize);
    }
    return result;
}

HRESULT WatchedNamingService::ObjectOfKey(uint32_t context, ByteView key, KQxPathedObject& object, bool& isAmbiguous,
                                          std::vector<KQxPathedObject>& candidates, void* passThrough)
{
    ++resolutions;
    // A key without padding is passed on whole, because the search then ends at its end. Keys
    // stored before and after padding was switched on thus resolve alike.
    const ByteView unpadded(key.begin(), std::ranges::find(key, kPadding));
    return SampleNamingService::ObjectOfKey(context, unpadded, object, isAmbiguous, candidates, passThrough);
}

AttributeTest::AttributeTest(UFRxDocumentType type) : m_document(SampleDocument::Create(type))
{
    SampleModel model(m_document->Database());
    for (uint32_t body = 0; body < kBodyCount; ++body)
    {
        model.AddBody(L"Body");
        model.AddFace(body, L"Top");
        model.AddFace(body, L"Bottom");
    }
    // Comes last, once the database has its bodies and faces.
    WatchNaming();
}

void AttributeTest::WatchNaming()
{
    DMeDatabase& database = m_document->Database();
    // Removes the present host first, so that Host() finds the new one. References and proxies
    // obtained through the old host must not be used afterwards. The new service starts with its
    // counters at zero and its switches off.
    delete &Host();
    m_naming = MakeCom<WatchedNamingService>(database);
    KQxIFxAttribHost::CreateAttribHostFactory()->Create(database.PrimarySegment(), &database, m_naming.Get());
}

void AttributeTest::Reload(const DMeStoredTypes& storedTypes)
{
    Reopen(m_document, storedTypes);
    WatchNaming();
}

ATxAttribHost& AttributeTest::Host() const
{
    // Looked up on each call, so the result is right after a reload too. A host of another class
    // would make the cast throw.
    return dynamic_cast<ATxAttribHost&>(*DMe::InterfaceOf<IFxAttribHost>(&m_document->Database()));
}

KQxPathedObject AttributeTest::Face(uint32_t body, uint32_t face) const
{
    return SampleModel(m_document->Database()).Face(body, face);
}

ATxProxy* AttributeTest::AddProxy(const KQxPathedObject& object, int32_t type) const
{
    ATxProxy* proxy = nullptr;
    // Expects success, so tests of failing additions call the proxy manager directly.
    EXPECT_EQ(Root().AddProxy(&Host(), &object, type != 0 ? type : object.Type(), proxy), S_OK);
    return proxy;
}

AttributeTest::Found AttributeTest::Find(const KQxPathedObject& object, ATxFindMode mode, int32_t type) const
{
    ATxProxy* proxy = nullptr;
    const HRESULT result = Manager().FindProxy(object, type != 0 ? type : object.Type(), mode, proxy);
    return {result, proxy};
}

KQxPathedObject AttributeTest::ObjectOf(ATxProxy* proxy) const
{
    KQxPathedObject object;
    // Only S_OK counts; with another result, whatever was written to the object is dropped.
    return Manager().GetObjectOfProxy(proxy, object) == S_OK ? object : KQxPathedObject();
}

void AttributeTest::NextTransaction()
{
    // An empty transaction is enough to make the cache forget its bodies.
    DMeTransactionManager::Get().Begin();
    DMeTransactionManager::Get().Commit();
}

std::wstring AttributeTest::XmlOf(const ATxProxy* proxy)
{
    std::wstring text;
    ATxAttribMgr().ProxyAsXMLText(proxy, text);
    return text;
}
