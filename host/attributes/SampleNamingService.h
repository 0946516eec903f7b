#pragma once

#include "platform/interfaces/IFxNamingService.h"

#include <map>
#include <optional>

class DMeDatabase;

/// Names the bodies and faces of one database, and those of the documents that are placed in it.
///
/// A body's key is its address. A context is a table of addresses, and a face's key is a row of that table and the
/// face's number. So a context grows with the bodies that are named in it, not with their faces.
class SampleNamingService : public ComObject<IFxNamingService>
{
public:
    explicit SampleNamingService(DMeDatabase& database) : m_database(database) {}

    size_t OpenContextCount() const { return m_contexts.size(); }

    HRESULT CreateContext(uint32_t& context) override;
    HRESULT SaveContext(uint32_t context, IStream& stream) override;
    HRESULT LoadContext(uint32_t& context, IStream& stream) override;
    HRESULT ReleaseContext(uint32_t context) override;
    HRESULT KeyOfObject(const KQxPathedObject& object, uint32_t context, uint8_t*& key, uint32_t& length) override;
    HRESULT ObjectOfKey(uint32_t context, ByteView key, KQxPathedObject& object, bool& isAmbiguous,
                        std::vector<KQxPathedObject>& candidates, void* passThrough) override;
    HRESULT VerifyKey(uint32_t context, ByteView key, const KQxPathedObject& object) override;

private:
    /// The number of a body, followed by the ids of the occurrences that lead to it.
    using Address = std::vector<uint32_t>;

    struct Context
    {
        std::vector<Address> rows;
        std::map<Address, uint32_t> rowOfAddress;

        /// Adds the address when it is new.
        uint32_t RowOf(const Address& address);
    };

    Context* FindContext(uint32_t context);
    std::optional<KQxPathedObject> Resolve(uint32_t context, ByteView key);
    std::optional<KQxPathedObject> ObjectAt(std::span<const uint32_t> address, uint32_t face) const;

    DMeDatabase& m_database;
    std::map<uint32_t, Context> m_contexts;
    uint32_t m_lastContext = 0;
};
