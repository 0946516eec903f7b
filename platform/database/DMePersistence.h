#pragma once

// What the persistence members of a class are written with: the steps on the base part, on embedded members, on
// containers, and on pointers and references.

#include "platform/database/DMeAllocator.h"
#include "platform/database/DMeCloneCommander.h"
#include "platform/database/DMeMetaType.h"
#include "platform/database/DMeStream.h"

#include <algorithm>
#include <iterator>
#include <ranges>
#include <span>

/// The address by which a meta type knows the object.
template <class T>
auto* DMeErase(T& object)
{
    using Erased = std::conditional_t<std::is_const_v<T>, const void, void>;
    using VMeta = std::conditional_t<std::is_const_v<T>, const DMeVMeta, DMeVMeta>;
    if constexpr (std::derived_from<T, DMeVMeta>)
        return static_cast<Erased*>(static_cast<VMeta*>(&object));
    else
        return static_cast<Erased*>(&object);
}

/// A class with a meta type, whose objects can be stored inside another object.
template <class T>
concept DMeEmbeddable = requires(const T* type)
{
    _InitMeta(type);
};

template <class T>
concept DMeReference = std::derived_from<T, DMeRefBase>;

/// @name The base part
/// Every persistence member begins with one of these. The base part's result is not passed on.
/// @{

template <class T>
void SaveBase(DMeStream& stream, const T& object)
{
    if (const DMeMetaType* base = stream.RequireMetaContext().GetBaseMT())
        base->_Save(DMeErase(object), stream);
}

template <class T>
void LoadBase(DMeStream& stream, T& object)
{
    if (const DMeMetaType* base = stream.RequireMetaContext().GetBaseMT())
        base->_Load(DMeErase(object), stream);
}

template <class T>
void FixBase(const DMeMetaContext& context, T& object)
{
    if (const DMeMetaType* base = context.GetBaseMT())
        base->_vFixPtrs(DMeErase(object), context);
}

template <class T>
void RestoreBase(const DMeMetaContext& context, T& object)
{
    if (const DMeMetaType* base = context.GetBaseMT())
        static_cast<void>(base->_vPostRestore(DMeErase(object), context));
}

template <class T>
void CloneBase(DMeCloneCommander* commander, const T& source, T* destination)
{
    if (const DMeMetaType* base = commander->GetMetaContext()->GetBaseMT())
        static_cast<void>(base->_Clone(DMeErase(source), DMeErase(*destination), *commander));
}

template <class T>
void PostCloneBase(DMeCloneCommander* commander, T& clone, const T* source)
{
    if (const DMeMetaType* base = commander->GetMetaContext()->GetBaseMT())
        static_cast<void>(base->_PostClone(DMeErase(clone), DMeErase(*source), *commander));
}

/// @}
/// @name Embedded members
/// @{

template <DMeEmbeddable T>
void WriteEmbedded(DMeStream& stream, const T& member)
{
    stream.WriteMeta(*_GetMeta<T>())._Save(DMeErase(member), stream);
}

template <DMeEmbeddable T>
void ReadEmbedded(DMeStream& stream, T& member)
{
    stream.ReadMeta(*_GetMeta<T>())._Load(DMeErase(member), stream);
}

template <DMeEmbeddable T>
void RestoreEmbedded(const DMeMetaContext& context, T& member)
{
    static_cast<void>(context.GetEmbeddedMT(_GetMeta<T>())->_vPostRestore(DMeErase(member), context));
}

template <DMeEmbeddable T>
void CloneEmbedded(DMeCloneCommander* commander, const T& source, T& destination)
{
    static_cast<void>(_GetMeta<T>()->_Clone(DMeErase(source), DMeErase(destination), *commander));
}

template <DMeEmbeddable T>
void PostCloneEmbedded(DMeCloneCommander* commander, T& clone, const T& source)
{
    static_cast<void>(_GetMeta<T>()->_PostClone(DMeErase(clone), DMeErase(source), *commander));
}

/// @}
/// @name Containers
/// A container is stored as its code and its count. Unless it is empty, a vector's capacity, the element types and the
/// elements follow. Elements are plain values, pointers, references or embedded values.
/// @{

