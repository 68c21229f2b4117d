#include "platform/widgets/ToolkitTexts.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// The standard dialogs take their button and label texts from the toolkit's translation.
TEST(ToolkitTexts, StandardButtonsSpeakJapanese)
{
    ASSERT_TRUE(UseJapaneseToolkitTexts());
    EXPECT_TRUE(UseJapaneseToolkitTexts()); // a second call keeps the one translator
    EXPECT_EQ(
        QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
}
