#pragma once

#include "kq/styles/FWxStyle.h"
#include "kq/styles/KQxStyleUtil.h"

/// A KQxStyleRef of any kind.
class KQ_API KQxStyleRefBase
{
public:
    virtual ~KQxStyleRefBase() = default;

    /// True also when the style is gone.
    virtual bool IsSet() const = 0;
    virtual bool HasTarget() const = 0;

    /// Whether the target is a document style.
    virtual bool IsCached() const = 0;
    virtual DMeRef<FWxStyle> GetRef() const = 0;

protected:
    KQxStyleRefBase() = default;
    KQxStyleRefBase(const KQxStyleRefBase&) = default;
    KQxStyleRefBase& operator=(const KQxStyleRefBase&) = default;

    /// The style that stands for the given one where this reference lives, with one use counted. Between the library
    /// and a document that is a copy; in another document it is the style of the same name, or null.
    DMeRef<FWxStyle> Copy(const DMeRef<FWxStyle>& style);

    /// What a clone of this reference refers to.
    DMeRef<FWxStyle> CloneTarget(const KQxStyleRefBase& clone, DMeCloneCommander* commander) const;
    void CountRestoredUse() const;
};

/// How an object holds a style of the kind T. As a member of a document's object it counts one use of the style; on the
/// stack, on the heap and in a transient segment it counts nothing. Setting it may give another style than the one
/// passed: see Copy.
template <class T>
class KQxStyleRef final : public KQxStyleRefBase
{
public:
    KQxStyleRef() = default;
    explicit KQxStyleRef(const DMeRef<T>& style) { Set(style); }
    KQxStyleRef(const KQxStyleRef& other) : KQxStyleRef(other.m_style) {}
    ~KQxStyleRef() override { Release(); }

    KQxStyleRef& operator=(const KQxStyleRef& other) { return *this = other.m_style; }
    KQxStyleRef& operator=(DMeRef<T> style)
    {
        Release();
        Set(style);
        return *this;
    }

    bool IsSet() const override { return m_style.IsSet(); }
    bool HasTarget() const override { return m_style.HasTarget(); }
    bool IsCached() const override { return HasTarget() && m_style->IsCached(); }
    DMeRef<FWxStyle> GetRef() const override { return m_style; }

    const DMeRef<T>& Get() const { return m_style; }
    T* GetTarget() const { return m_style.GetTarget(); }
    T* operator->() const { return GetTarget(); }

    /// @name For the holder's persistence members
    /// Each is called from the member of the same name.
    /// @{

    /// For the stream to read and for FixUp; nothing is counted, as the style's stored count has this use.
    DMeRef<T>& Stored() { return m_style; }
    void PostRestore() const { CountRestoredUse(); }
    void Clone(KQxStyleRef& destination, DMeCloneCommander* commander) const
    {
        destination.m_style = CloneTarget(destination, commander).template As<T>();
    }
    void PostClone() { KQxStyleUtil::ReferenceCount(this, nullptr, m_style); }
    /// @}

private:
    void Set(const DMeRef<T>& style)
    {
        const DMeRef<FWxStyle> counted = Copy(style);

        // Overwriting styles that use each other may have come round to this reference and set it.
        Release();
        m_style = counted.As<T>();

        // Another document's style of that name may be of another class.
        if (!m_style.IsSet())
            KQxStyleUtil::ReferenceCount(this, counted, nullptr);
    }

    void Release() { KQxStyleUtil::ReferenceCount(this, std::exchange(m_style, nullptr), nullptr); }

    DMeRef<T> m_style;
};
