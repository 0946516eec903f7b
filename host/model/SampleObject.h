#pragma once

#include "kq/attributes/StableName.h"
#include "platform/database/DMeAllocator.h"
#include "platform/database/DMeIDed.h"

class SampleObject;

/// What a model object seldom has: children, which it owns, and a link to another. Most have neither, and then hold
/// only the pointer to them, which are made with the first child or link.
class SampleLinks
{
public:
    SampleLinks() = default;
    SampleLinks(const SampleLinks&) = delete;
    SampleLinks& operator=(const SampleLinks&) = delete;
    ~SampleLinks()
    {
        if (m_held)
            Release();
    }

    /// An empty vector of the process while there are none.
    const DMeVector<DMeVMeta*>& Children() const { return m_held ? m_held->children : NoChildren(); }
    void AddChild(DMeVMeta* child) { Made().children.push_back(child); }

    /// Replaces the children with those that WriteVector of Children() stored, as stored indexes until FixUp.
    void ReadChildren(DMeStream& stream);

    /// A null reference of the process while there is none.
    const DMeRef<SampleObject>& Link() const { return m_held ? m_held->link : NoLink(); }
    void SetLink(const DMeRef<SampleObject>& link);

    void FixUp(const DMeMetaContext& context);

private:
    struct Held
    {
        DMeVector<DMeVMeta*> children;
        DMeRef<SampleObject> link;
    };

    static const DMeVector<DMeVMeta*>& NoChildren();
    static const DMeRef<SampleObject>& NoLink();

    Held& Made();
    /// Deletes the children, and then what holds them.
    void Release();

    Held* m_held = nullptr;
};

/// A named object of the sample host's model, such as a body or a face. It may own other objects and refer to one.
class SampleObject : public DMeIDed
{
public:
    explicit SampleObject(std::wstring_view name) : m_name(SharedName(name)) {}
    explicit SampleObject(const DMeStream* stream) : DMeIDed(stream) {}
    SampleObject(const SampleObject&) = delete;
    SampleObject& operator=(const SampleObject&) = delete;
    ~SampleObject() override;

    const DMeMetaType* GetMeta() const override;

    /// Valid while the object lives, and reads its current name. The first call gives the object a text of its own,
    /// which it keeps; NameView does not.
    const std::wstring& Name() const { return m_name.Text(); }
    /// The name, as Name gives it, without handing one out. Valid until the object is renamed or goes.
    std::wstring_view NameView() const { return m_name.Current(); }

    /// Belongs to the open transaction.
    void Rename(std::wstring_view name);

    /// Takes ownership.
    template <class T>
    T* AddChild(T* child)
    {
        m_links.AddChild(child);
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
    StableName m_name; ///< Many objects of a model have one name.
    SampleLinks m_links;
};

const DMeMetaType& _InitMeta(const SampleObject*);
