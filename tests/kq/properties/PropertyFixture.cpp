/*
 * Builds the files and documents that the property tests work on, and reads results back without
 * the library's property objects. The constructor fixes the time zone to UTC and then saves a
 * fresh document, so each test starts with a file of its own at m_path. Planting, setting a
 * release and reading a stored value each open the storage for that one call, and the two writers
 * commit before they return. A file that cannot be opened throws and so ends the test.
 */
#include "tests/kq/properties/PropertyFixture.h"

#include "platform/os/Settings.h"

namespace
{

std::unique_ptr<DMePropertyStorage> OpenStorage(const std::wstring& path)
{
    std::unique_ptr<DMePropertyStorage> storage;
    if (Failed(DMePropertyStorage::Create(path, true, storage)))
        throw std::runtime_error("The file did not open.");
    return storage;
}

} // namespace

PropertyTest::PropertyTest()
{
    HNx::Settings().timeZone = "UTC";
    m_path = NewFile(L"Part.kqd");
}

std::wstring PropertyTest::NewFile(std::wstring_view name) const
{
    const auto document = SampleDocument::Create();
    document->Rep().GetKQxPropertyManager();
    EXPECT_TRUE(document->Save(m_folder.Path(name)).IsSuccess());
    return m_folder.Path(name);
}

void PropertyTest::Plant(const std::wstring& path, const GUID& fmtid, const std::vector<Entry>& entries)
{
    const auto storage = OpenStorage(path);
    DMePropertyMgr writer(*storage, fmtid, DMePropertyMgr::Mode::kWrite);
    for (const Entry& entry : entries)
    {
        EXPECT_EQ(writer.WriteProperty(entry.id, entry.value), S_OK);
        // An entry without a name leaves its id with a value but no name, which lets a test plant
        // a property that has only an id.
        if (!entry.name.empty())
            writer.WritePropertyName(entry.id, entry.name);
    }
    EXPECT_EQ(storage->ForceCommit(), S_OK);
}

void PropertyTest::SetRelease(const std::wstring& path, int32_t release, int32_t build)
{
    const auto storage = OpenStorage(path);
    storage->SetDbBuild({release, 0, 0, build});
    EXPECT_EQ(storage->ForceCommit(), S_OK);
}

std::wstring PropertyTest::Stored(const std::wstring& path, const GUID& fmtid, const PROPSPEC& property,
                                  const std::wstring& managerId)
{
    const auto storage = OpenStorage(path);
    ScopedVariant value;
    const HRESULT result =
        DMePropertyMgr(*storage, managerId, fmtid, DMePropertyMgr::Mode::kRead).ReadProperty(property, value);
    // S_FALSE means that the set is there without this property. Any other result but S_OK reads
    // as "no set", a failed read included.
    if (result != S_OK)
        return result == S_FALSE ? L"absent" : L"no set";
    // A null text pointer goes to the dump, so it never reaches the string constructor.
    return value.vt == VT_LPWSTR && value.pwszVal ? value.pwszVal : KQxProperty::DumpVariant(value);
}

std::wstring PropertyTest::Listing(KQxPropertySet& set)
{
    std::wstring listing;
    for (size_t index = 0; index < set.Properties(); ++index)
        listing += set.PropertyByIndex(index)->Name() + L"=" + set.PropertyByIndex(index)->Value() + L";";
    return listing;
}

FILETIME PropertyTest::Time(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute)
{
    return SystemTimeToFileTime({.wYear = year, .wMonth = month, .wDay = day, .wHour = hour, .wMinute = minute})
        .value();
}

KQxProperty& PropertyTest::AddText(std::wstring_view name, std::wstring_view text) const
{
    return *Custom().CreateCustomProperty(PT_String, name, text);
}

std::vector<KQxPropertyChangeData::EPropertyChangeType> PropertyTest::TakeChangeTypes() const
{
    std::vector<KQxPropertyChangeData::EPropertyChangeType> types;
    for (const KQxPropertyChangeData& change : Support().TakeChanges())
        types.push_back(change.PropertyChangeType());
    return types;
}
