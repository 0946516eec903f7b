#pragma once

#include "kq/attributes/ATxAttributeSet.h"
#include "kq/attributes/ProxyKey.h"
#include "platform/util/Bytes.h"
#include "platform/util/HNxGUID.h"

/// Stands for one host object in the attribute segment: it holds the key by which the naming service finds the object
/// again, and the object's attribute sets. Deleting the proxy leaves its sets to the segment.
class KQ_API ATxProxy : public DMeIDed, public KQxListEntry
{
public:
    static constexpr int32_t kNoObjectType = -1;

    /// A longer key is stored, but is never resolved or shown.
    static constexpr size_t kMaxKeySize = 65535;

    /// Fields that the library keeps for the host. The GUID and the name are stored only while the flag is set.
    struct NamedObject
    {
        bool isNamed = false;
        HNxGUID guid = HNxGUID::Random();
        std::wstring displayName;
    };

    /// Further fields that the library only keeps.
    struct Spare
    {
        bool flag = false;
        HNxGUID guid = HNxGUID::Random();
        std::wstring text;
    };

    ATxProxy() = default;
    /// Draws no GUIDs: a load or a clone sets both.
    explicit ATxProxy(const DMeStream* stream)
        : DMeIDed(stream),
          m_namedObject{.isNamed = false, .guid = {}, .displayName = {}},
          m_spare{.flag = false, .guid = {}, .text = {}}
    {}
    ATxProxy(int32_t objectType, ByteView key, bool usesContext);
    ATxProxy(const ATxProxy&) = delete;
    ATxProxy& operator=(const ATxProxy&) = delete;

    DMeVector<ATxAttributeSet*>& GetAttributeSets() { return m_sets; }
    const DMeVector<ATxAttributeSet*>& GetAttributeSets() const { return m_sets; }

    /// @param size the capacity of the buffer, and afterwards the length of the key.
    /// @return false, changing nothing, when the buffer is too small.
    bool GetKey(uint8_t* buffer, uint32_t& size) const;

    ByteView Key() const { return m_key.View(); }
    bool HasOversizedKey() const { return m_key.Size() > kMaxKeySize; }

    /// Whether the key has meaning only in the document's naming context.
    bool UsesContext() const { return m_usesContext; }
    int32_t ObjectType() const { return m_objectType; }

    NamedObject& GetNamedObject() { return m_namedObject; }
    const NamedObject& GetNamedObject() const { return m_namedObject; }
    Spare& GetSpare() { return m_spare; }

    /// Appends an empty set, even when there is one of that name. A persistent set makes the proxy persistent.
    ATxAttributeSet* AddAttributeSet(std::wstring_view name, bool transient);

    /// Appends a deep copy with the source's transient mark; null for null.
    ATxAttributeSet* AddAttributeSet(const ATxAttributeSet* source);

    /// The first of exactly that name; null when there is none.
    ATxAttributeSet* FindAttributeSet(std::wstring_view name) const;

    /// Takes the set off the list without deleting it. With its last persistent set gone, the proxy is transient.
    /// @return false when the set was not there.
    bool RemoveAttributeSet(const ATxAttributeSet* set);

    void Dump_Name(DMeDumpNames& names) const override;
    void Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const override;
    void Dump_Attributes(DMeDumpAttrs& attributes) const override;
    const DMeMetaType* GetMeta() const override;

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void FixPtrs(DMeMetaContext& context);
    HNxResult Clone(ATxProxy* destination, DMeCloneCommander* commander) const;

private:
    friend class ATxProxyMgr;

    /// Everything but the sets, the transient mark, and the flag and GUID of the named object.
    void CopyFieldsFrom(const ATxProxy& source);
    void AddCopiesOfSets(const ATxProxy& source);

    DMeVector<ATxAttributeSet*> m_sets;
    NamedObject m_namedObject;
    ProxyKey m_key;
    bool m_usesContext = false;
    int32_t m_objectType = kNoObjectType;
    Spare m_spare;
};

KQ_API const DMeMetaType& _InitMeta(const ATxProxy*);
