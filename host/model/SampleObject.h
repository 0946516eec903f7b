#pragma once

#include "kq/attributes/SharedName.h"
#include "platform/database/DMeAllocator.h"
#include "platform/database/DMeIDed.h"

/// A named object of the sample host's model, such as a body or a face. It may own other objects and refer to one.
class SampleObject : public DMeIDed
{
public:
    explicit SampleObject(std::wstring_view name) : m_name(name) {}
    explicit SampleObject(const DMeStream* stream) : DMeIDed(stream) {}
    SampleObject(const SampleObject&) = delete;
    SampleObject& operator=(const SampleObject&) = delete;
    ~SampleObject() override;

    const DMeMetaType* GetMeta() const override;

    const std::wstring& Name() const { return m_name.Text(); }

    /// Belongs to the open transaction.
    void Rename(std::wstring_view name);

    /// Takes ownership.
    template <class T>
    T* AddChild(T* child)
    {
        m_children.push_back(child);
        return child;
    }

    /// A child that was transient when the document was saved is null.
    const DMeVector<DMeVMeta*>& Children() const { return m_children; }

    const DMeRef<SampleObject>& Link() const { return m_link; }
    void SetLink(const DMeRef<SampleObject>& link) { m_link = link; }

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void FixPtrs(DMeMetaContext& context);
    HNxResult Clone(SampleObject* destination, DMeCloneCommander* commander) const;

private:
    SharedName m_name; ///< Many objects of a model have one name.
    DMeVector<DMeVMeta*> m_children;
    DMeRef<SampleObject> m_link;
};

const DMeMetaType& _InitMeta(const SampleObject*);
