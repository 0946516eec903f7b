#pragma once

// How a class becomes known to the database.
//
// Beside the class, declare `KQ_API const DMeMetaType& _InitMeta(const T*);` and define it with one call on the
// library's DMeLibrary. A class on DMeVMeta also overrides GetMeta with `return _GetMeta(this);` and has a constructor
// from `const DMeStream*` that leaves it blank; an embedded value type has a default constructor.
//
// The class then declares those of the following public members in which it has work of its own. For the others
// DMeMeta runs the step on the base part and reports success; a member that is merely inherited does not count.
//
//     void Save(DMeStream&) const;
//     void Load(DMeStream&);                      void LoadMigrate(DMeStream&);
//     void FixPtrs(DMeMetaContext&);              void FixPtrsMigrate(DMeMetaContext&);
//     HNxResult PostRestore(DMeMetaContext&);     HNxResult PostRestoreMigrate(DMeMetaContext&);
//     HNxResult Clone(T* destination, DMeCloneCommander*) const;
//     HNxResult PostClone(const T* source, DMeCloneCommander*);
//
// The ...Migrate members stand in for their neighbours when the stored version is an older one. A value type may
// supply DMeSaveData and DMeLoadData in place of Save and Load; without a Clone of its own it is assigned.
//
// A class whose blank objects belong in a certain segment also declares
//
//     static DMeSegment& ConstructionSegment(DMeSegment& requested);

#include "platform/database/DMePersistence.h"

/// The meta type of the class T.
template <class T>
class DMeMeta final : public DMeMetaType
{
public:
    /// The registered meta type; null until Get is first called.
    static inline const DMeMetaType* c_theOnlyOne = nullptr;

    /// Registers the class, and first its bases, unless that is done already.
    static const DMeMetaType* Get() { return c_theOnlyOne = _GetMeta<T>(); }

    explicit DMeMeta(Description description)
        : DMeMetaType(std::move(description), {.fixesPointers = kHasOwnFixer || kHasOwnMigrateFixer,
                                               .restores = kHasOwnRestorer || kHasOwnMigrateRestorer})
    {
        Register();
    }
    DMeMeta(const DMeMeta& current, uint16_t storedVersion) : DMeMetaType(current, storedVersion) {}

    std::unique_ptr<DMeMetaType> MigrateInst(uint16_t storedVersion) const override
    {
        return std::make_unique<DMeMeta>(*this, storedVersion);
    }

    void* Construct(DMeSegment* segment) const override
    {
        return ConstructInPlace(segment ? &ConstructionSegment(*segment) : nullptr);
    }

    void* ConstructInPlace(DMeSegment* segment) const override
    {
        if constexpr (!kIsObject)
            return segment ? Construct(*segment, 1) : nullptr;
        else if constexpr (kIsConstructible)
            return CloneEnabled() ? DMeErase(*new (segment) T(kNoStream)) : nullptr;
        return nullptr;
    }

    void* Construct(DMeSegment& segment, uint32_t count) const override
    {
        if constexpr (kIsConstructible)
        {
            if (count != 0 && (!kIsObject || CloneEnabled()))
                return DMeErase((new (&ConstructionSegment(segment)) Array(count))->First());
        }
        return nullptr;
    }

    DMeAuxData* GetObAuxData(const void* object) const override
    {
        if constexpr (kHasAuxData)
            return Typed(object).GetObAuxData();
        return nullptr;
    }

    void SetObAuxData([[maybe_unused]] void* object, [[maybe_unused]] DMeAuxDataPtr data) const override
    {
        if constexpr (kHasAuxData)
            Typed(object).SetObAuxData(std::move(data));
    }

private:
    using Saver = void (T::*)(DMeStream&) const;
    using Loader = void (T::*)(DMeStream&);
    using Fixer = void (T::*)(DMeMetaContext&);
    using Restorer = HNxResult (T::*)(DMeMetaContext&);
    using Cloner = HNxResult (T::*)(T*, DMeCloneCommander*) const;
    using PostCloner = HNxResult (T::*)(const T*, DMeCloneCommander*);

    /// Can be named only for a member that T itself declares: template arguments do not convert from a base's members.
    template <class Signature, Signature>
    struct Own;

    static constexpr const DMeStream* kNoStream = nullptr;
    static constexpr bool kIsObject = std::derived_from<T, DMeVMeta>;
    static constexpr bool kHasStreamConstructor = requires { T(kNoStream); };
    static constexpr bool kIsConstructible = !kIsObject || kHasStreamConstructor;
    static constexpr bool kHasAuxData = requires(T & object) { object.GetObAuxData(); };
    static constexpr bool kHasOwnFixer = requires { typename Own<Fixer, &T::FixPtrs>; };
    static constexpr bool kHasOwnMigrateFixer = requires { typename Own<Fixer, &T::FixPtrsMigrate>; };
    static constexpr bool kHasOwnRestorer = requires { typename Own<Restorer, &T::PostRestore>; };
    static constexpr bool kHasOwnMigrateRestorer = requires { typename Own<Restorer, &T::PostRestoreMigrate>; };

    /// Keeps a block of objects alive in a segment.
    class Array final : public DMeSegmentObject
    {
    public:
        explicit Array(uint32_t count) : m_first(DMeAllocator<T>(this).allocate(count))
        {
            // The segment reclaims the storage should a constructor throw.
            for (; m_count < count; ++m_count)
            {
                if constexpr (kHasStreamConstructor)
                    ::new (m_first + m_count) T(kNoStream);
                else
                    ::new (m_first + m_count) T();
            }
        }
        ~Array() override { std::destroy_n(m_first, m_count); }

        T& First() { return *m_first; }

    private:
        T* m_first;
        uint32_t m_count = 0;
    };