template <class T>
consteval DMeTypeCode DMeTypeCodeOf()
{
    using enum DMeTypeCode;
    if constexpr (std::is_enum_v<T>)
        return DMeTypeCodeOf<std::underlying_type_t<T>>();
    else if constexpr (std::same_as<T, bool>)
        return kBool;
    else if constexpr (std::signed_integral<T>)
        return sizeof(T) == 1 ? kInt8 : sizeof(T) == 2 ? kInt16 : kInt32;
    else if constexpr (std::unsigned_integral<T>)
        return sizeof(T) == 1 ? kUInt8 : sizeof(T) == 2 ? kUInt16 : kUInt32;
    else if constexpr (std::floating_point<T>)
        return std::same_as<T, float> ? kFloat : kDouble;
    else if constexpr (std::same_as<T, HNxGUID>)
        return kGuid;
    else if constexpr (std::same_as<T, std::string>)
        return kNarrowString;
    else if constexpr (std::same_as<T, std::wstring>)
        return kWideString;
    else if constexpr (std::is_pointer_v<T>)
        return kPointer;
    else
        return DMeReference<T> ? kRef : kClass;
}

/// Writes or reads the type of a container's elements when it is made, and then the elements.
template <class T>
class DMeElements
{
    static constexpr DMeTypeCode kCode = DMeTypeCodeOf<T>();
    static constexpr bool kIsClass = kCode == DMeTypeCode::kClass;

public:
    /// Whether the elements are stored as they lie in memory, and so can be read all at once.
    static constexpr bool kIsArray = DMeScalar<T> && !std::same_as<T, bool>;

    /// A text takes at least its length, and a pointer or a reference its index.
    static constexpr size_t kLeastStoredSize = DMeScalar<T> || std::same_as<T, HNxGUID> ? sizeof(T)
                                               : kIsClass                               ? 1
                                                                                        : sizeof(uint32_t);

    static DMeElements Writer(DMeStream& stream)
    {
        stream.Write(kCode);
        if constexpr (kIsClass)
            return {stream, &stream.WriteMeta(*_GetMeta<T>())};
        return {stream, nullptr};
    }

    static DMeElements Reader(DMeStream& stream)
    {
        if (stream.Read<DMeTypeCode>() != kCode)
            stream.ThrowError();
        if constexpr (kIsClass)
            return {stream, &stream.ReadMeta(*_GetMeta<T>())};
        return {stream, nullptr};
    }

    void Write(const T& element) const
    {
        if constexpr (kIsClass)
            m_meta->_Save(DMeErase(element), m_stream);
        else
            m_stream.Write(element);
    }

    void Read(T& element) const
    {
        if constexpr (kIsClass)
            m_meta->_Load(DMeErase(element), m_stream);
        else
            m_stream.Read(element);
    }

    void Read(std::span<T> elements) const
    {
        if constexpr (kIsArray)
            m_stream.ReadArray(elements);
        else
            std::ranges::for_each(elements, [this](T& element) { Read(element); });
    }

private:
    DMeElements(DMeStream& stream, const DMeMetaType* meta) : m_stream(stream), m_meta(meta) {}

    DMeStream& m_stream;
    const DMeMetaType* m_meta;
};

inline void WriteContainerHead(DMeStream& stream, DMeTypeCode code, size_t count)
{
    stream.RequireMetaContext();
    stream.Write(code);
    stream.WriteCount(count);
}

inline uint32_t ReadContainerHead(DMeStream& stream, DMeTypeCode code, size_t leastElementSize)
{
    stream.RequireMetaContext();
    if (stream.Read<DMeTypeCode>() != code)
        stream.ThrowError();
    return stream.ReadCount(leastElementSize);
}

/// Writes the elements as a vector of that capacity is stored, for elements that a class may keep otherwise than in a
/// vector.
template <class Elements>
void WriteVectorOf(DMeStream& stream, const Elements& elements, size_t capacity)
{
    WriteContainerHead(stream, DMeTypeCode::kVector, std::size(elements));
    if (std::empty(elements))
        return;
    stream.WriteCount(capacity);
    const auto writer = DMeElements<std::ranges::range_value_t<Elements>>::Writer(stream);
    for (const auto& element : elements)
        writer.Write(element);
}

template <class Vector>
void WriteVector(DMeStream& stream, const Vector& vector)
{
    WriteVectorOf(stream, vector, vector.capacity());
}

/// What a stored vector begins with: how many elements follow, and the capacity to make for them.
struct DMeVectorHead
{
    uint32_t count = 0;
    /// 0 for no elements. The stored capacity is only a hint: it comes within the count and twice the count.
    size_t capacity = 0;
};

/// Reads the beginning of a stored vector of Ts; ReadVectorElements, or ReadVector, reads the rest.
template <class T>
DMeVectorHead ReadVectorHead(DMeStream& stream)
{
    const uint32_t count = ReadContainerHead(stream, DMeTypeCode::kVector, DMeElements<T>::kLeastStoredSize);
    if (count == 0)
        return {};
    return {.count = count, .capacity = std::clamp<size_t>(stream.Read<uint32_t>(), count, 2 * size_t{count})};
}

