#pragma once

#include "platform/database/DMeAuxData.h"
#include "platform/database/DMeSegmentObject.h"
#include "platform/database/IDumpObj.h"

class DMeCloneCommander;
class DMeMetaContext;
class DMeMetaType;
class DMeStream;
class HNxResult;

/// The base of the objects that the database stores and clones. DMeMeta.h tells how to write such a class.
class KQ_API DMeVMeta : public DMeSegmentObject, public IDumpObj
{
public:
    ~DMeVMeta() override;

    void Dump_Name(DMeDumpNames& names) const override;
    void Dump_Attributes(DMeDumpAttrs& attributes) const override;

    virtual const DMeMetaType* GetMeta() const;

    /// Whether a host may delete the object on a user's request.
    virtual bool OkToDelete() const { return true; }

    /// True for an object of a transient class and for one that is marked so.
    bool IsTransient() const final;
    void MarkTransient(bool transient) { m_isMarkedTransient = transient; }

    DMeAuxData* GetObAuxData() const { return m_auxData ? m_auxData->get() : nullptr; }
    void SetObAuxData(DMeAuxDataPtr data);

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    HNxResult Clone(DMeVMeta* destination, DMeCloneCommander* commander) const;

protected:
    DMeVMeta() = default;
    explicit DMeVMeta(const DMeStream*) {}

    /// Copying gives the object auxiliary data of its own and leaves the transient mark alone.
    DMeVMeta(const DMeVMeta& other);
    DMeVMeta& operator=(const DMeVMeta& other);

private:
    DMeVMeta* AsDatabaseObject() final { return this; }

    /// Few objects have any, so the shared pointer is kept apart. Never one to null.
    std::unique_ptr<DMeAuxDataPtr> m_auxData;
};

KQ_API const DMeMetaType& _InitMeta(const DMeVMeta*);
