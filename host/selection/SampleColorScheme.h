/*
 * Answers colour queries from optional values, with the three getters sharing Answer: a chosen
 * colour is written and reported as true, while a missing one yields false.
 */
#pragma once

#include "host/SampleHost.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/graphics/PLxColor.h"
#include "platform/interfaces/IFxColorScheme.h"

#include <optional>

/// A colour scheme that has only the colours that the user has chosen: none at first.
class SampleColorScheme : public SampleHostService, public IFxColorScheme
{
public:
    struct Colors
    {
        std::optional<PLxColor> selection;
        std::optional<PLxColor> preview;
        std::optional<PLxColor> modifier;
    };

    // Replaces the three choices together, so a colour left empty here forgets its earlier choice.
    void Choose(const Colors& colors) { m_colors = colors; }

    bool GetDefaultSelectionColor(PLxColor& color) const override { return Answer(m_colors.selection, color); }
    bool GetPreviewColor(PLxColor& color) const override { return Answer(m_colors.preview, color); }
    bool GetModifierColor(PLxColor& color) const override { return Answer(m_colors.modifier, color); }

private:
    static bool Answer(const std::optional<PLxColor>& chosen, PLxColor& color)
    {
        // Without a choice the caller's own value is assigned back, so a default put there
        // beforehand survives.
        color = chosen.value_or(color);
        return chosen.has_value();
    }

    Colors m_colors;
    DMeStaticInterface m_offer{kId, *this};
};