/// Reads the elements that the head has counted, into room for exactly that many. For none it reads nothing.
template <class T>
void ReadVectorElements(DMeStream& stream, std::span<T> elements)
{
    if (!elements.empty())
        DMeElements<T>::Reader(stream).Read(elements);
}

/// Replaces the vector's content.
template <class Vector>
void ReadVector(DMeStream& stream, Vector& vector)
{
    using Element = typename Vector::value_type;
    const DMeVectorHead head = ReadVectorHead<Element>(stream);
    vector.clear();
    if (head.count == 0)
        return;
    vector.reserve(head.capacity);
    const auto reader = DMeElements<Element>::Reader(stream);
    if constexpr (DMeElements<Element>::kIsArray)
    {
        vector.resize(head.count);
        reader.Read(std::span(vector));
    }
    else
    {
        while (vector.size() < head.count)
            reader.Read(vector.emplace_back());
    }
}

template <class Map>
constexpr DMeTypeCode kDMeMapCode =
    std::same_as<typename Map::key_type, std::string> ? DMeTypeCode::kNarrowStringMap : DMeTypeCode::kMap;

template <class Map>
void WriteMap(DMeStream& stream, const Map& map)
{
    WriteContainerHead(stream, kDMeMapCode<Map>, map.size());
    if (map.empty())
        return;
    const auto keys = DMeElements<typename Map::key_type>::Writer(stream);
    const auto values = DMeElements<typename Map::mapped_type>::Writer(stream);
    for (const auto& [key, value] : map)
    {
        keys.Write(key);
        values.Write(value);
    }
}

/// Replaces the map's content. A repeated key keeps its first pair.
template <class Map>
void ReadMap(DMeStream& stream, Map& map)
{
    using Keys = DMeElements<typename Map::key_type>;
    const uint32_t count = ReadContainerHead(stream, kDMeMapCode<Map>, Keys::kLeastStoredSize);
    map.clear();
    if (count == 0)
        return;
    const auto keys = Keys::Reader(stream);
    const auto values = DMeElements<typename Map::mapped_type>::Reader(stream);
    for (uint32_t i = 0; i < count; ++i)
    {
        typename Map::key_type key{};
        typename Map::mapped_type value{};
        keys.Read(key);
        values.Read(value);
        map.try_emplace(map.end(), std::move(key), std::move(value));
    }
}

/// @}

/// The object as a T, or null: what a dynamic_cast gives, found without its search when the object is of the class T.
template <class T>
T* DMeCastLoaded(DMeVMeta* object)
{
    if constexpr (std::derived_from<T, DMeVMeta>)
    {
        if (object && object->GetMeta() == _GetMeta<std::remove_const_t<T>>())
            return static_cast<T*>(object);
    }
    return dynamic_cast<T*>(object);
}

/// For FixPtrs: resolves the stored indexes in pointers, references, embedded members and containers of them. An index
/// that names no object, or one of another class, gives null.
template <class T>
void FixUp(const DMeMetaContext& context, T& field)
{
    if constexpr (std::is_pointer_v<T>)
    {
        if (const auto value = reinterpret_cast<uintptr_t>(field); DMeStoredIndex::IsIndex(value))
            field = DMeCastLoaded<std::remove_pointer_t<T>>(context.ObjectAt(DMeStoredIndex::Decode(value)));
    }
    else if constexpr (DMeReference<T>)
    {
        if (!field.IsLoaded())
            field = DMeCastLoaded<typename T::Target>(context.ObjectAt(DMeStoredIndex::Decode(field.Value())));
    }
    else if constexpr (DMeEmbeddable<T>)
    {
        context.GetEmbeddedMT(_GetMeta<T>())->_vFixPtrs(DMeErase(field), context);
    }
    else if constexpr (!requires { typename T::mapped_type; })
    {
        for (auto& element : field)
            FixUp(context, element);
    }
    else if constexpr (!DMeReference<typename T::key_type>)
    {
        static_assert(!std::is_pointer_v<typename T::key_type>, "A stored map is keyed by references, not pointers.");
        for (auto& [key, value] : field)
            FixUp(context, value);
    }
    else
    {
        // Resolved keys sort differently. Pairs whose key has no object are dropped.
        for (auto& [storedKey, value] : std::exchange(field, T()))
        {
            auto key = storedKey;
            FixUp(context, key);
            if constexpr (!DMeScalar<typename T::mapped_type>)
                FixUp(context, value);
            if (key.IsSet())
                field.try_emplace(key, std::move(value));
        }
    }
}

template <class... Fields>
requires(sizeof...(Fields) > 1) void FixUp(const DMeMetaContext& context, Fields&... fields)
{
    (FixUp(context, fields), ...);
}
