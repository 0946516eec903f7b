#pragma once

#include "kq/properties/KQxPropertyType.h"

#include <map>
#include <memory>
#include <vector>

class KQxProperty;
class KQxPropertySet;

/// A piece of a formula that stands for itself.
class KQ_API KQxPropertyEvaluatorString
{
public:
    KQxPropertyEvaluatorString(const KQxPropertyEvaluatorString* parent, std::wstring_view text)
        : m_text(text), m_parent(parent)
    {}
    KQxPropertyEvaluatorString(const KQxPropertyEvaluatorString&) = delete;
    KQxPropertyEvaluatorString& operator=(const KQxPropertyEvaluatorString&) = delete;
    virtual ~KQxPropertyEvaluatorString() = default;

    virtual std::wstring Value() { return m_text; }

    const KQxPropertyEvaluatorString* Parent() const { return m_parent; }

protected:
    std::wstring m_text;

private:
    const KQxPropertyEvaluatorString* m_parent;
};

/// Evaluates a text. After "=" each <name> is replaced by the value of that property, itself evaluated; after "'" the
/// rest is taken literally. An unknown name gives nothing. A reference that leads back to itself stays as it was
/// written, and so does one past the limits on depth, references and length that keep a hostile file from running away.
class KQ_API KQxPropertyEvaluatorFormula : public KQxPropertyEvaluatorString
{
public:
    /// The text of the property of that name, whose references are looked up from the set.
    KQxPropertyEvaluatorFormula(std::wstring_view name, std::wstring text, const KQxPropertySet* set);
    /// A reference to the property of that name.
    KQxPropertyEvaluatorFormula(const KQxPropertyEvaluatorString* parent, std::wstring_view name,
                                const KQxPropertySet* set);

    std::wstring Value() override;

    static bool NeedEvaluation(std::wstring_view text, eKQxPropertyType valueType);

    /// The bit of "Valid MassProps" that says whether a physical property is up to date; 1 for any other property.
    static int32_t PropertyID_2_ValidMassPropsBitFlag(PROPID id);

protected:
    void Tokenize(std::wstring_view text);
    void AddToken(std::wstring_view text, bool isReference);
    void GetPropValue();
    /// Whether this evaluator, or one that it is part of, stands for the name.
    bool PropInPath(std::wstring_view name) const;
    /// The sets in the order in which they are searched, the evaluator's own first.
    GUID PropSetFMTID(size_t index) const;
    std::wstring ValueFromTokens();
    static std::wstring ValueFromKQxProperty(const KQxProperty* property);

private:
    /// What one evaluation has used so far.
    struct Usage
    {
        size_t depth = 0;
        size_t references = 0;
        size_t characters = 0;
        /// Kept, since a date or a sum of money takes long to write and may be referred to thousands of times.
        std::map<const KQxProperty*, std::wstring> texts;
    };

    const KQxPropertyEvaluatorFormula* EnclosingFormula() const;
    const KQxProperty* FindProperty() const;

    std::wstring m_name;
    const KQxPropertySet* m_set;
    bool m_resolved;
    std::vector<std::unique_ptr<KQxPropertyEvaluatorString>> m_tokens;
    Usage* m_usage = nullptr; ///< Set while Value runs.
};
