#pragma once

#include "kq/attributes/SharedName.h"
#include "platform/database/DMeAllocator.h"
#include "platform/database/DMeIDed.h"

/// The children of a model object. Most objects have none, and hold then only the pointer to a vector, which is made
/// with the first child. It is stored, loaded and fixed up as the vector is.
class SampleChildList
{
public:
    using value_type = DMeVMeta*;

    SampleChildList() = default;
    SampleChildList(const SampleChildList&) = delete;
    SampleChildList& operator=(const SampleChildList&) = delete;
    ~SampleChildList();

    /// An empty vector of the process while there is none.
    const DMeVector<DMeVMeta*>& Vector() const { return m_vector ? *m_vector : Empty(); }

    /// As the vector.
    /// @{
    size_t size() const { return Vector().size(); }
    bool empty() const { return Vector().empty(); }
    size_t capacity() const { return Vector().capacity(); }
    auto begin() const { return Vector().begin(); }
    auto end() const { return Vector().end(); }
    auto begin() { return m_vector ? m_vector->begin() : DMeVector<DMeVMeta*>::iterator(); }
    auto end() { return m_vector ? m_vector->end() : DMeVector<DMeVMeta*>::iterator(); }
    void clear()
    {
        if (m_vector)
            m_vector->clear();
    }
    void reserve(size_t capacity) { Made().reserve(capacity); }
    DMeVMeta*& emplace_back() { return Made().emplace_back(); }
    void push_back(DMeVMeta* child) { Made().push_back(child); }
    /// @}

private:
    static const DMeVector<DMeVMeta*>& Empty();

    DMeVector<DMeVMeta*>& Made();

    DMeVector<DMeVMeta*>* m_vector = nullptr;
};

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
    const DMeVector<DMeVMeta*>& Children() const { return m_children.Vector(); }

    const DMeRef<SampleObject>& Link() const { return m_link; }
    void SetLink(const DMeRef<SampleObject>& link) { m_link = link; }

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void FixPtrs(DMeMetaContext& context);
    HNxResult Clone(SampleObject* destination, DMeCloneCommander* commander) const;

private:
    SharedName m_name; ///< Many objects of a model have one name.
    SampleChildList m_children;
    DMeRef<SampleObject> m_link;
};

const DMeMetaType& _InitMeta(const SampleObject*);
