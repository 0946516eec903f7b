#pragma once

#include "host/SampleDocument.h"
#include "host/attributes/SampleNamingService.h"
#include "platform/interfaces/IFxAttribHost.h"
#include "platform/interfaces/IFxDebugUtil.h"

class ATxAttributeSet;
class ATxProxy;

/// Gives each representation of a document a naming service and an attribute host.
class SampleAttributes : public SampleDocumentService, public IFxDebugUtil
{
public:
    explicit SampleAttributes(SampleDocument& document);

    /// The attribute manager of the database that the object's path starts in.
    /// @throws std::runtime_error when it has none.
    static ATxAttribMgr& ManagerOf(const KQxPathedObject& object);

    /// Null when the object has no proxy.
    static ATxProxy* FindProxy(const KQxPathedObject& object);

    /// Adds a set to the object's proxy, which is made if need be, and gives the attributes a new revision.
    /// @throws std::runtime_error when the object cannot be named.
    static ATxAttributeSet& AddSet(const KQxPathedObject& object, const std::wstring& name, bool transient = false);

    /// Adds a level of detail, with a copy of the document's model and without attributes.
    UFRxRep& AddMember();

    /// Unloads a level of detail, keeping its contents in memory until it is opened again.
    /// @throws std::runtime_error when they cannot be stored.
    void SetAside(UFRxRep& member);

    void BeforeClose() override;

    std::wstring EnumeratorName(const HNxGUID& enumeration, int32_t value) const override;
    const IDumpObj* DumpObjectOf(const KQxPathedObject& object) const override;

private:
    void Equip(DMeDatabase& database);
    void EquipMember(DMeDatabase& database);

    SampleDocument& m_document;
    std::vector<ComPtr<SampleNamingService>> m_namingServices;
};