    static DMeSegment& ConstructionSegment(DMeSegment& requested)
    {
        if constexpr (requires { T::ConstructionSegment(requested); })
            return T::ConstructionSegment(requested);
        return requested;
    }

    static T& Typed(void* object)
    {
        if constexpr (kIsObject)
            return static_cast<T&>(*static_cast<DMeVMeta*>(object));
        else
            return *static_cast<T*>(object);
    }

    static const T& Typed(const void* object) { return Typed(const_cast<void*>(object)); }

    void Save(const void* object, DMeStream& stream) const override
    {
        if constexpr (requires { typename Own<Saver, &T::Save>; })
            Typed(object).Save(stream);
        else if constexpr (requires { DMeSaveData(stream, Typed(object)); })
            DMeSaveData(stream, Typed(object));
        else
            SaveBase(stream, Typed(object));
    }

    void Load(void* object, DMeStream& stream) const override
    {
        if (IsMigrationInstance())
        {
            if constexpr (requires { typename Own<Loader, &T::LoadMigrate>; })
                return Typed(object).LoadMigrate(stream);
        }
        else if constexpr (requires { typename Own<Loader, &T::Load>; })
            return Typed(object).Load(stream);
        else if constexpr (requires { DMeLoadData(stream, Typed(object)); })
            return DMeLoadData(stream, Typed(object));
        LoadBase(stream, Typed(object));
    }

    void FixPtrs(void* object, DMeMetaContext& context) const override
    {
        if (IsMigrationInstance())
        {
            if constexpr (requires { typename Own<Fixer, &T::FixPtrsMigrate>; })
                return Typed(object).FixPtrsMigrate(context);
        }
        else if constexpr (requires { typename Own<Fixer, &T::FixPtrs>; })
            return Typed(object).FixPtrs(context);
        FixBase(context, Typed(object));
    }

    HNxResult PostRestore(void* object, DMeMetaContext& context) const override
    {
        if (IsMigrationInstance())
        {
            if constexpr (requires { typename Own<Restorer, &T::PostRestoreMigrate>; })
                return Typed(object).PostRestoreMigrate(context);
        }
        else if constexpr (requires { typename Own<Restorer, &T::PostRestore>; })
            return Typed(object).PostRestore(context);
        RestoreBase(context, Typed(object));
        return {};
    }

    HNxResult Clone(const void* source, void* destination, DMeCloneCommander& commander) const override
    {
        if constexpr (requires { typename Own<Cloner, &T::Clone>; })
            return Typed(source).Clone(&Typed(destination), &commander);
        else if constexpr (kIsObject)
            CloneBase(&commander, Typed(source), &Typed(destination));
        else
            Typed(destination) = Typed(source);
        return {};
    }

    HNxResult PostClone(void* clone, const void* source, DMeCloneCommander& commander) const override
    {
        if constexpr (requires { typename Own<PostCloner, &T::PostClone>; })
            return Typed(clone).PostClone(&Typed(source), &commander);
        PostCloneBase(&commander, Typed(clone), &Typed(source));
        return {};
    }
};

/// A library whose classes the database knows. Each function builds and registers the meta type of T on its first call
/// and returns the same one ever after. Embedded lists the classes of T's embedded members.
class DMeLibrary
{
public:
    constexpr explicit DMeLibrary(const HNxGUID& guid) : m_guid(guid) {}

    /// A stored object, with or without identity.
    template <class T, class Base, class... Embedded>
    const DMeMetaType& Persistent(const wchar_t* name, const HNxGUID& guid, uint16_t version) const
    {
        static_assert(
            requires(const DMeStream* stream) { T(stream); }, "A load needs the stream constructor.");
        return Define<T, Base, Embedded...>(name, guid, version, DMeMetaType::kStored);
    }

    /// A base of stored objects that is never made by itself.
    template <class T, class Base, class... Embedded>
    const DMeMetaType& Abstract(const wchar_t* name, const HNxGUID& guid, uint16_t version) const
    {
        return Define<T, Base, Embedded...>(name, guid, version, DMeMetaType::kStored | DMeMetaType::kAbstract);
    }

    /// A value that is stored inside other objects.
    template <class T, class... Embedded>
    const DMeMetaType& Value(const wchar_t* name, const HNxGUID& guid, uint16_t version) const
    {
        return Define<T, void, Embedded...>(name, guid, version, DMeMetaType::kValueType);
    }

    /// An object that lives in the database and is never stored.
    template <class T, class Base>
    const DMeMetaType& Transient(const wchar_t* name) const
    {
        return Define<T, Base>(name, HNxGUID(), 0, 0);
    }

private:
    template <class T, class Base, class... Embedded>
    const DMeMetaType& Define(const wchar_t* name, const HNxGUID& guid, uint16_t version, uint32_t flags) const
    {
        constexpr uint32_t kind = std::derived_from<T, DMeIDed> ? DMeMetaType::kPolymorphic | DMeMetaType::kHasIdentity
                                  : std::derived_from<T, DMeVMeta> ? DMeMetaType::kPolymorphic
                                                                   : DMeMetaType::kValueType;
        static const DMeMeta<T> meta(
            {name, sizeof(T), m_guid, guid, version, flags | kind, MetaOfBase<T, Base>(), {_GetMeta<Embedded>()...}});
        return meta;
    }

    template <class T, class Base>
    static const DMeMetaType* MetaOfBase()
    {
        if constexpr (std::is_void_v<Base>)
            return nullptr;
        else
            return _GetMeta<Base>(static_cast<const T*>(nullptr));
    }

    HNxGUID m_guid;
};

inline constexpr DMeLibrary kPlatformLibrary{HNxGUID("0B1C5E52-6F0A-4E37-9D51-3A7C20E4B100")};
