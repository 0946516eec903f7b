// How the five classes of the attribute segment are stored and cloned.

#include "kq/DMeMeta/KQxMeta.h"
#include "kq/attributes/ATxProxyMgr.h"
#include "platform/database/DMePersistence.h"

namespace
{

// Leaves out null and transient entries, so that the file holds no pointer to an object that is
// not saved with it. It filters a copy, because saving must not change the list in use.
template <class T>
void WritePersistentEntries(DMeStream& stream, const DMeVector<T*>& list)
{
    std::vector<T*> persistent(list.begin(), list.end());
    std::erase_if(persistent, [](const T* entry) { return !entry || entry->IsTransient(); });
    // Erasing keeps the capacity of the full list: of five entries with two transient ones, three
    // remain in room for five until this request to shrink.
    persistent.shrink_to_fit();
    WriteVector(stream, persistent);
}

/// Drops the entries whose object was not saved, and those that repeat another.
template <class T>
void FixUpEntries(const DMeMetaContext& context, DMeVector<T*>& list)
{
    // Has to come first, as Claim is called on the object itself and the pointers just read do not
    // lead to it yet.
    FixUp(context, list);
    // Claim both marks an entry as taken and tells whether it was free, so a second pointer to the
    // same object is dropped. The test has this side effect and must run just once per entry,
    // which std::erase_if guarantees.
    std::erase_if(list, [](T* entry) { return !entry || !entry->Claim(); });
}

// Appends the clones in the order of the source. An entry for which the commander gives no clone
// is left out, so the new list may be shorter. Each clone is claimed here, as FixUpEntries does
// for loaded entries.
template <class T>
void CloneEntries(DMeCloneCommander* commander, const DMeVector<T*>& list, DMeVector<T*>& clones)
{
    for (const T* entry : list)
    {
        if (T* clone = commander->ClonePtr(entry))
            clones.emplace_back(clone)->Claim();
    }
}

} // namespace

const DMeMetaType& _InitMeta(const ATxAttribute*)
{
    constexpr HNxGUID kClassGuid("28C25C45-11D4-F618-C000-B2A431956B4F");
    return kKQxLibrary.Persistent<ATxAttribute, DMeIDed>(L"ATxAttribute", kClassGuid, 0);
}

const DMeMetaType* ATxAttribute::GetMeta() const
{
    return _GetMeta(this);
}

// The type goes before the value, because Load needs it to choose how to read on. A type other
// than these four stores no value at all, and Load then reads none.
void ATxAttribute::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    stream.Write(NameView(), m_value.Type());
    if (m_value.Type() == ATxValueType::IntegerType)
        stream.Write(m_value.GetInteger());
    else if (m_value.Type() == ATxValueType::DoubleType)
        stream.Write(m_value.GetDouble());
    else if (m_value.Type() == ATxValueType::StringType)
        stream.Write(m_value.TextView());
    else if (m_value.Type() == ATxValueType::ByteArrayType)
        WriteVector(stream, m_value.GetBytes());
}

void ATxAttribute::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    m_name.Set(SharedName(stream.ReadText()));
    // Set directly, ahead of the value, as the branches below ask for the type.
    stream.Read(m_value.m_type);
    if (m_value.Type() == ATxValueType::IntegerType)
        m_value.SetInteger(stream.Read<int32_t>());
    else if (m_value.Type() == ATxValueType::DoubleType)
        m_value.SetDouble(stream.Read<double>());
    else if (m_value.Type() == ATxValueType::StringType)
        m_value.AssignText(stream.ReadText());
    else if (m_value.Type() == ATxValueType::ByteArrayType)
        ReadVector(stream, m_value.Bytes());
}

HNxResult ATxAttribute::Clone(ATxAttribute* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    destination->m_value = m_value;
    destination->m_name = m_name;
    return {};
}

const DMeMetaType& _InitMeta(const ATxAttributeSet*)
{
    constexpr HNxGUID kClassGuid("28C25C44-11D4-F618-C000-B2A431956B4F");
    // Version 1 is the current form; sets stored as version 0 go through LoadMigrate.
    return kKQxLibrary.Persistent<ATxAttributeSet, DMeIDed>(L"ATxAttributeSet", kClassGuid, 1);
}

const DMeMetaType* ATxAttributeSet::GetMeta() const
{
    return _GetMeta(this);
}

void ATxAttributeSet::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    WriteVector(stream, m_attributes);
    stream.Write(DisplayNameView(), m_stateFlags);
}

void ATxAttributeSet::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    ReadVector(stream, m_attributes);
    m_displayName.Set(SharedName(stream.ReadText()));
    stream.Read(m_stateFlags);
}

void ATxAttributeSet::LoadMigrate(DMeStream& stream)
{
    // Version 0 has the same fields, but its flags do not count.
    Load(stream);
    // Load has taken the old flags from the stream, which keeps the data after them in step; only
    // their value is dropped.
    m_stateFlags = 0;
}

void ATxAttributeSet::FixPtrs(DMeMetaContext& context)
{
    FixBase(context, *this);
    FixUpEntries(context, m_attributes);
}

