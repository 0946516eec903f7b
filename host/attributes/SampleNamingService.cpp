/*
 * Turns bodies and faces into keys of 32-bit words and back. A body's key holds the body's number
 * and the occurrence ids of its path outright, while a face's key refers to a row in the table of
 * a context. Resolve reads both kinds and ObjectAt follows the ids through the placed documents,
 * so looking up a key and verifying one share the same steps. A face's key has a meaning only with
 * the context that it was made in, or with one loaded from what that context saved.
 */
#include "host/attributes/SampleNamingService.h"

#include "host/model/SampleAssembly.h"
#include "host/model/SampleModel.h"
#include "platform/com/TaskMemory.h"

#include <cstring>
#include <new>

namespace
{

using Words = std::vector<uint32_t>;

/// The first word of a key.
enum KeyKind : uint32_t
{
    kBodyKey = 1,
    kFaceKey = 2
};

uint32_t ByteCount(const Words& words)
{
    return static_cast<uint32_t>(words.size() * sizeof(uint32_t));
}

bool ReadWord(IStream& stream, uint32_t& word)
{
    uint32_t read = 0;
    // A short read counts as a failure, so half a word is not taken for a value.
    return Succeeded(stream.Read(&word, sizeof word, &read)) && read == sizeof word;
}

/// Reads a count and that many words.
bool ReadWords(IStream& stream, Words& words)
{
    uint32_t count = 0;
    bool isRead = ReadWord(stream, count);
    // The words grow with what is really read, so a damaged count runs into the end of the stream
    // instead of reserving memory up front.
    while (isRead && words.size() < count)
        isRead = ReadWord(stream, words.emplace_back());
    return isRead;
}

} // namespace

uint32_t SampleNamingService::Context::RowOf(const Address& address)
{
    // The row offered is the one that a new address will get. A known address keeps its row, so
    // the rows that face keys hold stay valid as the table grows.
    const auto [entry, isNew] = rowOfAddress.try_emplace(address, rows.size());
    if (isNew)
        rows.push_back(address);
    return entry->second;
}

HRESULT SampleNamingService::CreateContext(uint32_t& context)
{
    context = ++m_lastContext;
    m_contexts.try_emplace(context);
    return S_OK;
}

HRESULT SampleNamingService::SaveContext(uint32_t context, IStream& stream)
{
    const Context* saved = FindContext(context);
    if (!saved)
        return E_INVALIDARG;
    // The rows {5} and {2, 7} are saved as 2, 1, 5, 2, 2, 7: the number of rows, then each address
    // after its length. The map is left out, since loading rebuilds it.
    Words words{static_cast<uint32_t>(saved->rows.size())};
    for (const Address& address : saved->rows)
    {
        words.push_back(static_cast<uint32_t>(address.size()));
        words.insert(words.end(), address.begin(), address.end());
    }
    return stream.Write(words.data(), ByteCount(words), nullptr);
}

HRESULT SampleNamingService::LoadContext(uint32_t& context, IStream& stream)
{
    Context loaded;
    uint32_t rowCount = 0;
    if (!ReadWord(stream, rowCount))
        return STG_E_READFAULT;
    for (uint32_t row = 0; row < rowCount; ++row)
    {
        // A repeated address gives its earlier row instead of the expected one, and the table is
        // refused. Otherwise the rows after it would shift against the keys that name them.
        if (Address address; !ReadWords(stream, address) || loaded.RowOf(address) != row)
            return STG_E_READFAULT;
    }
    // A number is taken only when the whole table has been read, so a failed read leaves the
    // service and the caller's context as they were.
    context = ++m_lastContext;
    m_contexts.emplace(context, std::move(loaded));
    return S_OK;
}

HRESULT SampleNamingService::ReleaseContext(uint32_t context)
{
    return m_contexts.erase(context) != 0 ? S_OK : E_INVALIDARG;
}

