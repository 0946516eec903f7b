#pragma once

#include "kq/attributes/ATxPattern.h"
#include "kq/attributes/ATxProxyMgr.h"
#include "platform/database/DMeJournal.h"

class IStream;

/// The attributes of one document, as the host works with them.
///
/// The manager is ready while it has a host and a root. When it is not, the operations that answer a result answer
/// `E_UNEXPECTED` unless they say otherwise. A null attribute reads as the integer 0.
class KQ_API ATxAttribMgr
{
public:
    ATxAttribMgr();
    virtual ~ATxAttribMgr();

    /// Setting the root belongs to the open transaction: an abort or an undo leaves the manager unready.
    virtual HRESULT Init(IFxAttribHost* host, ATxProxyMgr* root);

    /// As the operations of `ATxProxyMgr`.
    /// @{
    virtual HRESULT GetObjectOfProxy(ATxProxy* proxy, KQxPathedObject& object, void* passThrough = nullptr);
    virtual HRESULT FindProxy(const KQxPathedObject& object, int32_t type, ATxFindMode mode, ATxProxy*& proxy);
    virtual HRESULT GetObjectsOfMatches(const ATxMatches& matches, KQxPathedObjects& objects);
    /// @}

    virtual HRESULT GetProxies(ATxMatches& matches) const;
    virtual HRESULT GetAttributeSets(ATxProxy* proxy, ATxMatches& matches) const;

    /// The proxy is recorded in the matches as it is given.
    virtual HRESULT GetAttributes(ATxProxy* proxy, ATxAttributeSet* set, ATxMatches& matches) const;

    virtual bool IsSetTransient(const ATxAttributeSet* set) const;
    virtual bool IsAttributeTransient(const ATxAttribute* attribute) const;
    virtual uint32_t GetProxyObjectType(const ATxProxy* proxy) const;

    /// "UNEXPECTED" when the manager is not ready.
    /// @{
    virtual const std::wstring& GetAttributeSetName(const ATxAttributeSet* set) const;
    virtual const std::wstring& GetAttributeName(const ATxAttribute* attribute) const;
    /// @}

    /// The integer 0 when the manager is not ready.
    virtual const ATxValue& GetAttributeValue(const ATxAttribute* attribute) const;

    /// These work whether the manager is ready or not.
    /// @{
    virtual ATxValueType GetAttributeType(const ATxAttribute* attribute) const;
    virtual int32_t GetIntegerValue(const ATxAttribute* attribute) const;
    virtual double GetDoubleValue(const ATxAttribute* attribute) const;
    virtual const std::wstring& GetStringValue(const ATxAttribute* attribute) const;
    /// @}

    /// Null when there are no bytes.
    virtual const uint8_t* GetBytesValue(const ATxAttribute* attribute, uint32_t& size) const;

    virtual bool IsValidName(std::wstring_view name) const;

    /// Write the XML text as UTF-16, without a byte-order mark. A failed write is not reported.
    /// @{
    virtual void asXML(const ATxAttributeSet* set, IStream* stream) const;
    virtual void AttributeAsXML(const ATxAttribute* attribute, IStream* stream) const;
    virtual void ProxyAsXML(const ATxProxy* proxy, IStream* stream) const;
    /// @}

    /// Sets and attributes become elements of their own names, and doubles keep six digits. The text is empty when a
    /// name or a string cannot stand in XML.
    /// @{
    virtual void AttributeSetAsXMLText(const ATxAttributeSet* set, std::wstring& text) const;
    virtual void AttributeAsXMLText(const ATxAttribute* attribute, std::wstring& text) const;
    virtual void ProxyAsXMLText(const ATxProxy* proxy, std::wstring& text) const;
    /// @}

    /// True for a model object of a known type outside any occurrence. The manager need not be ready.
    virtual HRESULT CanHaveAttributes(const KQxPathedObject* object, bool& answer) const;

    /// Copies the object's sets into the segment, where they belong to no proxy and last until the caller deletes them.
    /// @return `S_FALSE` when the search for the proxy fails, and `E_FAIL` when the object has none.
    virtual HRESULT CopyAttributeSetsOf(const KQxPathedObject& object, DMeSegment* segment, ATxMatches& copies,
                                        bool onlyMarked);

    /// Gives the object a new proxy, even when it has one, with copies of the sets. An empty list does nothing.
    virtual HRESULT AddAttributeSets(const KQxPathedObject& object, const ATxMatches& sets, ATxMatches& copies);

    /// Adds copies of the source's sets to the target, which may lie in another document. The two unnamed arguments are
    /// not used.
    /// @return as `CopyAttributeSetsOf`; `S_OK`, having copied nothing, when the target's document has no attribute
    /// host.
    virtual HRESULT CopyAttributeSetsTo(const KQxPathedObject& source, const KQxPathedObject& target, void*, void*,
                                        ATxMatches& copies, bool onlyMarked);

    virtual ATxAttributeSet* FindAttributeSet(const ATxProxy* proxy, std::wstring_view name) const;
    virtual ATxAttribute* FindAttribute(const ATxAttributeSet* set, std::wstring_view name) const;

    /// The set-name pattern counts only when the pattern filters sets. After a failure the matches found so far stay.
    /// @{
    virtual HRESULT QueryProxies(std::wstring_view setNames, const ATxPattern& pattern, ATxMatches& matches) const;
    virtual HRESULT QueryAttributeSets(std::wstring_view setNames, const ATxPattern& pattern,
                                       ATxMatches& matches) const;
    virtual HRESULT QueryAttributes(std::wstring_view setNames, const ATxPattern& pattern, ATxMatches& matches) const;
    /// @}

    /// Finds the proxies in whose "Object" element the XPath 1.0 expression selects a node.
    /// @return `E_FAIL` for a bad expression, and at the first proxy that has no XML text.
    virtual HRESULT QueryProxiesByXPath(std::wstring_view xpath, bool firstOnly, ATxMatches& matches) const;

    /// Makes the key cache forget the objects whose path touches the database.
    /// @return `E_FAIL` when the host has no key cache.
    virtual HRESULT PurgeDocumentFromCache(const DMeDatabase* database);

    virtual ATxProxyMgr* GetRoot() const;
    virtual IFxAttribHost* GetHost() const;

    /// Releases the naming context that the document's operations share.
    virtual void EndNamingContext();

    /// Call it before a database closes: purges it from the key caches of the other loaded assemblies.
    /// @param referencingOnly visits only the assemblies that refer to it.
    /// @param purgeDirectly bypasses the managers' `PurgeDocumentFromCache`.
    static void RemoveLiveReferencesToDocument(const DMeDatabase* database, bool referencingOnly, bool purgeDirectly);

private:
    bool IsReady() const { return m_host && GetRoot(); }

    /// @return `S_OK` with a proxy; otherwise what the copy operations answer.
    HRESULT FindProxyToCopy(const KQxPathedObject& object, ATxProxy*& proxy);

    IFxAttribHost* m_host = nullptr;
    DMeFatTransactedRef<ATxProxyMgr> m_root;
};

/// The name that a manager gives for one that it cannot reach.
const std::wstring& UnreachableAttributeName();
