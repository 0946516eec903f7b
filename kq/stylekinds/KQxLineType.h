#pragma once

#include "kq/stylekinds/KQxAuxDataHolder.h"
#include "kq/stylekinds/KQxLineStyleEnum.h"
#include "platform/database/DMeAllocator.h"

#include <string>

class DMeMetaType;
class DMeStream;
class PLxLineStyle;

/// A named dash pattern, as a value. The range in which its id lies tells what class of line type it is.
class KQ_API KQxLineType : public KQxAuxDataHolder
{
public:
    using ENativeStylePattern = KQxLineStyleEnum::ENativeStylePattern;

    /// Centimetres along the line: a positive length is a dash, a negative one a gap.
    using Pattern = DMeVector<double>;

    /// The length, in centimetres, of which the dashes and gaps of a native line type are multiples.
    static constexpr float kPatternUnit = 0.038f;

    static const std::string c_LineTypeCollection;

    KQxLineType() = default;
    explicit KQxLineType(ENativeStylePattern id, const std::wstring& name = {});

    /// A custom line type, with the first custom id.
    KQxLineType(const std::wstring& name, const std::wstring& description, const Pattern& pattern, bool canModify);
    explicit KQxLineType(const DMeStream*) : m_id(0) {}

    static const std::string& GetInternalStylesCollectionNameStatic() { return c_LineTypeCollection; }

    uint32_t Id() const { return m_id; }
    const std::wstring& Name() const { return m_name; }
    void Name(const std::wstring& name) { m_name = name; }
    const std::wstring& Description() const { return m_description; }
    void Description(const std::wstring& description) { m_description = description; }
    const Pattern& LineTypePattern() const { return m_pattern; }
    void LineTypePattern(const Pattern& pattern) { m_pattern = pattern; }
    bool CanModify() const { return m_canModify; }
    void CanModify(bool canModify) { m_canModify = canModify; }

    static bool IsByLayerLineType(uint32_t id);
    static bool IsNativeLineType(uint32_t id);
    static bool IsNativeEnglishLineType(uint32_t id);
    static bool IsDocIndependentLineType(uint32_t id);
    static bool IsCustomLineType(uint32_t id);
    static bool IsUnsupportedLineType(uint32_t id);

    bool IsByLayerLineType() const { return IsByLayerLineType(m_id); }
    bool IsNativeLineType() const { return IsNativeLineType(m_id); }
    bool IsNativeEnglishLineType() const { return IsNativeEnglishLineType(m_id); }
    bool IsDocIndependentLineType() const { return IsDocIndependentLineType(m_id); }
    bool IsCustomLineType() const { return IsCustomLineType(m_id); }
    bool IsUnsupportedLineType() const { return IsUnsupportedLineType(m_id); }

    /// The same native, by-layer or unsupported id; failing that, the same name in any case and the same pattern. So
    /// nameless line types without a pattern are equal whatever their ids.
    bool operator==(const KQxLineType& other) const;

    /// The same predefined id; failing that, everything but the id exactly equal.
    bool IsExactMatch(const KQxLineType& other) const;

    /// Within 0.0001.
    static bool IsSamePattern(const Pattern& a, const Pattern& b);
    bool IsSamePattern(const Pattern& other) const { return IsSamePattern(m_pattern, other); }

    /// Whether b is a times some scale, within 0.0001. A scale that close to 1 is given as 1.
    static bool IsScaledPattern(const Pattern& a, const Pattern& b, float& scale);
    bool IsScaledPattern(const Pattern& other, float& scale) const { return IsScaledPattern(m_pattern, other, scale); }

    /// Appends the dashes and gaps of a native line type; a continuous one has none.
    /// @return false for any other id.
    static bool FillNativePattern(Pattern& pattern, ENativeStylePattern id, float unit);

    /// Replaces the content of `scaled`.
    void GetScaledPattern(Pattern& scaled, float scale) const;
    static void ScalePatternBy(Pattern& pattern, float scale);

    /// Makes the style draw with dash lengths: the native ones of the id, else those of the line type, if one is given.
    static void CreatePLxLineStyle(PLxLineStyle& style, float width, uint32_t id, float scale, bool scaleByLineWeight,
                                   float unit, const KQxLineType* lineType);

    /// Gives the style the fixed stipple mask of a native id.
    static void CreatePLxLineStyleMask(PLxLineStyle& style, uint32_t id);

    /// Gives the style the stipple mask that comes closest to its own dash lengths, if it has any.
    static void CreateCrvxPLxLineStyleMask(PLxLineStyle& style);

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);

private:
    void SetId(uint32_t id) { m_id = id; }

    /// Whether the id alone makes the two equal.
    bool HasSameFixedId(const KQxLineType& other) const;

    uint32_t m_id = KQxLineStyleEnum::kContinuous;
    std::wstring m_name;
    std::wstring m_description;
    Pattern m_pattern;
    bool m_canModify = false;
};

KQ_API const DMeMetaType& _InitMeta(const KQxLineType*);
