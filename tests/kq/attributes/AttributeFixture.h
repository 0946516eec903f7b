#pragma once

#include "host/attributes/SampleAttributes.h"
#include "host/model/SampleModel.h"
#include "kq/attributes/ATxAttribHost.h"
#include "kq/attributes/ATxAttribMgr.h"
#include "kq/attributes/KQxIFxAttribHost.h"
#include "tests/support/HostTest.h"

#include <gmock/gmock.h>

/// The sample service, which here counts its calls and can be made to misbehave.
class WatchedNamingService : public SampleNamingService
{
public:
    using SampleNamingService::SampleNamingService;

    HRESULT SaveContext(uint32_t context, IStream& stream) override;
    HRESULT LoadContext(uint32_t& context, IStream& stream) override;
    HRESULT KeyOfObject(const KQxPathedObject& object, uint32_t context, uint8_t*& key, uint32_t& length) override;
    HRESULT ObjectOfKey(uint32_t context, ByteView key, KQxPathedObject& object, bool& isAmbiguous,
                        std::vector<KQxPathedObject>& candidates, void* passThrough) override;

    int loads = 0;
    int keys = 0;
    int resolutions = 0;
    bool failsToSave = false; ///< After it has written some nonsense.
    bool failsToLoad = false;
    size_t keySize = 0; ///< When set, keys are padded to this size with bytes that resolving ignores.
};

/// A document with three bodies of two faces each, whose attribute host uses a watched naming service.
class AttributeTest : public HostTest
{
protected:
    static constexpr uint32_t kBodyCount = 3;

    explicit AttributeTest(UFRxDocumentType type = UFRxDocumentType::kPart);

    /// Saves, closes and opens the document, which then has a fresh naming service.
    void Reload(const DMeStoredTypes& storedTypes = {});

    ATxAttribHost& Host() const;
    ATxAttribMgr& Manager() const { return *Host().GetManager(); }
    ATxProxyMgr& Root() const { return *Manager().GetRoot(); }
    WatchedNamingService& Naming() const { return *m_naming; }

    KQxPathedObject Body(uint32_t body) const { return SampleModel(m_document->Database()).Body(body); }
    KQxPathedObject Face(uint32_t body, uint32_t face = 0) const;

    /// The type 0 stands for the object's own.
    /// @{
    ATxProxy* AddProxy(const KQxPathedObject& object, int32_t type = 0) const;
    using Found = std::pair<HRESULT, ATxProxy*>;
    Found Find(const KQxPathedObject& object, ATxFindMode mode = ATxFindMode::kByKey, int32_t type = 0) const;
    /// @}

    /// The null object when the proxy does not resolve.
    KQxPathedObject ObjectOf(ATxProxy* proxy) const;

    /// Ends a transaction, after which the key cache knows no body.
    static void NextTransaction();

    static std::wstring XmlOf(const ATxProxy* proxy);

    ComPtr<WatchedNamingService> m_naming;
    std::unique_ptr<SampleDocument> m_document;

private:
    void WatchNaming();
};