HNxResult ATxAttributeSet::Clone(ATxAttributeSet* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    CloneEntries(commander, m_attributes, destination->m_attributes);
    destination->m_displayName = m_displayName;
    destination->m_stateFlags = m_stateFlags;
    return {};
}

const DMeMetaType& _InitMeta(const ATxProxy*)
{
    constexpr HNxGUID kClassGuid("28C25C43-11D4-F618-C000-B2A431956B4F");
    return kKQxLibrary.Persistent<ATxProxy, DMeIDed>(L"ATxProxy", kClassGuid, 0);
}

const DMeMetaType* ATxProxy::GetMeta() const
{
    return _GetMeta(this);
}

// The display name and the guid are stored only for a named object, and the flag before them tells
// Load whether they follow. The key is written together with its capacity, not just its contents.
void ATxProxy::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    WritePersistentEntries(stream, m_sets);
    stream.Write(m_namedObject.isNamed);
    if (m_namedObject.isNamed)
        stream.Write(m_namedObject.displayName, m_namedObject.guid);
    WriteVectorOf(stream, m_key.View(), m_key.Capacity());
    stream.Write(m_usesContext, m_objectType, m_spare.flag, m_spare.guid, m_spare.text);
}

void ATxProxy::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    ReadVector(stream, m_sets);
    stream.Read(m_namedObject.isNamed);
    // The guid of an unnamed object is not in the file, so each load makes a new one. It cannot be
    // used to recognise such an object from one session to the next.
    if (m_namedObject.isNamed)
        stream.Read(m_namedObject.displayName, m_namedObject.guid);
    else
        m_namedObject.guid = HNxGUID::Random();
    m_key.Read(stream);
    stream.Read(m_usesContext, m_objectType, m_spare.flag, m_spare.guid, m_spare.text);
}

void ATxProxy::FixPtrs(DMeMetaContext& context)
{
    FixBase(context, *this);
    FixUpEntries(context, m_sets);
}

HNxResult ATxProxy::Clone(ATxProxy* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    CloneEntries(commander, m_sets, destination->m_sets);
    destination->CopyFieldsFrom(*this);
    // Takes over the guid as well, so a clone shares it with its source even if the object is
    // unnamed, unlike a proxy loaded again from the file.
    destination->m_namedObject = m_namedObject;
    return {};
}

const DMeMetaType& _InitMeta(const ATxRefCtxt*)
{
    constexpr HNxGUID kClassGuid("93CDDAC7-11D4-FE00-C000-B6A431956B4F");
    // Derives from DMeVMeta instead of DMeIDed like the other four: the manager holds this object
    // embedded and writes it in the midst of its own fields, not as a pointer.
    return kKQxLibrary.Persistent<ATxRefCtxt, DMeVMeta>(L"ATxRefCtxt", kClassGuid, 0);
}

const DMeMetaType* ATxRefCtxt::GetMeta() const
{
    return _GetMeta(this);
}

void ATxRefCtxt::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    stream.Write(m_spareFlag);
    WriteVector(stream, m_blob);
}

void ATxRefCtxt::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    stream.Read(m_spareFlag);
    ReadVector(stream, m_blob);
}

HNxResult ATxRefCtxt::Clone(ATxRefCtxt* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    destination->m_spareFlag = m_spareFlag;
    destination->m_blob = m_blob;
    return {};
}

const DMeMetaType& _InitMeta(const ATxProxyMgr*)
{
    constexpr HNxGUID kClassGuid("080ED92F-11D4-F647-C000-B2A431956B4F");
    return kKQxLibrary.Persistent<ATxProxyMgr, DMeIDed, ATxRefCtxt>(L"ATxProxyMgr", kClassGuid, 1);
}

const DMeMetaType* ATxProxyMgr::GetMeta() const
{
    return _GetMeta(this);
}

void ATxProxyMgr::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    WritePersistentEntries(stream, m_proxies);
    WriteEmbedded(stream, m_refCtxt);
    stream.Write(m_revision);
}

// The current form is that of version 0 with the revision added at its end. The old loader
// therefore reads the common part, and the empty revision it leaves is replaced here. A field
// added to version 0's part would break both.
void ATxProxyMgr::Load(DMeStream& stream)
{
    LoadMigrate(stream);
    stream.Read(m_revision);
}

void ATxProxyMgr::LoadMigrate(DMeStream& stream)
{
    // Version 0 ends before the revision.
    LoadBase(stream, *this);
    ReadVector(stream, m_proxies);
    ReadEmbedded(stream, m_refCtxt);
    // Gives a manager from version 0 a defined, empty revision.
    m_revision = HNxGUID();
}

void ATxProxyMgr::FixPtrs(DMeMetaContext& context)
{
    FixBase(context, *this);
    FixUpEntries(context, m_proxies);
    // The embedded context is not reached through a pointer, so its own fix-up has to be started
    // from here.
    FixUp(context, m_refCtxt);
}

HNxResult ATxProxyMgr::Clone(ATxProxyMgr* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    CloneEntries(commander, m_proxies, destination->m_proxies);
    CloneEmbedded(commander, m_refCtxt, destination->m_refCtxt);
    // The source's revision is not copied. The clone gets its own, after its proxies and context
    // are in place.
    destination->UpdateRevisionGUID();
    return {};
}
