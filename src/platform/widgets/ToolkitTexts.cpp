/*
 * Switches the interface language to Japanese, then reports whether the toolkit's translation is
 * loaded.
 */
#include "ToolkitTexts.h"

#include "platform/text/InterfaceTranslation.h"

bool UseJapaneseToolkitTexts()
{
    SetInterfaceLanguage(QStringLiteral("ja"));
    return ToolkitTranslationLoaded();
}
