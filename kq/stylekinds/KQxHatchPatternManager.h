#pragma once

#include "kq/stylekinds/KQxHatchPattern.h"
#include "platform/database/DMeIDed.h"

#include <unordered_map>
#include <vector>

/// The hatch patterns of the style library, each under an id of its own, with the solid fill at the front; and which of
/// them are offered to the user. Names are compared without regard to case. A lookup that finds nothing answers false
/// and leaves its output alone.
class KQ_API KQxHatchPatternManager : public DMeIDed
{
public:
    using Patterns = DMeVector<KQxHatchPattern>;
    using Ids = DMeVector<uint32_t>;

    /// One pattern as .pat text: the header line, then a data line for each line family.
    using RawPattern = std::vector<std::wstring>;

    enum class EAddResult
    {
        kAlreadyManaged,
        kAdded,
        kReplaced,
        kReplacedWithSameLines
    };

    /// Holds the solid fill alone.
    KQxHatchPatternManager();
    explicit KQxHatchPatternManager(const DMeStream* stream) : DMeIDed(stream) {}

    const DMeMetaType* GetMeta() const override;

    /// Leaves the solid fill alone in both lists, and lets ids start again at 1.
    void Clear();

    /// Adds and offers a copy. A managed pattern of the same name is kept or else replaced, under its old id. Unless it
    /// is kept, the given pattern receives the id.
    EAddResult AddManagedPattern(KQxHatchPattern& pattern, bool replace);

    /// @return false when a managed pattern was kept in place of one of these. The others are added all the same.
    bool AddManagedPatterns(Patterns& patterns, bool replace);

    /// Adds the 67 built-in patterns, replacing those of their names, unless that many patterns are managed already.
    void CreateLegacyHatchPatterns();

    const Patterns& GetPatterns() const { return m_patterns; }

    /// A copy in the units of its definition.
    bool GetUnmodifiedPattern(const std::wstring& name, KQxHatchPattern& pattern) const;
    bool GetUnmodifiedPattern(uint32_t id, KQxHatchPattern& pattern) const;

    /// A copy that is turned and scaled as GetPatternModifiers says.
    bool GetPattern(const std::wstring& name, KQxHatchPattern& pattern, bool diagonal) const;
    bool GetPattern(uint32_t id, KQxHatchPattern& pattern, bool diagonal) const;

    /// The turn, in degrees, that makes a built-in ANSI or ISO pattern diagonal or horizontal, and the scale that
    /// converts it to centimetres. The id decides, whichever pattern has it.
    /// @return false for an id above 22.
    static bool GetPatternModifiers(uint32_t id, double& angle, double& scale, bool diagonal);

    /// The closest spacing of the pattern's lines, taken as inches, in centimetres. An eighth of an inch for every id
    /// below 33; false for a later pattern without lines.
    bool GetMinimumPatternSpacing(uint32_t id, double& spacing) const;

    bool IsSolidPattern(uint32_t id) const;
    static bool IsSolidPattern(const KQxHatchPattern& pattern);

    /// The list is kept as it is set: it may hold repeats and unknown ids.
    const Ids& GetOfferedHatches() const { return m_offered; }
    void SetOfferedHatches(const Ids& ids) { m_offered = ids; }
    bool GetHatchIsOffered(uint32_t id) const;
    void SetHatchIsOffered(uint32_t id, bool offered);

    /// Appends unmodified copies, in the order of GetPatterns.
    void GetOfferedPatterns(Patterns& patterns) const;

    /// Appends the patterns of a .pat file, without ids. A pattern with a bad line is silently left out.
    /// @return false when the file cannot be read.
    static bool ParsePatternFile(const std::wstring& path, Patterns& patterns);

    /// Writes the unmodified patterns as a .pat file, to six digits. Unknown ids are skipped.
    /// @return false for an empty list and when the file cannot be written; an old file then stays as it was.
    bool ExportHatchPatterns(const Ids& ids, const std::wstring& path) const;

    /// Sets everything but the id. Once the header is read, name and description are set even if the answer is false.
    static bool PatternFromRawData(const RawPattern& raw, KQxHatchPattern& pattern);

    /// The unmodified pattern, to six digits. False too when `raw` is not empty.
    bool GetRawPattern(uint32_t id, RawPattern& raw) const;

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void LoadMigrate(DMeStream& stream);

    /// @throws HNxException always.
    HNxResult Clone(KQxHatchPatternManager* destination, DMeCloneCommander* commander) const;

private:
    /// Puts the solid fill in front of lists that were replaced as a whole, and indexes them.
    void AdoptLists();
    void EnsureSolidPattern();
    void Index(size_t position);
    uint32_t NextId();

    const KQxHatchPattern* Find(uint32_t id) const;
    const KQxHatchPattern* Find(const std::wstring& name) const;

    /// The pattern that the given one would replace.
    KQxHatchPattern* FindManagedPattern(const KQxHatchPattern& pattern);

    static void ApplyPatternModifiers(KQxHatchPattern& pattern, bool diagonal);

    Patterns m_patterns;
    Ids m_offered;
    uint32_t m_lastId = 0; ///< 0 until an id is given out.

    // Where in m_patterns each id, and each name in lower case, first occurs.
    std::unordered_map<uint32_t, size_t> m_positionOfId;
    std::unordered_map<std::wstring, size_t> m_positionOfName;
};

KQ_API const DMeMetaType& _InitMeta(const KQxHatchPatternManager*);
