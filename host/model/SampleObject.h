#pragma once

#include "kq/attributes/SharedName.h"
#include "platform/database/DMeAllocator.h"
#include "platform/database/DMeIDed.h"

class SampleObject;

/// What a model object seldom has: children, and a link to another. Most have neither, and then hold only the pointer
/// to them, which are made with the first child or link. The children are stored, loaded and fixed up as a vector is.
class SampleLinks
{
public:
    using value_type = DMeVMeta*;

    SampleLinks() = default;
    SampleLinks(const SampleLinks&) = delete;
    SampleLinks& operator=(const SampleLinks&) = delete;
    ~SampleLinks();

    /// An empty vector of the process while there are none.
    const DMeVector<DMeVMeta*>& Children() const { return m_held ? m_held->children : NoChildren(); }

    /// A null reference of the process while there is none.
    const DMeRef<SampleObject>& Link() const { return m_held ? m_held->link : NoLink(); }
    void SetLink(const DMeRef<SampleObject>& link);

    void FixUp(const DMeMetaContext& context);

    /// The children, as the vector.
    /// @{
    size_t size() const { return Children().size(); }
    bool empty() const { return Children().empty(); }
    size_t capacity() const { return Children().capacity(); }
    auto begin() const { return Children().begin(); }
    auto end() const { return Children().end(); }
    auto begin() { return m_held ? m_held->children.begin() : DMeVector<DMeVMeta*>::iterator(); }
    auto end() { return m_held ? m_held->children.end() : DMeVector<DMeVMeta*>::iterator(); }
    void clear()
    {
        if (m_held)
            m_held->children.clear();
    }
    void reserve(size_t capacity) { Made().children.reserve(capacity); }
    DMeVMeta*& emplace_back() { return Made().children.emplace_back(); }
    void push_back(DMeVMeta* child) { Made().children.push_back(child); }
    /// @}

private:
    struct Held
    {
        DMeVector<DMeVMeta*> children;
        DMeRef<SampleObject> link;
    };

    static const DMeVector<DMeVMeta*>& NoChildren();
    static const DMeRef<SampleObject>& NoLink();

    Held& Made();

    Held* m_held = nullptr;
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
        m_links.push_back(child);
        return child;
    }

    /// A child that was transient when the document was saved is null.
    const DMeVector<DMeVMeta*>& Children() const { return m_links.Children(); }

    const DMeRef<SampleObject>& Link() const { return m_links.Link(); }
    void SetLink(const DMeRef<SampleObject>& link) { m_links.SetLink(link); }

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void FixPtrs(DMeMetaContext& context);
    HNxResult Clone(SampleObject* destination, DMeCloneCommander* commander) const;

private:
    SharedName m_name; ///< Many objects of a model have one name.
    SampleLinks m_links;
};

const DMeMetaType& _InitMeta(const SampleObject*);
