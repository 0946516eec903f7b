#pragma once

#include "platform/database/DMeNotifier.h"

#include <list>
#include <string>
#include <vector>

class DMeDatabase;
class FWxStyle;
class KQxObjectEditRecord;
class UFRxRep;

/// A change to a document's collection. All such events have one subject, which the host sets. What observers attach to
/// an event, and its cancel flag, are for the host alone: the library reads none of it.
class KQ_API KQxStyleEvent : public DMeEvent
{
public:
    /// The event's code. Additions are announced only for a name that the library lacks.
    enum StyleEventType : uint32_t
    {
        kAddingStyleName = 0x2001,
        kStyleAdded = 0x2002,
        kChangingDefaultStyle = 0x2003, ///< The event's style is the new default.
        kRemovingStyle = 0x2004
    };

    static void* g_pStyleEventsSubject;
    static void SetStyleEventsSubject(void* subject) { g_pStyleEventsSubject = subject; }

    KQxStyleEvent(const std::wstring& libraryPath, StyleEventType type);
    KQxStyleEvent(const FWxStyle* style, StyleEventType type);
    KQxStyleEvent(const DMeDatabase* database, const std::string& collectionName, StyleEventType type,
                  const std::wstring& name);

    /// Compares subject, type and style; not the name.
    bool Equal(const DMeEvent* other) const override;

    UFRxRep* GetRep() const { return m_rep; }
    const FWxStyle* GetStyleObject() const { return m_style; }
    const FWxStyle* GetReferenceStyleObject() const { return m_referenceStyle; }
    void SetReferenceStyleObject(const FWxStyle* style) { m_referenceStyle = style; }
    const std::wstring& GetName() const { return m_name; }
    const std::string& GetCollectionName() const { return m_collectionName; }
    const std::wstring& GetLibraryPath() const { return m_libraryPath; }

    /// The event does not own the records.
    std::list<KQxObjectEditRecord*>& GetEditContext() { return m_editContext; }
    std::vector<std::wstring>& GetErrorMessages() { return m_errorMessages; }
    std::vector<std::wstring>& GetMigratedCollections() { return m_migratedCollections; }
    void AddToErrorMessages(const std::wstring& message) { m_errorMessages.push_back(message); }
    void AddToMigratedCollections(const std::wstring& name) { m_migratedCollections.push_back(name); }

    void CancelIt() { m_isCancelled = true; }
    bool IsCancelled() const { return m_isCancelled; }

private:
    DMeEvent* Clone() const override;

    UFRxRep* m_rep = nullptr;
    const FWxStyle* m_style = nullptr;
    const FWxStyle* m_referenceStyle = nullptr;
    std::wstring m_name;
    std::list<KQxObjectEditRecord*> m_editContext;
    std::wstring m_libraryPath;
    std::string m_collectionName;
    std::vector<std::wstring> m_errorMessages;
    std::vector<std::wstring> m_migratedCollections;
    bool m_isCancelled = false;
};

/// A style's data has been edited. The style is the subject.
class KQ_API FWxStyleEditEvent : public DMeEvent
{
public:
    FWxStyleEditEvent(FWxStyle* style, uint32_t eventCode, uint16_t editValue)
        : DMeEvent(style, eventCode), m_editValue(editValue)
    {}

    bool Equal(const DMeEvent* other) const override;
    DMeEvent* Clone() const override;

    /// The bits that the style was marked with.
    uint16_t GetEditValue() const { return m_editValue; }

private:
    uint16_t m_editValue;
};
