#pragma once

#include "kq/currency/KQxObjectBase.h"
#include "platform/database/DMeRef.h"

class SMxDisplayListItem;

/// The identity of an object that a database reference names.
class KQ_API KQxIDedObject : public KQxObjectBase
{
public:
    explicit KQxIDedObject(DMeRef<DMeIDed> object, KQx::ObjectTypeEnum type = KQx::kUnknownObjectType)
        : m_object(object), m_type(type)
    {}

    const DMeIDed* IDedObject() const { return m_object.GetTarget(); }
    DMeIDed* IDedObject() { return m_object.GetTarget(); }
    const DMeRef<DMeIDed>& IDedObjectRef() const { return m_object; }

    KQx::ObjectTypeEnum Type() const override { return m_type; }
    EMajorType MajorType() const override { return kIDed; }
    DMeDatabase* Database() const override;
    UFRxRep* Rep() const override;

    // These serve the derived kinds too, which share the major type. After the first references, an identity with one
    // reference comes before any with two.
    bool Equals(const KQxObjectBase* other) const override;
    bool Less(const KQxObjectBase* other) const override;

    const KQxIDedObject* KQxIDedObj() const override { return this; }
    KQxIDedObject* KQxIDedObj() override { return this; }

private:
    DMeRef<DMeIDed> m_object;
    KQx::ObjectTypeEnum m_type;
};

/// The identity of an object that takes two references to name.
class KQ_API KQxCompoundIDedObject : public KQxIDedObject
{
public:
    KQxCompoundIDedObject(DMeRef<DMeIDed> first, DMeRef<DMeIDed> second, KQx::ObjectTypeEnum type)
        : KQxIDedObject(first, type), m_second(second)
    {}

    const DMeIDed* SecIDedObject() const { return m_second.GetTarget(); }
    DMeIDed* SecIDedObject() { return m_second.GetTarget(); }
    const DMeRef<DMeIDed>& SecIDedObjectRef() const { return m_second; }

    const KQxCompoundIDedObject* KQxCompdIDObj() const override { return this; }
    KQxCompoundIDedObject* KQxCompdIDObj() override { return this; }

    virtual DMeDatabase* SecDatabase() const;
    virtual UFRxRep* SecRep() const;

private:
    DMeRef<DMeIDed> m_second;
};

/// Also carries the display-list item that shows the object. The item takes no part in comparisons.
class KQ_API KQxIDedAndDisplayListItemObject : public KQxIDedObject
{
public:
    KQxIDedAndDisplayListItemObject(DMeRef<DMeIDed> object, DMeRef<SMxDisplayListItem> item, KQx::ObjectTypeEnum type)
        : KQxIDedObject(object, type), m_item(item)
    {}

    const DMeRef<SMxDisplayListItem>& DisplayListItem() const { return m_item; }

private:
    DMeRef<SMxDisplayListItem> m_item;
};