HRESULT SampleNamingService::KeyOfObject(const KQxPathedObject& object, uint32_t context, uint8_t*& key,
                                         uint32_t& length)
{
    const BRxKQxObject* entity = object.BRxObj();
    const SmartPtr<KQxPath> path = object.Path();
    Context* table = FindContext(context);
    // Only a face needs the context; a body gets its key without one. The path must start in this
    // database, because ObjectAt follows the ids from here.
    if (!entity || path->Start() != &m_database || (entity->IsFace() && !table))
        return E_INVALIDARG;

    const std::span<const uint32_t> ids = path->IsEmpty() ? std::span<const uint32_t>() : path->PassiveOccurrencePath();
    if (entity->IsFace())
    {
        Words address{entity->Body()};
        address.insert(address.end(), ids.begin(), ids.end());
        // Face 4 of body 2 under occurrence 7 has the address {2, 7}. If that is row 0, the key is
        // the words 2, 0, 4.
        const Words words = {kFaceKey, table->RowOf(address), entity->Face()};
        length = ByteCount(words);
        key = static_cast<uint8_t*>(CoTaskMemCopy(words.data(), length));
        return S_OK;
    }

    // A body's key is written where it is handed out, since the service makes one for each body that is looked up.
    length = static_cast<uint32_t>((2 + ids.size()) * sizeof(uint32_t));
    auto* words = static_cast<uint32_t*>(CoTaskMemAlloc(length));
    if (!words)
        throw std::bad_alloc();
    words[0] = kBodyKey;
    words[1] = entity->Body();
    std::ranges::copy(ids, words + 2);
    key = reinterpret_cast<uint8_t*>(words);
    return S_OK;
}

HRESULT SampleNamingService::ObjectOfKey(uint32_t context, ByteView key, KQxPathedObject& object, bool& isAmbiguous,
                                         std::vector<KQxPathedObject>&, void*)
{
    // An address leads to one object at most, so no key is ambiguous. A key that leads nowhere
    // gives S_FALSE and leaves the object unchanged.
    isAmbiguous = false;
    const auto found = Resolve(context, key);
    if (found)
        object = *found;
    return found ? S_OK : S_FALSE;
}

HRESULT SampleNamingService::VerifyKey(uint32_t context, ByteView key, const KQxPathedObject& object)
{
    // An unresolved key is an empty optional, which equals no object, and so ends in S_FALSE too.
    return Resolve(context, key) == object ? S_OK : S_FALSE;
}

SampleNamingService::Context* SampleNamingService::FindContext(uint32_t context)
{
    const auto found = m_contexts.find(context);
    return found == m_contexts.end() ? nullptr : &found->second;
}

std::optional<KQxPathedObject> SampleNamingService::Resolve(uint32_t context, ByteView key)
{
    Words words(key.size() / sizeof(uint32_t));
    if (words.empty())
        return std::nullopt;
    // The bytes are copied because a view of bytes need not be aligned for words.
    std::memcpy(words.data(), key.data(), ByteCount(words));
    if (words[0] == kBodyKey)
        return ObjectAt(std::span(words).subspan(1), BRxKQxObject::kWholeBody);

    const Context* table = FindContext(context);
    if (words[0] != kFaceKey || words.size() != 3 || !table || words[1] >= table->rows.size())
        return std::nullopt;
    return ObjectAt(table->rows[words[1]], words[2]);
}

std::optional<KQxPathedObject> SampleNamingService::ObjectAt(std::span<const uint32_t> address, uint32_t face) const
{
    if (address.empty())
        return std::nullopt;
    const KQxPath::PassiveIds ids(address.begin() + 1, address.end());
    KQxPath::Databases chain;
    for (const SampleOccurrence* occurrence : SampleAssembly::Follow(ids, &m_database))
        chain.push_back(occurrence->PlacedDatabase());
    DMeDatabase* database = chain.empty() ? &m_database : chain.back();
    // Follow stops at the first id that names nothing, so a chain shorter than the ids means a
    // broken path. The last database is null when its document has been closed.
    if (chain.size() != ids.size() || !database)
        return std::nullopt;

    const SampleModel model(*database);
    // The model gives out handles without a check, so existence is tested before one is made.
    if (!model.Find(address.front(), face))
        return std::nullopt;
    const KQxPathedObject object = model.Face(address.front(), face);
    return ids.empty() ? object : KQxPathedObject(KQxPath(&m_database, ids, chain), object);
}
